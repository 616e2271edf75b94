"""End-to-end scenarios: the real program under Xvfb, driven through
WebKitWebDriver. Usage: e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home, WebDriverError  # noqa: E402

LINK = "tallora://auth?link=" + "https%3A%2F%2Ftallora.pellwick.com%2Fsignin%3Fx%3D1"

# Calls every step through the injected bridge and reports each outcome.
CALLS = r"""
const done = arguments[arguments.length - 1];
const steps = arguments[0];
const h = window.__TALLORA__;
(async () => {
  const out = [];
  for (const [cmd, args, raw] of steps) {
    try {
      const p = raw ? h.invokeRaw(cmd, new Uint8Array(raw), {}) : h.invoke(cmd, args);
      out.push({ ok: await p });
    } catch (e) {
      out.push({ err: e });
    }
  }
  done(out);
})();
"""


class Failed(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failed(what)


def screenshot(args, name):
    if not args.artifacts or not os.environ.get("DISPLAY"):
        return
    os.makedirs(args.artifacts, exist_ok=True)
    subprocess.run(["import", "-window", "root", os.path.join(args.artifacts, name + ".png")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)


def wait_loaded(s):
    s.wait_for("return document.readyState === 'complete' && !!document.getElementById('root')")


def page_loads(args, home, driver):
    s = driver.session()
    try:
        wait_loaded(s)
        check(s.url().startswith("app://localhost/"), f"url {s.url()}")
        check(s.title() == "Tallora", f"title {s.title()!r}")
        check(s.execute("return typeof window.__TALLORA__ === 'object' && window.isSecureContext"), "bridge present")
        # A route without a file answers index.html; HTML carries the policy, scripts do not.
        r = s.execute_async(r"""
          const done = arguments[arguments.length - 1];
          (async () => {
            const route = await fetch('/tasks');
            const page = await fetch('/index.html');
            const src = document.querySelector('script[src]').getAttribute('src');
            const js = await fetch(src);
            done({ route: await route.text(), routeType: route.headers.get('content-type'),
                   csp: page.headers.get('content-security-policy'),
                   jsType: js.headers.get('content-type'), jsCsp: js.headers.get('content-security-policy') });
          })();""")
        check('id="root"' in r["route"], "route answered with index.html")
        check(r["routeType"].startswith("text/html"), f"route type {r['routeType']}")
        check(r["csp"] and r["csp"].startswith("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"),
              f"policy {r['csp']!r}")
        check("object-src 'none'" in r["csp"], "object-src none")
        check(r["jsType"].startswith("text/javascript"), f"js type {r['jsType']}")
        check(r["jsCsp"] is None, "no policy on scripts")
        build = s.execute_async(r"""
          const done = arguments[arguments.length - 1];
          fetch('/desktop-build.json').then((r) => r.json()).then(done, () => done(null));""")
        check(build == {"version": "1.7.3", "update": "179", "exported": "2026-12-17-0149", "desktop": True},
              f"built-in build description {build}")
        # The policy is enforced: a connection to an unlisted host is refused before it is made.
        blocked = s.execute_async(r"""
          const done = arguments[arguments.length - 1];
          let directive = null;
          document.addEventListener('securitypolicyviolation', (e) => { directive = e.effectiveDirective; });
          fetch('http://127.0.0.1:9/x').then(() => done('fetched'),
            () => setTimeout(() => done('blocked by ' + directive), 200));""")
        check(blocked == "blocked by connect-src", f"unlisted host: {blocked}")
        time.sleep(1.0)
        screenshot(args, "page_loads")
    finally:
        s.close()


def bridge_commands(args, home, driver):
    s = driver.session()
    try:
        wait_loaded(s)
        later = int(time.time() * 1000) + 3_600_000
        out = s.execute_async(CALLS, [
            ["take_links", {"extra": True}, None],
            ["set_alerts", {"items": [{"id": "a", "at": later, "title": "T", "body": "B"}]}, None],
            ["set_alerts", {}, None],
            ["set_alerts", {"items": {"id": "a"}}, None],
            ["no_such_cmd", {}, None],
            ["Take_links", {}, None],
            ["cloud_write_t", {}, None],
            ["plugin:window|close", {}, None],
            ["set_alerts", None, [1, 2, 3]],
            ["cloud_tree", {}, None],
            ["take_links", {}, None],
        ])
        expected = [
            {"ok": []},
            {"ok": None},
            {"err": "invalid args `items` for command `set_alerts`: command set_alerts missing required key items"},
            {"err": "invalid args `items` for command `set_alerts`: expected a list, found an object"},
            {"err": "Command no_such_cmd not found"},
            {"err": "Command Take_links not found"},
            {"err": "Command cloud_write_t not found"},
            {"err": "Command plugin:window|close not found"},
            {"err": "invalid args `items` for command `set_alerts`: command set_alerts expected a value for key "
                    "items but the IPC call used a bytes payload"},
            {"err": "not available"},
            {"ok": []},
        ]
        for got, want in zip(out, expected):
            check(got == want, f"got {got!r}, expected {want!r}")
        check(len(out) == len(expected), "every call answered")
        # The key is nowhere the page can read it.
        props = s.execute("const h = window.__TALLORA__; return Object.getOwnPropertyNames(h).join(',')")
        check(props == "invoke,invokeRaw,listen,__emit", f"bridge properties {props}")
    finally:
        s.close()


def no_key(args, home, driver):
    s = driver.session()
    try:
        wait_loaded(s)
        r = s.execute_async(r"""
          const done = arguments[arguments.length - 1];
          const post = (headers) => fetch('ipc://localhost/take_links',
              { method: 'POST', headers: Object.assign({ 'content-type': 'application/json' }, headers), body: '{}' })
            .then(async (r) => 'answered ' + r.status + ' ' + (await r.text()), () => 'nothing');
          (async () => {
            const out = [await post({}), await post({ 'x-invoke-key': '00000000000000000000' })];
            // A sandboxed frame has no bridge and its requests come from origin "null".
            const frame = document.createElement('iframe');
            frame.setAttribute('sandbox', 'allow-scripts');
            frame.srcdoc = "<script>parent.postMessage(typeof window.__TALLORA__, '*');" +
              "fetch('ipc://localhost/take_links',{method:'POST',body:'{}'}).then(()=>parent.postMessage('answered','*')," +
              "()=>parent.postMessage('nothing','*'));<\/script>";
            const seen = [];
            window.addEventListener('message', (e) => {
              seen.push(e.data);
              if (seen.length === 2) done(out.concat(seen));
            });
            document.body.appendChild(frame);
          })();""")
        check(r == ["nothing", "nothing", "undefined", "nothing"], f"refused requests gave {r}")
        ok = s.execute_async(CALLS, [["take_links", {}, None]])
        check(ok == [{"ok": []}], f"the bridge still works: {ok}")
        # A generated blob: document shares our origin but never gets the bridge.
        s.execute("location.href = URL.createObjectURL(new Blob(['<p id=gen>generated</p>'], {type: 'text/html'}));")
        s.wait_for("return location.protocol === 'blob:' && !!document.getElementById('gen')")
        check(s.execute("return typeof window.__TALLORA__") == "undefined", "no bridge in a blob: document")
    finally:
        s.close()
    time.sleep(0.5)
    with open(home.path("driver.log"), errors="replace") as f:
        lines = [l for l in f if "refused command request" in l]
    check(len(lines) == 3, f"one line per refused request, got {lines}")
    check(all("00000000000000000000" not in l for l in lines), "the key sent is not logged")


def window_state(args, home, driver):
    s = driver.session()
    rect = s.window_rect()
    check((rect["width"], rect["height"]) == (1280, 840), f"first start {rect}")
    # The window cannot be made smaller than 400 x 600; the last size is what is saved.
    small = s.set_window_rect(300, 300)
    check((small["width"], small["height"]) == (400, 600), f"below the minimum {small}")
    s.set_window_rect(1280, 840)
    s.close()
    state_file = home.window_state_file()
    end = time.time() + 10
    while not os.path.exists(state_file) and time.time() < end:
        time.sleep(0.1)
    check(os.path.exists(state_file), "the window state was saved on close")
    with open(state_file) as f:
        saved = json.load(f)
    main = saved["main"]
    check((main["width"], main["height"]) == (1280, 840), f"saved {main}")
    check(set(main) == {"width", "height", "x", "y", "prev_x", "prev_y", "maximized", "visible", "decorated",
                        "fullscreen"}, f"fields {sorted(main)}")
    # A later start takes the saved size and place, but never comes back hidden.
    main.update({"width": 1000, "height": 700, "x": 50, "y": 60, "visible": False})
    with open(state_file, "w") as f:
        json.dump(saved, f)
    s = driver.session()
    try:
        rect = s.window_rect()
        check((rect["width"], rect["height"]) == (1000, 700), f"restored size {rect}")
        check((rect["x"], rect["y"]) == (50, 60), f"restored place {rect}")
        wait_loaded(s)
        check(s.execute("return document.visibilityState") == "visible", "window visible")
        screenshot(args, "window_state")
    finally:
        s.close()
    # A place on a monitor that is no longer there opens centred instead.
    with open(state_file) as f:
        saved = json.load(f)
    saved["main"].update({"x": 5000, "y": 60})
    with open(state_file, "w") as f:
        json.dump(saved, f)
    s = driver.session()
    try:
        rect = s.window_rect()
        check((rect["width"], rect["height"]) == (1000, 700), f"size kept {rect}")
        check(0 <= rect["x"] <= 600 and 0 <= rect["y"] <= 300, f"off-screen place not restored {rect}")
    finally:
        s.close()


def second_launch_link(args, home, driver):
    s = driver.session()
    try:
        wait_loaded(s)
        s.execute("window.__links = []; window.__TALLORA__.listen('tallora-link', (e) => window.__links.push(e.payload));")
        t0 = time.time()
        second = subprocess.run([args.tallora, LINK], env=home.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=30)
        check(second.returncode == 0, f"second launch exit {second.returncode}: {second.stderr[-500:]!r}")
        check(time.time() - t0 < 10, "second launch ends quickly")
        got = s.wait_for("return window.__links.length ? window.__links : null")
        check(got == [[LINK]], f"event payload {got}")
        taken = s.execute_async(CALLS, [["take_links", {}, None], ["take_links", {}, None]])
        check(taken == [{"ok": [LINK]}, {"ok": []}], f"take_links {taken}")
        # Without arguments a second launch only brings the window forward.
        again = subprocess.run([args.tallora], env=home.env, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=30)
        check(again.returncode == 0, f"plain second launch exit {again.returncode}")
        time.sleep(0.5)
        check(s.execute("return window.__links.length") == 1, "no link from a plain second launch")
    finally:
        s.close()


def start_link(args, home, driver):
    # The link a process starts with waits for the page in the pending links.
    s = driver.session([LINK])
    try:
        wait_loaded(s)
        taken = s.execute_async(CALLS, [["take_links", {}, None]])
        check(taken == [{"ok": [LINK]}], f"take_links {taken}")
    finally:
        s.close()
    # Two arguments are not a link.
    s = driver.session([LINK, "tallora://other"])
    try:
        wait_loaded(s)
        taken = s.execute_async(CALLS, [["take_links", {}, None]])
        check(taken == [{"ok": []}], f"take_links with two arguments {taken}")
    finally:
        s.close()


def no_display(args, home):
    env = dict(home.env)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    p = subprocess.run([args.tallora], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    err = p.stderr.decode(errors="replace")
    check(p.returncode == 101, f"exit status {p.returncode}, stderr {err!r}")
    lines = [l for l in err.splitlines() if l.startswith("Tallora failed to start: ")]
    check(len(lines) == 1, f"one start-failure line in {err!r}")


def bad_settings(args, home):
    # An inconsistent setting is a build fault: the start ends before any window.
    bad = home.path("settings.json")
    with open(bad, "w") as f:
        f.write('{"releaseEndpoint": "http://plain.example/windows/latest.json"}')
    env = dict(home.env, TALLORA_TEST_SETTINGS=bad)
    p = subprocess.run([args.tallora], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    err = p.stderr.decode(errors="replace")
    check(p.returncode == 101, f"exit status {p.returncode}, stderr {err!r}")
    check("the generated application context panicked during creation" in err, f"stderr {err!r}")
    check(not os.path.exists(home.window_state_file()), "no window was made")


SCENARIOS = {
    "page_loads": page_loads,
    "bridge_commands": bridge_commands,
    "no_key": no_key,
    "window_state": window_state,
    "second_launch_link": second_launch_link,
    "start_link": start_link,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted([*SCENARIOS, "no_display", "bad_settings"]))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    home = Home()
    driver = None
    ok = False
    try:
        if args.scenario == "no_display":
            no_display(args, home)
        elif args.scenario == "bad_settings":
            bad_settings(args, home)
        else:
            driver = Driver(args.tallora, home, home.path("driver.log"))
            SCENARIOS[args.scenario](args, home, driver)
        ok = True
    except Exception as e:  # any failure is reported with the program's output below
        print(f"FAILED {args.scenario}: {type(e).__name__}: {e}", file=sys.stderr)
    finally:
        if driver:
            driver.stop()
        if not ok and os.path.exists(home.path("driver.log")):
            with open(home.path("driver.log"), errors="replace") as f:
                sys.stderr.write(f.read()[-4000:])
        home.remove()
    print(f"{args.scenario}: {'passed' if ok else 'failed'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
