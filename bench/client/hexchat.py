#!/usr/bin/python3
"""Vxc next to HexChat on the same lines: start-up, memory and CPU per line, in one run.

    bench/client/hexchat.py VXC [--rounds N] [--quick] [--arrivals N] [--burst N] [--lines N]
                            [--cpus CLIENT,REST]

Each program gets a fresh home and is fed by a scripted server of its own protocol on
127.0.0.1: Vxc by relayed public lines, HexChat by PRIVMSG lines to the channel it joined by
itself at start-up. Both see the same 43-character texts, keep their daily log on, run as an
unprivileged user (nobody, when started as root) on one private Xvfb with openbox, pinned to one
core, and take turns in going first. CPU is the process's utime + stime from /proc over a phase;
a phase ends when the last line of it is in the program's log and the program has gone quiet.
Prints each figure, the ratio Vxc / HexChat per round (lowest, median, highest) and two targets;
exit 1 when a target is missed, 3 when a program could not be measured.
"""
import argparse
import glob
import os
import pwd
import random
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup import Display, start_xvfb, status_field, stop  # noqa: E402

TEXT_LENGTH = 43
PACE = 0.005  # seconds between two lines arriving one at a time
START_BOUND = 15.0
PHASE_BOUND = 600.0
QUIET = 0.2  # no CPU tick for this long ends a phase
MEMORY_AT = 2.0  # seconds after the launch
CHUNK = 10000  # lines a send of a burst
CLOCK_TICK = os.sysconf("SC_CLK_TCK")
CPU_TARGET = 1.0
MEMORY_TARGET = 2.0
NO_MEASUREMENT = 3


def line_text(number: int) -> str:
    """The text of line `number`, unique, of exactly TEXT_LENGTH characters."""
    head = f"line {number:09d} "
    return head + "abcdefghijklmnopqrstuvwxyz0123456789"[:TEXT_LENGTH - len(head)]


