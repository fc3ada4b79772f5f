"""Sprite sheets: frames packed into one picture per size class, with a plist frame list.

The sheet itself is an SVG that holds every frame as a nested document at its packed
place, so one rsvg-convert call renders the whole sheet at the exact pixel rectangles
the frame list names. See docs/sprite-sheet-format.md for the keys written.
"""

from svg import Art

PADDING = 2  # transparent pixels around every frame, so linear filtering never bleeds


def pack(sizes, max_width=1024):
    """Shelf packing, tallest first. sizes: {name: (w, h)} -> ({name: (x, y)}, (W, H))."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places = {}
    x = y = shelf = 0
    width = 0
    for name in order:
        w, h = sizes[name]
        if x > 0 and x + w + PADDING > max_width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places[name] = (x + PADDING, y + PADDING)
        x += w + PADDING
        shelf = max(shelf, h)
        width = max(width, x + PADDING)
    height = y + shelf + 2 * PADDING
    return places, (width, height)


def sheet_art(name, frames, sizes, places, sheet_size):
    """frames: [(art, ...)] with art.name the frame name; sizes/places in sheet pixels."""
    sheet = Art(name, *sheet_size)
    for art in frames:
        x, y = places[art.name]
        w, h = sizes[art.name]
        sheet.add(art.nested(x, y, w, h))
    return sheet


def plist_text(texture_name, sizes, places, sheet_size):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name in sorted(sizes):
        w, h = sizes[name]
        x, y = places[name]
        lines += [f"        <key>{name}</key>", "        <dict>",
                  "            <key>frame</key>", f"            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceColorRect</key>",
                  f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
                  "            <key>sourceSize</key>", f"            <string>{{{w},{h}}}</string>",
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>size</key>", f"        <string>{{{sheet_size[0]},{sheet_size[1]}}}</string>",
              "        <key>textureFileName</key>", f"        <string>{texture_name}</string>",
              "    </dict>", "</dict>", "</plist>"]
    return "\n".join(lines) + "\n"
