import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { request, createServer, type Server } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { applyDocRate, cacheKey, csvRows, getRate, parseBoe, parseBoi, parseEcb, parseFed, rateOn, setRateSources, type RateIo } from './rates';

const DATA = join(__dirname, 'testdata/rates');
const file = (name: string) => readFileSync(join(DATA, name), 'utf8');

describe('the published formats', () => {
  it('splits cells at commas outside quotes and drops empty lines', () => {
    expect(csvRows('a,"b, c",d\n\n"say ""hi""",2\r\n')).toEqual([['a', 'b, c', 'd'], ['say "hi"', '2']]);
  });

  it.each([
    ['ECB', () => parseEcb(file('ecb-chf.csv')), { first: ['2025-04-28', 0.9393], n: 4 }],
    ['Bank of Israel, per 100 yen', () => parseBoi(file('boi-jpy.csv')), { first: ['2025-04-29', 0.02524], n: 3 }],
    ['Bank of Israel, a zero dropped', () => parseBoi(file('boi-usd.csv')), { first: ['2025-04-24', 3.627], n: 6 }],
    ['Bank of England, day before month', () => parseBoe(file('boe-usd.csv')), { first: ['2025-04-25', 1.3323], n: 6 }],
    ['Federal Reserve, no-data days skipped', () => parseFed(file('fed-h10.csv'), 'RXI_N.B.JA'), { first: ['2025-04-28', 142.38], n: 4 }],
  ] as const)('%s', (_n, parse, want) => {
    const rows = parse();
    expect([rows[0].at, rows[0].rate]).toEqual(want.first);
    expect(rows).toHaveLength(want.n);
    expect(rows.every((r) => r.rate > 0)).toBe(true);
  });

  it('finds the latest row on or before the day', () => {
    const rows = parseBoe(file('boe-usd.csv'));
    expect(rateOn(rows, '2025-05-04')).toEqual({ at: '2025-05-02', rate: 1.3284 });
    expect(rateOn(rows, '2025-04-01')).toBeNull();
  });
});

// A local HTTPS service with a certificate made here, answering the four services' requests
// with the sample files; anything else is a 404.
let server: Server;
let dir: string;
let ca: Buffer;
let port = 0;
const hits: string[] = [];

const ROUTES: Record<string, string> = {
  '/ecb/service/data/EXR/D.USD.EUR.SP00.A': 'ecb-usd.csv',
  '/ecb/service/data/EXR/D.JPY.EUR.SP00.A': 'ecb-jpy.csv',
  '/ecb/service/data/EXR/D.CHF.EUR.SP00.A': 'ecb-chf.csv',
  '/boi/FusionEdgeServer/sdmx/v2/data/dataflow/BOI.STATISTICS/EXR/1.0/RER_USD_ILS': 'boi-usd.csv',
  '/boi/FusionEdgeServer/sdmx/v2/data/dataflow/BOI.STATISTICS/EXR/1.0/RER_JPY_ILS': 'boi-jpy.csv',
  '/boe/boeapps/database/_iadb-fromshowcolumns.asp': 'boe-usd.csv',
  '/fed/datadownload/Output.aspx': 'fed-h10.csv',
};

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'tl-rates-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', join(dir, 'key.pem'), '-out', join(dir, 'cert.pem'), '-days', '1', '-subj', '/CN=localhost', '-addext', 'subjectAltName=DNS:localhost,IP:127.0.0.1'], { stdio: 'ignore' });
  ca = readFileSync(join(dir, 'cert.pem'));
  server = createServer({ key: readFileSync(join(dir, 'key.pem')), cert: ca }, (req, res) => {
    const url = new URL(req.url ?? '/', 'https://localhost');
    hits.push(req.url ?? '');
    const name = ROUTES[url.pathname];
    const boeOk = url.pathname.startsWith('/boe') ? url.searchParams.get('SeriesCodes') === 'XUDLUSS' && url.searchParams.get('CSVF') === 'TN' : true;
    if (!name || !boeOk) {
      res.writeHead(404).end('no such series');
      return;
    }
    res.writeHead(200, { 'content-type': 'text/csv' }).end(file(name));
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', () => r()));
  port = (server.address() as { port: number }).port;
  const b = `https://127.0.0.1:${port}`;
  setRateSources({ ecb: b + '/ecb', boi: b + '/boi', boe: b + '/boe/', fed: b + '/fed' });
});

afterAll(async () => {
  setRateSources(null);
  await new Promise((r) => server.close(r));
  rmSync(dir, { recursive: true, force: true });
});

function io(cache: Record<string, number> = {}, today = '2025-05-05'): RateIo & { cache: Record<string, number> } {
  return {
    cache,
    fetchText: (url) =>
      new Promise((resolve) => {
        const req = request(url, { ca }, (res) => {
          let body = '';
          res.setEncoding('utf8');
          res.on('data', (c) => (body += c));
          res.on('end', () => resolve(res.statusCode === 200 ? body : null));
        });
        req.on('error', () => resolve(null));
        req.end();
      }),
    cacheGet: (k) => cache[k],
    cacheSet: (k, v) => {
      cache[k] = v;
    },
    today: () => today,
  };
}

