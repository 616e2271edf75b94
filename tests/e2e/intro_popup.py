"""The bookkeeping introduction that a new account is asked once, a few seconds after it starts:
journeys that do not look at it put it off as a user would, with its "Later" button."""
import time

from webdriver import ELEMENT, Element

TITLES = ("Set up bookkeeping?", "להקים הנהלת חשבונות?")
LATER = ("Later", "אחר כך")

FIND = """
  const [titles, later] = arguments;
  for (const box of document.querySelectorAll('[role=alert],[role=alertdialog],[role=dialog]')) {
    const text = box.innerText || '';
    if (!titles.some((t) => text.includes(t))) continue;
    const hit = [...box.querySelectorAll('*')].filter((e) => later.includes((e.getAttribute('aria-label') || e.innerText || '').trim()));
    if (hit.length) return hit[hit.length - 1];
  }
  return null;"""


def put_off(s, wait=6.0):
    """Waits up to `wait` seconds for the introduction and answers "Later"; True when it was there."""
    end = time.time() + wait
    while time.time() < end:
        el = s.execute(FIND, list(TITLES), list(LATER))
        if el:
            Element(s, el[ELEMENT]).click()
            time.sleep(0.4)
            return True
        time.sleep(0.2)
    return False
