import { describe, expect, it } from 'vitest';
import { detectCountry, ilCheck, ilVatRate, nameSim, packOf, PACKS, ukVatCheck, vatOf } from './countryPacks';

describe('business number checks', () => {
  it.each([
    ['000000018', true],
    ['18', false],
    ['123456782', true],
    ['123456789', false],
    ['514713288', true],
    ['520007030', true],
    ['520007031', false],
    ['39337423', true],
    ['1234567890', false],
    ['12a456782', false],
  ])('Israeli %s is %s', (n, ok) => expect(ilCheck(n)).toBe(ok));

  it.each([
    ['980780684', true],
    ['434031494', true],
    ['562235945', true],
    ['123456789', false],
    ['980780685', false],
    ['98078068', false],
    ['9807806841', false],
  ])('UK VAT %s is %s', (n, ok) => expect(ukVatCheck(n)).toBe(ok));
});

describe('VAT', () => {
  it('uses 17 % before 2025 and 18 % from then on in Israel', () => {
    expect(ilVatRate('2024-12-31')).toBe(17);
    expect(ilVatRate('2025-01-01')).toBe(18);
    expect(vatOf(117, 17)).toBe(17);
    expect(vatOf(118, 18)).toBe(18);
    expect(vatOf(120, 20)).toBe(20);
    expect(vatOf(99.99, 18)).toBe(15.25);
  });

  it('gives each pack its currency, order, rates and tax year', () => {
    expect([PACKS.IL.currency, PACKS.IL.dateOrder, PACKS.IL.vatRates[0]]).toEqual(['ILS', 'DMY', 18]);
    expect([PACKS.GB.currency, PACKS.GB.dateOrder, PACKS.GB.vatRates, PACKS.GB.fiscalStart]).toEqual(['GBP', 'DMY', [20, 5, 0], [4, 6]]);
    expect([PACKS.US.currency, PACKS.US.dateOrder, PACKS.US.vatRates]).toEqual(['USD', 'MDY', [0]]);
    expect(packOf('uk')).toBe(PACKS.GB);
    expect(packOf('fr')).toBe(PACKS.IL);
    expect(packOf(null)).toBe(PACKS.IL);
  });
});

describe('country of a document', () => {
  it.each([
    ['חשבונית מס 1001\nסה"כ לתשלום $250.00', 'IL', 'GB'],
    ['Total ₪ 300', 'IL', 'US'],
    ['ACME Ltd\nVAT Reg No GB 980 7806 84\nTotal £120.00', 'GB', 'US'],
    ['Invoice\nSort code 20-00-00\nAmount 120.00', 'GB', 'IL'],
    ['Widgets LLC\nEIN 12-3456789\nSales tax 8.25\nTotal $108.25', 'US', 'GB'],
    ['Springfield, IL 62704\nTotal $40.00', 'US', 'IL'],
    ['Total 50.00', 'GB', 'GB'],
    ['Total 50.00', 'IL', null],
  ] as const)('%s -> %s', (text, code, fallback) => {
    expect(detectCountry(text, fallback).code).toBe(code);
  });

  it('keeps the day-month order for dollars from a country without a pack', () => {
    const p = detectCountry('Total $40.00', 'AU');
    expect(p.code).toBe('US');
    expect(p.dateOrder).toBe('DMY');
  });
});

describe('name similarity', () => {
  it.each([
    ['Acme Widgets Ltd', 'ACME WIDGETS LIMITED', 1],
    ['The Electric Co.', 'Electric Co Ltd', 1],
    ['חברת החשמל לישראל בע"מ', 'החשמל לישראל', 1],
  ])('%s ~ %s', (a, b, min) => expect(nameSim(a, b)).toBeGreaterThanOrEqual(min));

  it('tells different names apart', () => {
    expect(nameSim('Octopus Energy', 'Thames Water')).toBeLessThan(0.45);
    expect(nameSim('', 'Thames Water')).toBe(0);
  });
});
