"""Icon glyphs: bold rounded strokes in one colour inside a box of side s centred on (cx, cy).

Every glyph has the signature glyph(cx, cy, s, c) and returns SVG elements, so the same
glyph can be drawn white on a ring or punched out of a disc.
"""

from svg import circle, fill_path, fmt, poly, polar, rect, rect_outline, ring, star_path, stroke, text


def weight(s):
    return 0.13 * s


def pause(cx, cy, s, c):
    w = 0.17 * s
    return [stroke(f"M{fmt(cx - 0.18 * s)},{fmt(cy - 0.28 * s)} V{fmt(cy + 0.28 * s)}", w, c),
            stroke(f"M{fmt(cx + 0.18 * s)},{fmt(cy - 0.28 * s)} V{fmt(cy + 0.28 * s)}", w, c)]


def play(cx, cy, s, c):
    d = poly([(cx - 0.22 * s, cy - 0.32 * s), (cx + 0.34 * s, cy), (cx - 0.22 * s, cy + 0.32 * s)])
    return [fill_path(d, c), stroke(d, 0.08 * s, c)]


def replay(cx, cy, s, c):
    r = 0.3 * s
    x0, y0 = polar(cx, cy, r, 60)
    x1, y1 = polar(cx, cy, r, 330)
    arc = f"M{fmt(x0)},{fmt(y0)} A{fmt(r)},{fmt(r)} 0 1 1 {fmt(x1)},{fmt(y1)}"
    head = poly([(x1 - 0.02 * s, y1 - 0.2 * s), (x1 + 0.04 * s, y1 + 0.02 * s),
                 (x1 + 0.2 * s, y1 - 0.12 * s)])
    return [stroke(arc, weight(s), c), fill_path(head, c), stroke(head, 0.06 * s, c)]


def leaderboard(cx, cy, s, c):
    w = 0.17 * s
    bottom = cy + 0.3 * s
    out = []
    for dx, top in ((-0.25, 0.0), (0.0, -0.3), (0.25, -0.12)):
        x = cx + dx * s
        out.append(stroke(f"M{fmt(x)},{fmt(bottom)} V{fmt(cy + top * s)}", w, c))
    return out


def note(cx, cy, s, c):
    w = weight(s)
    hx, hy = cx - 0.12 * s, cy + 0.22 * s
    return [circle(hx - 0.02 * s, hy, 0.13 * s, c),
            stroke(f"M{fmt(hx + 0.1 * s)},{fmt(hy)} V{fmt(cy - 0.32 * s)} "
                   f"L{fmt(cx + 0.28 * s)},{fmt(cy - 0.18 * s)}", w, c)]


def speaker(cx, cy, s, c):
    x = cx - 0.1 * s
    d = poly([(x - 0.26 * s, cy - 0.1 * s), (x - 0.12 * s, cy - 0.1 * s), (x + 0.08 * s, cy - 0.28 * s),
              (x + 0.08 * s, cy + 0.28 * s), (x - 0.12 * s, cy + 0.1 * s), (x - 0.26 * s, cy + 0.1 * s)])
    return [fill_path(d, c), stroke(d, 0.07 * s, c)]


def waves(cx, cy, s, c):
    out = []
    for r in (0.16, 0.3):
        x0, y0 = polar(cx - 0.02 * s, cy, r * s, 45)
        x1, y1 = polar(cx - 0.02 * s, cy, r * s, 135)
        out.append(stroke(f"M{fmt(x0)},{fmt(y0)} A{fmt(r * s)},{fmt(r * s)} 0 0 1 {fmt(x1)},{fmt(y1)}",
                          0.09 * s, c))
    return out


def sound_all_on(cx, cy, s, c):
    return speaker(cx - 0.04 * s, cy, s, c) + waves(cx + 0.1 * s, cy, s, c)


def sound_all_off(cx, cy, s, c):
    x = cx + 0.22 * s
    w = 0.09 * s
    return speaker(cx - 0.04 * s, cy, s, c) + [
        stroke(f"M{fmt(x - 0.1 * s)},{fmt(cy - 0.1 * s)} L{fmt(x + 0.1 * s)},{fmt(cy + 0.1 * s)}", w, c),
        stroke(f"M{fmt(x + 0.1 * s)},{fmt(cy - 0.1 * s)} L{fmt(x - 0.1 * s)},{fmt(cy + 0.1 * s)}", w, c)]


