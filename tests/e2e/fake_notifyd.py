"""A stand-in desktop notification server for end-to-end tests. It owns
org.freedesktop.Notifications on the session bus and writes every Notify call
as one JSON line. Needs the Debian packages python3-dbus and python3-gi.

Usage: fake_notifyd.py --log FILE [--caps body,body-markup]
Prints "ready" once the name is owned."""
import argparse
import json
import signal
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def plain(value):
    """D-Bus values as JSON values."""
    if isinstance(value, (dbus.Boolean,)):
        return bool(value)
    if isinstance(value, (int, float)):
        return value
    if isinstance(value, (str, dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (list, tuple, dbus.Array, dbus.Struct)):
        return [plain(v) for v in value]
    if isinstance(value, (dict, dbus.Dictionary)):
        return {str(k): plain(v) for k, v in value.items()}
    return repr(value)


class Server(dbus.service.Object):
    def __init__(self, bus, log, caps):
        super().__init__(bus, PATH)
        self.log = log
        self.caps = caps
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return self.caps

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        record = {"id": self.last_id, "t": time.time(), "app": str(app), "replaces": int(replaces),
                  "icon": str(icon), "summary": str(summary), "body": str(body), "actions": plain(actions),
                  "hints": plain(hints), "timeout": int(timeout)}
        self.log.write(json.dumps(record, ensure_ascii=False) + "\n")
        self.log.flush()
        return dbus.UInt32(self.last_id)

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, _id):
        pass

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("tallora-test-notifications", "tallora", "1.0", "1.2")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--log", required=True)
    ap.add_argument("--caps", default="body,body-markup")
    args = ap.parse_args()
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    try:
        owner = dbus.service.BusName(NAME, bus, do_not_queue=True)
    except dbus.exceptions.NameExistsException:
        print(f"{NAME} is already owned on this bus", file=sys.stderr)
        return 1
    with open(args.log, "a", encoding="utf-8") as log:
        server = Server(bus, log, [c for c in args.caps.split(",") if c])
        loop = GLib.MainLoop()
        for sig in (signal.SIGTERM, signal.SIGINT):
            GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, loop.quit)
        print("ready", flush=True)
        loop.run()
        del server, owner
    return 0


if __name__ == "__main__":
    sys.exit(main())
