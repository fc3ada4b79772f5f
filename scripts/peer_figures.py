#!/usr/bin/env python3
"""Figures of lumora beside Debian's sgt-net, a small tile-rotation puzzle, from one run.

    peer_figures.py LUMORA BENCH_JSON

Starts an X server of its own (Xvfb) so both programs open real windows. Every row times
the same end point for both programs, in pairs run in turn (lumora, sgt-net, lumora, ...);
the ratio is the median of the pairs' ratios, so a drift of the machine's speed cancels.

- first drawing: from the start of the process to the first drawing the X server sees in
  its window (the DAMAGE extension); neither program clears its window first.
- first pixels that are not one flat colour: the same, up to the first drawing after which
  the window holds more than one colour. lumora's loading screen waits 0.5 s by design
  before its logo; a row of its own takes that off.
- main menu on screen: lumora's menu is running (its script's `await MenuLayer`), beside
  the peer's first pixels that are not flat (its puzzle is its first screen).
- offscreen: lumora headless to its first frame, and its whole process for `frames 1`,
  `screenshot`, `quit`, beside `sgt-net --screenshot`, which never opens the display.
- a click on a tile to the first changed pixels in the window, and the CPU time that
  program and X server spend per turn, on an 8 x 8 puzzle at rest.
- idle CPU at rest with the music off (the peer plays none), and peak memory: in a window
  after 32 clicks on tiles, and offscreen. The first GTK program on a fresh display loads
  the GL libraries; a throwaway peer runs first so that the peer is measured as it is in
  steady state.

LUMORA is the game's executable, BENCH_JSON the Google Benchmark output of the same run
(for the generator and the frame times).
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
WIDTH, HEIGHT = 720, 1280
# An 8 x 8 designed level in the classic screen, entered from the menu's classic button.
LEVEL_8X8 = 92
ENTER_CLASSIC = f"wait 5\ntap {int(0.3 * WIDTH)} {int(0.525 * HEIGHT)}\nwait 4\n"
# Middles of tiles of that board (80-point tiles from x 40, y 320), clicked in turn.
LUMORA_TILES = [(80 + 80 * (i % 6), 360 + 80 * (i % 7)) for i in range(32)]
CLICKS = 12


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


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class Display:
    """One connection to the X server that watches the windows created from now on: their
    drawings (DAMAGE), their pixels, and clicks sent to them (XTEST)."""

    CREATE_NOTIFY, SUBSTRUCTURE_NOTIFY_MASK, REPORT_NON_EMPTY = 16, 1 << 19, 3
    Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        pointer, window, integer = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        out_int, out_window = ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)
        signatures = {
            (self.x11, "XOpenDisplay"): ([ctypes.c_char_p], pointer),
            (self.x11, "XDefaultRootWindow"): ([pointer], window),
            (self.x11, "XSelectInput"): ([pointer, window, ctypes.c_long], integer),
            (self.x11, "XNextEvent"): ([pointer, pointer], integer),
            (self.x11, "XPending"): ([pointer], integer),
            (self.x11, "XSync"): ([pointer, integer], integer),
            (self.x11, "XFlush"): ([pointer], integer),
            (self.x11, "XConnectionNumber"): ([pointer], integer),
            (self.x11, "XCloseDisplay"): ([pointer], integer),
            (self.x11, "XGetImage"): ([pointer, window, integer, integer, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, integer],
                                      ctypes.POINTER(XImage)),
            (self.x11, "XDestroyImage"): ([ctypes.POINTER(XImage)], integer),
            (self.x11, "XGetGeometry"): ([pointer, window, out_window, out_int, out_int] +
                                         4 * [ctypes.POINTER(ctypes.c_uint)], integer),
            (self.x11, "XTranslateCoordinates"): ([pointer, window, window, integer, integer,
                                                   out_int, out_int, out_window], integer),
            (self.damage, "XDamageQueryExtension"): ([pointer, out_int, out_int], integer),
            (self.damage, "XDamageCreate"): ([pointer, window, integer], ctypes.c_ulong),
            (self.damage, "XDamageSubtract"): ([pointer, ctypes.c_ulong, ctypes.c_ulong,
                                                ctypes.c_ulong], None),
            (self.xtest, "XTestFakeMotionEvent"): ([pointer, integer, integer, integer,
                                                    ctypes.c_ulong], integer),
            (self.xtest, "XTestFakeButtonEvent"): ([pointer, ctypes.c_uint, integer,
                                                    ctypes.c_ulong], integer),
        }
        for (library, name), (arguments, result) in signatures.items():
            getattr(library, name).argtypes = arguments
            getattr(library, name).restype = result
        # Input-only windows refuse a damage record and vanished windows a picture: such
        # errors are expected.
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
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, self.root, self.SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.event = (ctypes.c_long * 24)()
        self.damages = {}

    def next_drawing(self, limit):
        """(window, monotonic time) of the next drawing into a watched window, or None."""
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
                self.damages[window] = self.damage.XDamageCreate(self.display, window,
                                                                 self.REPORT_NON_EMPTY)
                self.x11.XSync(self.display, 0)
            elif kind == self.damage_notify:
                at = time.monotonic()
                # XDamageNotifyEvent: type, serial, send_event, display, drawable, damage.
                window = ctypes.c_ulong.from_buffer(self.event, 32).value
                return window, at
        return None

    def first_drawing(self, limit, accept=lambda window: True):
        """The monotonic time of the first accepted drawing, or None after `limit` s."""
        began = time.monotonic()
        while time.monotonic() - began < limit:
            drawing = self.next_drawing(limit - (time.monotonic() - began))
            if drawing is None:
                return None
            window, at = drawing
            if accept(window):
                return at
            self.rearm(window)
        return None

    def rearm(self, window):
        """Clears a window's damage so that its next drawing is reported again."""
        damage = self.damages.get(window)
        if damage:
            self.damage.XDamageSubtract(self.display, damage, 0, 0)
            self.x11.XSync(self.display, 0)

    def rearm_all(self):
        for window in self.damages:
            self.rearm(window)
        while self.x11.XPending(self.display) > 0:
            self.x11.XNextEvent(self.display, self.event)

    def window_size(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        size = [ctypes.c_uint() for _ in range(4)]
        if not self.x11.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                                     ctypes.byref(y), *[ctypes.byref(value) for value in size]):
            return 0, 0
        return size[0].value, size[1].value

    def is_flat(self, window):
        """True when the window shows one colour only (or cannot be read)."""
        width, height = self.window_size(window)
        image = self.x11.XGetImage(self.display, window, 0, 0, width, height, self.ALL_PLANES,
                                   self.Z_PIXMAP) if width and height else None
        if not image:
            return True
        picture = image.contents
        row_bytes, line_bytes = picture.bytes_per_line, picture.width * picture.bits_per_pixel // 8
        pixels = ctypes.string_at(picture.data, row_bytes * picture.height)
        self.x11.XDestroyImage(image)
        line = pixels[:line_bytes // width] * width
        return all(pixels[top:top + line_bytes] == line for top in range(0, len(pixels), row_bytes))

    def screen_point(self, window, x, y):
        out_x, out_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x11.XTranslateCoordinates(self.display, window, self.root, x, y,
                                       ctypes.byref(out_x), ctypes.byref(out_y),
                                       ctypes.byref(child))
        return out_x.value, out_y.value

    def click(self, x, y):
        self.xtest.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtest.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Lumora:
    """The game on a fresh data folder, past the tutorial, on level `level`, music off."""

    def __init__(self, executable, env, work, level=0):
        self.executable, self.env, self.work = executable, env, work
        self.level = level

    def data(self):
        folder = tempfile.mkdtemp(dir=self.work)
        with open(os.path.join(folder, "settings.json"), "w") as settings:
            json.dump({"tutorialDone": True, "presentLevelIndex": self.level,
                       "lastUnlockedLevel": self.level}, settings)
        with open(os.path.join(folder, "gameSoundSettings.json"), "w") as sound:
            json.dump({"gamesoundEffects": 1, "gamemusic": 0}, sound)
        return folder

    def command(self, script, headless=False):
        path = tempfile.mktemp(dir=self.work, suffix=".txt")
        with open(path, "w") as out:
            out.write(script)
        command = [self.executable, "--size", SIZE, "--data-dir", self.data(), "--script", path]
        return command + (["--headless"] if headless else [])

    def start(self, script, headless=False):
        return subprocess.Popen(self.command(script, headless), env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


class Peer:
    def __init__(self, env, work):
        self.env, self.work = env, work

    def start(self, arguments=("8x8",)):
        return subprocess.Popen([PEER, *arguments], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def screenshot_command(self):
        return [PEER, "--screenshot", os.path.join(self.work, "peer.png")]


def paired(ours, peer, runs=RUNS):
    """Medians of both measures and of their ratios, in pairs run in turn."""
    pairs = []
    for _ in range(runs):
        a, b = ours(), peer()
        if a is not None and b is not None:
            pairs.append((a, b))
    if not pairs:
        sys.exit("no pair of runs could be measured")
    ratios = [a / b for a, b in pairs if b > 0]
    return (statistics.median(a for a, _ in pairs), statistics.median(b for _, b in pairs),
            statistics.median(ratios) if ratios else None)


def stop(process):
    process.kill()
    process.communicate()


def time_to_drawing(display, start, flat_allowed):
    """Seconds from starting a program to its first drawing in a window; with
    `flat_allowed` false, to the first after which the window is not one flat colour."""
    watch = Display(display)
    began = time.monotonic()
    process = start()
    try:
        accept = (lambda window: True) if flat_allowed else (
            lambda window: not watch.is_flat(window))
        drawn = watch.first_drawing(15.0, accept)
        return None if drawn is None else drawn - began
    finally:
        stop(process)
        watch.close()


def time_to_line(start):
    """Seconds from starting a program to the first line it prints."""
    began = time.monotonic()
    process = start()
    line = process.stdout.readline()
    at = time.monotonic()
    stop(process)
    return at - began if line else None


def whole_process(command, env):
    began = time.monotonic()
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return time.monotonic() - began


def window_of(watch, process, settle):
    """The window the program drew into last while settling, or None."""
    window, deadline = None, time.monotonic() + settle
    while time.monotonic() < deadline:
        drawing = watch.next_drawing(deadline - time.monotonic())
        if drawing is None:
            break
        window = drawing[0]
        watch.rearm(window)
    return window if process.poll() is None else None


def clicks_on_tiles(display, start, settle, points, xserver, clicks=CLICKS, peak_after=0):
    """Median seconds from a click on a tile to the first changed pixels, CPU seconds of
    the program and the X server per click, and the program's peak memory after
    `peak_after` further clicks."""
    watch = Display(display)
    process = start()
    try:
        window = window_of(watch, process, settle)
        if window is None:
            return None
        latencies = []
        cpu_before = cpu_seconds(process.pid) + cpu_seconds(xserver)
        tiles = points(window, watch)
        for index in range(clicks):
            time.sleep(0.4)
            watch.rearm_all()
            x, y = watch.screen_point(window, *tiles[index % len(tiles)])
            sent = time.monotonic()
            watch.click(x, y)
            drawn = watch.first_drawing(2.0)
            if drawn is not None:
                latencies.append(drawn - sent)
        time.sleep(0.4)
        cpu = (cpu_seconds(process.pid) + cpu_seconds(xserver) - cpu_before) / clicks
        for index in range(clicks, clicks + peak_after):
            x, y = watch.screen_point(window, *tiles[index % len(tiles)])
            watch.click(x, y)
            time.sleep(0.1)
        time.sleep(1.0)
        peak = peak_kilobytes(process.pid)
        if not latencies:
            return None
        return statistics.median(latencies), cpu, peak
    finally:
        stop(process)
        watch.close()


def idle_share(process, settle):
    try:
        time.sleep(settle)
        before = cpu_seconds(process.pid)
        time.sleep(IDLE_SECONDS)
        used = cpu_seconds(process.pid) - before
        return used / IDLE_SECONDS if process.poll() is None else None
    except FileNotFoundError:
        return None
    finally:
        stop(process)


def benchmark_seconds(results, name):
    for entry in results.get("benchmarks", []):
        if entry["name"] == name and entry.get("run_type", "iteration") == "iteration":
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
            return entry["real_time"] * scale
    return None


def row(what, ours, peer, unit, scale, ratio=None):
    if ratio is None and peer:
        ratio = ours / peer
    ratio_text = f"{ratio:8.2f}x" if ratio is not None else "        -"
    peer_text = f"{peer * scale:10.3f}" if peer is not None else "         -"
    print(f"{what:58} {ours * scale:10.3f} {peer_text}  {unit:4} {ratio_text}", flush=True)


def peak_headless_kilobytes(command, env):
    process = subprocess.Popen(["/usr/bin/time", "-f", "%M", *command], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    _, errors = process.communicate()
    return int(errors.strip().splitlines()[-1])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    executable, bench_json = sys.argv[1], sys.argv[2]
    if not shutil.which("Xvfb") or not os.path.exists(PEER):
        sys.exit("peer figures need Xvfb and sgt-net (scripts/bootstrap installs them)")
    with open(bench_json) as out:
        results = json.load(out)
    server, display = start_display()
    xserver = server.pid
    work = tempfile.mkdtemp(prefix="lumora-peer-")
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        # Nobody hears a headless run: it is started as a user would, without a sound driver.
        quiet = {key: value for key, value in env.items() if key != "SDL_AUDIODRIVER"}
        menu = Lumora(executable, env, work)
        playing = Lumora(executable, env, work, level=LEVEL_8X8)
        peer = Peer(env, work)
        offscreen = Lumora(executable, quiet, work)
        # The first GTK program on this display loads what every later one shares.
        stop_after = peer.start()
        time.sleep(2.0)
        stop(stop_after)

        print(f"{'lumora ' + SIZE + ' beside sgt-net 8x8, pairs in turn':58} {'lumora':>10} "
              f"{'sgt-net':>10}  {'unit':4} {'ratio':>9}", flush=True)
        ours, theirs, ratio = paired(
            lambda: time_to_drawing(display, lambda: menu.start(""), True),
            lambda: time_to_drawing(display, peer.start, True))
        row("cold start to the first drawing, window", ours, theirs, "ms", 1e3, ratio)
        ours, theirs, ratio = paired(
            lambda: time_to_drawing(display, lambda: menu.start(""), False),
            lambda: time_to_drawing(display, peer.start, False))
        row("cold start to the first pixels not one flat colour", ours, theirs, "ms", 1e3,
            ratio)
        row("  the same less the loading screen's designed 0.5 s", ours - 0.5, theirs, "ms",
            1e3)
        ours, theirs, ratio = paired(
            lambda: time_to_line(lambda: menu.start("await MenuLayer 30\ntree\n")),
            lambda: time_to_drawing(display, peer.start, False))
        row("cold start to the main menu (peer: its puzzle)", ours, theirs, "ms", 1e3, ratio)
        ours, theirs, ratio = paired(
            lambda: time_to_line(lambda: offscreen.start("tree\nquit\n", headless=True)),
            lambda: whole_process(peer.screenshot_command(), env))
        row("offscreen: to the first frame (peer: whole process)", ours, theirs, "ms", 1e3,
            ratio)
        shot = os.path.join(work, "shot.png")
        ours, theirs, ratio = paired(
            lambda: whole_process(
                offscreen.command(f"frames 1\nscreenshot {shot}\nquit\n", True), quiet),
            lambda: whole_process(peer.screenshot_command(), env))
        row("offscreen: whole process, one frame to a PNG", ours, theirs, "ms", 1e3, ratio)

        # Clicks on tiles of an 8 x 8 puzzle at rest in a window.
        def lumora_points(window, watch):
            del window, watch
            return LUMORA_TILES

        def peer_points(window, watch):
            width, height = watch.window_size(window)
            side = min(width, height - 60)
            left, top = (width - side) // 2, (height - side) // 2
            return [(left + side * (1 + 2 * (i % 8)) // 16,
                     top + side * (1 + 2 * ((i * 3) % 8)) // 16) for i in range(32)]

        lumora_clicks = clicks_on_tiles(
            display, lambda: playing.start(ENTER_CLASSIC + "frames 1\n"), 12.0, lumora_points,
            xserver, peak_after=32 - CLICKS)
        peer_clicks = clicks_on_tiles(display, peer.start, 2.0, peer_points, xserver,
                                      peak_after=32 - CLICKS)
        if lumora_clicks and peer_clicks:
            row("click on a tile to the first changed pixels, window", lumora_clicks[0],
                peer_clicks[0], "ms", 1e3)
            row("CPU per turn, program and X server", lumora_clicks[1], peer_clicks[1], "ms",
                1e3)
            row("peak memory in a window after 32 clicks on 8 x 8", lumora_clicks[2],
                peer_clicks[2], "MB", 1 / 1024)
        ours, theirs, ratio = paired(
            lambda: idle_share(menu.start("frames 1\n"), 10.0),
            lambda: idle_share(peer.start(), 2.0), runs=3)
        row("idle CPU, main menu (music off) / peer at rest", ours, theirs, "%", 100, ratio)
        ours, theirs, ratio = paired(
            lambda: idle_share(playing.start(ENTER_CLASSIC + "frames 1\n"), 15.0),
            lambda: idle_share(peer.start(), 2.0), runs=3)
        row("idle CPU, untouched 8 x 8 level / peer at rest", ours, theirs, "%", 100, ratio)
        solve = ENTER_CLASSIC + "solve\nwait 2\nquit\n"
        ours, theirs, ratio = paired(
            lambda: peak_headless_kilobytes(playing.command(solve, True), quiet),
            lambda: peak_headless_kilobytes(peer.screenshot_command(), env), runs=3)
        row("peak memory offscreen: playing 8 x 8 (peer: --screenshot)", ours, theirs, "MB",
            1 / 1024, ratio)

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


def peer_generation_seconds():
    def timed(count):
        began = time.monotonic()
        subprocess.run([PEER, "--generate", str(count), "8x8"], stdout=subprocess.DEVNULL,
                       check=True)
        return time.monotonic() - began
    many, one = 2000, 1
    return (statistics.median(timed(many) for _ in range(3)) -
            statistics.median(timed(one) for _ in range(3))) / (many - one)


if __name__ == "__main__":
    main()
