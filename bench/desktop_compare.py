#!/usr/bin/env python3
"""Measures the desktop game beside ScummVM (Debian's scummvm running the freeware
flight-of-the-amazon-queen) in one run, on one private X server (Xvfb), and prints the figures
side by side with their ratios:

  - start to the first drawn frame (the title for Knobless, the first picture for ScummVM),
    seen from outside by watching the X server's screen;
  - processor time used over 10 s of idling (Knobless on its title; ScummVM in its launcher,
    and in the game, whose intro keeps animating);
  - peak memory (the process's maximum resident set);
  - the time to draw one frame of Knobless's views (its own benchmark program).

  bench/desktop_compare.py [--build build/release] [--runs 3]

Needs `scripts/setup.sh bench` (scummvm, flight-of-the-amazon-queen) and a release build.
"""
import argparse
import ctypes
import ctypes.util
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
SCUMMVM = shutil.which('scummvm') or '/usr/games/scummvm'
FOTAQ = '/usr/share/scummvm/flight-of-the-amazon-queen'
SCREEN = (1280, 1024)
IDLE_SETTLE = 3.0
IDLE_SPAN = 10.0


class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.c_void_p),
                ('byte_order', ctypes.c_int), ('bitmap_unit', ctypes.c_int),
                ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int),
                ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int),
                ('bits_per_pixel', ctypes.c_int), ('red_mask', ctypes.c_ulong),
                ('green_mask', ctypes.c_ulong), ('blue_mask', ctypes.c_ulong),
                ('obdata', ctypes.c_void_p), ('funcs', ctypes.c_void_p * 6)]


class Screen:
    """Reads the X server's root window to see when a program has drawn something."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError('cannot open the X display ' + display)
        self.root = self.x11.XDefaultRootWindow(self.dpy)
        self.destroy = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))

    def drawn_fraction(self):
        image = self.x11.XGetImage(self.dpy, self.root, 0, 0, SCREEN[0], SCREEN[1],
                                   ctypes.c_ulong(0xffffffff), 2)  # ZPixmap
        if not image:
            return 0.0
        size = image.contents.bytes_per_line * image.contents.height
        data = ctypes.string_at(image.contents.data, size)
        self.destroy(image.contents.funcs[1])(image)
        return 1.0 - data.count(b'\0\0\0\0') * 4 / size


def cpu_seconds(pid):
    with open(f'/proc/{pid}/stat') as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def reap_usage(process):
    _, _, usage = os.wait4(process.pid, 0)
    return usage


def measure(command, env, screen, runs, idle=True):
    firsts, cpus, peaks = [], [], []
    for _ in range(runs):
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        first = None
        while time.monotonic() - start < 30 and process.poll() is None:
            if screen.drawn_fraction() > 0.01:
                first = time.monotonic() - start
                break
            time.sleep(0.002)
        cpu = None
        if idle and process.poll() is None:
            time.sleep(max(0.0, start + IDLE_SETTLE - time.monotonic()))
            before = cpu_seconds(process.pid)
            time.sleep(IDLE_SPAN)
            cpu = cpu_seconds(process.pid) - before
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        try:
            usage = reap_usage(process)
        except ChildProcessError:
            usage = None
        firsts.append(first)
        cpus.append(cpu)
        peaks.append(usage.ru_maxrss / 1024 if usage else None)
        time.sleep(0.5)  # let the screen clear
    med = lambda xs: statistics.median([x for x in xs if x is not None]) if any(
        x is not None for x in xs) else None
    return {'first_frame_s': med(firsts), 'idle_cpu_s': med(cpus), 'peak_mib': med(peaks),
            'runs': runs}


def frame_times(build, env):
    program = os.path.join(build, 'bench', 'knobless_desktop_bench')
    if not os.path.exists(program):
        return {}
    out = subprocess.run([program, '--benchmark_format=json'], env=env, capture_output=True,
                         text=True)
    if out.returncode != 0:
        return {}
    times = {}
    for b in json.loads(out.stdout).get('benchmarks', []):
        times[b.get('label', b['name'])] = b['real_time']
    return times


def ratio(a, b):
    return f'{a / b:.2f}' if a is not None and b else 'n/a'


def fmt(v, unit):
    return f'{v:.3f} {unit}' if v is not None else 'n/a'


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'release'))
    parser.add_argument('--runs', type=int, default=3)
    args = parser.parse_args()

    knobless = os.path.join(args.build, 'knobless')
    missing = [p for p in (knobless, SCUMMVM, FOTAQ, shutil.which('Xvfb') or '') if
               not p or not os.path.exists(p)]
    if missing:
        sys.exit('missing: ' + ', '.join(missing or ['Xvfb']) +
                 ' (make build, then scripts/setup.sh bench)')

    work = tempfile.mkdtemp(prefix='knobless-compare-')
    read, write = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0',
                             f'{SCREEN[0]}x{SCREEN[1]}x24', '-br', '-nolisten', 'tcp'],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    display = ':' + os.read(read, 16).decode().strip()
    os.close(read)
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER='dummy', HOME=work,
                   XDG_DATA_HOME=os.path.join(work, 'data'),
                   XDG_CONFIG_HOME=os.path.join(work, 'config'))
        screen = Screen(display)
        ini = os.path.join(work, 'scummvm.ini')
        results = {
            'knobless': measure([knobless, '--lang', 'ja', '--prefs',
                                 os.path.join(work, 'prefs.json')], env, screen, args.runs),
            'scummvm game': measure([SCUMMVM, '--config=' + ini, '-p', FOTAQ, 'queen'], env,
                                    screen, args.runs),
            'scummvm launcher': measure([SCUMMVM, '--config=' + ini], env, screen, args.runs),
        }
        frames = frame_times(args.build, env)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    k, g, l = results['knobless'], results['scummvm game'], results['scummvm launcher']
    print(f'desktop figures, medians of {args.runs} runs, on Xvfb {SCREEN[0]}x{SCREEN[1]}')
    print(f'{"figure":34} {"knobless":>12} {"scummvm":>12} {"ratio":>7}')
    rows = [
        ('start to first frame (game)', k['first_frame_s'], g['first_frame_s'], 's'),
        ('start to first frame (launcher)', k['first_frame_s'], l['first_frame_s'], 's'),
        ('CPU in 10 s idle (launcher)', k['idle_cpu_s'], l['idle_cpu_s'], 's'),
        ('CPU in 10 s (game, intro playing)', k['idle_cpu_s'], g['idle_cpu_s'], 's'),
        ('peak memory (game)', k['peak_mib'], g['peak_mib'], 'MiB'),
        ('peak memory (launcher)', k['peak_mib'], l['peak_mib'], 'MiB'),
    ]
    for name, a, b, unit in rows:
        print(f'{name:34} {fmt(a, unit):>12} {fmt(b, unit):>12} {ratio(a, b):>7}')
    for label, ms in sorted(frames.items()):
        print(f'knobless frame time, {label:24} {ms:8.3f} ms')
    return 0


if __name__ == '__main__':
    sys.exit(main())
