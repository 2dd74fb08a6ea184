#!/usr/bin/env python3
"""One clock for a start: launches the program, stamps the window's map (xev on the root window)
and reads a pixel of the splash from the server about every half millisecond for 1.5 s; the
pixel's last change in that time is when the splash came. Prints "map splash" in ms from the
launch, or "- -". The program starts only once this watcher is up: on a busy machine Python
itself can take seconds to start, longer than the whole time measured.

  splash_time.py X Y COMMAND...
"""
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_watch  # noqa: E402

x, y, command = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
screen_watch.open_display()
listener = subprocess.Popen(["xev", "-root", "-event", "substructure"], stdout=subprocess.PIPE, text=True, bufsize=1)
maps = []


def listen():
    for line in listener.stdout:
        if line.startswith("MapNotify"):
            maps.append(time.monotonic())


threading.Thread(target=listen, daemon=True).start()
time.sleep(1)  # xev has selected the root window's events by then
start = time.monotonic()
program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
last, changed = screen_watch.grab(x, y, 1, 1), None
while time.monotonic() - start < 1.5:
    pixel = screen_watch.grab(x, y, 1, 1)
    if pixel != last:
        last, changed = pixel, time.monotonic()
    time.sleep(0.0005)
program.kill()
program.wait()
listener.kill()
if not maps or changed is None:
    print("- -")
else:
    print(round((maps[0] - start) * 1000), round((changed - start) * 1000))
