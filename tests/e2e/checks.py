"""Failure reporting and screenshots shared by the end-to-end scenario drivers."""
import os
import subprocess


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