def music_only(cx, cy, s, c):
    return note(cx, cy, s, c)


def effects_only(cx, cy, s, c):
    out = speaker(cx - 0.04 * s, cy, s * 0.85, c) + waves(cx + 0.06 * s, cy, s * 0.85, c)
    for dx, dy in ((0.3, -0.3), (0.36, 0.26)):
        out.append(fill_path(star_path(cx + dx * s, cy + dy * s, 0.09 * s, 0.035 * s, 4), c))
    return out


def camera(cx, cy, s, c):
    w = 0.1 * s
    body = rect_outline(cx - 0.36 * s, cy - 0.2 * s, 0.72 * s, 0.48 * s, 0.1 * s, w, c)
    top = poly([(cx - 0.14 * s, cy - 0.2 * s), (cx - 0.08 * s, cy - 0.32 * s),
                (cx + 0.08 * s, cy - 0.32 * s), (cx + 0.14 * s, cy - 0.2 * s)])
    return [body, fill_path(top, c), stroke(top, 0.06 * s, c),
            ring(cx, cy + 0.04 * s, 0.12 * s, w, c)]


def star(cx, cy, s, c):
    d = star_path(cx, cy + 0.03 * s, 0.4 * s, 0.19 * s)
    return [fill_path(d, c), stroke(d, 0.08 * s, c)]


def star_outline(cx, cy, s, c):
    return [stroke(star_path(cx, cy + 0.03 * s, 0.38 * s, 0.18 * s), weight(s) * 0.8, c)]


def heart_path(cx, cy, s):
    top = cy - 0.14 * s
    return (f"M{fmt(cx)},{fmt(cy + 0.3 * s)} "
            f"C{fmt(cx - 0.5 * s)},{fmt(cy - 0.02 * s)} {fmt(cx - 0.3 * s)},{fmt(top - 0.26 * s)} "
            f"{fmt(cx)},{fmt(top)} "
            f"C{fmt(cx + 0.3 * s)},{fmt(top - 0.26 * s)} {fmt(cx + 0.5 * s)},{fmt(cy - 0.02 * s)} "
            f"{fmt(cx)},{fmt(cy + 0.3 * s)} Z")


def heart(cx, cy, s, c):
    d = heart_path(cx, cy, s)
    return [fill_path(d, c), stroke(d, 0.06 * s, c)]


def heart_outline(cx, cy, s, c):
    return [stroke(heart_path(cx, cy, s * 0.92), weight(s) * 0.8, c)]


def plus(cx, cy, s, c):
    a = 0.3 * s
    return [stroke(f"M{fmt(cx - a)},{fmt(cy)} H{fmt(cx + a)} M{fmt(cx)},{fmt(cy - a)} V{fmt(cy + a)}",
                   weight(s) * 1.1, c)]


def cross(cx, cy, s, c):
    a = 0.24 * s
    return [stroke(f"M{fmt(cx - a)},{fmt(cy - a)} L{fmt(cx + a)},{fmt(cy + a)} "
                   f"M{fmt(cx + a)},{fmt(cy - a)} L{fmt(cx - a)},{fmt(cy + a)}", weight(s) * 1.1, c)]


def check(cx, cy, s, c):
    return [stroke(f"M{fmt(cx - 0.28 * s)},{fmt(cy + 0.02 * s)} L{fmt(cx - 0.08 * s)},{fmt(cy + 0.22 * s)} "
                   f"L{fmt(cx + 0.3 * s)},{fmt(cy - 0.2 * s)}", weight(s) * 1.1, c)]


def back_arrow(cx, cy, s, c):
    a = 0.3 * s
    return [stroke(f"M{fmt(cx + a)},{fmt(cy)} H{fmt(cx - a)} M{fmt(cx - 0.02 * s)},{fmt(cy - a)} "
                   f"L{fmt(cx - a)},{fmt(cy)} L{fmt(cx - 0.02 * s)},{fmt(cy + a)}", weight(s) * 1.1, c)]


def next_arrow(cx, cy, s, c):
    a = 0.3 * s
    return [stroke(f"M{fmt(cx - a)},{fmt(cy)} H{fmt(cx + a)} M{fmt(cx + 0.02 * s)},{fmt(cy - a)} "
                   f"L{fmt(cx + a)},{fmt(cy)} L{fmt(cx + 0.02 * s)},{fmt(cy + a)}", weight(s) * 1.1, c)]


