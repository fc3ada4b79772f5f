#!/usr/bin/env python3
"""Figures of lumora beside Debian's sgt-net, a small tile-rotation puzzle, from one run.

    peer_figures.py LUMORA BENCH_JSON

Starts an X server of its own (Xvfb) so both programs open real windows, then measures:
cold start to the first frame, idle CPU in a window, peak memory in a window, and the time
to generate an 8 x 8 board. LUMORA is the game's executable, BENCH_JSON the Google
Benchmark output of the same run (for the generator and the frame times).

The first frame in a window is the first drawing the X server sees in either program's
window (the DAMAGE extension); neither clears its window before drawing. The offscreen
figure sets lumora's headless run beside `sgt-net --screenshot`, which draws into a
picture without ever connecting to the display.
"""

import ctypes
import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PEER = "/usr/games/sgt-net"
RUNS = 7
IDLE_SECONDS = 3.0
SIZE = "720x1280"


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x2800x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return server, ":" + number


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Lumora:
    """The game in a window on a fresh data folder, past the tutorial, on level `level`."""

    def __init__(self, executable, env, work, level=0):
        self.executable, self.env, self.work = executable, env, work
        self.level = level

    def data(self):
        folder = tempfile.mkdtemp(dir=self.work)
        with open(os.path.join(folder, "settings.json"), "w") as settings:
            json.dump({"tutorialDone": True, "presentLevelIndex": self.level,
                       "lastUnlockedLevel": self.level}, settings)
        return folder

    def start(self, script, headless=False):
        path = os.path.join(self.work, "script.txt")
        with open(path, "w") as out:
            out.write(script)
        command = [self.executable, "--size", SIZE, "--data-dir", self.data(), "--script", path]
        return subprocess.Popen(command + (["--headless"] if headless else []), env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


class FirstDrawing:
    """Watches the display for the first drawing into a window created from now on."""

    CREATE_NOTIFY, SUBSTRUCTURE_NOTIFY_MASK, REPORT_NON_EMPTY = 16, 1 << 19, 3

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        display_pointer, window = ctypes.c_void_p, ctypes.c_ulong
        signatures = {
            "XOpenDisplay": ([ctypes.c_char_p], display_pointer),
            "XDefaultRootWindow": ([display_pointer], window),
            "XSelectInput": ([display_pointer, window, ctypes.c_long], ctypes.c_int),
            "XNextEvent": ([display_pointer, ctypes.c_void_p], ctypes.c_int),
            "XPending": ([display_pointer], ctypes.c_int),
            "XSync": ([display_pointer, ctypes.c_int], ctypes.c_int),
            "XConnectionNumber": ([display_pointer], ctypes.c_int),
            "XCloseDisplay": ([display_pointer], ctypes.c_int),
        }
        for name, (arguments, result) in signatures.items():
            getattr(self.x11, name).argtypes = arguments
            getattr(self.x11, name).restype = result
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p] + 2 * [
            ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        # Input-only windows refuse a damage record: such errors are expected.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore = handler(lambda display, error: 0)
        self.x11.XSetErrorHandler.argtypes = [handler]
        self.x11.XSetErrorHandler(self.ignore)
        self.display = self.x11.XOpenDisplay(display.encode())
        events, errors = ctypes.c_int(), ctypes.c_int()
        if not self.display or not self.damage.XDamageQueryExtension(
                self.display, ctypes.byref(events), ctypes.byref(errors)):
            sys.exit("the X server has no DAMAGE extension")
        self.damage_notify = events.value
        self.x11.XSelectInput(self.display, self.x11.XDefaultRootWindow(self.display),
                              self.SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.event = (ctypes.c_long * 24)()

    def wait(self, limit):
        """The monotonic time of the first drawing, or None after `limit` seconds."""
        began = time.monotonic()
        connection = self.x11.XConnectionNumber(self.display)
        while time.monotonic() - began < limit:
            if self.x11.XPending(self.display) == 0:
                select.select([connection], [], [], 0.05)
                continue
            self.x11.XNextEvent(self.display, self.event)
            kind = ctypes.c_int.from_buffer(self.event, 0).value
            if kind == self.CREATE_NOTIFY:
                window = ctypes.c_ulong.from_buffer(self.event, 40).value
                self.damage.XDamageCreate(self.display, window, self.REPORT_NON_EMPTY)
                self.x11.XSync(self.display, 0)
            elif kind == self.damage_notify:
                return time.monotonic()
        return None

    def close(self):
        self.x11.XCloseDisplay(self.display)


def window_first_frame_seconds(display, start):
    """Median time from starting a program to its first drawing in a window."""
    times = []
    for _ in range(RUNS):
        watch = FirstDrawing(display)
        began = time.monotonic()
        process = start()
        drawn = watch.wait(10.0)
        process.kill()
        process.communicate()
        watch.close()
        if drawn is None:
            sys.exit("no window was drawn into")
        times.append(drawn - began)
    return statistics.median(times)


def first_frame_seconds(lumora, headless):
    """From the start of the process to its first script command, which runs after the
    first frame: `tree` prints a line."""
    times = []
    for _ in range(RUNS):
        began = time.monotonic()
        run = lumora.start("tree\nquit\n", headless)
        run.stdout.readline()
        times.append(time.monotonic() - began)
        run.communicate()
    return statistics.median(times)


def peer_offscreen_seconds(env, work):
    times = []
    for _ in range(RUNS):
        began = time.monotonic()
        subprocess.run([PEER, "--screenshot", os.path.join(work, "peer.png")], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times.append(time.monotonic() - began)
    return statistics.median(times)


def settle_and_sample(process, settle):
    """Idle CPU share and peak memory of a running process after it settled; None when it
    did not keep running."""
    try:
        time.sleep(settle)
        before = cpu_seconds(process.pid)
        time.sleep(IDLE_SECONDS)
        used = cpu_seconds(process.pid) - before
        peak = peak_kilobytes(process.pid)
        return (used / IDLE_SECONDS, peak) if process.poll() is None else None
    except FileNotFoundError:
        return None
    finally:
        process.kill()
        process.communicate()


def sampled(start, settle, what):
    for _ in range(3):
        figures = settle_and_sample(start(), settle)
        if figures is not None:
            return figures
    sys.exit(what + ": the window did not stay open")


def lumora_window(lumora, script, settle):
    return sampled(lambda: lumora.start(script + "frames 1\n"), settle, "lumora")


def peer_window(env, arguments):
    return sampled(lambda: subprocess.Popen([PEER] + arguments, env=env,
                                            stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL), 1.0, "sgt-net")


def peer_generation_seconds():
    def timed(count):
        began = time.monotonic()
        subprocess.run([PEER, "--generate", str(count), "8x8"], stdout=subprocess.DEVNULL,
                       check=True)
        return time.monotonic() - began
    many, one = 2000, 1
    return (statistics.median(timed(many) for _ in range(3)) -
            statistics.median(timed(one) for _ in range(3))) / (many - one)


def benchmark_seconds(results, name):
    for entry in results.get("benchmarks", []):
        if entry["name"] == name and entry.get("run_type", "iteration") == "iteration":
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
            return entry["real_time"] * scale
    return None


def row(what, ours, peer, unit, scale):
    ratio = f"{ours / peer:8.2f}x" if peer else "        -"
    peer_text = f"{peer * scale:10.3f}" if peer is not None else "         -"
    print(f"{what:44} {ours * scale:10.3f} {peer_text}  {unit:4} {ratio}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    executable, bench_json = sys.argv[1], sys.argv[2]
    if not shutil.which("Xvfb") or not os.path.exists(PEER):
        sys.exit("peer figures need Xvfb and sgt-net (scripts/bootstrap installs them)")
    with open(bench_json) as out:
        results = json.load(out)
    server, display = start_display()
    work = tempfile.mkdtemp(prefix="lumora-peer-")
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        menu = Lumora(executable, env, work)
        # An 8 x 8 designed level, played in the classic screen.
        playing = Lumora(executable, env, work, level=92)
        classic = f"wait 5\ntap {int(0.3 * 720)} {int(0.525 * 1280)}\nwait 4\n"
        menu_idle, _ = lumora_window(menu, "", 6.5)
        playing_idle, playing_peak = lumora_window(playing, classic, 10.0)
        peer_idle, peer_peak = peer_window(env, ["8x8"])
        print(f"{'lumora ' + SIZE + ' beside sgt-net, one run':44} {'lumora':>10} {'sgt-net':>10}"
              f"  {'unit':4} {'ratio':>9}")
        row("cold start to the first frame, window",
            window_first_frame_seconds(display, lambda: menu.start("")),
            window_first_frame_seconds(display, lambda: subprocess.Popen(
                [PEER], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)),
            "ms", 1e3)
        row("cold start to the first frame, offscreen", first_frame_seconds(menu, True),
            peer_offscreen_seconds(env, work), "ms", 1e3)
        row("idle CPU, main menu in a window", menu_idle, peer_idle, "%", 100)
        row("idle CPU, classic 8 x 8 level in a window", playing_idle, peer_idle, "%", 100)
        row("peak memory, classic 8 x 8 level in a window", playing_peak, peer_peak, "MB",
            1 / 1024)
        generation = benchmark_seconds(results, "generateLevelOn8x8")
        if generation is not None:
            row("generating an 8 x 8 board", generation, peer_generation_seconds(), "us", 1e6)
        for size in ("720/1280", "1440/2560"):
            frame = benchmark_seconds(results, f"classicFrameAtRest/{size}")
            if frame is not None:
                row(f"classic frame at rest, {size.replace('/', ' x ')}", frame, None, "ms", 1e3)
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
