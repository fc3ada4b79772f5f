"""The game's logo: the still picture buttons/Lumora_loop_logo.png and the loading
animation spine/loading.json, spine/loading.atlas and spine/loading.png.

The logo reads "LUMORA" over "L O O P", each O a loop closed by four corner tiles.
Layout is in design pixels with y down and the origin at the logo's centre.
"""

import json

from svg import Art, fmt, text
import tiles

WORD_SIZE = 128
LETTER_SIZE = 190
TILE = 128
RING_GAP = 26
ROW_GAP = 30
WORD_Y = -95
ROW_Y = 72
DESIGN_W, DESIGN_H = 760, 400

RING_R = TILE / 2 + tiles.LINE / tiles.T * TILE / 2
RING_X = RING_R + RING_GAP / 2
LETTER_GAP = 20

# Corner tile (open left and top) turned clockwise so the four close a loop.
QUARTERS = (("nw", -1, -1, 180), ("ne", 1, -1, 270), ("se", 1, 1, 0), ("sw", -1, 1, 90))

# Page regions: name -> (x, y, w, h) in page pixels; the page is PAGE times the design.
PAGE = 1.5
REGIONS = {
    "word": (0, 0, 1020, 240),
    "letter_l": (0, 250, 220, 300),
    "letter_p": (230, 250, 240, 300),
    "corner": (480, 250, 192, 192),
    "loop_lit": (480, 450, 384, 384),
}
PAGE_W, PAGE_H = 1024, 840

# Skeleton size: the loading screen draws it at w * 0.25 / 1180, so 3540 units span
# three quarters of the screen's width.
SKELETON_W = 3540
UNIT = SKELETON_W / DESIGN_W  # skeleton units per design pixel


def letter_box(letter):
    """Design-space box of a letter region, its glyph pushed against the loops."""
    w, h = (REGIONS[letter][2] / PAGE, REGIONS[letter][3] / PAGE)
    inner = RING_X + RING_R + LETTER_GAP
    cx = -(inner + w / 2) if letter == "letter_l" else inner + w / 2
    return cx, ROW_Y, w, h


def word_text(cx, cy, size):
    return text(cx, cy, "LUMORA", size, spacing=size * 0.03, heavier=0.05)


def letter_text(letter, x0, y0, w, h, scale):
    glyph = "L" if letter == "letter_l" else "P"
    pad = 6 * scale
    x = x0 + w - pad if letter == "letter_l" else x0 + pad
    anchor = "end" if letter == "letter_l" else "start"
    return text(x, y0 + h / 2, glyph, LETTER_SIZE * scale, anchor=anchor, heavier=0.05)


def ring_centres():
    return (-RING_X, ROW_Y), (RING_X, ROW_Y)


def lit_loop(prefix, cx, cy, tile):
    """A closed loop of four completed corner tiles of side `tile`, centred on (cx, cy)."""
    parts = []
    for name, sx, sy, angle in QUARTERS:
        x = cx + sx * tile / 2 - tile / 2
        y = cy + sy * tile / 2 - tile / 2
        art = tiles.tile_art(5, True, name=f"{prefix}_{name}")
        parts.append(f'<g transform="rotate({angle} {fmt(x + tile / 2)} {fmt(y + tile / 2)})">'
                     f'{art.nested(x, y, tile, tile)}</g>')
    return parts


def logo_art():
    """The still logo, as it stands at the end of the animation."""
    art = Art("buttons/Lumora_loop_logo.png", DESIGN_W, DESIGN_H)
    art.out = (600, 316)
    ox, oy = DESIGN_W / 2, DESIGN_H / 2
    art.add(word_text(ox, oy + WORD_Y, WORD_SIZE))
    for letter in ("letter_l", "letter_p"):
        cx, cy, w, h = letter_box(letter)
        art.add(letter_text(letter, ox + cx - w / 2, oy + cy - h / 2, w, h, 1.0))
    for index, (rx, ry) in enumerate(ring_centres()):
        art.add(*lit_loop(f"logo_{index}", ox + rx, oy + ry, TILE))
    return art


def page_art():
    """spine/loading.png: every region of the atlas on one page.

    The lit loop is one region: four glowing quarters side by side would add up their
    halos where they overlap."""
    art = Art("spine/loading.png", PAGE_W, PAGE_H)
    x, y, w, h = REGIONS["word"]
    art.add(word_text(x + w / 2, y + h / 2, WORD_SIZE * PAGE))
    for letter in ("letter_l", "letter_p"):
        x, y, w, h = REGIONS[letter]
        art.add(letter_text(letter, x, y, w, h, PAGE))
    x, y, w, h = REGIONS["corner"]
    art.add(tiles.tile_art(5, False, name="page_corner").nested(x, y, w, h))
    x, y, w, h = REGIONS["loop_lit"]
    art.add(*lit_loop("page_loop", x + w / 2, y + h / 2, w / 2))
    return art


def atlas_text():
    lines = ["# Regions of the logo animation; coordinates in pixels of the page.",
             "page loading.png"]
    for name, (x, y, w, h) in REGIONS.items():
        lines.append(f"region {name} {x} {y} {w} {h}")
    return "\n".join(lines) + "\n"


