"""Tests of the screen catalogue's layout check on small node trees."""

import json
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ["LUMORA_SOURCE_DIR"], "tools", "catalogue"))
sys.dont_write_bytecode = True

import layout  # noqa: E402


def node(kind, box, children=(), text=None, tag=-1, visible=True, opacity=255):
    record = {"type": kind, "tag": tag, "box": list(box), "visible": visible,
              "opacity": opacity, "children": list(children)}
    if text is not None:
        record["text"] = text
    return record


def label(text, box, **more):
    return node("engine::Label", box, text=text, **more)


def button(tag, box, children=()):
    return node("LumButton", box, [node("SPSprite", box)] + list(children), tag=tag)


def screen(*children):
    return node("engine::Scene", (0, 0, 100, 200), children)


class LayoutCheckTest(unittest.TestCase):
    def test_faults_and_what_is_no_fault(self):
        cases = [
            ("half off the screen", screen(label("WIDE", (-10, 10, 50, 20))),
             ['"WIDE" leaves the screen']),
            ("a button half off", screen(button(7, (80, 10, 40, 40))),
             ["LumButton 7 leaves the screen"]),
            ("parked wholly off to slide in", screen(label("LATER", (0, 210, 50, 20))), []),
            ("hidden by an ancestor", screen(node("engine::Layer", (0, 0, 100, 200),
                                                  [label("A", (0, 0, 50, 20)),
                                                   label("B", (10, 5, 50, 20))],
                                                  visible=False)), []),
            ("faded out", screen(label("A", (0, 0, 50, 20)),
                                 label("B", (10, 5, 50, 20), opacity=0)), []),
            ("two texts over each other",
             screen(label("MY FAVORITES", (10, 10, 60, 20)), label("1/100", (60, 12, 30, 16))),
             ['"MY FAVORITES" and "1/100" overlap']),
            ("texts that touch", screen(label("A", (10, 10, 40, 20)),
                                        label("B", (10, 30, 40, 20))), []),
            ("a text over another button",
             screen(button(36, (60, 60, 40, 40)), label("MY PUZZLES", (30, 70, 40, 20))),
             ['"MY PUZZLES" is over LumButton 36']),
            ("a text in the empty corner of a round button",
             screen(button(36, (60, 60, 40, 40)), label("X", (50, 50, 12, 12))), []),
            ("a button's own caption", screen(button(5, (10, 10, 40, 40),
                                                     [label("GO", (15, 20, 30, 20))])), []),
            ("a label out of its plate", screen(node("SPSprite", (10, 10, 60, 30),
                                                     [label("LOG OUT", (20, 15, 70, 20))])),
             ['"LOG OUT" leaves its plate SPSprite -1']),
            ("a caption beside its plate", screen(node("SPSprite", (10, 10, 30, 30),
                                                       [label("BELOW", (5, 45, 40, 20))])), []),
            ("under a cover", screen(label("A", (0, 0, 50, 20)),
                                     node("CheckInternetLayer", (0, 0, 100, 200),
                                          [label("NOTICE", (0, 100, 100, 20))]),
                                     ), []),
            ("on a cover", screen(node("CheckInternetLayer", (0, 0, 100, 200),
                                       [label("NOTICE", (-20, 100, 140, 20))])),
             ['"NOTICE" leaves the screen']),
            ("under an opaque panel", screen(label("0", (10, 150, 10, 20)),
                                             node("PleaseLoginFb", (0, 140, 100, 60),
                                                  [label("LOG IN", (10, 150, 80, 20))])), []),
            ("scrolled out of a list", screen(label("TITLE", (10, 0, 80, 20)),
                                              node("SPCollectionView", (0, 30, 100, 170),
                                                   [label("0", (10, 5, 10, 20))])), []),
            ("a text box's scrolled text", screen(node("engine::ClippingNode", (10, 10, 80, 30),
                                                       [label("ann@example.org",
                                                              (-40, 10, 130, 30))])), []),
        ]
        for what, tree, expected in cases:
            with self.subTest(what):
                self.assertEqual(layout.findings(tree, 100, 200), expected)

    def test_known_faults_pass_and_mended_ones_are_named(self):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder)
            (out / "plain" / "100x200").mkdir(parents=True)
            tree = screen(label("A", (-10, 0, 50, 20)))
            (out / "plain" / "100x200" / "menu.json").write_text(json.dumps(tree))
            trees = [("plain", "100x200", "menu"), ("plain", "100x200", "lounge")]
            new, mended = layout.check(out, trees, [], ['* 100x200 menu: "A" leaves the screen',
                                                        "* * saved: *"])
            self.assertEqual(new, ["plain 100x200 lounge: the run made no node tree"])
            self.assertEqual(mended, ["* * saved: *"])
            new, mended = layout.check(out, trees[:1], ["plain * menu: *"], [])
            self.assertEqual((new, mended), ([], []))

    def test_an_allowed_overlay_needs_its_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "allowed.txt"
            path.write_text("# a comment\n\n* * menu: * # the logo glows over the title\n")
            self.assertEqual(layout.read_list(path, True), ["* * menu: *"])
            path.write_text("* * menu: *\n")
            with self.assertRaises(ValueError):
                layout.read_list(path, True)
            self.assertEqual(layout.read_list(path, False), ["* * menu: *"])


if __name__ == "__main__":
    unittest.main()
