#!/usr/bin/env python3
"""Makes the tips' pictures from the program itself.

Starts the real program under Xvfb (run this script through xvfb-run) in each language at a desktop and a
phone width, and for each of the 15 tips takes three pictures: the feature's icon, where it is found (the
screen with the icon ringed) and the feature in use. They are written as WebP with content-hashed names
under web/public/assets/assets/tips168/<lang>/<desktop|phone>/, and web/lib/tips/tipImagesData.ts is
rewritten from what is there.

  xvfb-run -a -s "-screen 0 1600x1000x24" python3 scripts/tip-pictures.py --langs en he
"""
import argparse
import base64
import hashlib
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from webdriver import ELEMENT, Driver, Home, WebDriverError  # noqa: E402
import journey  # noqa: E402

LANGS = ["he", "en", "zh", "es", "ar", "ru", "ja"]
LOCALES = {"he": "he_IL", "en": "en_US", "zh": "zh_TW", "es": "es_ES", "ar": "ar_SA", "ru": "ru_RU", "ja": "ja_JP"}
NATIVE = {"he": "עברית", "en": "English", "zh": "中文（繁體）", "es": "Español", "ar": "العربية", "ru": "Русский", "ja": "日本語"}
GUEST_NOTICE = {"en": "Close the guest notice", "he": "סגירת ההודעה לאורחים", "ar": "إغلاق تنبيه الضيف",
                "es": "Cerrar el aviso de invitado", "ja": "ゲストのお知らせを閉じる", "ru": "Закрыть уведомление для гостя",
                "zh": "關閉訪客提醒"}
SIZES = {"desktop": (1280, 840), "phone": (390, 844)}
OUT = os.path.join(ROOT, "web", "public", "assets", "assets", "tips168")
DATA = os.path.join(ROOT, "web", "lib", "tips", "tipImagesData.ts")
PUBLIC_PREFIX = "/assets/assets/tips168"

# Where each tip's control is: a quick-bar cell by its place in the bar, or a control found by its English
# name, whose place in the page is then looked up the same way in every language.
BAR = {1: 1, 2: 9, 3: 4, 4: 5, 5: 6, 7: 10, 8: 2, 9: 8}
NAMED = {6: "Shared", 10: "Calculator", 11: "Tallora", 12: "Search", 13: "Recent", 14: "Settings", 15: "More"}

PATH_OF = """
  const path = []; let e = arguments[0];
  // A menu drawn outside the page root (in a portal) is found from the body.
  const inRoot = document.getElementById('root').contains(e);
  const root = inRoot ? document.getElementById('root') : document.body;
  while (e && e !== root) { path.unshift([...e.parentElement.children].indexOf(e)); e = e.parentElement; }
  if (!inRoot) path.unshift('body');
  return path;"""
AT_PATH = """
  const fromBody = arguments[0][0] === 'body';
  let e = fromBody ? document.body : document.getElementById('root');
  for (const i of arguments[0].slice(fromBody ? 1 : 0)) { e = e && e.children[i]; }
  if (!e) return null;
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.height > 0 ? e : null;"""
BAR_CELL = """
  const bar = [...document.querySelectorAll('[role=toolbar]')].find((b) => b.querySelectorAll('[role=button]').length >= 10
    && b.getBoundingClientRect().width > 0);
  const cells = bar ? [...bar.querySelectorAll('[role=button]')] : [];
  return cells[arguments[0]] || null;"""
RECT = "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"


def png(session, rect=None):
    """The window's page from the X screen (the driver's own screenshots do not answer under Xvfb); rect
    [x, y, w, h] in page pixels crops it."""
    win = session.window_rect()
    inner = session.execute("return [window.innerWidth, window.innerHeight]")
    x, y, w, h = rect if rect else (0, 0, inner[0], inner[1])
    geo = f"{max(1, w)}x{max(1, h)}+{win['x'] + max(0, x)}+{win['y'] + max(0, y)}"
    return subprocess.run(["import", "-window", "root", "-crop", geo, "+repage", "png:-"],
                          capture_output=True, check=True, timeout=30).stdout


def webp(png_bytes, extra, quality):
    with tempfile.TemporaryDirectory() as d:
        src, dst = os.path.join(d, "a.png"), os.path.join(d, "a.webp")
        with open(src, "wb") as f:
            f.write(png_bytes)
        subprocess.run(["convert", src, *extra, "-quality", str(quality), "webp:" + dst], check=True)
        with open(dst, "rb") as f:
            return f.read()


