"""The command channel with large raw bodies in the real program: bodies above the
split size go as several requests at once and arrive whole, byte for byte.
Usage: channel_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home  # noqa: E402
from checks import check, run_scenario  # noqa: E402

MIB = 1024 * 1024

# Stages bodies of the given sizes through drag_temp (all at once when `together`),
# counting the requests each one took; answers each staged path or failure and
# the body's SHA-256.
STAGE = r"""
const done = arguments[arguments.length - 1];
const [sizes, names, together] = [arguments[0], arguments[1], arguments[2]];
const h = window.__TALLORA__;
const realFetch = window.fetch;
const seen = [];
window.fetch = (url, init) => {
  const hd = (init && init.headers) || {};
  seen.push({ url: String(url), part: hd['x-upload-part'] ?? null, count: hd['x-upload-count'] ?? null,
              id: hd['x-upload-id'] ?? null, length: init && init.body ? init.body.byteLength : 0 });
  return realFetch(url, init);
};
const body = (n, seed) => {
  const b = new Uint8Array(n);
  let x = seed * 2654435761 >>> 0;
  for (let i = 0; i < n; i++) { x = (x * 1103515245 + 12345) >>> 0; b[i] = x >>> 24; }
  return b;
};
const hex = (buf) => Array.from(new Uint8Array(buf), (v) => v.toString(16).padStart(2, '0')).join('');
(async () => {
  const one = async (n, i) => {
    const b = body(n, i + 1);
    const sha = hex(await crypto.subtle.digest('SHA-256', b));
    try {
      return { ok: await h.invokeRaw('drag_temp', b, { 'x-name': names[i] }), sha };
    } catch (e) {
      return { err: e, sha };
    }
  };
  let out;
  if (together) out = await Promise.all(sizes.map(one));
  else { out = []; for (let i = 0; i < sizes.length; i++) out.push(await one(sizes[i], i)); }
  window.fetch = realFetch;
  done({ out, seen });
})();
"""


def wait_loaded(s):
    s.wait_for("return document.readyState === 'complete' && !!document.getElementById('root')")


def sha_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def large_bodies(args, home, driver):
    s = driver.session()
    try:
        wait_loaded(s)
        # (size, requests it takes): bodies above 2 MiB go as parts of at least 1 MiB, at most 8,
        # in order, so each body's requests follow the previous one's.
        table = [(5, 1), (2 * MIB, 1), (2 * MIB + 1, 3), (10 * MIB, 8), (10 * MIB + 7, 8), (3 * MIB + 5, 4)]
        names = [f"body{i}.bin" for i in range(len(table))]
        r = s.execute_async(STAGE, [n for n, _ in table], names, False, timeout=120)
        for (size, requests), got, name in zip(table, r["out"], names):
            check("ok" in got, f"{size} bytes: {got.get('err')}")
            check(os.path.basename(got["ok"]) == name, f"{size} bytes staged as {got['ok']}")
            check(os.path.getsize(got["ok"]) == size, f"{size} bytes arrived as {os.path.getsize(got['ok'])}")
            check(sha_of(got["ok"]) == got["sha"], f"{size} bytes arrived changed")
        # The page's own commands may run meanwhile: only this command's requests count.
        mine_all = [m for m in r["seen"] if m["url"].endswith("/drag_temp")]
        check(len(mine_all) == sum(n for _, n in table), f"{len(mine_all)} requests, {sum(n for _, n in table)} expected")
        at = 0
        for size, requests in table:
            mine = mine_all[at:at + requests]
            at += requests
            check(sum(m["length"] for m in mine) == size, f"{size} bytes: parts add up to {[m['length'] for m in mine]}")
            if requests > 1:
                check(len({m["id"] for m in mine}) == 1 and mine[0]["id"] and len(mine[0]["id"]) == 32,
                      f"{size} bytes: one random id per upload, got {[m['id'] for m in mine]}")
                check(sorted(int(m["part"]) for m in mine) == list(range(requests)), f"{size} bytes: part indexes")
                check(all(m["count"] == str(requests) for m in mine), f"{size} bytes: part counts")
            else:
                check(mine[0]["id"] is None, f"{size} bytes went as parts")

        # Two large bodies at once keep apart; a command's own failure comes back once, as it is.
        r = s.execute_async(STAGE, [10 * MIB, 6 * MIB, 4 * MIB], ["a.bin", "b.bin", "../bad"], True, timeout=120)
        a, b, bad = r["out"]
        check("ok" in a and sha_of(a["ok"]) == a["sha"], f"first of two at once: {a}")
        check("ok" in b and sha_of(b["ok"]) == b["sha"], f"second of two at once: {b}")
        check(bad == {"err": "bad name", "sha": bad["sha"]}, f"a failing command over parts: {bad}")
        ids = {m["id"] for m in r["seen"] if m["url"].endswith("/drag_temp")}
        check(len(ids) == 3, f"three uploads, three ids: {ids}")

        # A part without the launch's key is refused like any other request.
        refused = s.execute_async(r"""
          const done = arguments[arguments.length - 1];
          fetch('ipc://localhost/drag_temp', { method: 'POST', body: new Uint8Array(3 * 1024 * 1024).subarray(0, 1572864),
            headers: { 'content-type': 'application/octet-stream', 'x-name': 'forged.bin', 'x-upload-id': 'abc',
                       'x-upload-part': '0', 'x-upload-count': '2', 'x-upload-length': '3145728' } })
            .then((r) => done('answered ' + r.status), () => done('nothing'));""")
        check(refused == "nothing", f"a part without the key: {refused}")
        ok = s.execute_async(STAGE, [3 * MIB], ["after.bin"], False, timeout=60)["out"][0]
        check("ok" in ok and sha_of(ok["ok"]) == ok["sha"], f"the channel still works: {ok}")
    finally:
        s.close()


SCENARIOS = {"large_bodies": large_bodies}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    home = Home()

    def body(started):
        started.append(Driver(args.tallora, home, home.path("driver.log")))
        SCENARIOS[args.scenario](args, home, started[-1])

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
