#!/usr/bin/env python3
"""Builds every resource of the game into one folder.

    build_resources.py --assets assets --out build/x/resources --work build/x/resource_work

Pictures are written as SVG into the work folder and rendered with rsvg-convert into
SD/, HD/ and HDR/ (sizes in the ratio 320 : 768 : 1536); sprite sheets get a plist
frame list per size; fonts, sounds and the logo animation go to the folder's root.
A picture is rendered again only when its SVG text changed, a sound only when its
recipe changed, so a rebuild after a small edit takes seconds.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree clean

import contact  # noqa: E402
import logo  # noqa: E402
import pictures  # noqa: E402
import sheets  # noqa: E402
import sounds  # noqa: E402
import tiles  # noqa: E402

SIZE_CLASSES = {"SD": 320 / 768, "HD": 1.0, "HDR": 2.0}
MINI_SHEET = "shapes_mini_sheet/sheet_shapes"
CREATOR_SHEET = "creator_sheets/levelscreator_sheet"


def scaled(size, factor):
    return max(1, round(size[0] * factor)), max(1, round(size[1] * factor))


def hd_size(art):
    return getattr(art, "out", (art.w, art.h))


def write_if_changed(path, content):
    """Writes content unless the file already holds it; True when written."""
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == content:
                return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(content)
    os.replace(tmp, path)
    return True


class Renderer:
    """Queues rsvg-convert runs on a pool; skips those whose SVG and output are current."""

    def __init__(self, pool, work):
        self.pool = pool
        self.work = work
        self.jobs = []

    def render(self, svg_name, svg_text, out_path, size):
        svg_path = os.path.join(self.work, "svg", svg_name + ".svg")
        changed = write_if_changed(svg_path, svg_text)
        if not changed and os.path.exists(out_path) and \
                os.path.getmtime(out_path) >= os.path.getmtime(svg_path):
            return
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        args = ["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), "-o", out_path, svg_path]
        self.jobs.append(self.pool.submit(subprocess.run, args, check=True, capture_output=True))


def build_pictures(renderer, out):
    arts = tiles.all_tile_arts() + pictures.picture_arts() + [logo.logo_art()]
    names = [a.name for a in arts]
    if len(set(names)) != len(names):
        raise SystemExit("two pictures share a name")
    for art in arts:
        text = art.document()
        for cls, factor in SIZE_CLASSES.items():
            renderer.render(art.name, text, os.path.join(out, cls, art.name),
                            scaled(hd_size(art), factor))
    return names


def build_sheet(renderer, out, base, frames):
    """frames: [(art, hd_size)]; one sheet picture and one plist per size class."""
    for cls, factor in SIZE_CLASSES.items():
        sizes = {art.name: scaled(size, factor) for art, size in frames}
        places, sheet_size = sheets.pack(sizes)
        png = base + ".png"
        sheet = sheets.sheet_art(png, [art for art, _ in frames], sizes, places, sheet_size)
        renderer.render(f"{cls}/{png}", sheet.document(), os.path.join(out, cls, png), sheet_size)
        plist = sheets.plist_text(os.path.basename(png), sizes, places, sheet_size)
        write_if_changed(os.path.join(out, cls, base + ".plist"), plist)
    return [base + ".png", base + ".plist"]


def build_logo_animation(renderer, out):
    write_if_changed(os.path.join(out, "spine", "loading.json"), logo.skeleton_text())
    write_if_changed(os.path.join(out, "spine", "loading.atlas"), logo.atlas_text())
    page = logo.page_art()
    renderer.render("spine/loading.png", page.document(), os.path.join(out, "spine", "loading.png"),
                    (page.w, page.h))


def copy_if_newer(src, dst):
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src) and \
            os.path.getsize(dst) == os.path.getsize(src):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def build_fonts(font_list, out):
    copied = []
    with open(font_list) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, font, licence = line.split()
            for path in (font, licence):
                if not os.path.exists(path):
                    raise SystemExit(f"{path} is missing: install the font packages of "
                                     "scripts/packages.txt (scripts/bootstrap)")
            copy_if_newer(font, os.path.join(out, name))
            copy_if_newer(licence, os.path.join(out, os.path.splitext(name)[0] + ".LICENSE.txt"))
            copied.append(name)
    return copied


def wait_all(jobs):
    failed = []
    for job in jobs:
        try:
            job.result()
        except subprocess.CalledProcessError as error:
            failed.append(f"{' '.join(error.cmd)}: {error.stderr.decode().strip()}")
        except RuntimeError as error:
            failed.append(str(error))
    if failed:
        raise SystemExit("resource build failed:\n  " + "\n  ".join(failed))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="the assets folder (sources)")
    parser.add_argument("--out", required=True, help="the resource folder to fill")
    parser.add_argument("--work", required=True, help="a folder for intermediate files")
    parser.add_argument("--contact-sheets", help="where to write the contact sheets")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        renderer = Renderer(pool, args.work)
        sound_jobs, _ = sounds.build_sounds(os.path.join(args.assets, "sounds", "sounds.json"),
                                            args.out, os.path.join(args.work, "sounds"), pool)
        build_pictures(renderer, args.out)
        build_sheet(renderer, args.out, MINI_SHEET, pictures.mini_frames())
        build_sheet(renderer, args.out, CREATOR_SHEET,
                    [(art, hd_size(art)) for art in pictures.creator_frames()])
        build_logo_animation(renderer, args.out)
        build_fonts(os.path.join(args.assets, "fonts.txt"), args.out)
        wait_all(renderer.jobs + sound_jobs)
    if args.contact_sheets:
        contact.contact_sheet(os.path.join(args.out, "HD"), os.path.join(args.contact_sheets,
                                                                         "contact_sheet.png"), 200)
        contact.contact_sheet(os.path.join(args.out, "SD"), os.path.join(args.contact_sheets,
                                                                         "contact_sheet_SD.png"), 200)


if __name__ == "__main__":
    main()
