"""Pictures of the X screen, kept so a person can look at what a test saw
(open menus, boxes): the screen is read with xwd and written as a PNG."""

import os
import struct

from .fixtures import write_png

XWD_HEADER_FIELDS = 25   # CARD32 fields at the start of an xwd file
XWD_COLOR_BYTES = 12     # one colormap entry


def xwd_to_rgb(data):
    """Width, height and a pixel(x, y) -> (r, g, b) function of an xwd dump
    of a TrueColor screen of 24 or 32 bits per pixel (what Xvfb -screen WxHx24 gives)."""
    fields = struct.unpack(">%dI" % XWD_HEADER_FIELDS, data[:4 * XWD_HEADER_FIELDS])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, line_bytes = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    if bits_per_pixel not in (24, 32):
        raise ValueError("xwd with %d bits per pixel" % bits_per_pixel)
    start = header_size + ncolors * XWD_COLOR_BYTES
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def pixel(x, y):
        at = start + y * line_bytes + step * x
        value = int.from_bytes(data[at:at + step], order)
        return (channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask))
    return width, height, pixel


def save_screen(xvfb, path, region=None):
    """Writes the screen (or region = (x, y, w, h) of it) to the PNG `path`."""
    data = xvfb.run_bytes("xwd", "-root", "-silent")
    width, height, pixel = xwd_to_rgb(data)
    x0, y0, w, h = region or (0, 0, width, height)
    w, h = min(w, width - x0), min(h, height - y0)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    write_png(path, w, h, lambda x, y: pixel(x0 + x, y0 + y))
    return path


def save_window(xvfb, window, path):
    """Writes one window (a menu pop-up, a box) to the PNG `path`."""
    width, height, pixel = xwd_to_rgb(xvfb.run_bytes("xwd", "-id", str(window), "-silent"))
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    write_png(path, width, height, pixel)
    return path


def screen_pixel_reader(xvfb):
    """A pixel(x, y) -> (r, g, b) function of the screen as it is now."""
    _, _, pixel = xwd_to_rgb(xvfb.run_bytes("xwd", "-root", "-silent"))
    return pixel