def pencil(cx, cy, s, c):
    w = weight(s)
    a = 0.27 * s
    body = f"M{fmt(cx - a)},{fmt(cy + a)} L{fmt(cx + a * 0.8)},{fmt(cy - a * 0.8)}"
    return [stroke(body, 0.22 * s, c),
            fill_path(poly([(cx - a - 0.07 * s, cy + a + 0.07 * s), (cx - a - 0.04 * s, cy + a - 0.12 * s),
                            (cx - a + 0.12 * s, cy + a + 0.04 * s)]), c),
            stroke(f"M{fmt(cx + a * 0.45)},{fmt(cy - a * 1.15)} L{fmt(cx + a * 1.15)},{fmt(cy - a * 0.45)}",
                   w * 0.5, c, cap="butt")]


def eraser(cx, cy, s, c):
    w = weight(s) * 0.8
    shape = poly([(cx - 0.38 * s, cy + 0.06 * s), (cx - 0.04 * s, cy - 0.28 * s), (cx + 0.36 * s, cy + 0.12 * s),
                  (cx + 0.16 * s, cy + 0.32 * s), (cx - 0.12 * s, cy + 0.32 * s)])
    band = poly([(cx - 0.38 * s, cy + 0.06 * s), (cx - 0.21 * s, cy - 0.11 * s), (cx + 0.07 * s, cy + 0.17 * s),
                 (cx - 0.08 * s, cy + 0.32 * s), (cx - 0.12 * s, cy + 0.32 * s)])
    return [stroke(shape, w, c), fill_path(band, c), stroke(band, w, c)]


def droplet(cx, cy, s, c):
    d = (f"M{fmt(cx)},{fmt(cy - 0.36 * s)} C{fmt(cx + 0.1 * s)},{fmt(cy - 0.2 * s)} "
         f"{fmt(cx + 0.3 * s)},{fmt(cy)} {fmt(cx + 0.3 * s)},{fmt(cy + 0.12 * s)} "
         f"A{fmt(0.3 * s)},{fmt(0.3 * s)} 0 0 1 {fmt(cx - 0.3 * s)},{fmt(cy + 0.12 * s)} "
         f"C{fmt(cx - 0.3 * s)},{fmt(cy)} {fmt(cx - 0.1 * s)},{fmt(cy - 0.2 * s)} {fmt(cx)},{fmt(cy - 0.36 * s)} Z")
    return [stroke(d, weight(s) * 0.8, c),
            fill_path(f"M{fmt(cx - 0.3 * s)},{fmt(cy + 0.12 * s)} H{fmt(cx + 0.3 * s)} "
                      f"A{fmt(0.3 * s)},{fmt(0.3 * s)} 0 0 1 {fmt(cx - 0.3 * s)},{fmt(cy + 0.12 * s)} Z", c)]


def trash(cx, cy, s, c):
    w = weight(s) * 0.85
    return [stroke(f"M{fmt(cx - 0.34 * s)},{fmt(cy - 0.22 * s)} H{fmt(cx + 0.34 * s)} "
                   f"M{fmt(cx - 0.1 * s)},{fmt(cy - 0.22 * s)} V{fmt(cy - 0.33 * s)} H{fmt(cx + 0.1 * s)} "
                   f"V{fmt(cy - 0.22 * s)}", w, c),
            stroke(f"M{fmt(cx - 0.25 * s)},{fmt(cy - 0.1 * s)} L{fmt(cx - 0.2 * s)},{fmt(cy + 0.34 * s)} "
                   f"H{fmt(cx + 0.2 * s)} L{fmt(cx + 0.25 * s)},{fmt(cy - 0.1 * s)}", w, c),
            stroke(f"M{fmt(cx)},{fmt(cy - 0.02 * s)} V{fmt(cy + 0.22 * s)}", w * 0.8, c)]


