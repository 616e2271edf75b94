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
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import fixtures  # noqa: E402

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


# Like CALLS, with request headers for raw bodies: steps are [cmd, args, raw, headers].
RAW_CALLS = r"""
const done = arguments[arguments.length - 1];
const steps = arguments[0];
const h = window.__TALLORA__;
(async () => {
  const out = [];
  for (const [cmd, args, raw, headers] of steps) {
    try {
      const p = raw ? h.invokeRaw(cmd, new TextEncoder().encode(raw), headers || {}) : h.invoke(cmd, args);
      out.push({ ok: await p });
    } catch (e) {
      out.push({ err: e });
    }
  }
  done(out);
})();
"""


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
            {"ok": None},  # a task command: no cloud folder chosen yet lists nothing
            {"ok": []},
        ]
        for got, want in zip(out, expected):
            check(got == want, f"got {got!r}, expected {want!r}")
        check(len(out) == len(expected), "every call answered")
        # The key is nowhere the page can read it.
        props = s.execute("const h = window.__TALLORA__; return Object.getOwnPropertyNames(h).join(',')")
        check(props == "invoke,invokeRaw,listen,cloudServer,__emit", f"bridge properties {props}")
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
        # The page's link hook takes what is pending when it mounts, with the account gate.
        s.find("Start as guest", timeout=30)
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


def cloud_files(args, home, driver):
    # A saved cloud folder becomes the root; the page writes raw bytes, lists and reads them back.
    root = os.path.join(home.env["HOME"], "Sync", "Tallora")
    os.makedirs(root)
    s = driver.session()
    try:
        wait_loaded(s)
        body = "%PDF-1.4 tallora e2e \u00e9"
        out = s.execute_async(RAW_CALLS, [
            ["cloud_tree", {}, None, None],
            ["cloud_root", {"saved": root, "ask": False}, None, None],
            ["cloud_write", None, body, {"x-path": "Invoices%2F2026%2Fa.pdf", "x-new": "1"}],
            ["cloud_write", None, "other", {"x-path": "Invoices/2026/a.pdf", "x-new": "1"}],
            ["cloud_read", {"path": "Invoices/2026/a.pdf"}, None, None],
            ["cloud_tree", {}, None, None],
            ["cloud_read", {"path": "../outside.pdf"}, None, None],
        ])
        check(out[0] == {"ok": None}, f"no root yet: {out[0]}")
        check(out[1] == {"ok": {"kind": "picked", "path": root}}, f"cloud_root {out[1]}")
        check(out[2] == {"ok": "ok"}, f"first write {out[2]}")
        check(out[3] == {"ok": "error"}, f"x-new over an existing file {out[3]}")
        import base64
        check(out[4] == {"ok": base64.b64encode(body.encode()).decode()}, f"read back {out[4]}")
        with open(os.path.join(root, "Invoices", "2026", "a.pdf"), "rb") as f:
            check(f.read() == body.encode(), "the file on disk holds the first write")
        tree = out[5]["ok"]
        check([(e["path"], e["dir"]) for e in tree] ==
              [("Invoices", True), ("Invoices/2026", True), ("Invoices/2026/a.pdf", False)], f"tree {tree}")
        check(tree[2]["size"] == len(body.encode()), f"file entry {tree[2]}")
        check(out[6] == {"ok": None}, f"a path leaving the root reads nothing: {out[6]}")
    finally:
        s.close()


BUNDLE_PAGE = "return document.getElementById('bundle') ? document.getElementById('bundle').textContent : null"


def built_in_page(s):
    s.wait_for("return document.readyState === 'complete' && "
               "(!!document.getElementById('root') || !!document.getElementById('bundle'))")
    return s.execute(BUNDLE_PAGE) is None


def prepare_bundle(args, home):
    home.key = fixtures.BundleKey(home.path("keys"))
    fixtures.write_test_settings(home, home.key)