def to_units(x, y):
    """Design pixels (y down, origin at the logo's centre) to skeleton units (y up)."""
    return round(x * UNIT, 2), round(-y * UNIT, 2)


def skeleton():
    region_scale = round(UNIT / PAGE, 4)  # page pixels are drawn at this many units each
    bones = [{"name": "root"}]
    slots = []
    timelines = {}
    slot_timelines = {}
    events = []
    ring_bones = []

    def bone(name, parent, x, y, rotation=0, scale=1.0):
        bones.append({"name": name, "parent": parent, "x": x, "y": y, "rotation": rotation,
                      "scaleX": scale, "scaleY": scale})

    def slot(name, bone_name, attachment, shown_at, fade):
        # Hidden in the setup pose; the animation's alpha keys bring each part in.
        slots.append({"name": name, "bone": bone_name, "attachment": attachment,
                      "color": [255, 255, 255, 0]})
        slot_timelines[name] = {"alpha": [{"time": round(shown_at, 3), "value": 0, "curve": "out"},
                                          {"time": round(shown_at + fade, 3), "value": 1}]}

    # The first quarter starts growing on the animation's first frame: the logo shows as soon
    # as the loading screen's pause ends.
    appear = 0.0
    clicks = [0.85, 0.97, 1.09, 1.21, 1.45, 1.57, 1.69, 1.81]
    wrong = [90, 180, 270, 90, 180, 90, 270, 180]  # clockwise quarter turns still to make
    turn = 0.15
    for ring_index, (rx, ry) in enumerate(ring_centres()):
        ring_name = f"loop{ring_index + 1}"
        bone(ring_name, "root", *to_units(rx, ry))
        ring_bones.append(ring_name)
        lit_at = clicks[ring_index * 4 + 3] + turn
        timelines[ring_name] = {"scale": [
            {"time": lit_at, "x": 1, "y": 1, "curve": "out"},
            {"time": lit_at + 0.12, "x": 1.08, "y": 1.08, "curve": "inout"},
            {"time": lit_at + 0.3, "x": 1, "y": 1}]}
        for q, (name, sx, sy, angle) in enumerate(QUARTERS):
            i = ring_index * 4 + q
            tile_bone = f"{ring_name}_{name}"
            # Skeleton rotation is counter-clockwise; the tile's turn is clockwise.
            # Quarters overlap by a hair so filtering leaves no seam where they meet.
            reach = TILE / 2 - 1.5
            bone(tile_bone, ring_name, *to_units(sx * reach, sy * reach), -angle, region_scale)
            start = appear + 0.06 * i
            click = clicks[i]
            timelines[tile_bone] = {
                "scale": [{"time": start, "x": 0, "y": 0, "curve": "out"},
                          {"time": start + 0.35, "x": 1, "y": 1}],
                "rotate": [{"time": start, "angle": wrong[i] + 90, "curve": "out"},
                           {"time": start + 0.35, "angle": wrong[i]},
                           {"time": click, "angle": wrong[i], "curve": "out"},
                           {"time": click + turn, "angle": 0}],
            }
            slot(tile_bone, tile_bone, "corner", start, 0.1)
            events.append({"time": round(click + turn, 3), "name": str(ring_index + 1)})

    for ring_name, ring_index in zip(ring_bones, range(2)):
        lit_at = clicks[ring_index * 4 + 3] + turn
        lit = ring_name + "_lit"
        bone(lit, ring_name, 0, 0, 0, region_scale)
        slot(lit, lit, "loop_lit", lit_at, 0.25)

    reveal = 2.0
    word_x, word_y = to_units(0, WORD_Y)
    bone("word", "root", word_x, word_y, 0, region_scale)
    slot("word", "word", "word", reveal, 0.3)
    timelines["word"] = {"scale": [{"time": reveal, "x": 0.7, "y": 0.7, "curve": "out"},
                                   {"time": reveal + 0.4, "x": 1, "y": 1}]}
    for letter in ("letter_l", "letter_p"):
        cx, cy, _, _ = letter_box(letter)
        bone(letter, "root", *to_units(cx, cy), 0, region_scale)
        slot(letter, letter, letter, reveal, 0.3)
        toward = 1 if letter == "letter_l" else -1
        timelines[letter] = {"translate": [
            {"time": reveal, "x": round(toward * 120 * UNIT, 2), "y": 0, "curve": "out"},
            {"time": reveal + 0.4, "x": 0, "y": 0}]}
    events.append({"time": reveal, "name": "3"})
    events.sort(key=lambda e: e["time"])

    return {
        "width": SKELETON_W,
        "height": round(DESIGN_H * UNIT),
        "bones": bones,
        "slots": slots,
        "animations": {"START": {"duration": 3.0, "bones": timelines, "slots": slot_timelines,
                                 "events": events}},
    }


def tidy(value):
    """Rounds the sums of key times and offsets so the file reads cleanly."""
    if isinstance(value, float):
        return round(value, 4)
    if isinstance(value, list):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def skeleton_text():
    return json.dumps(tidy(skeleton()), indent=1) + "\n"