def cpu_split(pid: int) -> tuple:
    """The process's user and system time so far, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]), int(fields[12])  # utime, stime


def cpu_ticks(pid: int) -> int:
    return sum(cpu_split(pid))


def resident_kb(pid: int) -> int:
    return status_field(f"/proc/{pid}/status", "VmRSS")


class Peer:
    """A scripted server on 127.0.0.1 for one client: accepts it, lets the subclass answer its
    registration in a reader thread, and writes lines to it."""

    def __init__(self, port_range=(1024, 65535)):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        for _ in range(50):
            try:
                self.listener.bind(("127.0.0.1", random.randint(*port_range)))
                break
            except OSError:
                continue
        else:
            raise RuntimeError("no free port on 127.0.0.1")
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.client = None
        self.ready = threading.Event()
        self.reader = None

    def accept(self, deadline: float):
        self.listener.settimeout(max(0.1, deadline - time.monotonic()))
        try:
            self.client, _ = self.listener.accept()
        except socket.timeout:
            raise RuntimeError("the program did not connect to its server") from None
        self.client.settimeout(None)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        if not self.ready.wait(max(0.1, deadline - time.monotonic())):
            raise RuntimeError("the program did not register with its server")

    def _read(self):
        pending = b""
        try:
            while True:
                data = self.client.recv(65536)
                if not data:
                    return
                *lines, pending = (pending + data).split(b"\r\n")
                self.received(lines)
        except OSError:
            return

    def received(self, lines: list):
        raise NotImplementedError

    def frames(self, first: int, count: int) -> bytes:
        return b"".join(self.frame(line_text(n)) for n in range(first, first + count))

    def send_paced(self, first: int, count: int, pace: float = PACE):
        start = time.monotonic()
        for i in range(count):
            delay = start + i * pace - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            self.client.sendall(self.frames(first + i, 1))

    def send_burst(self, first: int, count: int):
        for offset in range(0, count, CHUNK):
            self.client.sendall(self.frames(first + offset, min(CHUNK, count - offset)))

    def close(self):
        for s in (self.client, self.listener):
            if s is not None:
                s.close()


class VoxenPeer(Peer):
    """The server's side of Vxc's wire protocol: relayed public lines, framed, in Shift-JIS."""

    def __init__(self):
        super().__init__((2000, 9999))  # the connect command takes at most four digits

    def received(self, lines):
        self.ready.set()  # its registration

    def frame(self, text: str) -> bytes:
        body = time.strftime("%H:%M ") + f"{'peer':>8} > {text}"
        return b"\r\n" + body.encode("cp932") + b"\r\n"


class IrcPeer(Peer):
    """Just enough of an IRC server for a client to register and join one channel."""

    CHANNEL = "#bench"

    def __init__(self):
        super().__init__()
        self.nick = "bench"

    def reply(self, text: str):
        self.client.sendall(text.encode() + b"\r\n")

    def received(self, lines):
        for line in lines:
            command, _, rest = line.decode(errors="replace").partition(" ")
            command = command.upper()
            if command == "NICK":
                self.nick = rest.split()[0]
            elif command == "USER":
                for number, text in (("001", ":Welcome"), ("002", ":Your host is bench"),
                                     ("003", ":Created today"), ("004", "bench 1 o o"),
                                     ("005", "CHANTYPES=# :are supported"),
                                     ("422", ":MOTD File is missing")):
                    self.reply(f":bench {number} {self.nick} {text}")
            elif command == "JOIN":
                self.reply(f":{self.nick}!bench@127.0.0.1 JOIN :{self.CHANNEL}")
                self.reply(f":bench 353 {self.nick} = {self.CHANNEL} :{self.nick} peer")
                self.reply(f":bench 366 {self.nick} {self.CHANNEL} :End of /NAMES list")
                self.ready.set()
            elif command == "PING":
                self.reply(f":bench PONG bench {rest}")

    def frame(self, text: str) -> bytes:
        return f":peer!peer@127.0.0.1 PRIVMSG {self.CHANNEL} :{text}\r\n".encode()


class LogTail:
    """Reads what the program appends to the log files that match a pattern."""

    def __init__(self, pattern: str):
        self.pattern = pattern
        self.offsets = {}
        self.tail = b""

    def holds(self, text: str) -> bool:
        """Whether the text was appended since the last call that found it."""
        needle = text.encode()
        for path in glob.glob(self.pattern, recursive=True):
            with open(path, "rb") as f:
                f.seek(self.offsets.get(path, 0))
                data = f.read()
            self.offsets[path] = self.offsets.get(path, 0) + len(data)
            seen = self.tail + data
            self.tail = seen[-len(needle):]
            if needle in seen:
                self.tail = b""
                return True
        return False


class Contender:
    """One program under test, launched afresh each round."""

    def __init__(self, label: str, user: tuple, cpu: int, bus: str):
        self.label, self.user, self.cpu, self.bus = label, user, cpu, bus
        self.figures = {}

    def record(self, figure: str, value: float):
        self.figures.setdefault(figure, []).append(value)

    def environment(self, home: str, display: str) -> dict:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                "DISPLAY": display, "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                "DBUS_SESSION_BUS_ADDRESS": self.bus}

    def argv(self, program: list) -> list:
        pinned = ["taskset", "-c", str(self.cpu)]
        if self.user == (os.getuid(), os.getgid()):
            return pinned + program
        uid, gid = self.user
        return pinned + ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups"] + program

    def run(self, display: Display, name: str, work: str, sizes: argparse.Namespace):
        with Session(self, display, name, work) as session:
            self.record("startup", session.startup_ms)
            time.sleep(max(0.0, session.launched + MEMORY_AT - time.monotonic()))
            self.record("rss_start", session.resident_kb())
            time.sleep(QUIET)
            user, system = session.phase(sizes.arrivals, session.peer.send_paced)
            self.record("cpu_arrival", user + system)
            self.record("cpu_arrival_system", system)
            self.record("cpu_burst", sum(session.phase(sizes.burst, session.peer.send_burst)))
            self.record("rss_burst", session.resident_kb())
            while session.shown - sizes.arrivals < sizes.lines:
                session.phase(min(sizes.burst, sizes.lines - (session.shown - sizes.arrivals)),
                              session.peer.send_burst)
            self.record("rss_lines", session.resident_kb())


class Session:
    """One launch of a program: a fresh home and server, the program started (under the wrapper,
    such as valgrind) and connected; it is stopped and its home removed on leaving."""

    def __init__(self, contender: Contender, display: Display, name: str, work: str,
                 wrapper: list = (), bound: float = START_BOUND):
        self.contender, self.display, self.name, self.work = contender, display, name, work
        self.wrapper, self.bound = list(wrapper), bound
        self.home = tempfile.mkdtemp(prefix=contender.label + "-", dir=work)
        self.peer = contender.peer()
        self.proc = None
        self.shown = 0

    def __enter__(self) -> "Session":
        contender = self.contender
        env = contender.environment(self.home, self.name)
        contender.prepare(self.home, env, self.peer.port)
        chown_tree(self.home, contender.user)
        self.display.drain()
        self.output = open(os.path.join(self.work, contender.label + "-output.log"), "w")
        self.launched = time.monotonic()
        try:
            self.proc = subprocess.Popen(contender.argv(self.wrapper + contender.program()),
                                         env=env, cwd=self.home, stdin=subprocess.DEVNULL,
                                         stdout=self.output, stderr=subprocess.STDOUT)
            window = self.display.wait_top_level_map(self.launched + self.bound,
                                                     lambda: self.proc.poll() is None)
            if not window:
                raise RuntimeError(f"{contender.label} showed no window")
            self.startup_ms = (time.monotonic() - self.launched) * 1000
            contender.connect(self.proc.pid, self.peer, self.name)
            self.peer.accept(time.monotonic() + self.bound)
        except BaseException:
            self.__exit__()
            raise
        self.tail = LogTail(contender.log_pattern(self.home))
        return self

    def __exit__(self, *exc):
        if self.proc is not None:
            stop(self.proc)
        self.peer.close()
        self.output.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def resident_kb(self) -> int:
        return resident_kb(self.proc.pid)

    def phase(self, count: int, send) -> tuple:
        """Sends the next lines with send(first, count) and waits until the program is done with
        them; the microseconds a line of user and of system time."""
        before = cpu_split(self.proc.pid)
        send(self.shown, count)
        self.shown += count
        self.wait_done(line_text(self.shown - 1))
        return tuple((after - was) * 1e6 / CLOCK_TICK / count
                     for after, was in zip(cpu_split(self.proc.pid), before))

    def wait_done(self, last: str):
        """Until the last line is in the log and the program has used no CPU for QUIET."""
        deadline = time.monotonic() + PHASE_BOUND
        while not self.tail.holds(last):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError(f"{self.contender.label} did not log \"{last}\"")
            time.sleep(0.02)
        ticks = cpu_ticks(self.proc.pid)
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < QUIET and time.monotonic() < deadline:
            time.sleep(0.02)
            now = cpu_ticks(self.proc.pid)
            if now != ticks:
                ticks, quiet_since = now, time.monotonic()


class Vxc(Contender):
    def __init__(self, path: str, *args):
        super().__init__("Vxc", *args)
        self.path = path

    def peer(self):
        return VoxenPeer()

    def program(self):
        return [self.path]

    def prepare(self, home, env, port):
        env.update(VOXEN_HOME=home, QT_QPA_PLATFORM="xcb")

    def connect(self, pid, peer, display):
        """Types the connect command into the window, as a user does."""
        env = dict(os.environ, DISPLAY=display)
        for xdotool in (["search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", ".",
                         "windowactivate", "--sync", "%1", "type", "--delay", "1",
                         f"127.0.0.1:{peer.port}:bench"], ["key", "Return"]):
            subprocess.run(["xdotool"] + xdotool, env=env, timeout=START_BOUND, check=True,
                           stdout=subprocess.DEVNULL)

    def log_pattern(self, home):
        return os.path.join(home, "*.txt")


class HexChat(Contender):
    def __init__(self, *args):
        super().__init__("HexChat", *args)

    def peer(self):
        return IrcPeer()

    def program(self):
        return ["hexchat"]

    def prepare(self, home, env, port):
        """Settings that connect to the server and join its channel at start, with no dialog."""
        config = os.path.join(home, ".config", "hexchat")
        os.makedirs(config)
        with open(os.path.join(config, "hexchat.conf"), "w") as f:
            f.write("version = 2.16.1\nirc_nick1 = bench\nirc_nick2 = bench_\n"
                    "irc_nick3 = bench__\nirc_user_name = bench\nirc_real_name = bench\n"
                    "irc_logging = 1\ngui_slist_skip = 1\ngui_join_dialog = 0\n"
                    "gui_quit_dialog = 0\n")
        # F=11: cycle through the servers, use the global user settings, connect at start.
        with open(os.path.join(config, "servlist.conf"), "w") as f:
            f.write(f"v=2.16.1\n\nN=Bench\nE=UTF-8 (Unicode)\nF=11\nD=0\n"
                    f"S=127.0.0.1/{port}\nJ={IrcPeer.CHANNEL}\n")

    def connect(self, pid, peer, display):
        pass  # by itself

    def log_pattern(self, home):
        return os.path.join(home, ".config", "hexchat", "logs", "**", "*bench.log")


def chown_tree(path: str, user: tuple):
    if user == (os.getuid(), os.getgid()):
        return
    for root, dirs, files in os.walk(path):
        for name in [root] + [os.path.join(root, n) for n in dirs + files]:
            os.chown(name, *user)


def bench_user() -> tuple:
    if os.geteuid() != 0:
        return os.getuid(), os.getgid()
    entry = pwd.getpwnam("nobody")  # HexChat refuses root
    return entry.pw_uid, entry.pw_gid


def start_openbox(work: str, display: str) -> subprocess.Popen:
    home = os.path.join(work, "openbox")
    os.mkdir(home)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               DISPLAY=display)
    proc = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(work, "openbox.log"), "w"))
    deadline = time.monotonic() + START_BOUND
    while time.monotonic() < deadline and proc.poll() is None:
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True, timeout=START_BOUND)
        if "window id #" in check.stdout:
            return proc
        time.sleep(0.05)
    stop(proc)
    with open(os.path.join(work, "openbox.log")) as f:
        raise RuntimeError(f"openbox did not manage the display: {f.read()[-2000:]}")


def start_bus(work: str, user: tuple) -> tuple:
    """A session bus of the user's own, as on a desktop."""
    directory = os.path.join(work, "bus")
    os.mkdir(directory)
    chown_tree(directory, user)
    address = f"unix:path={directory}/socket"
    argv = ["dbus-daemon", "--session", "--nofork", f"--address={address}"]
    if os.geteuid() == 0:
        argv = ["setpriv", f"--reuid={user[0]}", f"--regid={user[1]}", "--clear-groups"] + argv
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, HOME=directory))
    deadline = time.monotonic() + START_BOUND
    while not os.path.exists(f"{directory}/socket"):
        if time.monotonic() > deadline or proc.poll() is not None:
            stop(proc)
            raise RuntimeError("the session bus did not start")
        time.sleep(0.02)
    return proc, address