def write_picture(folder, tip, n, data):
    h = hashlib.sha256(data).hexdigest()[:12]
    with open(os.path.join(folder, f"tip{tip:02d}-{n}.{h}.webp"), "wb") as f:
        f.write(data)


def settle(s, t=1.0):
    time.sleep(t)


def escape(s):
    try:
        s.keys("\ue00c")
        time.sleep(0.2)
        s.keys("\ue00c")
    except WebDriverError:
        pass


class Places:
    """The English run's page paths of the named controls, per width."""

    def __init__(self):
        self.paths = {}
        # Controls that a narrow window keeps in the More menu: the menu is opened first.
        self.in_more = set()

    def learn(self, s, kind):
        for tip, name in NAMED.items():
            els = s.find_all(name, role=None)
            if els:
                self.paths[(kind, tip)] = s.execute(PATH_OF, {ELEMENT: els[0].id})
        for tip, name in NAMED.items():
            if (kind, tip) in self.paths or (kind, 15) not in self.paths:
                continue
            if not self.open_more(s, kind):
                continue
            els = s.find_all(name, role=None)
            if els:
                self.paths[(kind, tip)] = s.execute(PATH_OF, {ELEMENT: els[0].id})
                self.in_more.add((kind, tip))
                print(f"{kind}: tip {tip} is found in the More menu", file=sys.stderr)
            escape(s)
            settle(s, 0.5)
        home = s.find_all("Home")
        if home:
            self.paths[(kind, "home")] = s.execute(PATH_OF, {ELEMENT: home[0].id})

    def open_more(self, s, kind):
        more = s.execute(AT_PATH, self.paths.get((kind, 15)))
        if not more:
            return False
        try:
            s._call("POST", f"/element/{more[ELEMENT]}/click", {})
        except WebDriverError:
            return False
        settle(s, 0.8)
        return True

    def element(self, s, kind, tip):
        if tip in BAR:
            return s.execute(BAR_CELL, BAR[tip])
        more = (kind, tip) in self.in_more
        if more and not self.open_more(s, kind):
            return None
        p = self.paths.get((kind, tip))
        return s.execute(AT_PATH, p) if p else None


# A message left open (a feature that is coming soon) is answered with its last button.
OPEN_MESSAGE = """
  const box = [...document.querySelectorAll('[role=alertdialog], [role=dialog]')].find((d) => d.getBoundingClientRect().width > 0);
  const buttons = box ? [...box.querySelectorAll('[role=button]')].filter((b) => b.getBoundingClientRect().width > 0) : [];
  return buttons.length ? buttons[buttons.length - 1] : null;"""


def close_guest_notice(s, lang):
    """Home shows a guest its notice until it is closed; it would stand in the pictures and shift the
    controls away from where the English run found them. Closed on every way home, as the home it sits
    on may only now be drawn (after the language change it is not yet)."""
    for el in s.find_all(GUEST_NOTICE[lang]):
        try:
            el.click()
            settle(s, 0.5)
            return True
        except WebDriverError:
            continue
    return False


def go_home(s, places, kind, lang):
    escape(s)
    for _ in range(3):
        el = s.execute(OPEN_MESSAGE)
        if not el:
            break
        try:
            s._call("POST", f"/element/{el[ELEMENT]}/click", {})
        except WebDriverError:
            pass
        time.sleep(0.4)
    # The logo leads home as well, where the window has no home button.
    el = places.element(s, kind, "home") or places.element(s, kind, 11)
    if el:
        try:
            s._call("POST", f"/element/{el[ELEMENT]}/click", {})
        except WebDriverError:
            pass
    settle(s, 0.8)
    # Screens opened one over another on a phone go back the way they came.
    for _ in range(4):
        if s.execute(BAR_CELL, 0):
            break
        s.execute("history.back()")
        settle(s, 0.6)
    close_guest_notice(s, lang)


