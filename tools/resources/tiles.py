"""Tile pictures shapes/N_1.png (play) and shapes/N_2.png (completed).

Every picture is drawn at rotation 0 with its lines ending on the middle of its open
sides. Near each open side all three sets draw the same solid sleeve (the line's full
width, SLEEVE deep), so any two tiles meet seamlessly whatever their sets.
"""

import math

from svg import Art, WHITE, circle, fmt, rect, stroke

T = 192  # HD side of a tile picture
C = T / 2
LINE = 0.2 * T  # width of a line where it leaves the tile
SLEEVE = 0.12 * T
KNOB = 0.21 * T  # radius of an end stub's knob

TOP, RIGHT, BOTTOM, LEFT = 0, 1, 2, 3

# shape name -> open sides at rotation 0
SHAPES = {
    "line": (LEFT, RIGHT),
    "corner": (LEFT, TOP),
    "cross": (LEFT, RIGHT, TOP, BOTTOM),
    "tee": (LEFT, RIGHT, BOTTOM),
    "end": (RIGHT,),
}

# picture number -> (set, shape); set 0 round stroke, 1 double stroke, 2 beads
PICTURES = {
    1: (0, "cross"), 2: (0, "tee"), 3: (0, "end"), 4: (0, "line"), 5: (0, "corner"),
    6: (1, "corner"), 7: (1, "line"), 8: (1, "cross"), 9: (1, "tee"), 10: (1, "end"),
    11: (2, "corner"), 12: (2, "line"), 13: (2, "cross"), 14: (2, "tee"), 15: (2, "end"),
}



def path_of(shape):
    return {
        "line": f"M0,{fmt(C)} H{T}",
        "corner": f"M0,{fmt(C)} A{fmt(C)},{fmt(C)} 0 0 0 {fmt(C)},0",
        "cross": f"M0,{fmt(C)} H{T} M{fmt(C)},0 V{T}",
        "tee": f"M0,{fmt(C)} H{T} M{fmt(C)},{fmt(C)} V{T}",
        "end": f"M{T},{fmt(C)} H{fmt(C)}",
    }[shape]


def sleeves(sides, color=WHITE):
    # Each sleeve reaches past the edge so only its inner corners show rounded.
    half = LINE / 2
    deep = 2 * SLEEVE
    boxes = {
        LEFT: (-SLEEVE, C - half, deep, LINE),
        RIGHT: (T - SLEEVE, C - half, deep, LINE),
        TOP: (C - half, -SLEEVE, LINE, deep),
        BOTTOM: (C - half, T - SLEEVE, LINE, deep),
    }
    return [rect(*boxes[s], rx=0.25 * LINE, color=color) for s in sides]


def bead_points(shape):
    """Centres of the beads of the third set, spread evenly along each line."""
    if shape == "corner":
        return [(C * math.sin(math.radians(a)), C * math.cos(math.radians(a)))
                for a in (26, 64)] + [(C * math.sin(math.radians(45)),
                                       C * math.cos(math.radians(45)))]
    across = [(0.32 * T, C), (0.68 * T, C)]
    down = [(C, 0.32 * T), (C, 0.68 * T)]
    centre = [(C, C)]
    return {
        "line": across + centre,
        "cross": across + down + centre,
        "tee": across + down[1:] + centre,
        "end": [(0.7 * T, C)],
    }[shape]


def envelope(art, shape, width, color=WHITE):
    parts = [stroke(path_of(shape), width, color)]
    if shape == "end":
        parts.append(circle(C, C, KNOB + (width - LINE) / 2, color))
    return parts


def completed_glow(art, shape, sides):
    """A halo that runs on past each open side as if the line went on straight, so the
    halos of two neighbours add up to one unbroken halo across their common edge."""
    reach = 0.3 * T
    beyond = {LEFT: f"M0,{fmt(C)} H{fmt(-reach)}", RIGHT: f"M{T},{fmt(C)} H{fmt(T + reach)}",
              TOP: f"M{fmt(C)},0 V{fmt(-reach)}", BOTTOM: f"M{fmt(C)},{T} V{fmt(T + reach)}"}
    width = LINE * 2.0
    parts = envelope(art, shape, width) + [stroke(beyond[s], width, cap="butt") for s in sides]
    # Well below the line's own opacity, so the solid line keeps a sharp edge inside it.
    return art.glow(parts, blur=0.045 * T, opacity=0.45)


def round_stroke(art, shape, sides, completed):
    parts = [completed_glow(art, shape, sides)] if completed else []
    parts += envelope(art, shape, LINE)
    parts += sleeves(sides)
    return parts


def double_stroke(art, shape, sides, completed):
    rail = 0.3 * LINE
    # Completed, the rails close into one solid line: a half-filled gap reads as a ghost line.
    inner = WHITE if completed else "#000000"

    def mask():
        out = envelope(art, shape, LINE)
        out.append(stroke(path_of(shape), LINE - 2 * rail, inner))
        if shape == "end":
            out.append(circle(C, C, KNOB - rail, inner))
        out += sleeves(sides)
        return out

    parts = [completed_glow(art, shape, sides)] if completed else []
    parts.append(art.masked(mask(), [rect(0, 0, T, T)]))
    return parts


def beaded(art, shape, sides, completed):
    core = 0.5 * LINE if completed else 0.42 * LINE
    bead = 0.135 * T if completed else 0.115 * T
    parts = [completed_glow(art, shape, sides)] if completed else []
    parts.append(stroke(path_of(shape), core))
    parts += [circle(x, y, bead) for x, y in bead_points(shape)]
    if shape == "end":
        parts.append(circle(C, C, KNOB))
    parts += sleeves(sides)
    return parts


STYLES = (round_stroke, double_stroke, beaded)


def tile_art(number, completed, name=None):
    shape_set, shape = PICTURES[number]
    art = Art(name or f"shapes/{number}_{2 if completed else 1}.png", T, T)
    art.add(*STYLES[shape_set](art, shape, SHAPES[shape], completed))
    return art


def gridbox_art():
    """universal/tile_gridbox.png: a thin outline of one cell, drawn white for tinting."""
    from svg import rect_outline
    art = Art("universal/tile_gridbox.png", T, T)
    width = 0.025 * T
    art.add(rect_outline(width / 2, width / 2, T - width, T - width, 0.08 * T, width,
                         opacity=0.55))
    return art


def marker_art():
    """shapes/tutorial_marker.png: a ring round the tile and an arrow pointing at it.

    Its anchor (0.5, 0.32) sits on the tile's centre, so the ring is centred 0.32 of
    the picture's height above its bottom edge; the width matches a tile picture.
    """
    from svg import ring
    h = 300
    art = Art("shapes/tutorial_marker.png", T, h)
    cy = h - 0.32 * h
    radius = 0.43 * T
    art.add(ring(C, cy, radius, 0.08 * T))
    tip = cy - radius - 0.12 * T
    width = 0.1 * T
    art.add(stroke(f"M{fmt(C)},{fmt(width)} V{fmt(tip)} M{fmt(C - 0.16 * T)},{fmt(tip - 0.16 * T)} "
                   f"L{fmt(C)},{fmt(tip)} L{fmt(C + 0.16 * T)},{fmt(tip - 0.16 * T)}", width))
    return art


def all_tile_arts():
    arts = []
    for number in PICTURES:
        for completed in (False, True):
            arts.append(tile_art(number, completed))
    return arts
