"""Tests of the resource tools and of the built resources.

Run by CTest with LUMORA_SOURCE_DIR and LUMORA_RESOURCE_DIR set.
"""

import json
import os
import plistlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ["LUMORA_SOURCE_DIR"]
RESOURCES = os.environ["LUMORA_RESOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "tools", "resources"))
sys.dont_write_bytecode = True

import check_resources  # noqa: E402
import sheets  # noqa: E402

SIZE_FOLDERS = ("SD", "HD", "HDR")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def write(path, content=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(content)


def parse_rect(text):
    x, y, w, h = (int(v) for v in re.findall(r"-?\d+", text))
    return x, y, w, h


class CheckTool(unittest.TestCase):
    """The build step that fails on missing resources."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "resources")
        self.code = os.path.join(self.tmp.name, "Classes")
        for folder in SIZE_FOLDERS:
            write(os.path.join(self.root, folder, "buttons", "a.png"))
            write(os.path.join(self.root, folder, "sheet.plist"),
                  plistlib.dumps({"frames": {"f_1.png": {}}}).decode())
        write(os.path.join(self.root, "fonts", "x.ttf"))
        self.manifest = os.path.join(self.tmp.name, "manifest.txt")
        write(self.manifest, "[sized]\nbuttons/a.png\nsheet.plist\n[frames sheet.plist]\nf_1.png\n"
                             "[shared]\nfonts/x.ttf  # a font\n")
        self.allowed = os.path.join(self.tmp.name, "not_resources.txt")
        write(self.allowed, "snapshot.png\n")

    def tearDown(self):
        self.tmp.cleanup()

    def run_check(self):
        stamp = os.path.join(self.tmp.name, "ok.stamp")
        if os.path.exists(stamp):
            os.remove(stamp)
        code = check_resources.main(["--resources", self.root, "--manifest", self.manifest,
                                     "--code", self.code, "--not-resources", self.allowed,
                                     "--stamp", stamp])
        return code, os.path.exists(stamp)

    def test_complete_resources_pass_and_write_the_stamp(self):
        write(os.path.join(self.code, "A.cpp"),
              'auto a = "buttons/a.png"; auto f = "f_1.png"; auto s = "snapshot.png";\n')
        self.assertEqual(self.run_check(), (0, True))

    def test_missing_files_fail(self):
        cases = {
            "picture missing in one size folder": os.path.join(self.root, "HDR", "buttons", "a.png"),
            "shared font missing": os.path.join(self.root, "fonts", "x.ttf"),
        }
        for what, path in cases.items():
            with self.subTest(what):
                os.remove(path)
                self.assertEqual(self.run_check(), (1, False))
                write(path)

    def test_missing_sheet_frame_fails(self):
        write(os.path.join(self.root, "SD", "sheet.plist"),
              plistlib.dumps({"frames": {"other.png": {}}}).decode())
        self.assertEqual(self.run_check(), (1, False))

    def test_code_naming_an_unbuilt_resource_fails(self):
        for literal in ('"buttons/b.png"', '"sounds/x.ogg"', '"f_2.png"', '"levels.json"'):
            with self.subTest(literal):
                write(os.path.join(self.code, "Space", "B.h"), f"auto n = {literal};\n")
                self.assertEqual(self.run_check(), (1, False))

    def test_fragments_formats_comments_and_addresses_are_not_names(self):
        write(os.path.join(self.code, "C.cpp"), "\n".join([
            'auto a = std::string("shapes/") + "_1.png";',
            'auto b = "Sounds_Android/OGG/%s.ogg";',
            '// "buttons/missing.png" in a comment',
            '/* "buttons/missing2.png" */',
            'auto c = "/view/invitehd.png";',
            'auto d = "https://example.org/x.png";',
            'auto e = ".png";',
            "auto f = 'x';",
            'auto g = "say \\"hi\\" to missing.png";',
        ]))
        self.assertEqual(self.run_check(), (0, True))

    def test_unknown_manifest_section_fails(self):
        write(self.manifest, "[pictures]\nbuttons/a.png\n")
        self.assertEqual(self.run_check(), (1, False))


class SheetPacking(unittest.TestCase):
    def test_frames_fit_the_sheet_without_overlapping(self):
        sizes = {f"f{i}.png": (10 + (i * 37) % 90, 8 + (i * 53) % 70) for i in range(40)}
        places, (width, height) = sheets.pack(sizes, max_width=256)
        rects = [(places[n][0], places[n][1], *sizes[n]) for n in sizes]
        for x, y, w, h in rects:
            self.assertGreaterEqual(min(x, y), sheets.PADDING)
            self.assertLessEqual(x + w + sheets.PADDING, width)
            self.assertLessEqual(y + h + sheets.PADDING, height)
        for i, a in enumerate(rects):
            for b in rects[i + 1:]:
                apart = (a[0] + a[2] + sheets.PADDING <= b[0] or b[0] + b[2] + sheets.PADDING <= a[0]
                         or a[1] + a[3] + sheets.PADDING <= b[1] or b[1] + b[3] + sheets.PADDING <= a[1])
                self.assertTrue(apart, (a, b))

    def test_plist_round_trips_through_a_plist_reader(self):
        sizes = {"a.png": (20, 10), "b.png": (5, 7)}
        places, size = sheets.pack(sizes)
        data = plistlib.loads(sheets.plist_text("s.png", sizes, places, size).encode())
        self.assertEqual(data["metadata"]["textureFileName"], "s.png")
        for name, (w, h) in sizes.items():
            frame = data["frames"][name]
            self.assertEqual(parse_rect(frame["frame"]), (*places[name], w, h))
            self.assertEqual(frame["sourceSize"], f"{{{w},{h}}}")
            self.assertFalse(frame["rotated"])


class BuiltSheets(unittest.TestCase):
    def test_every_frame_lies_inside_its_sheet_in_every_size_folder(self):
        for folder in SIZE_FOLDERS:
            for base in ("shapes_mini_sheet/sheet_shapes", "creator_sheets/levelscreator_sheet"):
                with self.subTest(folder=folder, sheet=base):
                    with open(os.path.join(RESOURCES, folder, base + ".plist"), "rb") as f:
                        data = plistlib.load(f)
                    width, height = png_size(os.path.join(RESOURCES, folder, base + ".png"))
                    self.assertEqual(data["metadata"]["size"], f"{{{width},{height}}}")
                    for name, frame in data["frames"].items():
                        x, y, w, h = parse_rect(frame["frame"])
                        self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height, name)

    def test_pictures_keep_the_size_ratio_of_the_classes(self):
        for name in ("buttons/pause_button.png", "shapes/5_1.png", "universal/white_box.png"):
            sd, hd, hdr = (png_size(os.path.join(RESOURCES, f, name)) for f in SIZE_FOLDERS)
            self.assertEqual(hdr, (hd[0] * 2, hd[1] * 2), name)
            self.assertLessEqual(abs(sd[0] - hd[0] * 320 / 768), 0.5, name)


class LogoAnimation(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(RESOURCES, "spine", "loading.json")) as f:
            self.skeleton = json.load(f)
        self.regions = {}
        with open(os.path.join(RESOURCES, "spine", "loading.atlas")) as f:
            for line in f:
                words = line.split("#", 1)[0].split()
                if words[:1] == ["page"]:
                    self.page = words[1]
                elif words[:1] == ["region"]:
                    self.regions[words[1]] = tuple(int(v) for v in words[2:6])

    def test_every_slot_draws_a_region_of_the_page(self):
        width, height = png_size(os.path.join(RESOURCES, "spine", self.page))
        for x, y, w, h in self.regions.values():
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height)
        bones = {b["name"] for b in self.skeleton["bones"]}
        for slot in self.skeleton["slots"]:
            self.assertIn(slot["attachment"], self.regions)
            self.assertIn(slot["bone"], bones)

    def test_bones_list_their_parents_first(self):
        seen = set()
        for bone in self.skeleton["bones"]:
            if "parent" in bone:
                self.assertIn(bone["parent"], seen, bone["name"])
            seen.add(bone["name"])

    def test_start_lasts_about_three_seconds_with_click_and_logo_events(self):
        start = self.skeleton["animations"]["START"]
        self.assertAlmostEqual(start["duration"], 3.0, delta=0.3)
        events = start["events"]
        times = [e["time"] for e in events]
        self.assertEqual(times, sorted(times))
        names = [e["name"] for e in events]
        self.assertGreaterEqual(names.count("1"), 1)
        self.assertGreaterEqual(names.count("2"), 1)
        self.assertEqual(names.count("3"), 1)
        logo_at = times[names.index("3")]
        self.assertTrue(all(t < logo_at for t, n in zip(times, names) if n in "12"))
        self.assertTrue(all(0 <= t <= start["duration"] for t in times))

    def test_keys_are_in_time_order_and_reference_known_bones_and_slots(self):
        start = self.skeleton["animations"]["START"]
        bones = {b["name"] for b in self.skeleton["bones"]}
        slots = {s["name"] for s in self.skeleton["slots"]}
        for group, known in (("bones", bones), ("slots", slots)):
            for name, lines in start[group].items():
                self.assertIn(name, known)
                for keys in lines.values():
                    times = [k["time"] for k in keys]
                    self.assertEqual(times, sorted(times), name)

    def test_setup_pose_is_hidden_and_every_slot_is_shown_by_the_end(self):
        start = self.skeleton["animations"]["START"]
        for slot in self.skeleton["slots"]:
            self.assertEqual(slot["color"][3], 0, slot["name"])
            alpha = start["slots"][slot["name"]]["alpha"]
            self.assertEqual(alpha[-1]["value"], 1, slot["name"])


def sox_stats(path, *effects):
    report = subprocess.run(["sox", path, "-n", *effects, "stats"], capture_output=True,
                            text=True, check=True).stderr
    values = {}
    for key in ("RMS lev dB", "Pk lev dB", "Length s"):
        match = re.search(rf"^{key}\s+(-?[\d.]+|-inf)", report, re.M)
        values[key] = float(match.group(1)) if match and "inf" not in match.group(1) else None
    return values


class Sounds(unittest.TestCase):
    FOLDER = os.path.join(RESOURCES, "Sounds_Android", "OGG")
    EFFECTS = ("complete_loop", "new_loop", "rotate_2", "menu_button", "show_settings",
               "close_settings", "logo", "share")

    def test_background_music_is_a_long_loop_without_a_silent_start(self):
        path = os.path.join(self.FOLDER, "BG.ogg")
        whole = sox_stats(path)
        self.assertGreaterEqual(whole["Length s"], 30)
        # A loop that fades in from silence would be heard as a gap at every repeat.
        for part in (("trim", "0", "0.5"), ("trim", "-0.5")):
            level = sox_stats(path, *part)["RMS lev dB"]
            self.assertIsNotNone(level)
            self.assertGreater(level, whole["RMS lev dB"] - 12, part)

    def test_effects_are_short_and_equally_loud(self):
        levels = []
        for name in self.EFFECTS:
            stats = sox_stats(os.path.join(self.FOLDER, name + ".ogg"))
            self.assertLess(stats["Length s"], 3, name)
            self.assertLessEqual(stats["Pk lev dB"], -0.5, name)
            levels.append(stats["RMS lev dB"])
        self.assertLess(max(levels) - min(levels), 10)


if __name__ == "__main__":
    unittest.main()