def envelope(cx, cy, s, c):
    w = weight(s) * 0.8
    x0, x1, y0, y1 = cx - 0.36 * s, cx + 0.36 * s, cy - 0.24 * s, cy + 0.24 * s
    return [rect_outline(x0, y0, x1 - x0, y1 - y0, 0.06 * s, w, c),
            stroke(f"M{fmt(x0 + 0.02 * s)},{fmt(y0 + 0.04 * s)} L{fmt(cx)},{fmt(cy + 0.04 * s)} "
                   f"L{fmt(x1 - 0.02 * s)},{fmt(y0 + 0.04 * s)}", w, c)]


def share(cx, cy, s, c):
    w = weight(s) * 0.7
    a = (cx + 0.24 * s, cy - 0.24 * s)
    b = (cx - 0.24 * s, cy)
    d = (cx + 0.24 * s, cy + 0.24 * s)
    return [stroke(f"M{fmt(a[0])},{fmt(a[1])} L{fmt(b[0])},{fmt(b[1])} L{fmt(d[0])},{fmt(d[1])}", w, c),
            circle(*a, 0.11 * s, c), circle(*b, 0.11 * s, c), circle(*d, 0.11 * s, c)]


def person(cx, cy, s, c):
    return [circle(cx, cy - 0.14 * s, 0.15 * s, c),
            fill_path(f"M{fmt(cx - 0.3 * s)},{fmt(cy + 0.34 * s)} C{fmt(cx - 0.3 * s)},{fmt(cy + 0.02 * s)} "
                      f"{fmt(cx + 0.3 * s)},{fmt(cy + 0.02 * s)} {fmt(cx + 0.3 * s)},{fmt(cy + 0.34 * s)} Z", c)]


def people(cx, cy, s, c):
    return person(cx - 0.16 * s, cy + 0.02 * s, s * 0.85, c) + person(cx + 0.18 * s, cy - 0.04 * s, s * 0.85, c)


def person_plus(cx, cy, s, c):
    return person(cx - 0.1 * s, cy + 0.02 * s, s * 0.9, c) + plus(cx + 0.27 * s, cy - 0.18 * s, s * 0.45, c)


def lock(cx, cy, s, c):
    w = weight(s)
    return [stroke(f"M{fmt(cx - 0.17 * s)},{fmt(cy - 0.02 * s)} V{fmt(cy - 0.16 * s)} "
                   f"A{fmt(0.17 * s)},{fmt(0.17 * s)} 0 0 1 {fmt(cx + 0.17 * s)},{fmt(cy - 0.16 * s)} "
                   f"V{fmt(cy - 0.02 * s)}", w, c),
            rect(cx - 0.3 * s, cy - 0.04 * s, 0.6 * s, 0.42 * s, 0.08 * s, c)]


def cloud_off(cx, cy, s, c):
    w = weight(s) * 0.8
    d = (f"M{fmt(cx - 0.22 * s)},{fmt(cy + 0.2 * s)} A{fmt(0.15 * s)},{fmt(0.15 * s)} 0 0 1 "
         f"{fmt(cx - 0.2 * s)},{fmt(cy - 0.08 * s)} A{fmt(0.2 * s)},{fmt(0.2 * s)} 0 0 1 "
         f"{fmt(cx + 0.18 * s)},{fmt(cy - 0.1 * s)} A{fmt(0.15 * s)},{fmt(0.15 * s)} 0 0 1 "
         f"{fmt(cx + 0.22 * s)},{fmt(cy + 0.2 * s)} Z")
    return [stroke(d, w, c),
            stroke(f"M{fmt(cx - 0.34 * s)},{fmt(cy - 0.34 * s)} L{fmt(cx + 0.34 * s)},{fmt(cy + 0.34 * s)}", w, c)]


def letter_f(cx, cy, s, c):
    w = weight(s) * 1.1
    x = cx + 0.02 * s
    return [stroke(f"M{fmt(x + 0.18 * s)},{fmt(cy - 0.34 * s)} H{fmt(x + 0.06 * s)} "
                   f"A{fmt(0.12 * s)},{fmt(0.12 * s)} 0 0 0 {fmt(x - 0.06 * s)},{fmt(cy - 0.22 * s)} "
                   f"V{fmt(cy + 0.36 * s)} M{fmt(x - 0.2 * s)},{fmt(cy - 0.04 * s)} H{fmt(x + 0.16 * s)}", w, c)]


