#!/usr/bin/env python3
"""The screen catalogue: drives `lumora --headless` against real lumora-server processes into
every screen state at every catalogued size and writes one picture and one node tree per
state, plus a contact sheet per size (OUT/NAMES/SIZE/STATE.png|json, OUT/NAMES/sheet-SIZE.png).

    catalogue.py run --lumora L --server S --out DIR [--names plain|hostile|all] [--jobs N]
    catalogue.py compare --out DIR      the plain run's pictures against the committed ones
                                        (of the --roads given, or all)
    catalogue.py script --roads R --sizes S   road R's automation script for size S, and
                                        the settings file it starts from, as JSON (the
                                        browser's test plays it)
    catalogue.py store --out DIR        the plain run's pictures become the committed ones
    catalogue.py layout --out DIR       the layout check over every run's node trees
"""

import argparse
import concurrent.futures
import fnmatch
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import journeys
import layout
import names as player_names
import pictures
import server as lumora_server

HERE = pathlib.Path(__file__).resolve().parent
COMMITTED = HERE / "pictures"
ALLOWED = HERE / "layout-allowed.txt"
UNSTEADY = HERE / "pictures-unsteady.txt"
KNOWN_FAULTS = HERE / "layout-known-faults.txt"

SIZES = ["320x480", "720x1280", "768x1024", "1080x2400", "1440x2560"]
# A closed loopback port: the game's requests find no server there.
NOWHERE = "http://127.0.0.1:9"


def play(road, size, names, options):
    try:
        return play_road(road, size, names, options)
    except Exception as error:  # one failed road must not hide the others' results
        return f"{names.label}/{size}/{road.name}: {error}"


def play_road(road, size, names, options):
    """One road at one size against a server of its own; the states go to OUT/SIZE/."""
    width, height = (int(part) for part in size.split("x"))
    folder = options.out / names.label / size
    folder.mkdir(parents=True, exist_ok=True)
    for state in road.states():
        for suffix in (".png", ".json"):
            (folder / (state + suffix)).unlink(missing_ok=True)
    with tempfile.TemporaryDirectory(prefix=f"catalogue-{road.name}-") as scratch:
        scratch = pathlib.Path(scratch)
        data = scratch / "data"
        data.mkdir()
        (data / "settings.json").write_text(json.dumps(road.settings))
        if road.signed_in:
            (data / "facebook_identity.json").write_bytes(journeys.identity_file(names))
        server = lumora_server.Server(options.server, scratch)
        try:
            if road.prepare:
                road.prepare(server, names, data)
            for author, name in enumerate(names.authors, start=1):
                server.rename(f"lumora-fixture-{author}", name)
            environment = dict(os.environ, SDL_AUDIODRIVER="dummy", **server.environment())
            if road.offline:
                environment.update(LUMORA_API_BASE_ADDRESS=NOWHERE + "/",
                                   LUMORA_PROMOTION_SERVER=NOWHERE)
            (scratch / "script.txt").write_bytes(journeys.script_for(
                road, width, height, names,
                pictures=names is player_names.PLAIN or options.hostile_pictures))
            run = subprocess.run(
                [str(options.lumora), "--headless", "--seed", "7", "--size", size,
                 "--data-dir", str(data), "--script", "script.txt"] + road.flags,
                cwd=scratch, env=environment, capture_output=True, text=True, errors="replace",
                timeout=600)
        finally:
            server.stop()
        for state in road.states():
            for suffix in (".png", ".json"):
                if (scratch / (state + suffix)).exists():
                    shutil.move(scratch / (state + suffix), folder / (state + suffix))
    if run.returncode != 0:
        last = (run.stderr.strip().splitlines() or [""])[-1]
        return f"{names.label}/{size}/{road.name}: exit {run.returncode}: {last}"
    return ""


def states(road_names=""):
    return [state for road in journeys.roads() for state in road.states()
            if not road_names or road.name in road_names.split(",")]


