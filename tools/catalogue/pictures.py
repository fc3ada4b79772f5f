"""The catalogue's pictures: contact sheets, the compact copies that are committed, and the
comparison of a run with them."""

import pathlib

from PIL import Image, ImageChops, ImageDraw

# Committed pictures are this many times smaller on each side, in a palette of this many
# colours: small enough to commit, fine enough that a moved part shows.
SHRINK = 4
COLOURS = 64
# A pixel of the committed form differs when its brightness moves by more than this (a new
# palette shifts colours a little); a state differs when more than this many pixels do.
# Runs repeat pixel for pixel, so one label moved by a pixel or two is caught.
CHANNEL_TOLERANCE = 12
PIXEL_TOLERANCE = 4
SHEET_COLUMNS = 8
THUMB_WIDTH = 240


def compact(picture):
    """The committed form of a screenshot: shrunk, then reduced to a palette."""
    width, height = picture.size
    small = picture.convert("RGB").resize((max(1, width // SHRINK), max(1, height // SHRINK)),
                                          Image.Resampling.BOX)
    return small.quantize(COLOURS, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def difference(committed, fresh):
    """How many pixels of the fresh screenshot's compact form differ from the committed
    picture; every pixel when the sizes differ."""
    mine = compact(fresh).convert("RGB")
    theirs = committed.convert("RGB")
    if mine.size != theirs.size:
        return mine.size[0] * mine.size[1]
    histogram = ImageChops.difference(mine, theirs).convert("L").histogram()
    return sum(histogram[CHANNEL_TOLERANCE + 1:])


def contact_sheet(folder, states, target):
    """One sheet of the states' pictures in FOLDER, each captioned with its name."""
    shots = [(state, folder / (state + ".png")) for state in states]
    shots = [(state, path) for state, path in shots if path.exists()]
    if not shots:
        return
    first = Image.open(shots[0][1])
    thumb_height = round(first.size[1] * THUMB_WIDTH / first.size[0])
    rows = (len(shots) + SHEET_COLUMNS - 1) // SHEET_COLUMNS
    caption = 18
    sheet = Image.new("RGB", (SHEET_COLUMNS * (THUMB_WIDTH + 8) + 8,
                              rows * (thumb_height + caption + 8) + 8), "white")
    draw = ImageDraw.Draw(sheet)
    for index, (state, path) in enumerate(shots):
        x = 8 + (index % SHEET_COLUMNS) * (THUMB_WIDTH + 8)
        y = 8 + (index // SHEET_COLUMNS) * (thumb_height + caption + 8)
        picture = Image.open(path).convert("RGB").resize((THUMB_WIDTH, thumb_height),
                                                        Image.Resampling.BOX)
        sheet.paste(picture, (x, y + caption))
        draw.text((x, y + 2), state, fill="black")
    sheet.save(target, optimize=True)
