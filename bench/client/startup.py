#!/usr/bin/python3
"""Start-up, memory and idle wake-ups of Vxc next to a Qt hello-world window, in one run.

    bench/client/startup.py VXC HELLO [--rounds N] [--idle SECONDS]

Both programs start the same way on a private Xvfb with no window manager, each in a fresh
program directory. Start-up is the time from the launch to the X server mapping the
program's first top-level window (seen as a MapNotify on the root window); resident memory is
VmRSS one second after that; idle counts every thread's context switches from /proc while
nothing happens, once with no window focused and once with the program's window focused.
Prints a table with the targets' PASS or FAIL; exit 1 when one fails, 3 when a program could
not be measured.
"""
import argparse
import ctypes
import ctypes.util
import glob
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
REVERT_TO_PARENT = 2
START_BOUND = 15.0
SETTLE = 1.0
STARTUP_TARGET = 1.5
MEMORY_TARGET = 1.5
NO_MEASUREMENT = 3


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class Display:
    """A connection to the private X server that sees every window mapped on its root."""

    def __init__(self, name: str):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for fn in ("XConnectionNumber", "XPending", "XFlush", "XCloseDisplay"):
            getattr(x11, fn).argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_ulong]
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {name}")
        self.root = x11.XDefaultRootWindow(self.dpy)
        x11.XSelectInput(self.dpy, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        x11.XFlush(self.dpy)

    def drain(self):
        event = XEvent()
        while self.x11.XPending(self.dpy):
            self.x11.XNextEvent(self.dpy, ctypes.byref(event))

    def wait_top_level_map(self, deadline: float, alive) -> int:
        """The id of the next ordinary top-level window mapped, 0 if none came in time."""
        fd = self.x11.XConnectionNumber(self.dpy)
        event = XEvent()
        while time.monotonic() < deadline and alive():
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, ctypes.byref(event))
                if (event.type == MAP_NOTIFY and event.xmap.event == self.root
                        and not event.xmap.override_redirect):
                    return event.xmap.window
            select.select([fd], [], [], min(0.05, max(0.0, deadline - time.monotonic())))
        return 0

    def focus(self, window: int):
        """Keyboard focus to the window, or to none at all with 0."""
        self.x11.XSetInputFocus(self.dpy, window, REVERT_TO_PARENT, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


def start_xvfb(work: str):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"),
                                                                   "w"))
    os.close(write_end)
    # Xvfb writes the number and its line end apart: closing the pipe between the two kills it.
    deadline = time.monotonic() + START_BOUND
    written = b""
    while not written.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            break
        written += chunk
    number = written.decode().strip()
    os.close(read_end)
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def stop(proc: subprocess.Popen):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(3)


def status_field(path: str, field: str) -> int:
    with open(path) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def switches(pid: int) -> dict:
    """Context switches of every thread, by thread name and id."""
    counts = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            with open(os.path.join(task, "comm")) as f:
                name = f.read().strip()
            status = os.path.join(task, "status")
            counts[f"{name}/{os.path.basename(task)}"] = (
                status_field(status, "voluntary_ctxt_switches")
                + status_field(status, "nonvoluntary_ctxt_switches"))
        except OSError:
            pass
    return counts


def idle_wakeups(pid: int, seconds: float) -> tuple:
    """All threads' context switches over the time, and the busiest thread's name."""
    before = switches(pid)
    time.sleep(seconds)
    after = switches(pid)
    deltas = {t: after[t] - before.get(t, 0) for t in after}
    busiest = max(deltas, key=deltas.get) if deltas else "-"
    return sum(deltas.values()), busiest.split("/")[0] if deltas[busiest] else "-"


