// Where the device is, judged from its time zone: a city of the zone, else
// the default place.

export type LatLon = readonly [latitude: number, longitude: number];

export const DEFAULT_PLACE: LatLon = [31.778, 35.235];

export const ZONE_PLACES: Readonly<Record<string, LatLon>> = {
  'Asia/Jerusalem': [31.778, 35.235],
  'Asia/Tel_Aviv': [31.778, 35.235],
  'Asia/Hebron': [31.53, 35.1],
  'Asia/Gaza': [31.5, 34.47],
  'Asia/Beirut': [33.89, 35.5],
  'Asia/Amman': [31.95, 35.93],
  'Asia/Damascus': [33.51, 36.29],
  'Africa/Cairo': [30.04, 31.24],
  'Asia/Riyadh': [24.71, 46.68],
  'Asia/Dubai': [25.2, 55.27],
  'Asia/Baghdad': [33.31, 44.36],
  'Asia/Tehran': [35.69, 51.39],
  'Europe/Istanbul': [41.01, 28.98],
  'Europe/Moscow': [55.76, 37.62],
  'Europe/Kiev': [50.45, 30.52],
  'Europe/Kyiv': [50.45, 30.52],
  'Europe/Minsk': [53.9, 27.56],
  'Europe/Warsaw': [52.23, 21.01],
  'Europe/Berlin': [52.52, 13.41],
  'Europe/Vienna': [48.21, 16.37],
  'Europe/Zurich': [47.38, 8.54],
  'Europe/Amsterdam': [52.37, 4.9],
  'Europe/Brussels': [50.85, 4.35],
  'Europe/Paris': [48.86, 2.35],
  'Europe/Rome': [41.9, 12.5],
  'Europe/Madrid': [40.42, -3.7],
  'Europe/Lisbon': [38.72, -9.14],
  'Europe/London': [51.51, -0.13],
  'Europe/Dublin': [53.35, -6.26],
  'Europe/Athens': [37.98, 23.73],
  'Europe/Budapest': [47.5, 19.04],
  'Europe/Prague': [50.08, 14.44],
  'Europe/Bucharest': [44.43, 26.1],
  'Europe/Stockholm': [59.33, 18.07],
  'Europe/Oslo': [59.91, 10.75],
  'Europe/Copenhagen': [55.68, 12.57],
  'Europe/Helsinki': [60.17, 24.94],
  'America/New_York': [40.71, -74.01],
  'America/Toronto': [43.65, -79.38],
  'America/Montreal': [45.5, -73.57],
  'America/Chicago': [41.88, -87.63],
  'America/Denver': [39.74, -104.99],
  'America/Phoenix': [33.45, -112.07],
  'America/Los_Angeles': [34.05, -118.24],
  'America/Vancouver': [49.28, -123.12],
  'America/Mexico_City': [19.43, -99.13],
  'America/Bogota': [4.71, -74.07],
  'America/Lima': [-12.05, -77.04],
  'America/Santiago': [-33.45, -70.67],
  'America/Sao_Paulo': [-23.55, -46.63],
  'America/Argentina/Buenos_Aires': [-34.6, -58.38],
  'America/Buenos_Aires': [-34.6, -58.38],
  'America/Caracas': [10.48, -66.9],
  'Africa/Johannesburg': [-26.2, 28.05],
  'Africa/Casablanca': [33.57, -7.59],
  'Africa/Lagos': [6.52, 3.38],
  'Africa/Nairobi': [-1.29, 36.82],
  'Asia/Kolkata': [28.61, 77.21],
  'Asia/Calcutta': [28.61, 77.21],
  'Asia/Karachi': [24.86, 67],
  'Asia/Bangkok': [13.76, 100.5],
  'Asia/Singapore': [1.35, 103.82],
  'Asia/Jakarta': [-6.21, 106.85],
  'Asia/Shanghai': [31.23, 121.47],
  'Asia/Hong_Kong': [22.32, 114.17],
  'Asia/Taipei': [25.03, 121.57],
  'Asia/Seoul': [37.57, 126.98],
  'Asia/Tokyo': [35.68, 139.69],
  'Australia/Sydney': [-33.87, 151.21],
  'Australia/Melbourne': [-37.81, 144.96],
  'Australia/Perth': [-31.95, 115.86],
  'Pacific/Auckland': [-36.85, 174.76],
};

/** The platform's resolved time zone name; empty when it has none. */
export function deviceZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? '';
  } catch {
    return '';
  }
}

export function placeOfZone(zone: string): LatLon {
  return Object.prototype.hasOwnProperty.call(ZONE_PLACES, zone) ? ZONE_PLACES[zone] : DEFAULT_PLACE;
}

export function deviceLatLon(): [number, number] {
  const [lat, lon] = placeOfZone(deviceZone());
  return [lat, lon];
}