describe('rates over HTTPS', () => {
  it.each([
    ['USD on a Saturday to ILS: Friday of the Bank of Israel', 'USD', 'ILS', '2025-05-03', 3.612, '2025-05-02'],
    ['ILS to USD: the inverse', 'ILS', 'USD', '2025-05-02', 1 / 3.612, '2025-05-02'],
    ['JPY to ILS: per 100 yen', 'JPY', 'ILS', '2025-05-02', 0.024851, '2025-05-02'],
    ['EUR to JPY: the ECB with EUR as 1', 'EUR', 'JPY', '2025-05-02', 163.9, '2025-05-02'],
    ['USD to GBP: the Bank of England inverted', 'USD', 'GBP', '2025-05-04', 1 / 1.3284, '2025-05-02'],
    ['JPY to USD: the H.10 yen per dollar inverted', 'JPY', 'USD', '2025-05-01', 1 / 142.89, '2025-04-30'],
    ['EUR to USD: the H.10 dollars per euro', 'EUR', 'USD', '2025-05-02', 1.1312, '2025-05-02'],
    ['CHF to JPY: cross through EUR, dated on the earlier day', 'CHF', 'JPY', '2025-05-02', 163.9 / 0.939, '2025-04-30'],
    ['a day after today is today', 'USD', 'JPY', '2025-06-01', 163.14 / 1.1343, '2025-05-05'],
  ])('%s', async (_n, from, to, day, rate, at) => {
    const r = await getRate(from, to, day, io());
    expect(r?.at).toBe(at);
    expect(r!.rate).toBeCloseTo(rate, 9);
  });

  it('builds each service\'s request exactly', async () => {
    hits.length = 0;
    await getRate('USD', 'GBP', '2025-05-04', io());
    await getRate('CAD', 'USD', '2025-05-02', io());
    await getRate('JPY', 'ILS', '2025-05-02', io());
    await getRate('CHF', 'EUR', '2025-05-05', io());
    expect(hits).toEqual([
      '/boe/boeapps/database/_iadb-fromshowcolumns.asp?csv.x=yes&Datefrom=24%2FApr%2F2025&Dateto=04%2FMay%2F2025&SeriesCodes=XUDLUSS&CSVF=TN&UsingCodes=Y&VPD=Y&VFD=N',
      '/fed/datadownload/Output.aspx?rel=H10&series=60f32914ab61dfab590e0e470153e3ae&from=04%2F22%2F2025&to=05%2F02%2F2025&filetype=csv&label=include&layout=seriescolumn',
      '/boi/FusionEdgeServer/sdmx/v2/data/dataflow/BOI.STATISTICS/EXR/1.0/RER_JPY_ILS?startperiod=2025-04-22&endperiod=2025-05-02&format=csv',
      '/ecb/service/data/EXR/D.CHF.EUR.SP00.A?startPeriod=2025-04-25&endPeriod=2025-05-05&format=csvdata',
    ]);
  });

  it('caches a rate of the asked day or of a day long past, not a nearer day\'s fallback', async () => {
    const a = io({}, '2025-05-04');
    await getRate('USD', 'ILS', '2025-05-03', a);
    expect(a.cache).toEqual({});
    const b = io({}, '2025-05-14');
    await getRate('USD', 'ILS', '2025-05-03', b);
    expect(b.cache).toEqual({ [cacheKey('USD', 'ILS', '2025-05-03')]: 3.612 });
    hits.length = 0;
    expect(await getRate('USD', 'ILS', '2025-05-03', b)).toEqual({ rate: 3.612, at: '2025-05-03' });
    expect(hits).toEqual([]);
  });

  it('gives no rate for an unknown series, a service that is down or a code that is not one', async () => {
    expect(await getRate('XYZ', 'ILS', '2025-05-02', io())).toBeNull();
    hits.length = 0;
    expect(await getRate('U$D', 'ILS', '2025-05-02', io())).toBeNull();
    expect(await getRate('USD/../x', 'ILS', '2025-05-02', io())).toBeNull();
    expect(hits).toEqual([]);
    setRateSources({ boi: 'https://127.0.0.1:1', ecb: 'https://127.0.0.1:1' });
    expect(await getRate('USD', 'ILS', '2025-05-02', io())).toBeNull();
    const b = `https://127.0.0.1:${port}`;
    setRateSources({ ecb: b + '/ecb', boi: b + '/boi', boe: b + '/boe/', fed: b + '/fed' });
  });

  it('converts a foreign document at the rate of its day', async () => {
    expect(await applyDocRate({ currency: 'USD', total: 100, issuedAt: '2025-05-03' }, 'ILS', io())).toEqual({
      fx: { rate: 3.612, at: '2025-05-02', src: 'cb' }, fxDoc: { rate: 3.612, at: '2025-05-02', src: 'cb' }, totalLocal: 361.2,
    });
    expect(await applyDocRate({ currency: 'ILS', total: 100 }, 'ILS', io())).toBeNull();
    expect(await applyDocRate({ currency: 'USD' }, 'ILS', io())).toBeNull();
  });
});
