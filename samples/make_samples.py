#!/usr/bin/env python3
"""Draws the sample tile set and builds the sample level.

    python3 samples/make_samples.py [output-dir]

Writes tiles0.png (summer) and tiles1.png (the same set in winter), each
256x128 pixels = 16 x 8 tiles of 16 pixels, magenta (255, 0, 255) where a
tile is transparent, and sample.zqm: a 40 x 25 level of 4 layers in the
"ZQ3!" layout (little-endian) that paints a small scene from both sheets.
Everything is seeded, so the output is the same on every run.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "assets"))
sys.path.insert(0, HERE)
from raster import write_png  # noqa: E402
from sample_level import build_level, zqm_bytes  # noqa: E402
from sample_sheet import summer_sheet, winter_sheet  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out, exist_ok=True)
    summer = summer_sheet()
    write_png(os.path.join(out, "tiles0.png"), summer, alpha=False)
    write_png(os.path.join(out, "tiles1.png"), winter_sheet(summer), alpha=False)
    with open(os.path.join(out, "sample.zqm"), "wb") as f:
        f.write(zqm_bytes(*build_level()))


if __name__ == "__main__":
    main()