def bird(cx, cy, s, c):
    d = (f"M{fmt(cx - 0.36 * s)},{fmt(cy + 0.18 * s)} C{fmt(cx - 0.1 * s)},{fmt(cy + 0.26 * s)} "
         f"{fmt(cx + 0.22 * s)},{fmt(cy + 0.1 * s)} {fmt(cx + 0.24 * s)},{fmt(cy - 0.16 * s)} "
         f"L{fmt(cx + 0.36 * s)},{fmt(cy - 0.26 * s)} L{fmt(cx + 0.22 * s)},{fmt(cy - 0.24 * s)} "
         f"C{fmt(cx + 0.1 * s)},{fmt(cy - 0.36 * s)} {fmt(cx - 0.08 * s)},{fmt(cy - 0.28 * s)} "
         f"{fmt(cx - 0.06 * s)},{fmt(cy - 0.12 * s)} C{fmt(cx - 0.2 * s)},{fmt(cy - 0.12 * s)} "
         f"{fmt(cx - 0.3 * s)},{fmt(cy - 0.2 * s)} {fmt(cx - 0.34 * s)},{fmt(cy - 0.26 * s)} "
         f"C{fmt(cx - 0.36 * s)},{fmt(cy - 0.08 * s)} {fmt(cx - 0.26 * s)},{fmt(cy + 0.04 * s)} "
         f"{fmt(cx - 0.16 * s)},{fmt(cy + 0.08 * s)} C{fmt(cx - 0.22 * s)},{fmt(cy + 0.14 * s)} "
         f"{fmt(cx - 0.3 * s)},{fmt(cy + 0.16 * s)} {fmt(cx - 0.36 * s)},{fmt(cy + 0.18 * s)} Z")
    return [fill_path(d, c), stroke(d, 0.04 * s, c)]


def photo_square(cx, cy, s, c):
    w = weight(s) * 0.8
    return [rect_outline(cx - 0.32 * s, cy - 0.32 * s, 0.64 * s, 0.64 * s, 0.18 * s, w, c),
            ring(cx, cy, 0.13 * s, w, c), circle(cx + 0.19 * s, cy - 0.19 * s, 0.045 * s, c)]


def bolt(cx, cy, s, c):
    d = poly([(cx + 0.06 * s, cy - 0.4 * s), (cx - 0.22 * s, cy + 0.06 * s), (cx - 0.01 * s, cy + 0.06 * s),
              (cx - 0.08 * s, cy + 0.4 * s), (cx + 0.22 * s, cy - 0.08 * s), (cx + 0.01 * s, cy - 0.08 * s)])
    return [fill_path(d, c), stroke(d, 0.07 * s, c)]


def gift(cx, cy, s, c):
    w = weight(s) * 0.8
    return [rect(cx - 0.32 * s, cy - 0.12 * s, 0.64 * s, 0.16 * s, 0.04 * s, c),
            rect_outline(cx - 0.26 * s, cy + 0.04 * s, 0.52 * s, 0.3 * s, 0.04 * s, w, c),
            stroke(f"M{fmt(cx)},{fmt(cy - 0.12 * s)} V{fmt(cy + 0.34 * s)}", w, c),
            stroke(f"M{fmt(cx)},{fmt(cy - 0.12 * s)} C{fmt(cx - 0.1 * s)},{fmt(cy - 0.4 * s)} "
                   f"{fmt(cx - 0.34 * s)},{fmt(cy - 0.24 * s)} {fmt(cx)},{fmt(cy - 0.12 * s)} "
                   f"C{fmt(cx + 0.34 * s)},{fmt(cy - 0.24 * s)} {fmt(cx + 0.1 * s)},{fmt(cy - 0.4 * s)} "
                   f"{fmt(cx)},{fmt(cy - 0.12 * s)}", w * 0.8, c)]


def globe(cx, cy, s, c):
    w = weight(s) * 0.75
    r = 0.34 * s
    return [ring(cx, cy, r, w, c),
            stroke(f"M{fmt(cx - r)},{fmt(cy)} H{fmt(cx + r)}", w, c),
            stroke(f"M{fmt(cx)},{fmt(cy - r)} A{fmt(0.16 * s)},{fmt(r)} 0 0 0 {fmt(cx)},{fmt(cy + r)} "
                   f"A{fmt(0.16 * s)},{fmt(r)} 0 0 0 {fmt(cx)},{fmt(cy - r)}", w, c)]


