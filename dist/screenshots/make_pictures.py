#!/usr/bin/python3
"""Makes the README's picture of the window with its parts named, and the
plain screenshot the metainfo lists, from a real run of the editor.

    dist/screenshots/make_pictures.py [BUILD]      (BUILD defaults to build/)

Starts BUILD/bin/ivrel on a private Xvfb server with the sample sheets and
level, in a 1120 x 720 window, picks a block of tiles, points at a cell,
takes a screenshot of the window and writes beside this script:
    main-window.png   the window as it is
    window-parts.png  the window between two columns of labels, each joined
                      to the part it names
Needs Debian's python3-pil (scripts/install-deps). The label targets are
measured on this window size: look at the picture after a layout change.
"""
import os
import shutil
import subprocess
import sys
import time

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(REPO, "tests", "gui"))
import ivrel_gui as gui  # noqa: E402
from ivrel_gui.screens import xwd_to_rgb  # noqa: E402

WINDOW = (1120, 720)
PICK = ((575, 245), (610, 280))   # palette drag, window pixels: the tree, two tiles by two
POINT = (250, 330)                # the pointer over the level
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# (label, point in window pixels): the parts named on the left and on the
# right. The lines run level, so each point sits beside the part's text.
LEFT = [
    ("Menu bar", (150, 22)),
    ("Tool bar", (5, 55)),
    ("Layer list", (300, 79)),
    ("Level view", (150, 260)),
    ("Cell under the pointer", (240, 343)),
    ("Status line", (300, 716)),
]
RIGHT = [
    ("Sheet list", (700, 79)),
    ("Tile palette", (990, 190)),
    ("Picked tiles", (626, 264)),
    ("Divider (drag it)", (559, 430)),
    ("Scroll bars", (1109, 560)),
]
MARGIN = 210        # width of each label column
PAD = 12            # space above and below the window
LINE_GAP = 22       # least distance between two labels' middles
INK = (200, 30, 40)  # leader lines and their dots


def screenshot(build):
    """The window as an RGB image, after a few steps a person takes."""
    with gui.Xvfb() as xvfb, gui.Sandbox(tiles=False) as box:
        box.write_config(gui.settings_text(window_x=0, window_y=0, window_w=WINDOW[0],
                                           window_h=WINDOW[1], window_maximized=0))
        level = os.path.join(box.work, "sample.zqm")
        shutil.copyfile(os.path.join(REPO, "samples", "sample.zqm"), level)
        gui.Paths.ivrel = os.path.join(build, "bin", "ivrel")
        gui.Paths.wm_close = os.path.join(build, "bin", "wm_close")
        args = ["-tiles", os.path.join(REPO, "samples"), level]
        with gui.IvrelProcess(xvfb, box, args) as run:
            window = run.wait_window()
            x, y, w, h = gui.window_geometry(xvfb, window)
            # Scale 2, a 2 x 2 block of the palette, the pointer over the level.
            xvfb.run("xdotool", "mousemove", str(x + 300), str(y + 400), "key", "2")
            xvfb.run("xdotool", "mousemove", str(x + PICK[0][0]), str(y + PICK[0][1]), "mousedown", "1")
            xvfb.run("xdotool", "mousemove", str(x + PICK[1][0]), str(y + PICK[1][1]), "mouseup", "1")
            xvfb.run("xdotool", "mousemove", str(x + POINT[0]), str(y + POINT[1]))
            time.sleep(1.0)  # the status line follows the pointer on the next frame
            _, _, pixel = xwd_to_rgb(xvfb.run_bytes("xwd", "-root", "-silent"))
            image = Image.new("RGB", (w, h))
            image.putdata([pixel(x + i, y + j) for j in range(h) for i in range(w)])
            run.request_close()
            run.wait_exit()
    return image


def spread(ys):
    """The labels' heights: as near their targets as LINE_GAP allows, in order."""
    placed = []
    for y in ys:
        placed.append(max(y, placed[-1] + LINE_GAP) if placed else y)
    return placed


def named_parts(shot):
    """The screenshot between two columns of labels, each label joined to
    its part by a line ending in a dot."""
    w, h = shot.size
    picture = Image.new("RGB", (w + 2 * MARGIN, h + 2 * PAD), (255, 255, 255))
    picture.paste(shot, (MARGIN, PAD))
    draw = ImageDraw.Draw(picture)
    draw.rectangle((MARGIN - 1, PAD - 1, MARGIN + w, PAD + h), outline=(150, 150, 150))
    font = ImageFont.truetype(FONT, 17)
    for side, parts in ((-1, LEFT), (1, RIGHT)):
        for (label, (px, py)), y in zip(parts, spread([p[1] + PAD for _, p in parts])):
            width = draw.textlength(label, font=font)
            text_x = MARGIN - 12 - width if side < 0 else MARGIN + w + 12
            draw.text((text_x, y), label, font=font, fill=(0, 0, 0), anchor="lm")
            start = (MARGIN - 6, y) if side < 0 else (MARGIN + w + 6, y)
            end = (MARGIN + px, PAD + py)
            draw.line((start, end), fill=(255, 255, 255), width=5)
            draw.line((start, end), fill=INK, width=2)
            draw.ellipse((end[0] - 5, end[1] - 5, end[0] + 5, end[1] + 5), fill=INK,
                         outline=(255, 255, 255), width=2)
    return picture


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build"))
    shot = screenshot(build)
    shot.save(os.path.join(HERE, "main-window.png"), optimize=True)
    named_parts(shot).save(os.path.join(HERE, "window-parts.png"), optimize=True)


if __name__ == "__main__":
    main()
