"""Failure reporting and screenshots shared by the end-to-end scenario drivers."""
import os
import subprocess
import sys
import traceback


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


def run_scenario(name, home, body):
    """Runs body(started), where started collects the drivers it starts; reports
    the outcome, shows the driver log on failure and cleans the home up."""
    started = []
    ok = False
    try:
        body(started)
        ok = True
    except Exception as e:  # any failure is reported with the program's output below
        print(f"FAILED {name}: {type(e).__name__}: {e}", file=sys.stderr)
        if not isinstance(e, Failed):
            traceback.print_exc()
    finally:
        for driver in started:
            driver.stop()
        if not ok and os.path.exists(home.path("driver.log")):
            with open(home.path("driver.log"), errors="replace") as f:
                sys.stderr.write(f.read()[-4000:])
        home.remove()
    print(f"{name}: {'passed' if ok else 'failed'}")
    return 0 if ok else 1