def bundle_overlay(args, home, driver):
    # A signed bundle serves its own files; what it lists but leaves out comes from the built-in files.
    bundle = fixtures.make_bundle(180, confirm=True)
    fixtures.place_bundle(home, home.key, bundle)
    s = driver.session()
    try:
        got = s.wait_for(BUNDLE_PAGE)
        check(got == "bundle 180", f"bundle page {got!r}")
        s.wait_for("return document.body.dataset.confirmed === 'yes'")
        r = s.execute_async(r"""
          const done = arguments[arguments.length - 1];
          (async () => {
            const build = await (await fetch('/desktop-build.json')).json();
            const icon = await fetch('/favicon.ico');
            const bytes = new Uint8Array(await icon.arrayBuffer());
            const page = await fetch('/index.html');
            done({ build, iconStatus: icon.status, iconSize: bytes.length,
                   csp: page.headers.get('content-security-policy') });
          })();""")
        check(r["build"]["update"] == "180", f"build description from the bundle {r['build']}")
        with open(os.path.join(fixtures.HERE, "..", "..", "web", "dist", "favicon.ico"), "rb") as f:
            built_in_icon = f.read()
        check(r["iconStatus"] == 200 and r["iconSize"] == len(built_in_icon), f"built-in icon {r}")
        check(r["csp"] and "object-src 'none'" in r["csp"], "bundle HTML carries the policy")
        screenshot(args, "bundle_overlay")
    finally:
        s.close()
    check(fixtures.wait_gone(home, args.tallora), "the program ended")
    # The start counted once and the page's confirmation cleared it.
    check(fixtures.read_state(home) == '{"update":180,"fails":0,"bad":0}', f"state {fixtures.read_state(home)}")


def bundle_guard(args, home, driver):
    # A bundle whose page never confirms: two starts serve it, the third rejects it for good.
    fixtures.place_bundle(home, home.key, fixtures.make_bundle(180, confirm=False))
    seen = []
    for start in range(1, 5):
        s = driver.session()
        try:
            seen.append(("built-in" if built_in_page(s) else s.execute(BUNDLE_PAGE), fixtures.read_state(home)))
        finally:
            s.close()
        check(fixtures.wait_gone(home, args.tallora), f"start {start} ended")
    check(seen == [
        ("bundle 180", '{"update":180,"fails":1,"bad":0}'),
        ("bundle 180", '{"update":180,"fails":2,"bad":0}'),
        ("built-in", '{"update":180,"fails":0,"bad":180}'),
        ("built-in", '{"update":180,"fails":0,"bad":180}'),
    ], f"starts {seen}")


def prepare_install(args, home):
    home.key = fixtures.BundleKey(home.path("keys"))
    home.server = fixtures.HttpsServer(home.path("server"))
    fixtures.write_test_settings(home, home.key, home.server)


def wait_through_reload(s, script, timeout=20):
    # A script that meets the page's own reload fails; it is tried again on the new page.
    end = time.time() + timeout
    while time.time() < end:
        try:
            value = s.execute(script)
            if value:
                return value
        except WebDriverError:
            pass
        time.sleep(0.1)
    raise WebDriverError(f"timed out waiting for: {script}")


def install_update(args, home, driver):
    # The page installs a bundle from the update service; the page reloads into it and it confirms.
    srv = home.server
    bundle = fixtures.make_bundle(180, confirm=True)
    sig = home.key.signature_text(bundle)
    srv.routes["/windows/ota/1.7.3/latest.json"] = (200, json.dumps(
        {"version": "0.0.180", "url": srv.url("/bundles/b180.tgz"), "signature": sig}).encode())
    srv.routes["/bundles/b180.tgz"] = (200, bundle)
    s = driver.session()
    try:
        check(built_in_page(s), "first start serves the built-in page")
        out = s.execute_async(CALLS, [["check_update", {}, None], ["install_update", {}, None]])
        check(out == [{"ok": "0.0.180"}, {"ok": None}], f"check and install {out}")
        got = wait_through_reload(s, BUNDLE_PAGE)
        check(got == "bundle 180", f"reloaded into {got!r}")
        s.wait_for("return document.body.dataset.confirmed === 'yes'")
        folder = fixtures.quick_update_folder(home)
        with open(os.path.join(folder, "update.bin"), "rb") as f:
            check(f.read() == sig.encode() + b"\n" + bundle, "update.bin holds the signature line and the bundle")
        end = time.time() + 5
        while fixtures.read_state(home) != '{"update":180,"fails":0,"bad":0}' and time.time() < end:
            time.sleep(0.1)
        check(fixtures.read_state(home) == '{"update":180,"fails":0,"bad":0}', f"state {fixtures.read_state(home)}")
        check({"path": "/bundles/b180.tgz", "accept": "application/octet-stream"} in srv.log, f"log {srv.log}")
        # Nothing newer now: the same announcement is not offered again.
        again = s.execute_async(CALLS, [["check_update", {}, None], ["install_update", {}, None]])
        check(again == [{"ok": None}, {"err": "no update"}], f"after the install {again}")
        screenshot(args, "install_update")
    finally:
        s.close()
        srv.stop()


