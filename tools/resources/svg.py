"""Small SVG building blocks shared by every picture.

Coordinates are in HD pixels of the picture being drawn; the renderer scales the
document to the SD and HDR sizes. Shapes are white unless a colour is given.
"""

import base64
import math

WHITE = "#ffffff"
BLACK = "#000000"
BLUE = "#3c6dd5"
NAVY = "#122140"
GOLD = "#ffc93c"
RED = "#ff5a5f"
FONT = "Comfortaa"


def fmt(v):
    """Numbers without trailing noise, so the SVG text is stable between runs."""
    if isinstance(v, float):
        text = f"{v:.3f}".rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return str(v)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        parts.append(f'{key.rstrip("_").replace("_", "-")}="{fmt(value)}"')
    return " ".join(parts)


class Art:
    """One picture: its size in HD pixels, its defs and its body."""

    def __init__(self, name, w, h):
        self.name = name
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self.prefix = "".join(ch if ch.isalnum() else "_" for ch in name)
        self.counter = 0

    def new_id(self, kind):
        self.counter += 1
        return f"{self.prefix}_{kind}{self.counter}"

    def add(self, *elements):
        self.body.extend(elements)
        return self

    def inner(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return defs + "".join(self.body)

    def nested(self, x, y, w, h):
        """This picture as a child document placed in a larger one (sprite sheets)."""
        return (f'<svg {attrs(x=x, y=y, width=w, height=h)} viewBox="0 0 {self.w} {self.h}" '
                f'preserveAspectRatio="none" overflow="hidden">{self.inner()}</svg>')

    def document(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
                f"{self.inner()}</svg>\n")

    # Effects that need defs.

    def glow(self, elements, blur, opacity=0.6):
        """A blurred copy of the elements, drawn on a canvas half the picture wider on every
        side: rsvg-convert blurs only what lies on its canvas, so shapes drawn past the
        picture's edge would not blur in. The picture's edge clips the wider glow."""
        mx, my = self.w / 2, self.h / 2
        box = attrs(x=-mx, y=-my, width=self.w + 2 * mx, height=self.h + 2 * my)
        # In user space: a straight line's box has no height and would blur to nothing.
        wide = ('<svg xmlns="http://www.w3.org/2000/svg" '
                f'{attrs(width=self.w + 2 * mx, height=self.h + 2 * my)} '
                f'viewBox="{fmt(-mx)} {fmt(-my)} {fmt(self.w + 2 * mx)} {fmt(self.h + 2 * my)}">'
                f'<defs><filter id="glow" filterUnits="userSpaceOnUse" {box}>'
                f'<feGaussianBlur stdDeviation="{fmt(blur)}"/></filter></defs>'
                f'<g filter="url(#glow)">{"".join(elements)}</g></svg>')
        data = base64.b64encode(wide.encode()).decode()
        return (f'<image {box} preserveAspectRatio="none" {attrs(opacity=opacity)} '
                f'href="data:image/svg+xml;base64,{data}"/>')

    def knockout(self, solid, cut, fill=WHITE):
        """Draws `solid(color)` in `fill` with `cut(color)` punched out as transparency."""
        mid = self.new_id("mask")
        self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" '
                         f'{attrs(x=0, y=0, width=self.w, height=self.h)}>'
                         f'{"".join(solid(WHITE))}{"".join(cut(BLACK))}</mask>')
        return (f'<rect {attrs(x=0, y=0, width=self.w, height=self.h, fill=fill)} '
                f'mask="url(#{mid})"/>')

    def masked(self, mask_elements, elements):
        mid = self.new_id("mask")
        self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" '
                         f'{attrs(x=0, y=0, width=self.w, height=self.h)}>'
                         f'{"".join(mask_elements)}</mask>')
        return f'<g mask="url(#{mid})">{"".join(elements)}</g>'


def stroke(d, width, color=WHITE, cap="round", join="round", opacity=None):
    return (f'<path {attrs(d=d, fill="none", stroke=color, stroke_width=width)} '
            f'stroke-linecap="{cap}" stroke-linejoin="{join}"'
            f'{" " + attrs(opacity=opacity) if opacity is not None else ""}/>')


def fill_path(d, color=WHITE, opacity=None, rule=None):
    return f'<path {attrs(d=d, fill=color, opacity=opacity, fill_rule=rule)}/>'


def circle(cx, cy, r, color=WHITE, opacity=None):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=color, opacity=opacity)}/>'


def ring(cx, cy, r, width, color=WHITE, opacity=None):
    return (f'<circle {attrs(cx=cx, cy=cy, r=r, fill="none", stroke=color, stroke_width=width)}'
            f'{" " + attrs(opacity=opacity) if opacity is not None else ""}/>')


def rect(x, y, w, h, rx=0, color=WHITE, opacity=None):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=color, opacity=opacity)}/>'


def rect_outline(x, y, w, h, rx, width, color=WHITE, opacity=None):
    return (f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill="none", stroke=color)} '
            f'{attrs(stroke_width=width, opacity=opacity)} stroke-linejoin="round"/>')


def text(x, y, s, size, color=WHITE, anchor="middle", weight="bold", family=FONT,
         spacing=None, heavier=0.0):
    """Text whose optical middle sits on y (Comfortaa capitals are about 0.7 em tall).

    heavier: an outline in the text's colour, as a share of the size, to thicken it.
    """
    lines = s.split("\n")
    outline = (f' {attrs(stroke=color, stroke_width=heavier * size)} stroke-linejoin="round"'
               if heavier else "")
    first = y - (len(lines) - 1) * size * 0.6 + size * 0.36
    out = []
    for i, line in enumerate(lines):
        out.append(f'<text {attrs(x=x, y=first + i * size * 1.2, font_size=size, fill=color)} '
                   f'font-family="{family}" font-weight="{weight}" text-anchor="{anchor}"'
                   f'{" " + attrs(letter_spacing=spacing) if spacing else ""}'
                   f'{outline}>{line}</text>')
    return "".join(out)


def polar(cx, cy, r, degrees):
    """Point on a circle; 0 degrees is up, clockwise positive (screen convention)."""
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def star_path(cx, cy, r_out, r_in, points=5, rotation=0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rotation + i * 180 / points))
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + " Z"


def poly(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")
