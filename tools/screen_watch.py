#!/usr/bin/env python3
"""Watches the X screen of $DISPLAY straight through libX11, a read about every millisecond, and
prints a wall-clock time in ms since the epoch (as `date +%s%N` / 1e6 gives it):

  screen_watch.py change X Y FROM_MS LIMIT_MS
      the first time the pixel at X, Y differs from what it showed at FROM_MS
  screen_watch.py still START_MS LIMIT_MS
      the last change of the whole screen before it stayed the same for a second

Both give up at LIMIT_MS (printing nothing, exit 1). A picture of the screen is read in a few ms,
so the times found are late by about that much, not by a whole screenshot program's start.
"""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]


class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


ALL_PLANES = 0xFFFFFFFFFFFFFFFF
Z_PIXMAP = 2

display = None
root = None


def open_display():
    global display, root
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = x11.XDefaultRootWindow(display)


def grab(x, y, width, height):
    image = x11.XGetImage(display, root, x, y, width, height, ALL_PLANES, Z_PIXMAP)
    header = XImage.from_address(image)
    data = ctypes.string_at(header.data, header.bytes_per_line * header.height)
    x11.XDestroyImage(image)
    return data


def now_ms():
    return time.time() * 1000


def wait_until(ms):
    while now_ms() < ms:
        time.sleep(0.001)


def main():
    open_display()
    mode = sys.argv[1]
    if mode == "change":
        x, y, from_ms, limit_ms = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
        wait_until(from_ms)
        first = grab(x, y, 1, 1)
        while now_ms() < limit_ms:
            if grab(x, y, 1, 1) != first:
                print(round(now_ms()))
                sys.exit()
            time.sleep(0.001)
    elif mode == "still":
        start_ms, limit_ms = float(sys.argv[2]), float(sys.argv[3])
        width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
        last = grab(0, 0, width, height)
        changed = now_ms()
        while now_ms() < limit_ms:
            picture = grab(0, 0, width, height)
            if picture != last:
                last, changed = picture, now_ms()
            elif now_ms() - changed >= 1000:
                print(round(changed))
                sys.exit()
            time.sleep(0.001)
    sys.exit(1)


if __name__ == "__main__":
    main()
