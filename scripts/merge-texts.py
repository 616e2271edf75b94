#!/usr/bin/env python3
"""Git merge driver for the text tables (web/locales/ns/*.ts written with fromRows):
merges row by row, keyed by the text key, so two branches that each add keys
to one table never conflict. Anything it cannot read falls back to the usual
three-way merge with conflict markers.

Set up once per clone:
    git config merge.texts.driver "python3 scripts/merge-texts.py %O %A %B"
"""
import re
import subprocess
import sys

KEY = re.compile(r"""^\s*\[\s*(['"])(.*?)\1\s*,""")
LANG = re.compile(r"^\s*(\w+):\s*\[\s*$")


def parse(text):
    lines = text.split("\n")
    try:
        start = next(i for i, l in enumerate(lines) if l.startswith("export default fromRows(["))
    except StopIteration:
        return None
    head = lines[: start + 1]
    rows, i = [], start + 1
    while i < len(lines) and not lines[i].startswith("]"):
        rows.append(lines[i])
        i += 1
    if i >= len(lines):
        return None
    female = {}
    order = []
    if lines[i].startswith("], {"):
        i += 1
        lang = None
        while i < len(lines) and not lines[i].startswith("});"):
            m = LANG.match(lines[i])
            if m:
                lang = m.group(1)
                female.setdefault(lang, [])
                order.append(lang)
            elif lines[i].strip() in ("],", "]"):
                lang = None
            elif lang is not None:
                female[lang].append(lines[i])
            i += 1
        if i >= len(lines):
            return None
    elif not lines[i].startswith("]);"):
        return None
    tail = lines[i + 1:]
    return {"head": head, "rows": rows, "female": female, "order": order, "tail": tail}


def depth_change(line):
    """Bracket balance of one line, outside quoted texts."""
    d, quote, i = 0, None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"`":
            quote = c
        elif c == "/" and line[i:i + 2] == "//":
            break
        elif c in "[{(":
            d += 1
        elif c in "]})":
            d -= 1
        i += 1
    return d


def items(lines):
    """Rows as units (a row may span lines); other lines stand alone."""
    out, cur, depth = [], [], 0
    for l in lines:
        if not cur and not l.strip().startswith("["):
            out.append((None, [l]))
            continue
        cur.append(l)
        depth += depth_change(l)
        if depth <= 0:
            text = "\n".join(cur)
            m = re.search(r"""\[\s*(['"])(.*?)\1""", text)
            out.append((m.group(2) if m else None, cur))
            cur, depth = [], 0
    if cur:
        out.append((None, cur))
    return out


def merge_rows(base, ours, theirs):
    b = {k: v for k, v in items(base) if k}
    o = {k: v for k, v in items(ours) if k}
    t = {k: v for k, v in items(theirs) if k}
    result = []
    for k, lines in items(ours):
        if k is None:
            result += lines
        elif k in t and t[k] != lines and b.get(k) == lines:
            result += t[k]  # only theirs changed it
        elif k not in t and b.get(k) == lines:
            continue  # theirs removed it, ours left it alone
        else:
            result += lines
    for k, lines in items(theirs):
        if k and k not in o and k not in b:
            result += lines
    return result


def render(p):
    out = list(p["head"]) + p["rows"]
    if any(p["female"].values()):
        out.append("], {")
        for lang in p["order"]:
            if p["female"].get(lang):
                out.append(f"  {lang}: [")
                out += p["female"][lang]
                out.append("  ],")
        out.append("});")
    else:
        out.append("]);")
    return "\n".join(out + p["tail"])


def main():
    base_f, ours_f, theirs_f = sys.argv[1:4]
    texts = [open(f, encoding="utf-8").read() for f in (base_f, ours_f, theirs_f)]
    base = parse(texts[0]) if texts[0].strip() else {"head": [], "rows": [], "female": {}, "order": [], "tail": []}
    ours, theirs = parse(texts[1]), parse(texts[2])
    if base is None or ours is None or theirs is None:
        return subprocess.call(["git", "merge-file", "-L", "ours", "-L", "base", "-L", "theirs", ours_f, base_f, theirs_f])
    merged = dict(ours)
    merged["rows"] = merge_rows(base["rows"], ours["rows"], theirs["rows"])
    female = {}
    order = list(ours["order"]) + [l for l in theirs["order"] if l not in ours["order"]]
    for lang in order:
        female[lang] = merge_rows(base["female"].get(lang, []), ours["female"].get(lang, []), theirs["female"].get(lang, []))
    merged["female"], merged["order"] = female, order
    with open(ours_f, "w", encoding="utf-8") as f:
        f.write(render(merged))
    return 0


if __name__ == "__main__":
    sys.exit(main())