def loop_tiles(cx, cy, s, c):
    """Four corner arcs closing into one loop on a 2 x 2 grid: the game in one glyph."""
    w = weight(s) * 1.1
    r = 0.27 * s
    gap = 0.06 * s
    out = []
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        ox, oy = cx + sx * gap, cy + sy * gap
        x0, y0 = ox + sx * r, oy
        x1, y1 = ox, oy + sy * r
        sweep = 1 if sx == sy else 0
        out.append(stroke(f"M{fmt(x0)},{fmt(y0)} A{fmt(r)},{fmt(r)} 0 0 {sweep} {fmt(x1)},{fmt(y1)}", w, c,
                          cap="butt"))
    return out


def grid_pencil(cx, cy, s, c):
    w = weight(s) * 0.6
    out = [rect_outline(cx - 0.34 * s, cy - 0.3 * s, 0.5 * s, 0.5 * s, 0.06 * s, w, c),
           stroke(f"M{fmt(cx - 0.09 * s)},{fmt(cy - 0.3 * s)} V{fmt(cy + 0.2 * s)} "
                  f"M{fmt(cx - 0.34 * s)},{fmt(cy - 0.05 * s)} H{fmt(cx + 0.16 * s)}", w * 0.8, c)]
    return out + pencil(cx + 0.12 * s, cy + 0.06 * s, s * 0.72, c)



def upload(cx, cy, s, c):
    w = weight(s)
    return [stroke(f"M{fmt(cx)},{fmt(cy + 0.12 * s)} V{fmt(cy - 0.3 * s)} M{fmt(cx - 0.18 * s)},"
                   f"{fmt(cy - 0.12 * s)} L{fmt(cx)},{fmt(cy - 0.3 * s)} L{fmt(cx + 0.18 * s)},{fmt(cy - 0.12 * s)}",
                   w, c),
            stroke(f"M{fmt(cx - 0.32 * s)},{fmt(cy + 0.06 * s)} V{fmt(cy + 0.3 * s)} H{fmt(cx + 0.32 * s)} "
                   f"V{fmt(cy + 0.06 * s)}", w, c)]


def door_exit(cx, cy, s, c):
    w = weight(s) * 0.9
    return [stroke(f"M{fmt(cx + 0.04 * s)},{fmt(cy - 0.32 * s)} H{fmt(cx - 0.3 * s)} V{fmt(cy + 0.32 * s)} "
                   f"H{fmt(cx + 0.04 * s)}", w, c)] + next_arrow(cx + 0.08 * s, cy, s * 0.7, c)



def times(cx, cy, s, c):
    a = 0.22 * s
    return [stroke(f"M{fmt(cx - a)},{fmt(cy - a)} L{fmt(cx + a)},{fmt(cy + a)} "
                   f"M{fmt(cx + a)},{fmt(cy - a)} L{fmt(cx - a)},{fmt(cy + a)}", 0.16 * s, c)]


def chevron_left(x0, y0, w, h, c, width):
    """A tall left-pointing chevron filling the box (x0, y0, w, h)."""
    pad = width / 2 + 1
    return [stroke(f"M{fmt(x0 + w - pad)},{fmt(y0 + pad)} L{fmt(x0 + pad)},{fmt(y0 + h / 2)} "
                   f"L{fmt(x0 + w - pad)},{fmt(y0 + h - pad)}", width, c)]


def word(label, size):
    def draw(cx, cy, s, c):
        return [text(cx, cy, label, size * s, c, heavier=0.04)]
    return draw


def puzzle_stack(cx, cy, s, c):
    w = weight(s) * 0.6
    return [rect_outline(cx - 0.2 * s, cy - 0.38 * s, 0.56 * s, 0.56 * s, 0.1 * s, w, c),
            rect(cx - 0.38 * s, cy - 0.2 * s, 0.58 * s, 0.58 * s, 0.1 * s, c)]



def sparkle(cx, cy, s, c):
    d = star_path(cx, cy, 0.45 * s, 0.12 * s, 4)
    return [fill_path(d, c)]


def three_stars(cx, cy, s, c):
    out = []
    for dx, dy, k in ((-0.3, 0.08, 0.42), (0.0, -0.1, 0.55), (0.3, 0.08, 0.42)):
        out += star(cx + dx * s, cy + dy * s, k * s, c)
    return out
