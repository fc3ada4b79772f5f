"""Contact sheets: every picture of one size class on one page, for review."""

import os
import subprocess

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
BACKGROUND = "#3c6dd5"  # the loading screen's blue: white and dark parts both show


def pictures_of(folder):
    found = []
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".png"):
                found.append(os.path.relpath(os.path.join(root, name), folder))
    return sorted(found)


def contact_sheet(folder, out_path, cell):
    """cell: the largest side of a thumbnail; smaller pictures keep their own size."""
    names = pictures_of(folder)
    args = ["montage", "-font", FONT, "-pointsize", "11", "-fill", "white",
            "-background", BACKGROUND]
    for name in names:
        args += ["-label", name, os.path.join(folder, name)]
    args += ["-geometry", f"{cell}x{cell}>+6+6", "-tile", "12x", out_path]
    subprocess.run(args, check=True, capture_output=True)
    return len(names)
