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


def keyed(lines):
    out = {}
    for l in lines:
        m = KEY.match(l)
        if m:
            out[m.group(2)] = l
    return out


def merge_rows(base, ours, theirs):
    b, o, t = keyed(base), keyed(ours), keyed(theirs)
    result = []
    for l in ours:
        m = KEY.match(l)
        if not m:
            result.append(l)
            continue
        k = m.group(2)
        if k in t and t[k] != l and b.get(k) == l:
            result.append(t[k])  # only theirs changed it
        elif k not in t and k in b and b[k] == l:
            continue  # theirs removed it, ours left it alone
        else:
            result.append(l)
    for l in theirs:
        m = KEY.match(l)
        if m and m.group(2) not in o and m.group(2) not in b:
            result.append(l)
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