def figures(sizes: argparse.Namespace) -> tuple:
    """Each figure's key, title and format."""
    return (
        ("startup", "first window mapped (ms)", "{:.1f}"),
        ("rss_start", f"resident memory {MEMORY_AT:g} s after start (KB)", "{:.0f}"),
        ("cpu_arrival", "CPU per line, one per arrival (us)", "{:.1f}"),
        ("cpu_arrival_system", "  of which system (us)", "{:.1f}"),
        ("cpu_burst", f"CPU per line, burst of {sizes.burst:,} (us)", "{:.1f}"),
        ("rss_burst", f"resident memory after {sizes.burst:,} lines (KB)", "{:.0f}"),
        ("rss_lines", f"resident memory after {sizes.lines:,} lines (KB)", "{:.0f}"),
    )


def ratios(vxc: Contender, hexchat: Contender, figure: str) -> list:
    return sorted(v / h if h else float("inf")
                  for v, h in zip(vxc.figures[figure], hexchat.figures[figure]))


def report(vxc: Contender, hexchat: Contender, sizes: argparse.Namespace) -> bool:
    rounds = len(vxc.figures["startup"])
    print(f"Vxc next to HexChat, median of {rounds} rounds (Xvfb with openbox, "
          f"{TEXT_LENGTH}-character lines, logs on)")
    print(f"  {sizes.arrivals:,} lines one per arrival, {PACE * 1000:g} ms apart, then bursts of "
          f"{sizes.burst:,}; the lines of memory figures count the bursts'")
    print(f"  {'':<44} {'Vxc':>10} {'HexChat':>10}   Vxc / HexChat: lowest median highest")
    for figure, title, form in figures(sizes):
        medians = [form.format(statistics.median(c.figures[figure])) for c in (vxc, hexchat)]
        r = ratios(vxc, hexchat, figure)
        print(f"  {title:<44} {medians[0]:>10} {medians[1]:>10}   "
              f"{r[0]:13.2f} {statistics.median(r):6.2f} {r[-1]:7.2f}")
    print("Targets (median of the per-round ratios)")
    passed = True
    for figure, what, bound in (("cpu_arrival", "CPU per line, one per arrival", CPU_TARGET),
                                ("rss_lines", f"resident memory after {sizes.lines:,} lines",
                                 MEMORY_TARGET)):
        ratio = statistics.median(ratios(vxc, hexchat, figure))
        ok = ratio <= bound
        print(f"  {what + ' / HexChat':<56} {ratio:6.2f}   target <= {bound:.2f}   "
              f"{'PASS' if ok else 'FAIL'}")
        passed = passed and ok
    return passed


