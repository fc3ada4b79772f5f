"""Sounds synthesised with sox from the recipes in assets/sounds/sounds.json.

A recipe is a list of layers, each one sox synth call placed at a start time, mixed,
given the recipe's effects, brought to a common loudness and encoded as OGG Vorbis.
A looped recipe folds everything after its loop length back onto its start, so the
end runs into the beginning without a seam.
"""

import hashlib
import json
import os
import re
import shlex
import subprocess

RATE = "44100"
FLOAT_WAV = ["-r", RATE, "-c", "2", "-e", "floating-point", "-b", "32"]


def sox(*args):
    result = subprocess.run(["sox", *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"sox {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stderr


def levels(path):
    """(RMS dB, peak dB) of the whole file, from sox's stats effect."""
    report = sox(path, "-n", "stats")
    rms = re.search(r"^RMS lev dB\s+(-?[\d.]+|-inf)", report, re.M)
    peak = re.search(r"^Pk lev dB\s+(-?[\d.]+|-inf)", report, re.M)
    if not rms or not peak or "inf" in rms.group(1):
        raise RuntimeError(f"{path} is silent")
    return float(rms.group(1)), float(peak.group(1))


def render_layer(layer, path):
    """One synth call; a chord's tones come out one per channel and are mixed to stereo."""
    voices = layer.get("voices", 1)
    source = ["-r", RATE, "-c", str(voices), "-n"] if voices > 1 else ["-n"]
    args = [*source, *FLOAT_WAV, path, "synth", *shlex.split(layer["synth"])]
    if voices > 1:
        args += ["remix", f"1-{voices}", f"1-{voices}"]
    args += shlex.split(layer.get("effects", ""))
    if layer.get("at", 0) > 0:
        args += ["pad", str(layer["at"])]
    sox(*args)


def mix(paths, out, effects):
    if len(paths) == 1:
        sox(paths[0], *FLOAT_WAV, out, *effects)
    else:
        sox("-m", *paths, *FLOAT_WAV, out, *effects)


def fold_loop(path, loop, out):
    """Mixes the part after `loop` seconds onto the start and cuts at `loop`."""
    head, tail = path + ".head.wav", path + ".tail.wav"
    sox(path, head, "trim", "0", str(loop))
    sox(path, tail, "trim", str(loop))
    sox("-m", "-v", "1", head, "-v", "1", tail, *FLOAT_WAV, out, "trim", "0", str(loop))


def build_sound(name, recipe, target_rms, peak_limit, work, out_path):
    stem = os.path.join(work, name)
    layers = []
    for i, layer in enumerate(recipe["layers"]):
        path = f"{stem}.layer{i}.wav"
        render_layer(layer, path)
        layers.append(path)
    mixed = stem + ".mix.wav"
    mix(layers, mixed, shlex.split(recipe.get("effects", "")))
    if "loop" in recipe:
        looped = stem + ".loop.wav"
        fold_loop(mixed, recipe["loop"], looped)
        mixed = looped
    rms, peak = levels(mixed)
    gain = min(target_rms + recipe.get("level", 0) - rms, peak_limit - peak)
    sox(mixed, "-C", "5", out_path, "gain", f"{gain:.2f}")


def recipe_hash(recipe, shared):
    return hashlib.sha256(json.dumps([recipe, shared], sort_keys=True).encode()).hexdigest()


def build_sounds(recipe_file, out_dir, work_dir, pool):
    with open(recipe_file) as f:
        book = json.load(f)
    shared = {"target_rms_db": book["target_rms_db"], "peak_limit_db": book["peak_limit_db"]}
    os.makedirs(work_dir, exist_ok=True)
    os.makedirs(os.path.join(out_dir, book["folder"]), exist_ok=True)
    jobs = []
    for name, recipe in book["sounds"].items():
        out_path = os.path.join(out_dir, book["folder"], name + ".ogg")
        stamp = os.path.join(work_dir, name + ".hash")
        digest = recipe_hash(recipe, shared)
        if os.path.exists(out_path) and os.path.exists(stamp) and open(stamp).read() == digest:
            continue

        def job(name=name, recipe=recipe, out_path=out_path, stamp=stamp, digest=digest):
            build_sound(name, recipe, shared["target_rms_db"], shared["peak_limit_db"], work_dir,
                        out_path)
            with open(stamp, "w") as f:
                f.write(digest)
        jobs.append(pool.submit(job))
    return jobs, [os.path.join(book["folder"], n + ".ogg") for n in book["sounds"]]
