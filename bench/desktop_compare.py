#!/usr/bin/env python3
"""Measures the desktop game beside a floor and an anchor in one run on one private X server
(Xvfb), like with like. The floor is the least a program can do to show the game's canvas
(knobless_desktop_floor: a bare 540 x 960 SDL window with SDL's software renderer that draws one
frame and waits; with --audio, also a silent sound stream at the game's buffer size; the frame
benchmark's floor copies one 720 x 1280 texture per frame). The anchor is what a player of the
genre would run instead, ScummVM (Debian's scummvm running the freeware
flight-of-the-amazon-queen).

  - the title at rest beside ScummVM's launcher, a room at rest beside the anchor's first room
    (its intro skipped), both beside the floor: processor time of the whole process (all
    threads) and wake-ups (context switches of all threads) over a span, memory (RSS and PSS)
    and the shared libraries mapped at rest;
  - start to the first non-black frame, seen from outside by watching the X server's screen;
  - peak memory and memory at the end while a script plays the whole game in the window
    (the whole game's solution as knobless_solution prints it), the end beside the title at
    rest;
  - processor time per frame at the front desk (a clip's frame and a whole frame) beside the
    floor's copy, the main thread's time for the first frame of a view not seen before (the
    frame benchmark program, process CPU time), and from a tap to its sound being mixed;

then prints the targets' table with every figure as a ratio to the floor and to the anchor.
Subjects are run interleaved and each figure is the median of the runs: the machine is shared,
so wall times are noisy; CPU times and context switches much less so. The machine's load is
printed before and after.

  bench/desktop_compare.py [--build build/release] [--runs 3] [--span 20] [--before BUILD]

--before names another release build of the game (with its benchmarks), measured in the same run,
interleaved, for a column of figures before a change.

Needs `scripts/setup.sh bench` (scummvm, flight-of-the-amazon-queen) and a release build.
"""
import argparse
import ctypes
import ctypes.util
import glob
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCUMMVM = shutil.which("scummvm") or "/usr/games/scummvm"
FOTAQ = "/usr/share/scummvm/flight-of-the-amazon-queen"
SCREEN = (1280, 1024)
SETTLE = 5.0  # after the first frame; the game closes a silent audio device after 3 s
XK_ESCAPE = 0xFF1B
AUDIO_BUFFER_SAMPLES = 2048  # the game's (kAudioBufferSamples), for the floor's sound stream


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
        ("obdata", ctypes.c_void_p),
        ("funcs", ctypes.c_void_p * 6),
    ]