class PrivateDesktop:
    """A work folder, Xvfb with openbox and the bench user's session bus, the benchmark itself
    pinned off the programs' core; all of it stopped and removed on leaving."""

    def __init__(self, cpus: str):
        self.client_cpu, self.rest_cpu = parse_cpus(cpus)
        self.user = bench_user()
        self.started = []

    def __enter__(self) -> "PrivateDesktop":
        self.work = tempfile.mkdtemp(prefix="vxbench-hexchat-")
        os.chmod(self.work, 0o755)
        try:
            os.sched_setaffinity(0, {self.rest_cpu})  # inherited by the servers, Xvfb, openbox
            xvfb, self.name = start_xvfb(self.work)
            self.started.append(xvfb)
            self.started.append(start_openbox(self.work, self.name))
            bus, self.bus = start_bus(self.work, self.user)
            self.started.append(bus)
            self.display = Display(self.name)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if hasattr(self, "display"):
            self.display.close()
        for proc in reversed(self.started):
            stop(proc)
        shutil.rmtree(self.work, ignore_errors=True)


def parse_cpus(text: str) -> tuple:
    if text:
        client, rest = (int(c) for c in text.split(","))
        return client, rest
    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) < 2:
        raise RuntimeError("two cores are needed: one for the program, one for the rest")
    return allowed[-1], allowed[-2]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("vxc")
    parser.add_argument("--rounds", type=int)
    parser.add_argument("--quick", action="store_true",
                        help="1 round, 200 lines one per arrival, bursts of 5,000 up to 20,000")
    parser.add_argument("--arrivals", type=int, help="lines one per arrival (2,000)")
    parser.add_argument("--burst", type=int, help="lines of the measured burst (100,000)")
    parser.add_argument("--lines", type=int,
                        help="burst lines in all, for the last memory figure (1,000,000)")
    parser.add_argument("--cpus", default="", help="CLIENT,REST: the programs' core, the rest's")
    args = parser.parse_args()
    defaults = (1, 200, 5000, 20000) if args.quick else (5, 2000, 100000, 1000000)
    for key, value in zip(("rounds", "arrivals", "burst", "lines"), defaults):
        if getattr(args, key) is None:
            setattr(args, key, value)
    args.lines = max(args.lines, args.burst)
    if shutil.which("hexchat") is None:
        print("no measurement: hexchat is not installed", file=sys.stderr)
        return NO_MEASUREMENT
    try:
        with PrivateDesktop(args.cpus) as desk:
            vxc = Vxc(os.path.abspath(args.vxc), desk.user, desk.client_cpu, desk.bus)
            hexchat = HexChat(desk.user, desk.client_cpu, desk.bus)
            for round_ in range(max(1, args.rounds)):
                # Each goes first in every other round, so neither always meets a cold cache.
                for contender in (vxc, hexchat) if round_ % 2 == 0 else (hexchat, vxc):
                    contender.run(desk.display, desk.name, desk.work, args)
        return 0 if report(vxc, hexchat, args) else 1
    except (RuntimeError, subprocess.SubprocessError, OSError) as e:
        print(f"no measurement: {e}", file=sys.stderr)
        return NO_MEASUREMENT

if __name__ == "__main__":
    sys.exit(main())
