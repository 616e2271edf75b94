import { afterEach, describe, expect, it } from 'vitest';
import {
  CITIES, cityById, cityName, countryName, localCityName, offsetLabel, pad2, searchCities, zoneTime,
} from './cities';

const savedTz = process.env.TZ;
afterEach(() => {
  process.env.TZ = savedTz;
});

describe('city table', () => {
  it('holds 95 unique cities in 72 zones, seven names each, every country named', () => {
    expect(CITIES).toHaveLength(95);
    expect(new Set(CITIES.map((c) => c.id)).size).toBe(95);
    expect(new Set(CITIES.map((c) => c.tz)).size).toBe(72);
    for (const c of CITIES) {
      expect(c.names).toHaveLength(7);
      expect(c.names.every((n) => n.length > 0)).toBe(true);
      expect(c.id).toMatch(/^[a-z]+$/);
      if (c.cc) expect(countryName(c, 'en')).not.toBe('');
    }
  });

  it('every zone is known to the platform', () => {
    for (const c of CITIES) expect(zoneTime(c.tz, 0), c.tz).toBeDefined();
  });

  it.each([
    ['tokyo', 'ja', '東京', '日本'],
    ['london', 'he', 'לונדון', 'בריטניה'],
    ['taipei', 'zh', '臺北', ''],
    ['paris', 'fr', 'Paris', 'France'],
    ['moscow', 'ru-RU', 'Москва', 'Россия'],
  ])('%s in %s is %s (%s)', (id, lang, name, country) => {
    const c = cityById(id)!;
    expect(cityName(c, lang)).toBe(name);
    expect(countryName(c, lang)).toBe(country);
  });
});

describe('city search', () => {
  const ids = (q: string, lang = 'en') => searchCities(q, lang).map((c) => c.id);

  it.each([
    ['sao', 'en', ['saopaulo']],
    ['tel-aviv', 'en', ['telaviv']],
    ['Japan', 'en', ['osaka', 'tokyo']],
    ['תל', 'he', ['telaviv']],
    ['zurich', 'es', ['zurich']],
    ['Санкт', 'ru', ['stpetersburg']],
  ])('%s in %s finds %j', (q, lang, found) => {
    expect(ids(q, lang)).toEqual(found);
  });

  it('cities whose own names start with the query come before those that only contain it', () => {
    // Warsaw through its country's Spanish name, Polonia.
    expect(ids('lon')).toEqual(['london', 'barcelona', 'warsaw']);
  });

  it('an empty query lists every city in the language order', () => {
    const all = searchCities('  ', 'en');
    expect(all).toHaveLength(95);
    expect(all[0].id).toBe('abudhabi');
  });

  it('cities without a country are never found by a country name', () => {
    expect(ids('China')).toEqual(['beijing', 'shanghai']);
  });
});

describe('zone times under several device zones', () => {
  it.each([
    // device zone, city zone, instant, hour, minute, day difference, offset in minutes
    ['UTC', 'America/New_York', '2026-03-08T06:30:00Z', 1, 30, 0, -300],
    ['UTC', 'America/New_York', '2026-03-08T07:30:00Z', 3, 30, 0, -240],
    ['Europe/London', 'Asia/Jerusalem', '2026-03-28T12:00:00Z', 15, 0, 0, 180],
    ['Europe/London', 'Asia/Jerusalem', '2026-03-30T12:00:00Z', 15, 0, 0, 120],
    ['America/Los_Angeles', 'Asia/Tokyo', '2026-11-01T08:30:00Z', 17, 30, 0, 960],
    ['America/Los_Angeles', 'Asia/Tokyo', '2026-11-01T10:30:00Z', 19, 30, 0, 1020],
    ['UTC', 'Pacific/Auckland', '2026-04-04T13:30:00Z', 2, 30, 1, 780],
    ['UTC', 'Pacific/Auckland', '2026-04-04T14:30:00Z', 2, 30, 1, 720],
    ['America/New_York', 'Pacific/Auckland', '2026-06-15T15:00:00Z', 3, 0, 1, 960],
    ['Asia/Tokyo', 'Pacific/Honolulu', '2026-06-15T20:00:00Z', 10, 0, -1, -1140],
    ['UTC', 'Asia/Kathmandu', '2026-01-01T00:00:00Z', 5, 45, 0, 345],
    ['Asia/Kolkata', 'Asia/Kolkata', '2026-07-01T18:40:00Z', 0, 10, 0, 0],
  ])('device in %s, clock in %s at %s', (tz, zone, iso, h, m, dayDiff, offsetMin) => {
    process.env.TZ = tz;
    expect(zoneTime(zone, new Date(iso))).toEqual({ h, m, dayDiff, offsetMin });
  });

  it('a zone the platform does not know gives nothing', () => {
    expect(zoneTime('Mars/Olympus', Date.now())).toBeUndefined();
  });
});

describe('labels and the local clock', () => {
  it.each([
    [330, '+5:30'],
    [-180, '\u22123:00'],
    [0, '±0'],
    [undefined, '±0'],
    [-570, '\u22129:30'],
    [765, '+12:45'],
  ])('offsetLabel(%s) = %s', (min, label) => expect(offsetLabel(min)).toBe(label));

  it.each([
    ['Asia/Tel_Aviv', 'en', 'Tel Aviv'],
    ['Asia/Jerusalem', 'he', 'ירושלים'],
    ['Europe/Kyiv', 'en', 'Kyiv'],
    ['America/Los_Angeles', 'ja', 'ロサンゼルス'],
    ['Asia/Calcutta', 'en', 'Mumbai'],
    ['America/Halifax', 'en', undefined],
    ['', 'en', undefined],
  ])('a device in %s names its local clock in %s: %s', (zone, lang, name) => {
    expect(localCityName(lang, zone)).toBe(name);
  });

  it('pad2 pads to two digits', () => {
    expect([pad2(0), pad2(7), pad2(12)]).toEqual(['00', '07', '12']);
  });
});