class Screen:
    """Reads the X server's root window to see when a program has drawn something, and presses
    keys through the XTest extension."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.c_uint,
            ctypes.c_uint,
            ctypes.c_ulong,
            ctypes.c_int,
        ]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.xtst.XTestFakeKeyEvent.argtypes = [
            ctypes.c_void_p,
            ctypes.c_uint,
            ctypes.c_int,
            ctypes.c_ulong,
        ]
        self.xtst.XTestFakeMotionEvent.argtypes = [
            ctypes.c_void_p,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.c_ulong,
        ]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open the X display " + display)
        self.root = self.x11.XDefaultRootWindow(self.dpy)
        self.destroy = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))

    def drawn_fraction(self):
        image = self.x11.XGetImage(
            self.dpy, self.root, 0, 0, SCREEN[0], SCREEN[1], ctypes.c_ulong(0xFFFFFFFF), 2
        )  # ZPixmap
        if not image:
            return 0.0
        size = image.contents.bytes_per_line * image.contents.height
        data = ctypes.string_at(image.contents.data, size)
        self.destroy(image.contents.funcs[1])(image)
        return 1.0 - data.count(b"\0\0\0\0") * 4 / size

    def press(self, keysym, at=(SCREEN[0] // 2, SCREEN[1] // 2)):
        # No window manager: keys go to the window under the pointer.
        self.xtst.XTestFakeMotionEvent(self.dpy, 0, at[0], at[1], 0)
        code = self.x11.XKeysymToKeycode(self.dpy, keysym)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XFlush(self.dpy)


def cpu_seconds(pid):
    """Processor time of the whole process, every thread."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    """Context switches so far, by thread: each is one wake-up of that thread."""
    counts = {}
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                counts[status] = sum(
                    int(line.split()[1])
                    for line in f
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"))
                )
        except OSError:
            pass  # a thread that ended meanwhile
    return counts


def wakeups_between(before, after):
    # A thread that ended in between is not seen again; one that began is counted whole.
    return sum(n - before.get(thread, 0) for thread, n in after.items())


def memory_mib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return None


def pss_mib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def libraries(pid):
    """Shared libraries mapped."""
    with open(f"/proc/{pid}/maps") as f:
        return len({line.split()[-1] for line in f if ".so" in line.split()[-1]})


def first_frame(process, screen, start):
    while time.monotonic() - start < 30 and process.poll() is None:
        if screen.drawn_fraction() > 0.01:
            return time.monotonic() - start
        time.sleep(0.002)
    return None


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    time.sleep(0.5)  # let the screen clear


def at_rest(command, env, screen, span, before_rest=None):
    """Starts a program, waits for its first frame, lets it settle (after `before_rest`, which
    may press keys), then measures a span of rest."""
    start = time.monotonic()
    process = subprocess.Popen(
        command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
    )
    figures = {"first_frame_s": first_frame(process, screen, start)}
    if before_rest:
        before_rest(process)
    time.sleep(max(0.0, start + SETTLE - time.monotonic()))
    if process.poll() is None:
        cpu, woke = cpu_seconds(process.pid), wakeups(process.pid)
        time.sleep(span)
        figures["cpu_s"] = cpu_seconds(process.pid) - cpu
        figures["wakeups"] = wakeups_between(woke, wakeups(process.pid))
        figures["rest_mib"] = memory_mib(process.pid, "VmRSS")
        figures["pss_mib"] = pss_mib(process.pid)
        figures["peak_mib"] = memory_mib(process.pid, "VmHWM")
        figures["libraries"] = libraries(process.pid)
    stop(process)
    return figures


def whole_game(knobless, script, prefs, env, screen):
    """Plays the script in the window; memory at the title, at its peak and at the end."""
    lines = sum(1 for line in open(script, encoding="utf-8") if line.strip())
    if os.path.exists(prefs):
        os.remove(prefs)
    answers_path = prefs + ".answers"
    start = time.monotonic()
    with open(answers_path, "wb") as out:
        process = subprocess.Popen(
            [knobless, "--lang", "ja", "--prefs", prefs, "--script", script],
            env=env,
            stdout=out,
            stderr=subprocess.DEVNULL,
        )
    figures = {}
    while time.monotonic() - start < 300 and process.poll() is None:
        with open(answers_path, encoding="utf-8", errors="replace") as f:
            answers = f.read().splitlines()
        if len(answers) >= lines:
            figures["failed"] = sum('"ok":false' in a for a in answers)
            break
        time.sleep(0.05)
    if process.poll() is None and "failed" in figures:
        time.sleep(1.0)  # the end of the game at rest
        figures["end_mib"] = memory_mib(process.pid, "VmRSS")
        figures["peak_mib"] = memory_mib(process.pid, "VmHWM")
    stop(process)
    return figures


def flatten_playthrough(out_path):
    """The whole game's solution as the plain harness commands it plays (printed by the newest
    build/*/tests/knobless_solution, a build with the tests), for the desktop's --script."""
    found = sorted(
        glob.glob(os.path.join(ROOT, "build", "*", "tests", "knobless_solution")),
        key=os.path.getmtime,
        reverse=True,
    )
    if not found:
        sys.exit("desktop_compare: no build/*/tests/knobless_solution; build the tests first")
    out = subprocess.run([found[0]], check=True, capture_output=True, text=True)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(out.stdout)


def frame_bench(build, env):
    program = os.path.join(build, "bench", "knobless_desktop_bench")
    if not os.path.exists(program):
        return {}
    out = subprocess.run(
        [
            program,
            "--benchmark_format=json",
            "--benchmark_repetitions=3",
            "--benchmark_report_aggregates_only=true",
        ],
        env=env,
        capture_output=True,
        text=True,
    )
    if out.returncode != 0:
        return {}
    figures = {}
    for b in json.loads(out.stdout).get("benchmarks", []):
        if b.get("aggregate_name") == "median":
            figures[b.get("label", b["name"])] = (b["real_time"], b["cpu_time"])
            if "longest_ms" in b:
                figures["tap to sound, longest"] = (b["longest_ms"], b["longest_ms"])
    return figures


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def ratio(a, b):
    return f"{a / b:.2f}x" if a is not None and b else "n/a"


