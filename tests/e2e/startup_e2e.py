"""The program's start in the real window under Xvfb: the first page it is handed carries the
same content policy the app: handler answers with, the policy holds there, and the gate and the
home screen come up from it, in English and Hebrew.
Usage: startup_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, screenshot  # noqa: E402
import journey  # noqa: E402
from frame_e2e import HEBREW_DOCUMENT  # noqa: E402

# The policy of the page as it was started, beside the one the handler sends with index.html.
POLICIES = r"""
const done = arguments[arguments.length - 1];
const meta = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
fetch('/index.html').then((r) => done({ meta: meta && meta.content,
  header: r.headers.get('content-security-policy'),
  beforeScripts: !!meta && [...document.querySelectorAll('script')]
    .every((e) => meta.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING) }), () => done(null));
"""

# What the policy refuses in the started page: text run as script, and a connection to an unlisted host.
REFUSED = r"""
const done = arguments[arguments.length - 1];
let evaluated;
try { evaluated = eval('"ran"'); } catch (e) { evaluated = e.name; }
let directive = null;
document.addEventListener('securitypolicyviolation', (e) => { directive = e.effectiveDirective; });
fetch('http://127.0.0.1:9/x').then(() => done({ evaluated, connect: 'fetched' }),
  () => setTimeout(() => done({ evaluated, connect: 'blocked by ' + directive }), 200));
"""


def first_page(lang, name):
    def run(args, home, driver):
        if lang == "he":
            # A start that leaves Hebrew stored; the next start opens in it.
            s = driver.session()
            try:
                s.wait_for("return document.readyState === 'complete' && !!window.__TALLORA__")
                # The start's own first save lands before the document is replaced.
                time.sleep(1)
                s.execute_async(HEBREW_DOCUMENT)
            finally:
                s.close()
        s = driver.session()
        try:
            s.wait_for("return document.readyState === 'complete' && !!window.__TALLORA__"
                       " && !!document.documentElement.getAttribute('dir')")
            got = s.execute_async(POLICIES)
            check(got and got["header"] and got["header"].startswith("default-src 'self'"), f"handler policy {got}")
            check(got["meta"] == got["header"], f"started page policy {got['meta']!r} against {got['header']!r}")
            check(got["beforeScripts"], "the policy comes before every script")
            refused = s.execute_async(REFUSED)
            check(refused == {"evaluated": "EvalError", "connect": "blocked by connect-src"}, f"refused: {refused}")
            check(s.execute("return location.origin") == "app://localhost", f"origin {s.execute('return location.origin')}")
            check(journey.page_lang(s) == lang, f"page language {journey.page_lang(s)}")
            screenshot(args, f"startup-gate-{lang}")
            journey.start_as_guest(s, lang)
            s.wait_for("return performance.getEntriesByName('tallora-home-frame').length > 0 || null", timeout=30)
            check(s.execute("return document.getElementById('launch') === null"), "the launch mark is gone")
            screenshot(args, f"startup-home-{lang}")
        finally:
            s.close()
    run.__name__ = name
    return run


SCENARIOS = {
    "first_page_english": (first_page("en", "first_page_english"), {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "first_page_hebrew": (first_page("he", "first_page_hebrew"), {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
}


def main():
    return journey.main(SCENARIOS)


if __name__ == "__main__":
    sys.exit(main())
