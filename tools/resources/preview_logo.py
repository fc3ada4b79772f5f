#!/usr/bin/env python3
"""Draws frames of the logo animation, to look at it without the game.

    preview_logo.py RESOURCES OUT.png [TIME ...]

Reads spine/loading.json and spine/loading.atlas the way docs/skeleton-format.md
describes them and renders the pose at each time (default 0.3 0.9 1.3 1.9 2.2 3.0)
side by side on the loading screen's blue, at the scale the loading screen uses on a
720 pixel wide screen.
"""

import base64
import json
import os
import subprocess
import sys
import tempfile

SCREEN_W = 720


def ease(curve, f):
    if curve == "stepped":
        return 0.0
    if curve == "in":
        return f * f
    if curve == "out":
        return 1 - (1 - f) * (1 - f)
    if curve == "inout":
        return 2 * f * f if f < 0.5 else 1 - 2 * (1 - f) * (1 - f)
    return f


def sample(keys, t, fields):
    if t <= keys[0]["time"]:
        return [keys[0].get(k, 0) for k in fields]
    for a, b in zip(keys, keys[1:]):
        if t < b["time"]:
            f = ease(a.get("curve", "linear"), (t - a["time"]) / (b["time"] - a["time"]))
            return [a.get(k, 0) + (b.get(k, 0) - a.get(k, 0)) * f for k in fields]
    return [keys[-1].get(k, 0) for k in fields]


def read_atlas(path):
    page, regions = None, {}
    with open(path) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words[:1] == ["page"]:
                page = words[1]
            elif words[:1] == ["region"]:
                regions[words[1]] = tuple(int(v) for v in words[2:6])
    return page, regions


def pose_svg(skeleton, page_path, page_size, regions, t, scale):
    anim = skeleton["animations"]["START"]
    bones = {}
    for bone in skeleton["bones"]:
        x, y = bone.get("x", 0), bone.get("y", 0)
        rot = bone.get("rotation", 0)
        sx, sy = bone.get("scaleX", 1), bone.get("scaleY", 1)
        lines = anim["bones"].get(bone["name"], {})
        if "translate" in lines:
            dx, dy = sample(lines["translate"], t, ("x", "y"))
            x, y = x + dx, y + dy
        if "rotate" in lines:
            rot += sample(lines["rotate"], t, ("angle",))[0]
        if "scale" in lines:
            kx, ky = sample(lines["scale"], t, ("x", "y"))
            sx, sy = sx * kx, sy * ky
        local = f"translate({x} {-y}) rotate({-rot}) scale({sx} {sy})"
        parent = bones.get(bone.get("parent"), "")
        bones[bone["name"]] = f"{parent} {local}".strip()
    parts = []
    for slot in skeleton["slots"]:
        alpha = slot.get("color", [255] * 4)[3] / 255
        lines = anim["slots"].get(slot["name"], {})
        if "alpha" in lines:
            alpha = sample(lines["alpha"], t, ("value",))[0]
        rx, ry, w, h = regions[slot["attachment"]]
        parts.append(f'<g transform="{bones[slot["bone"]]}" opacity="{alpha}">'
                     f'<svg x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" '
                     f'viewBox="{rx} {ry} {w} {h}"><image href="{page_path}" '
                     f'width="{page_size[0]}" height="{page_size[1]}"/></svg></g>')
    return f'<g transform="scale({scale})">{"".join(parts)}</g>'


def page_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                         check=True).stdout.split()
    return int(out[0]), int(out[1])


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    resources, out = sys.argv[1], sys.argv[2]
    times = [float(v) for v in sys.argv[3:]] or [0.3, 0.9, 1.3, 1.9, 2.2, 3.0]
    with open(os.path.join(resources, "spine", "loading.json")) as f:
        skeleton = json.load(f)
    page, regions = read_atlas(os.path.join(resources, "spine", "loading.atlas"))
    page_file = os.path.join(resources, "spine", page)
    size = page_size(page_file)
    with open(page_file, "rb") as f:
        page_path = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    scale = SCREEN_W * 0.25 / 1180
    cell_h = int(skeleton["height"] * scale * 1.3)
    frames = []
    for i, t in enumerate(times):
        frames.append(f'<g transform="translate({SCREEN_W / 2} {cell_h * i + cell_h / 2})">'
                      f'{pose_svg(skeleton, page_path, size, regions, t, scale)}</g>'
                      f'<text x="8" y="{cell_h * i + 20}" fill="#fff" font-size="16">'
                      f't = {t:.2f} s</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SCREEN_W}" height="{cell_h * len(times)}">'
           f'<rect width="100%" height="100%" fill="rgb(60,109,213)"/>{"".join(frames)}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", out, f.name], check=True)
    os.unlink(f.name)


if __name__ == "__main__":
    main()