def shoot_tip(s, places, kind, tip, folder, lang):
    el = places.element(s, kind, tip)
    if not el:
        return False
    eid = el[ELEMENT]
    s.execute("arguments[0].scrollIntoView({block: 'center', inline: 'center'})", el)
    settle(s, 0.4)
    x, y, w, h = [round(v) for v in s.execute(RECT, el)]
    icon = webp(png(s, [x - 4, y - 4, w + 8, h + 8]), ["-resize", "200%"], 80)
    scale = ["-resize", "720x"] if kind == "phone" else ["-resize", "960x"]
    ring = ["-fill", "none", "-stroke", "#E53935", "-strokewidth", "4",
            "-draw", f"roundrectangle {x - 5},{y - 5} {x + w + 5},{y + h + 5} 10,10"]
    where = webp(png(s), ring + scale, 60)
    try:
        s._call("POST", f"/element/{eid}/click", {})
    except WebDriverError:
        return False
    settle(s, 1.5)
    if tip == 1:
        try:
            journey.close_inbox_intro(s, timeout=2, lang=lang)
        except Exception:
            pass
        settle(s, 0.5)
    use = webp(png(s), scale, 60)
    write_picture(folder, tip, 1, icon)
    write_picture(folder, tip, 2, where)
    write_picture(folder, tip, 3, use)
    return True


def run_language(tallora, lang, places, kinds):
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": lang, "LANG": LOCALES[lang] + ".UTF-8", "TALLORA_TEST_CLOCK": "2031-03-04T09:30"})
    home.back_end = journey.start_back_end(home, tallora)
    driver = Driver(tallora, home, home.path("driver.log"))
    made = 0
    try:
        s = driver.session()
        try:
            s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0", timeout=40)
            # The program starts in English; the language is chosen in the settings, as a user does.
            journey.start_as_guest(s)
            if lang != "en":
                s.click("Settings", role="button", timeout=20)
                s.type("Name", "Dana")
                s.click(NATIVE[lang], role="button")
                s.click("Save", role="button")
                settle(s, 2.5)
                escape(s)
            close_guest_notice(s, lang)
            for kind in kinds:
                s.set_window_rect(*SIZES[kind])
                settle(s, 1.5)
                close_guest_notice(s, lang)
                if lang == "en":
                    places.learn(s, kind)
                folder = os.path.join(OUT, lang, kind)
                os.makedirs(folder, exist_ok=True)
                for f in os.listdir(folder):
                    os.remove(os.path.join(folder, f))
                for tip in range(1, 16):
                    go_home(s, places, kind, lang)
                    if shoot_tip(s, places, kind, tip, folder, lang):
                        made += 1
                    else:
                        print(f"{lang}/{kind}: tip {tip} has no control on screen", file=sys.stderr)
                go_home(s, places, kind, lang)
        finally:
            s.close()
    finally:
        driver.stop()
        home.back_end.stop()
        home.remove()
    print(f"{lang}: {made} tips pictured")


def size_of(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    w, h = out.split()[:2]
    return int(w), int(h)


def write_data():
    langs = {}
    for lang in sorted(os.listdir(OUT)) if os.path.isdir(OUT) else []:
        for kind in ("desktop", "phone"):
            folder = os.path.join(OUT, lang, kind)
            if not os.path.isdir(folder):
                continue
            tips = {}
            for f in sorted(os.listdir(folder)):
                if not f.endswith(".webp"):
                    continue
                tip, n = int(f[3:5]), int(f[6])
                w, h = size_of(os.path.join(folder, f))
                tips.setdefault(tip, {})[n] = (f"{PUBLIC_PREFIX}/{lang}/{kind}/{f}", w, h)
            langs.setdefault(lang, {})[kind] = {t: p for t, p in tips.items() if sorted(p) == [1, 2, 3]}
    lines = ["// Written by scripts/tip-pictures.py from the pictures it made; do not edit by hand.",
             "import type { TipImages } from './tipImages';", "", "export const TIP_IMG_DATA: TipImages = {"]
    for lang, kinds in langs.items():
        lines.append(f"  {lang}: {{")
        for kind in ("desktop", "phone"):
            lines.append(f"    {kind}: {{")
            for tip, pics in sorted(kinds.get(kind, {}).items()):
                items = ", ".join(f"{{ src: '{pics[n][0]}', w: {pics[n][1]}, h: {pics[n][2]} }}" for n in (1, 2, 3))
                lines.append(f"      {tip}: [{items}],")
            lines.append("    },")
        lines.append("  },")
    lines.append("};")
    with open(DATA, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tallora", default=os.path.join(ROOT, "build-test", "src", "shell", "tallora"))
    ap.add_argument("--langs", nargs="*", default=LANGS)
    ap.add_argument("--kinds", nargs="*", default=list(SIZES))
    args = ap.parse_args()
    places = Places()
    langs = ["en"] + [l for l in args.langs if l != "en"]
    for lang in langs:
        if lang not in LANGS:
            sys.exit(f"unknown language {lang}")
        run_language(args.tallora, lang, places, args.kinds)
    write_data()
    return 0


if __name__ == "__main__":
    sys.exit(main())