class Program:
    def __init__(self, label: str, path: str):
        self.label, self.path = label, path
        self.startup_ms, self.rss_kb = [], []
        self.idle = {}

    def launch(self, display: Display, name: str, work: str, idle: float):
        home = tempfile.mkdtemp(prefix=self.label + "-", dir=work)
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "VOXEN_HOME": home,
               "DISPLAY": name, "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
               "QT_QPA_PLATFORM": "xcb"}
        display.drain()
        log = open(os.path.join(home, "output.log"), "w")
        started = time.monotonic()
        proc = subprocess.Popen([self.path], env=env, cwd=home, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT)
        try:
            window = display.wait_top_level_map(started + START_BOUND,
                                                lambda: proc.poll() is None)
            if not window:
                log.flush()
                with open(log.name) as f:
                    tail = f.read()[-2000:]
                raise RuntimeError(f"{self.label} showed no window; its output:\n{tail}")
            self.startup_ms.append((time.monotonic() - started) * 1000)
            time.sleep(SETTLE)
            self.rss_kb.append(status_field(f"/proc/{proc.pid}/status", "VmRSS"))
            if idle > 0:
                display.focus(0)
                time.sleep(SETTLE)
                self.idle["unfocused"] = idle_wakeups(proc.pid, idle)
                display.focus(window)
                time.sleep(SETTLE)
                self.idle["focused"] = idle_wakeups(proc.pid, idle)
        finally:
            stop(proc)
            log.close()


def verdict(what: str, ratio: float, bound: float) -> bool:
    passed = ratio <= bound
    print(f"  {what:<44} {ratio:12.2f}   target <= {bound:.2f}   {'PASS' if passed else 'FAIL'}")
    return passed


def report(vxc: Program, hello: Program, rounds: int, idle: float) -> bool:
    print(f"Start-up, memory and idle, median of {rounds} rounds (Xvfb, no window manager)")
    print(f"  {'':<44} {'Vxc':>12} {'hello world':>12}")
    start = [statistics.median(p.startup_ms) for p in (vxc, hello)]
    rss = [statistics.median(p.rss_kb) for p in (vxc, hello)]
    print(f"  {'first window mapped (ms)':<44} {start[0]:12.1f} {start[1]:12.1f}")
    print(f"  {'resident memory after start-up (KB)':<44} {rss[0]:12.0f} {rss[1]:12.0f}")
    for state in ("unfocused", "focused"):
        if state in vxc.idle:
            (v, v_thread), (h, h_thread) = vxc.idle[state], hello.idle[state]
            print(f"  {f'wake-ups in {idle:g} s idle, {state}':<44} {v:12d} {h:12d}"
                  f"   busiest thread: {v_thread} / {h_thread}")
    ratios = [v / h for v, h in zip(vxc.startup_ms, hello.startup_ms)]
    print(f"  {'start-up ratio per round, lowest to highest':<44} "
          + " ".join(f"{r:.2f}" for r in sorted(ratios)))
    print("Targets")
    passed = verdict("start-up / hello world's", statistics.median(ratios), STARTUP_TARGET)
    ratios = [v / h for v, h in zip(vxc.rss_kb, hello.rss_kb)]
    passed = verdict("resident memory / hello world's", statistics.median(ratios),
                     MEMORY_TARGET) and passed
    if "unfocused" in vxc.idle:
        wakeups = vxc.idle["unfocused"][0]
        ok = wakeups == 0
        print(f"  {'wake-ups idle, unfocused':<44} {wakeups:12d}   target == 0      "
              f"{'PASS' if ok else 'FAIL'}")
        passed = passed and ok
    return passed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("vxc")
    parser.add_argument("hello")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds; 0 skips")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="vxbench-startup-")
    xvfb = None
    try:
        xvfb, name = start_xvfb(work)
        display = Display(name)
        vxc = Program("vxc", os.path.abspath(args.vxc))
        hello = Program("hello", os.path.abspath(args.hello))
        for round_ in range(max(1, args.rounds)):
            # Each goes first in every other round, so neither always meets a cold cache.
            order = (vxc, hello) if round_ % 2 == 0 else (hello, vxc)
            for program in order:
                program.launch(display, name, work, args.idle if round_ == 0 else 0)
        display.close()
        return 0 if report(vxc, hello, max(1, args.rounds), args.idle) else 1
    except RuntimeError as e:
        print(f"no measurement: {e}", file=sys.stderr)
        return NO_MEASUREMENT
    finally:
        if xvfb is not None:
            stop(xvfb)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