def flush_on_close(args, home, driver):
    # The page's pending save is written on close: the window waits for the page's flush.
    s = driver.session()
    try:
        wait_loaded(s)
        check(s.execute("return typeof window.__tlFlushState") == "function", "the page offers its flush")
        # Stand in for a save still waiting on its delay: it lands only when flushed.
        s.execute(r"""
          localStorage.removeItem('e2e.edit');
          window.__tlFlushState = () => new Promise((resolve) => setTimeout(() => {
            localStorage.setItem('e2e.edit', 'kept ' + Date.now());
            resolve(true);
          }, 800));""")
        # The close button (the driver's own close would end the program without waiting).
        check(fixtures.close_like_user() >= 1, "the window was found")
        check(fixtures.wait_gone(home, args.tallora), "closing the window ends the program")
    finally:
        s.close()
    s = driver.session()
    try:
        wait_loaded(s)
        kept = s.execute("return localStorage.getItem('e2e.edit')")
        check(kept is not None and kept.startswith("kept "), f"the edit after a restart: {kept!r}")
    finally:
        s.close()


def prepare_release(args, home):
    home.key = fixtures.BundleKey(home.path("keys"))
    home.release_key = fixtures.BundleKey(home.path("release-keys"))
    home.server = fixtures.HttpsServer(home.path("server"))
    settings = fixtures.write_test_settings(home, home.key, home.server)
    with open(settings) as f:
        values = json.load(f)
    values["releasePubkey"] = home.release_key.pubkey_text()
    with open(settings, "w") as f:
        json.dump(values, f)
    # A stand-in installer: it keeps its arguments and a copy of the package.
    home.installer = home.path("installer.sh")
    with open(home.installer, "w") as f:
        f.write('#!/bin/sh\ncp "$2" "$0.pkg"\nprintf \'%s\\n\' "$@" > "$0.args.tmp"\nmv "$0.args.tmp" "$0.args"\n')
    os.chmod(home.installer, 0o755)
    home.env["TALLORA_TEST_INSTALLER"] = home.installer


def release_install(args, home, driver):
    # A newer application release wins over a bundle; once its installer runs, the program closes by itself.
    srv = home.server
    package = b"MSI package 1.8.0 " + os.urandom(64)
    srv.routes["/windows/latest.json"] = (200, json.dumps({
        "version": "1.8.0", "notes": "e2e", "pub_date": "2026-12-20T10:00:00Z",
        "url": srv.url("/releases/tallora-1.8.0.msi"), "signature": home.release_key.signature_text(package)}).encode())
    srv.routes["/releases/tallora-1.8.0.msi"] = (200, package)
    bundle = fixtures.make_bundle(180)
    srv.routes["/windows/ota/1.7.3/latest.json"] = (200, json.dumps(
        {"version": "0.0.180", "url": srv.url("/bundles/b180.tgz"), "signature": home.key.signature_text(bundle)}).encode())
    srv.routes["/bundles/b180.tgz"] = (200, bundle)
    s = driver.session()
    try:
        wait_loaded(s)
        out = s.execute_async(CALLS, [["check_update", {}, None]])
        check(out == [{"ok": "1.8.0"}], f"check {out}")
        s.execute("window.__TALLORA__.invoke('install_update', {}).then((v) => console.log('answered', v)); return null;")
        check(fixtures.wait_gone(home, args.tallora, timeout=30), "the program ended after the installer started")
    finally:
        s.close()
        srv.stop()
    end = time.time() + 10
    while not os.path.exists(home.installer + ".args") and time.time() < end:
        time.sleep(0.1)
    with open(home.installer + ".args") as f:
        argv = f.read().splitlines()
    check(argv[0] == "/i" and argv[1].endswith("/package.msi") and argv[2:6] ==
          ["/passive", "/promptrestart", "AUTOLAUNCHAPP=True", 'LAUNCHAPPARGS=""'], f"installer arguments {argv}")
    with open(home.installer + ".pkg", "rb") as f:
        check(f.read() == package, "the installer got the verified package")
    check({"path": "/releases/tallora-1.8.0.msi", "accept": "application/octet-stream"} in srv.log, f"log {srv.log}")
    check(not any(e["path"].startswith("/windows/ota/") or e["path"].startswith("/bundles/") for e in srv.log),
          f"the bundle service was not asked: {srv.log}")
    check(not os.path.exists(os.path.join(fixtures.quick_update_folder(home), "update.bin")), "no bundle written")
    # It closed as the user closes it: the window state was kept.
    check(os.path.exists(home.window_state_file()), "window state saved on the way out")