def name_sets(choice):
    return {"plain": [player_names.PLAIN], "hostile": player_names.hostile(),
            "all": [player_names.PLAIN] + player_names.hostile()}[choice]


def run(options):
    roads = [road for road in journeys.roads()
             if not options.roads or road.name in options.roads.split(",")]
    jobs = [(road, size, names) for names in name_sets(options.names)
            for size in options.sizes.split(",") for road in roads
            if names is player_names.PLAIN or road.shows_names]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        failures = [f for f in pool.map(lambda job: play(*job, options), jobs) if f]
    for names in name_sets(options.names):
        for size in options.sizes.split(","):
            pictures.contact_sheet(options.out / names.label / size, states(),
                                   options.out / names.label / f"sheet-{size}.png")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


def compare(options):
    faults = []
    unsteady = layout.read_list(UNSTEADY, True)
    for size in options.sizes.split(","):
        for state in states(options.roads):
            if any(fnmatch.fnmatchcase(f"{size} {state}", pattern) for pattern in unsteady):
                continue
            fresh = options.out / "plain" / size / (state + ".png")
            committed = COMMITTED / size / (state + ".png")
            if not fresh.exists():
                faults.append(f"{size} {state}: the run made no picture")
            elif not committed.exists():
                faults.append(f"{size} {state}: no committed picture")
            else:
                pixels = pictures.difference(pictures.Image.open(committed),
                                             pictures.Image.open(fresh))
                if pixels > pictures.PIXEL_TOLERANCE:
                    faults.append(f"{size} {state}: {pixels} pixels of its committed picture "
                                  f"differ (see {fresh})")
    for fault in faults:
        print(fault)
    if faults:
        print("A deliberate change of the screens: tools/catalogue/update, then commit "
              "the pictures with it.")
    return 1 if faults else 0


def script(options):
    road = next(road for road in journeys.roads() if road.name == options.roads)
    width, height = (int(part) for part in options.sizes.split("x"))
    print(json.dumps({"script": journeys.script_for(road, width, height,
                                                    player_names.PLAIN).decode(),
                      "settings": road.settings, "states": road.states()}))
    return 0


def store(options):
    for size in options.sizes.split(","):
        folder = COMMITTED / size
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.png"):
            old.unlink()
        for state in states():
            fresh = options.out / "plain" / size / (state + ".png")
            pictures.compact(pictures.Image.open(fresh)).save(folder / (state + ".png"),
                                                              optimize=True)
    return 0


def check_layout(options):
    trees = [(names.label, size, state) for names in name_sets(options.names)
             for size in options.sizes.split(",") for road in journeys.roads()
             if names is player_names.PLAIN or road.shows_names for state in road.states()]
    new, mended = layout.check(options.out, trees,
                               layout.read_list(ALLOWED, True),
                               layout.read_list(KNOWN_FAULTS, False))
    for finding in new:
        print("layout fault:", finding)
    for entry in mended:
        print(f"mended, delete its line from {KNOWN_FAULTS.name}:", entry)
    return 1 if new or mended else 0


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["run", "compare", "store", "layout", "script"])
    parser.add_argument("--lumora", type=pathlib.Path)
    parser.add_argument("--server", type=pathlib.Path)
    parser.add_argument("--out", type=pathlib.Path)
    parser.add_argument("--names", choices=["plain", "hostile", "all"], default="all")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--roads", default="")
    parser.add_argument("--hostile-pictures", action="store_true",
                        help="pictures and contact sheets of the hostile names' runs too")
    options = parser.parse_args(arguments)
    if options.command != "script" and not options.out:
        parser.error(options.command + " needs --out")
    if options.command == "run":
        if not options.lumora or not options.server:
            parser.error("run needs --lumora and --server")
        options.lumora = options.lumora.resolve()
        options.server = options.server.resolve()
    return {"run": run, "compare": compare, "store": store, "layout": check_layout,
            "script": script}[options.command](options)


if __name__ == "__main__":
    sys.exit(main())
