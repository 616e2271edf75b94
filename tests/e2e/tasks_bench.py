"""Figures, not a test: opening a list of 10,000 tasks and writing one task into it,
in the real window; the store's own update figure comes from the organizer bench.
Usage: tasks_bench.py --tallora <path>"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home, ENTER, SHIFT  # noqa: E402
import journey  # noqa: E402
import tasks_e2e as T  # noqa: E402

N = 10_000

# The stored document the program reads at its next start: the inbox with N tasks.
SEED = r"""
const done = arguments[arguments.length - 1];
const n = arguments[0];
const now = Date.now();
const tasks = [];
for (let i = 0; i < n; i++) tasks.push({ id: 't' + i, categoryId: 'inbox', text: 'Task number ' + i, important: false, done: false,
  createdAt: new Date(now - i * 1000).toISOString(), order: i });
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify({ tasks, settings: { language: 'en' } }));
del.onsuccess = del.onerror = () => done('seeded');
del.onblocked = () => done('blocked');
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tallora", required=True)
    args = ap.parse_args()
    args.artifacts = None
    home = Home()
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8"})
    back_end = journey.start_back_end(home, args.tallora)
    driver = Driver(args.tallora, home, home.path("driver.log"))
    try:
        s = driver.session()
        T.wait_frame(s)
        journey.start_as_guest(s)
        time.sleep(1)
        s.execute_async(SEED, N)
        s.execute("location.reload()")
        time.sleep(0.5)
        T.wait_frame(s)
        journey.close_name_dialog(s, timeout=8)
        s.find("Instant", timeout=30)
        t0 = time.perf_counter()
        T.click_any(s, "Instant")
        journey.close_inbox_intro(s)
        s.wait_for("return document.querySelector('[data-task-card]') ? true : null", timeout=60)
        opened = time.perf_counter() - t0
        box = s.find("Write anything down…")
        box.click()
        box.send_keys("One more")
        t0 = time.perf_counter()
        s.keys((SHIFT, ENTER))
        s.wait_for("return document.querySelector('[data-task-press]')?.getAttribute('aria-label') === 'One more' || null", timeout=60)
        wrote = time.perf_counter() - t0
        shown = s.execute("return document.querySelectorAll('[data-task-card]').length")
        print(f"open a list of {N} tasks: {opened * 1000:.0f} ms ({shown} cards drawn)")
        print(f"write one task into it: {wrote * 1000:.0f} ms")
        print("(the store's update pipeline alone: npx vitest bench lib/organizer/organizer.bench.ts)")
    finally:
        driver.stop()
        back_end.stop()
        home.remove()


if __name__ == "__main__":
    sys.exit(main())