def fmt(v, unit):
    if v is None:
        return "n/a"
    return f"{v:.0f} {unit}" if unit in ("", "MiB") and v >= 10 else f"{v:.3g} {unit}".strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--span", type=float, default=20.0, help="seconds of rest measured")
    parser.add_argument("--before", help="another build, measured beside this one")
    args = parser.parse_args()
    before = args.before and os.path.join(args.before, "knobless")

    knobless = os.path.join(args.build, "knobless")
    cli = os.path.join(args.build, "knobless-cli")
    floor = os.path.join(args.build, "bench", "knobless_desktop_floor")
    missing = [p for p in (knobless, cli, floor, SCUMMVM, FOTAQ) if not os.path.exists(p)]
    if not shutil.which("Xvfb"):
        missing.append("Xvfb")
    if missing:
        sys.exit(
            "missing: "
            + ", ".join(missing)
            + " (scripts/setup.sh bench, then a release build with -DKNOBLESS_BENCH=ON)"
        )
    load_before = os.getloadavg()

    work = tempfile.mkdtemp(prefix="knobless-compare-")
    script = os.path.join(work, "game.txt")
    flatten_playthrough(script)
    room_script = os.path.join(work, "room.txt")
    with open(room_script, "w") as f:
        f.write("tap START\nwait 2\n")
    room_prefs = os.path.join(work, "room.json")

    read, write = os.pipe()
    xvfb = subprocess.Popen(
        [
            "Xvfb",
            "-displayfd",
            str(write),
            "-screen",
            "0",
            f"{SCREEN[0]}x{SCREEN[1]}x24",
            "-br",
            "-nolisten",
            "tcp",
        ],
        pass_fds=(write,),
        stderr=subprocess.DEVNULL,
    )
    os.close(write)
    display = ":" + os.read(read, 16).decode().strip()
    os.close(read)
    subjects = ("floor", "title", "launcher", "floor with sound", "room", "first room", "game")
    runs = {k: [] for k in subjects + tuple(s + " before" for s in ("title", "room", "game"))}
    try:
        env = dict(
            os.environ,
            DISPLAY=display,
            SDL_AUDIODRIVER="dummy",
            HOME=work,
            XDG_DATA_HOME=os.path.join(work, "data"),
            XDG_CONFIG_HOME=os.path.join(work, "config"),
        )
        screen = Screen(display)
        ini = os.path.join(work, "scummvm.ini")

        def skip_intro(process):
            for _ in range(6):  # logos and the intro's scenes, one Escape each
                time.sleep(1.0)
                screen.press(XK_ESCAPE)
            time.sleep(2.0)

        for _ in range(args.runs):
            runs["floor"].append(at_rest([floor], env, screen, args.span))
            for game, suffix in ((knobless, ""), (before, " before")):
                if game:
                    title = [game, "--lang", "ja", "--prefs", os.path.join(work, "title.json")]
                    runs["title" + suffix].append(at_rest(title, env, screen, args.span))
            runs["launcher"].append(at_rest([SCUMMVM, "--config=" + ini], env, screen, args.span))
            runs["floor with sound"].append(
                at_rest([floor, "--audio", str(AUDIO_BUFFER_SAMPLES)], env, screen, args.span)
            )
            for game, suffix in ((knobless, ""), (before, " before")):
                if game:
                    with open(room_prefs, "w") as f:
                        f.write('{"hatu00": 1}')
                    room = [game, "--lang", "ja", "--prefs", room_prefs, "--script", room_script]
                    runs["room" + suffix].append(at_rest(room, env, screen, args.span))
            runs["first room"].append(
                at_rest(
                    [SCUMMVM, "--config=" + ini, "-p", FOTAQ, "queen"],
                    env,
                    screen,
                    args.span,
                    skip_intro,
                )
            )
            for game, suffix in ((knobless, ""), (before, " before")):
                if game:
                    game_prefs = os.path.join(work, "game.json")
                    runs["game" + suffix].append(whole_game(game, script, game_prefs, env, screen))
        frames = frame_bench(args.build, env)
        frames_before = frame_bench(args.before, env) if before else {}
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    def m(subject, key):
        return median([r.get(key) for r in runs[subject]])

    game_failed = max([r.get("failed", 1) for r in runs["game"]] or [1])
    span = args.span
    load_after = os.getloadavg()
    print(
        f"desktop figures beside the floor (a bare SDL window) and ScummVM 2.7 with "
        f"flight-of-the-amazon-queen (the anchor), medians of {args.runs} interleaved runs, "
        f"Xvfb {SCREEN[0]}x{SCREEN[1]}, {span:g} s spans at rest; machine load (1, 5, 15 min) "
        f"{', '.join(f'{v:.1f}' for v in load_before)} before, "
        f"{', '.join(f'{v:.1f}' for v in load_after)} after, on {os.cpu_count()} processors"
    )
    if game_failed:
        print(f"warning: the whole-game script had {game_failed} failed commands")

    def per_second(subject):
        n = m(subject, "wakeups")
        return n / span if n is not None else None

    def cpu(figures, label):
        return figures.get(label, (None, None))[1]

    def wall(figures, label):
        return figures.get(label, (None, None))[0]

    def end_over_title(s):
        end, title = m("game" + s, "end_mib"), m("title" + s, "rest_mib")
        return end / title if end and title else None

    # (measure, knobless given a subject's suffix and its frame figures, floor, anchor, unit,
    # target)
    rows = [
        (
            "first non-black frame, title",
            lambda s, f: m("title" + s, "first_frame_s"),
            m("floor", "first_frame_s"),
            m("first room", "first_frame_s"),
            "s",
            "<= 1.5x floor",
        ),
        (
            "memory (RSS) at rest, title",
            lambda s, f: m("title" + s, "rest_mib"),
            m("floor", "rest_mib"),
            m("launcher", "rest_mib"),
            "MiB",
            "<= 1.5x floor",
        ),
        (
            "memory (PSS) at rest, title",
            lambda s, f: m("title" + s, "pss_mib"),
            m("floor", "pss_mib"),
            m("launcher", "pss_mib"),
            "MiB",
            "",
        ),
        (
            "shared libraries mapped at rest, title",
            lambda s, f: m("title" + s, "libraries"),
            m("floor", "libraries"),
            m("launcher", "libraries"),
            "",
            "",
        ),
        (
            "memory (RSS) at rest, room",
            lambda s, f: m("room" + s, "rest_mib"),
            m("floor with sound", "rest_mib"),
            m("first room", "rest_mib"),
            "MiB",
            "",
        ),
        (
            "peak memory over a whole game",
            lambda s, f: m("game" + s, "peak_mib"),
            m("floor", "peak_mib"),
            m("first room", "peak_mib"),
            "MiB",
            "<= 24 MiB",
        ),
        (
            "memory at the end of the game / at the title",
            lambda s, f: end_over_title(s),
            None,
            None,
            "",
            "<= 1.2",
        ),
        (
            "CPU per frame, front desk's clips, all threads",
            lambda s, f: cpu(f, "front desk, a clip's frame"),
            cpu(frames, "floor, one texture copied"),
            None,
            "ms",
            "<= 1.5x floor",
        ),
        (
            "CPU per frame, front desk drawn whole",
            lambda s, f: cpu(f, "chosen, front desk"),
            cpu(frames, "floor, one texture copied"),
            None,
            "ms",
            "",
        ),
        (
            "first visit of a view, main thread (CPU)",
            lambda s, f: cpu(f, "first visit of a wall"),
            None,
            None,
            "ms",
            "<= 8 ms",
        ),
        (
            "first visit of a view, tap to frame (wall)",
            lambda s, f: wall(f, "first visit of a wall"),
            None,
            None,
            "ms",
            "",
        ),
        (
            "wake-ups a second at rest, title",
            lambda s, f: per_second("title" + s),
            per_second("floor"),
            per_second("launcher"),
            "/s",
            "<= 2.5/s",
        ),
        (
            "wake-ups a second at rest, room (music on)",
            lambda s, f: per_second("room" + s),
            per_second("floor with sound"),
            per_second("first room"),
            "/s",
            "<= 25/s",
        ),
        (
            "tap to sound mixed, room, mean",
            lambda s, f: wall(f, "tap to sound, in a room"),
            None,
            None,
            "ms",
            "",
        ),
        (
            "tap to sound mixed, room, longest",
            lambda s, f: wall(f, "tap to sound, longest"),
            None,
            None,
            "ms",
            "<= 50 ms",
        ),
        (
            f"CPU in {span:g} s at rest, title",
            lambda s, f: m("title" + s, "cpu_s"),
            m("floor", "cpu_s"),
            m("launcher", "cpu_s"),
            "s",
            "",
        ),
        (
            f"CPU in {span:g} s at rest, room",
            lambda s, f: m("room" + s, "cpu_s"),
            m("floor with sound", "cpu_s"),
            m("first room", "cpu_s"),
            "s",
            "",
        ),
    ]
    print(
        f'| {"measure":46} | {"before":>9} | {"knobless":>9} | {"floor":>9} | {"x floor":>7} | '
        f'{"anchor":>9} | {"x anchor":>8} | target |'
    )
    print(f'|{"-" * 48}|{"-" * 11}|{"-" * 11}|{"-" * 11}|{"-" * 9}|{"-" * 11}|{"-" * 10}|--------|')
    for name, value, bare, theirs, unit, target in rows:
        ours = value("", frames)
        then = value(" before", frames_before) if before else None
        print(
            f"| {name:46} | {fmt(then, unit):>9} | {fmt(ours, unit):>9} | {fmt(bare, unit):>9} | "
            f"{ratio(ours, bare):>7} | {fmt(theirs, unit):>9} | {ratio(ours, theirs):>8} | "
            f"{target} |"
        )
    for tag, figures in (("", frames), ("before, ", frames_before)):
        for label, (real, cpu_ms) in sorted(figures.items()):
            print(f"frame benchmark, {tag}{label:30} {real:8.2f} ms wall {cpu_ms:8.2f} ms CPU")
    return 0


if __name__ == "__main__":
    sys.exit(main())