def xdo(*a):
    subprocess.run(["xdotool", *[str(x) for x in a]], check=True, timeout=20)


DRAG_ON_PRESS = r"""
const paths = arguments[0];
window.__drag = null;
document.addEventListener('mousedown', () => {
  window.__drag = 'pending';
  window.__TALLORA__.invoke('drag_out', { paths }).then((v) => { window.__drag = { ok: v }; },
                                                         (e) => { window.__drag = { err: e }; });
}, { once: true });
return null;
"""


def drag_out(args, home, driver):
    # The page asks for a drag while the button is held; the files land on another program's window.
    target = subprocess.Popen([args.drop_target], env=home.env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                              bufsize=0)

    def target_line(timeout=20):
        import select
        line = b""
        end = time.time() + timeout
        while not line.endswith(b"\n"):
            check(select.select([target.stdout], [], [], max(0, end - time.time()))[0], "the drop target is silent")
            b = os.read(target.stdout.fileno(), 1)
            check(b, "the drop target ended")
            line += b
        return line.decode().strip()

    s = None
    try:
        check(target_line() == "READY", "drop target on screen")
        s = driver.session()
        wait_loaded(s)
        staged = s.execute_async(RAW_CALLS, [["drag_temp", None, "%PDF-1.4 drag", {"x-name": "Rechnung 1.pdf"}],
                                             ["drag_out", {"paths": ["/etc/passwd"]}, None, None]])
        check(staged[1] == {"err": "missing"}, f"a file outside both bases {staged[1]}")
        path = staged[0]["ok"]
        check(os.path.isfile(path) and path.endswith("/Rechnung 1.pdf"), f"staged {path}")
        rect = s.window_rect()
        cx, cy = rect["x"] + rect["width"] // 2, rect["y"] + rect["height"] // 2

        # Drop on the target.
        s.execute(DRAG_ON_PRESS, [path])
        xdo("mousemove", cx, cy)
        time.sleep(0.3)
        xdo("mousedown", 1)
        s.wait_for("return window.__drag === 'pending'")
        time.sleep(1.5)  # the host starts the drag from the held press
        for step in range(1, 11):
            xdo("mousemove", cx - (cx - 75) * step // 10, cy - (cy - 75) * step // 10)
            time.sleep(0.1)
        time.sleep(0.3)
        xdo("mouseup", 1)
        got = s.wait_for("return window.__drag && window.__drag !== 'pending' ? window.__drag : null")
        check(got == {"ok": None}, f"drag_out answered {got}")
        uris = []
        while True:
            line = target_line()
            if line == "END":
                break
            uris.append(line)
        import urllib.parse
        check(uris == ["file://" + urllib.parse.quote(path)], f"dropped {uris}")

        # Escape cancels; that is no failure either.
        s.execute(DRAG_ON_PRESS, [path])
        xdo("mousemove", cx, cy)
        time.sleep(0.2)
        xdo("mousedown", 1)
        s.wait_for("return window.__drag === 'pending'")
        time.sleep(1.5)
        xdo("mousemove", cx + 40, cy + 40)
        time.sleep(0.2)
        xdo("key", "Escape")
        time.sleep(0.2)
        xdo("mouseup", 1)
        got = s.wait_for("return window.__drag && window.__drag !== 'pending' ? window.__drag : null")
        check(got == {"ok": None}, f"cancelled drag answered {got}")
    finally:
        if s:
            s.close()
        target.terminate()
        target.wait(10)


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


# The page's record store, found through the React tree under #root.
FIND_STORE = r"""
if (!window.__e2eStore) {
  const root = document.getElementById('root');
  const key = root && Object.keys(root).find((k) => k.startsWith('__reactContainer$'));
  const stack = key ? [root[key]] : [];
  const seen = new Set();
  while (stack.length && !window.__e2eStore) {
    const f = stack.pop();
    if (!f || seen.has(f)) continue;
    seen.add(f);
    const v = f.memoizedProps && f.memoizedProps.value;
    if (v && v.store && typeof v.store.update === 'function') window.__e2eStore = v.store;
    stack.push(f.child, f.sibling);
  }
}
"""

# Moves the page's clock; the host's clock stays right.
SHIFT_CLOCK = r"""
const Real = window.__e2eRealDate || Date;
window.__e2eRealDate = Real;
const off = arguments[0];
class Shifted extends Real {
  constructor(...a) { if (a.length === 0) super(Real.now() + off); else super(...a); }
  static now() { return Real.now() + off; }
}
window.Date = Shifted;
"""

ADD_TASK = FIND_STORE + r"""
const [task, settings] = arguments;
const store = window.__e2eStore;
store.updateSettings(settings);
task.createdAt = new Date().toISOString();
return store.update((s) => ({ ...s, tasks: [...s.tasks, task] }));
"""


def notifier_python():
    # The bus bindings come from Debian's packages, which another python3 on PATH may lack.
    for exe in (sys.executable, "/usr/bin/python3"):
        if exe and subprocess.run([exe, "-c", "import dbus, dbus.mainloop.glib, gi"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return exe
    raise Failed("no python3 with the dbus and gi modules (python3-dbus, python3-gi)")


def start_notifier(home, log, caps):
    check(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "a session bus (run under dbus-run-session)")
    proc = subprocess.Popen([notifier_python(), os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "fake_notifyd.py"), "--log", log, "--caps", caps],
                            env=home.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    line = proc.stdout.readline().strip()
    if line != "ready":
        proc.kill()
        raise Failed(f"notification server did not start: {line!r} {proc.stderr.read()[-500:]!r}")
    return proc


def notifications(log):
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8") as f:
        return [json.loads(l) for l in f if l.strip()]


def wait_notifications(log, count, deadline):
    while time.time() < deadline:
        got = notifications(log)
        if len(got) >= count:
            return got
        time.sleep(0.1)
    return notifications(log)


def desktop_alerts(args, home, driver):
    log = home.path("notifications.jsonl")
    daemon = start_notifier(home, log, "body,body-markup")
    try:
        s = driver.session()
        try:
            wait_loaded(s)
            s.wait_for(FIND_STORE + "return !!window.__e2eStore && window.__e2eStore.isReady();", timeout=30)
            # A due two seconds ahead: due stamps are whole minutes, so wait for second 58.
            now = time.time()
            due = (int(now) // 60 + 1) * 60
            if due - now < 2.0:
                due += 60
            time.sleep(max(0.0, due - 2.0 - time.time()))
            lt = time.localtime(due)
            stamp = time.strftime("%Y-%m-%dT%H:%M", lt)
            # The page keeps only moments more than 30 s ahead, so its clock runs a minute behind.
            s.execute(SHIFT_CLOCK, -60_000)
            task = {"id": "e2e-task", "categoryId": "inbox", "text": "Pay the rent\nto the landlord",
                    "important": False, "done": False, "order": 0, "due": stamp, "alertKeys": ["at"]}
            made = time.time()
            check(s.execute(ADD_TASK, task, {"taskAlerts": True, "language": "en"}), "the task was stored")
            got = wait_notifications(log, 1, made + 15)
            check(len(got) == 1, f"one notification within 15 s, got {got}")
            first = got[0]
            check(first["summary"] == "Pay the rent", f"title {first['summary']!r}")
            # The server reads markup, so the apostrophe arrives escaped.
            check(first["body"] == "It&apos;s time for this task", f"body {first['body']!r}")
            check(first["t"] >= due - 0.5, f"shown {due - first['t']:.1f} s before its time")
            check(first["actions"] == [], f"no actions {first['actions']}")

            # The same list again, from the page (a watched setting changes) and sent as it stands.
            s.execute(FIND_STORE + "window.__e2eStore.updateSettings({ notifySound: 'notify-2' });")
            same = [{"id": f"e2e-task:{due * 1000}", "at": due * 1000, "title": "Pay the rent",
                     "body": "It's time for this task"}]
            out = s.execute_async(CALLS, [["set_alerts", {"items": same}, None]])
            check(out == [{"ok": None}], f"set_alerts {out}")
            time.sleep(11)
            check(len(notifications(log)) == 1, f"nothing new after the same list: {notifications(log)}")

            # Markup characters in a body are shown as text.
            sent = time.time()
            marked = [{"id": "markup", "at": int(sent * 1000) - 1000, "title": "Tom <i>&</i> Jerry",
                       "body": "<b>Tom & Jerry</b> <a href=\"https://x.test/\">link</a> 'q'"}]
            out = s.execute_async(CALLS, [["set_alerts", {"items": marked}, None]])
            check(out == [{"ok": None}], f"set_alerts {out}")
            got = wait_notifications(log, 2, sent + 15)
            check(len(got) == 2, f"the marked-up reminder shown, got {got}")
            check(got[1]["summary"] == "Tom <i>&</i> Jerry", f"title {got[1]['summary']!r}")
            check(got[1]["body"] == "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt; &lt;a href=&quot;https://x.test/&quot;&gt;"
                                    "link&lt;/a&gt; &apos;q&apos;", f"body {got[1]['body']!r}")
        finally:
            s.close()
    finally:
        daemon.terminate()
        try:
            daemon.wait(10)
        except subprocess.TimeoutExpired:
            daemon.kill()
            daemon.wait()


def test_clock(args, home, driver):
    # The test build's page clock starts where TALLORA_TEST_CLOCK says, moves
    # only forward by itself, and keeps what a journey moved it by across reloads.
    s = driver.session()
    try:
        wait_loaded(s)
        t = s.execute("const d = new Date(); return [d.getFullYear(), d.getMonth(), d.getDate(), d.getHours(),"
                      " d.getMinutes(), Date.now() - d.getTime(), new Date(0).getTime(), typeof Date()]")
        check(t[:4] == [2031, 2, 4, 9] and t[4] in (30, 31), f"clock start {t}")
        check(abs(t[5]) < 1000 and t[6] == 0 and t[7] == "string", f"Date forms {t}")
        s.execute("window.__tlClock.advance(2 * 3600 * 1000)")
        check(s.execute("return new Date().getHours()") == 11, "advanced two hours")
        s.execute("location.reload()")
        time.sleep(0.5)
        wait_loaded(s)
        check(s.execute("return new Date().getHours()") == 11, "kept across a reload")
        s.execute("window.__tlClock.set(new Date(2031, 11, 31, 23, 59).getTime())")
        check(s.execute("return new Date().getFullYear()") == 2031 and
              s.execute("return new Date().getMonth()") == 11, "set to a moment")
        # The recovery page's button is found by its name and pressed like a user would.
        s.execute("location.href = '/no-such-screen'")
        s.find("Try again", timeout=20).click()
    finally:
        s.close()


def deep_json(args, home, driver):
    # A command body nested half a million levels deep is refused; the host goes on answering.
    s = driver.session()
    try:
        wait_loaded(s)
        deep = "[" * 500000 + "]" * 500000
        out = s.execute_async(RAW_CALLS, [["take_links", None, deep, {"content-type": "application/json"}],
                                          ["take_links", {}, None, None]], timeout=60)
        check(out[0].get("err") == "invalid args for command `take_links`: the arguments are not a JSON object",
              f"deep body {str(out[0])[:200]}")
        check("ok" in out[1], f"answers after it {out[1]}")
    finally:
        s.close()


def no_test_clock(args, home, driver):
    s = driver.session()
    try:
        wait_loaded(s)
        check(s.execute("return typeof window.__tlClock") == "undefined", "no clock seam without the variable")
        check(abs(s.execute("return Date.now()") / 1000 - time.time()) < 60, "real time")
    finally:
        s.close()


SCENARIOS = {
    "test_clock": test_clock,
    "no_test_clock": no_test_clock,
    "deep_json": deep_json,
    "page_loads": page_loads,
    "bridge_commands": bridge_commands,
    "no_key": no_key,
    "window_state": window_state,
    "second_launch_link": second_launch_link,
    "start_link": start_link,
    "desktop_alerts": desktop_alerts,
    "cloud_files": cloud_files,
    "bundle_overlay": bundle_overlay,
    "bundle_guard": bundle_guard,
    "install_update": install_update,
    "flush_on_close": flush_on_close,
    "drag_out": drag_out,
    "release_install": release_install,
}

# Run before the program's driver starts, so the settings reach the program.
def prepare_clock(args, home):
    home.env["TALLORA_TEST_CLOCK"] = "2031-03-04T09:30"


PREPARE = {
    "test_clock": prepare_clock,
    "bundle_overlay": prepare_bundle,
    "bundle_guard": prepare_bundle,
    "install_update": prepare_install,
    "release_install": prepare_release,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted([*SCENARIOS, "no_display", "bad_settings"]))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    ap.add_argument("--drop-target")
    args = ap.parse_args()
    home = Home()

    def body(started):
        if args.scenario == "no_display":
            no_display(args, home)
        elif args.scenario == "bad_settings":
            bad_settings(args, home)
        else:
            if args.scenario in PREPARE:
                PREPARE[args.scenario](args, home)
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            SCENARIOS[args.scenario](args, home, started[-1])

    return run_scenario(args.scenario, home, body)

if __name__ == "__main__":
    sys.exit(main())
