#!/usr/bin/python3
"""The server package's service run by systemd for real, with all of its confinement: a container
booted by systemd-nspawn from a minimal Debian root with no X or GUI library installs
voxen-server alone and starts its unit; its Vxsd announces itself through the container's
avahi-daemon on the system bus, as avahi-browse sees, serves a loopback client, whom the
announcement counts, and withdraws the service before it tells the client goodbye when the unit
stops.

    /usr/bin/python3 service_nspawn_test.py <package build dir> <root dir>

The root, made by debootstrap with voxen-server's dependencies, the avahi-daemon it recommends and
avahi-browse, is kept in <root dir> and made again when they change; the container writes nothing
to it. The container has a network of its own, in which its avahi-daemon keeps to loopback, so
nothing is announced on the host's network; the test's client connects from within that network.
Exits 77 (skipped) with the reason when a container cannot be booted here: not root, a tool
missing, or no Debian root to be had.
"""
import contextlib
import ctypes
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import debtree  # noqa: E402
import dnssd  # noqa: E402
import waiting  # noqa: E402
from loopback import SHUTDOWN_NOTICE, SHUTDOWN_TEXT, LoopbackClient  # noqa: E402

SKIPPED = 77
TOOLS = ("systemd-nspawn", "debootstrap", "nsenter", "ip")
DEBOOTSTRAP_TIMEOUT = 600
WAIT = 60.0
UNIT = "voxen-server.service"
STATE_DIR = "var/lib/private/voxen"
PORT = 24680
CLIENT_MAX = 7
STR_MAX = 200
# The daemon the package recommends, on a bus of the container's own, and its browser.
ANNOUNCING = ("dbus", "avahi-daemon", "avahi-utils")
SERVICE_TYPE = "_voxen._tcp"
# Loopback only, so that no test announces anything on the host's network.
AVAHI_CONF = os.path.join(sys.argv[2], "avahi-daemon.conf")
AVAHI_SETTINGS = """[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
"""
# The container's console, kept for a look after a failure.
CONSOLE = os.path.join(sys.argv[2], "console.log")
TITLE = re.compile(r"Voxen - Server ([0-9.]+):(\d+)")
# The container's one link besides loopback (a documentation address), which Vxsd finds through
# netlink; without netlink it would show 127.0.0.1.
LINK = ("vx0", "vx1")
LINK_ADDRESS = "192.0.2.1"
CLONE_NEWNET = 0x40000000
LIBC = ctypes.CDLL(None, use_errno=True)
# A library of a desktop, which a machine that only serves should not need.
GUI_LIBRARY = re.compile(r"^lib(X11|xcb|Qt6Gui|Qt6Widgets|GL|EGL|wayland-).*\.so")


class Skip(Exception):
    pass


def run(argv, timeout=WAIT, **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(argv, capture_output=True, text=True, timeout=timeout, **kwargs)


def root_packages(deb: str) -> list:
    """systemd, what the package depends on, each alternative's first choice, and Avahi's."""
    depends = run(["dpkg-deb", "-f", deb, "Depends"], check=True).stdout
    names = [re.match(r"\s*([^\s(|]+)", item).group(1) for item in depends.split(",")]
    return sorted({"systemd", *names, *ANNOUNCING})


def debian_root(root_dir: str, packages: list) -> str:
    root = os.path.join(root_dir, "os")
    stamp = os.path.join(root_dir, "packages")
    wanted = ",".join(packages)
    if os.path.exists(stamp):
        with open(stamp, encoding="utf-8") as f:
            if f.read() == wanted:
                return root
        os.remove(stamp)
    with open("/etc/os-release", encoding="utf-8") as f:
        suite = re.search(r"^VERSION_CODENAME=(\w+)$", f.read(), re.M)
    if not suite:
        raise Skip("the host is not a Debian release debootstrap can copy")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root_dir, exist_ok=True)
    started = time.monotonic()
    made = run(["debootstrap", "--variant=minbase", f"--include={wanted}", suite.group(1), root],
               timeout=DEBOOTSTRAP_TIMEOUT)
    if made.returncode != 0:
        raise Skip(f"debootstrap failed: {(made.stdout + made.stderr)[-1500:]}")
    for downloaded in glob.glob(os.path.join(root, "var/cache/apt/archives/*.deb")):
        os.remove(downloaded)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(wanted)
    print(f"made the Debian root in {time.monotonic() - started:.0f} s", flush=True)
    return root


def gui_libraries(root: str) -> list:
    return sorted(name for _, _, names in os.walk(os.path.join(root, "usr", "lib"))
                  for name in names if GUI_LIBRARY.match(name))


def set_network(namespace) -> None:
    """Moves this thread into the network namespace of the open file."""
    if LIBC.setns(namespace.fileno(), CLONE_NEWNET) != 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error))


def txt(users: int) -> dict:
    return {"txtvers": "1", "users": str(users), "max": str(CLIENT_MAX), "strmax": str(STR_MAX)}


def wait_for(predicate, what: str):
    return waiting.wait_for(predicate, what, WAIT)


class Container:
    """A booted container on a read-only root and a network of its own; what it changes lives in
    memory only."""

    def __init__(self, root: str, deb: str, console: str):
        argv = ["systemd-nspawn", "--quiet", f"--directory={root}", "--volatile=overlay", "--boot",
                "--register=no", "--private-network", f"--bind-ro={deb}:/mnt/voxen-server.deb",
                f"--bind-ro={AVAHI_CONF}:/etc/avahi/avahi-daemon.conf"]
        # Without a systemd on the host there is no one to make a scope for the container.
        if not os.path.isdir("/run/systemd/system"):
            argv.append("--keep-unit")
        with open(console, "w", encoding="utf-8") as log:
            self.nspawn = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.console = console
        try:
            self.init = wait_for(self._booted_init, "container init")
            wait_for(self._started_up, "start-up of the container")
        except BaseException:
            self.power_off()
            raise

    def _started_up(self) -> bool:
        # Empty while its systemd does not answer yet.
        state = self.run("systemctl", "is-system-running", "--wait").stdout.strip()
        if state not in ("", "running", "degraded"):
            raise AssertionError(f"container is {state}; its console is in {self.console}")
        return bool(state)

    def _booted_init(self) -> int:
        if self.nspawn.poll() is not None:
            raise AssertionError(f"systemd-nspawn ended with {self.nspawn.returncode}; "
                                 f"its output is in {self.console}")
        with open(f"/proc/{self.nspawn.pid}/task/{self.nspawn.pid}/children") as f:
            children = f.read().split()
        for pid in children:
            try:
                with open(f"/proc/{pid}/comm") as f:
                    if f.read() == "systemd\n":
                        return int(pid)
            except FileNotFoundError:
                pass
        return 0

    def run(self, *argv) -> subprocess.CompletedProcess:
        return run(["nsenter", f"--target={self.init}", "--all", *argv])

    def set_up_network(self) -> None:
        """Multicast on loopback, where avahi-daemon announces, and a link with an address."""
        for argv in (("link", "set", "lo", "multicast", "on"),
                     ("link", "add", LINK[0], "type", "veth", "peer", "name", LINK[1]),
                     ("addr", "add", f"{LINK_ADDRESS}/24", "dev", LINK[0]),
                     ("link", "set", LINK[0], "up"), ("link", "set", LINK[1], "up")):
            run(["nsenter", f"--target={self.init}", "--net", "ip", *argv], check=True)

    def client(self, port: int) -> LoopbackClient:
        """A participant on the container's loopback: its socket is made in the container's
        network and stays there."""
        with open("/proc/self/ns/net") as own, open(f"/proc/{self.init}/ns/net") as theirs:
            set_network(theirs)
            try:
                return LoopbackClient(port)
            finally:
                set_network(own)

    def host_pid(self, pid: str) -> int:
        """The host's number of a child of the container's init, known inside by pid."""
        with open(f"/proc/{self.init}/task/{self.init}/children") as f:
            children = f.read().split()
        for child in children:
            with open(f"/proc/{child}/status") as f:
                if re.search(rf"^NSpid:.*\t{pid}$", f.read(), re.M):
                    return int(child)
        raise AssertionError(f"no child {pid} of the container's init")

    def services(self) -> dict:
        """What avahi-browse in the container resolves of the type, by port."""
        browsed = self.run(*dnssd.BROWSE, SERVICE_TYPE)
        if browsed.returncode != 0:
            raise AssertionError(f"avahi-browse failed: {browsed.stderr}")
        return dnssd.services(browsed.stdout)

    def path(self, relative: str) -> str:
        return f"/proc/{self.init}/root/{relative}"

    def unit(self, *properties) -> list:
        shown = self.run("systemctl", "show", UNIT, *(f"--property={p}" for p in properties))
        values = dict(line.split("=", 1) for line in shown.stdout.splitlines())
        return [values[p] for p in properties]

    def journal(self, program: str) -> list:
        """The lines the program wrote in the unit."""
        return self.run("journalctl", f"--unit={UNIT}", "--output=cat",
                        f"SYSLOG_IDENTIFIER={program}").stdout.splitlines()

    def install_server(self) -> None:
        installed = self.run("dpkg", "--install", "/mnt/voxen-server.deb")
        if installed.returncode != 0:
            raise AssertionError(installed.stdout + installed.stderr)

    def power_off(self) -> None:
        # nspawn turns SIGTERM into an orderly shutdown of the booted system.
        self.nspawn.send_signal(signal.SIGTERM)
        try:
            self.nspawn.wait(WAIT)
        except subprocess.TimeoutExpired:
            self.nspawn.kill()
            self.nspawn.wait()


class ConfinedServiceTest(unittest.TestCase):
    root = ""

    def setUp(self):
        started = time.monotonic()
        self.container = Container(self.root, debtree.built_package(sys.argv[1], debtree.SERVER),
                                   CONSOLE)
        self.addCleanup(self.container.power_off)
        print(f"booted the container in {time.monotonic() - started:.1f} s", flush=True)
        self.container.set_up_network()

    def test_installed_unit_announces_serves_and_withdraws_before_it_stops(self):
        container = self.container
        self.assertEqual(gui_libraries(self.root), [])
        container.install_server()
        shown = container.run("dpkg-query", "--show", "--showformat=${Package} ${Status}\n",
                              "voxen*").stdout
        self.assertEqual([line.split()[0] for line in shown.splitlines()
                          if line.endswith(" install ok installed")], ["voxen-server"])
        os.makedirs(container.path(STATE_DIR), mode=0o700)
        with open(container.path(f"{STATE_DIR}/Vxs.ini"), "wb") as f:
            f.write(f"[Settings]\r\nPort={PORT}\r\nConnection=500\r\nClientMax={CLIENT_MAX}\r\n"
                    f"strMax={STR_MAX}\r\n".encode())

        started = container.run("systemctl", "start", UNIT)
        self.assertEqual(started.returncode, 0, started.stderr)
        lines = wait_for(lambda: container.journal("Vxsd"), "line of Vxsd in the journal")
        match = TITLE.fullmatch(lines[0])
        self.assertTrue(match, lines)
        self.assertEqual(match.groups(), (LINK_ADDRESS, str(PORT)))
        # The filters are in force: a seccomp filter and no way to gain privileges.
        main_pid, = container.unit("MainPID")
        status = container.run("cat", f"/proc/{main_pid}/status").stdout
        self.assertRegex(status, r"\nSeccomp:\t2\n")
        self.assertRegex(status, r"\nNoNewPrivs:\t1\n")
        # The package's static user, which the system bus knows, not a dynamic one.
        user = container.run("getent", "passwd", "_voxen").stdout.split(":")
        self.assertRegex(status, rf"\nUid:\t{user[2]}\t")

        # Through the bus out of the unit's confinement to avahi-daemon, and back to the browser.
        name = "Voxen - Server on " + container.run("uname", "-n").stdout.strip()
        announced = wait_for(lambda: container.services().get(PORT), "the service in avahi-browse")
        self.assertEqual(announced, (name, txt(0)))
        client = container.client(PORT)
        self.addCleanup(client.close)
        client.send(b"com;127.0.0.1;svctest")
        client.wait_for(b"\r\ncom;1;127.0.0.1;svctest\r\n")
        wait_for(lambda: container.services().get(PORT) == (name, txt(1)), "users=1")

        client.received = b""
        vxsd = container.host_pid(main_pid)
        stopping = container.run("systemctl", "stop", "--no-block", UNIT)
        self.assertEqual(stopping.returncode, 0, stopping.stderr)
        client.wait_for(SHUTDOWN_TEXT)
        # Held still once the notice is in, Vxsd can tell the daemon nothing more: the service
        # must be gone already. Had it ended first, its bus connection would have gone with it.
        with contextlib.suppress(ProcessLookupError):
            os.kill(vxsd, signal.SIGSTOP)
        try:
            self.assertNotIn(PORT, container.services())
        finally:
            with contextlib.suppress(ProcessLookupError):
                os.kill(vxsd, signal.SIGCONT)
        self.assertRegex(client.read_until_closed(), SHUTDOWN_NOTICE)
        wait_for(lambda: container.unit("ActiveState") == ["inactive"], "the unit to stop")
        self.assertEqual(container.unit("Result", "ExecMainStatus", "NRestarts"),
                         ["success", "0", "0"])
        # The address line alone: no word of an announcement that could not be made.
        self.assertEqual(container.journal("Vxsd"), lines[:1])


def skip_reason(root_dir: str) -> str:
    if os.geteuid() != 0:
        return "booting a container needs root"
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        return "missing " + ", ".join(missing)
    os.makedirs(root_dir, exist_ok=True)
    with open(AVAHI_CONF, "w", encoding="utf-8") as f:
        f.write(AVAHI_SETTINGS)
    try:
        ConfinedServiceTest.root = debian_root(
            root_dir, root_packages(debtree.built_package(sys.argv[1], debtree.SERVER)))
    except Skip as e:
        return str(e)
    return ""


if __name__ == "__main__":
    reason = skip_reason(sys.argv[2])
    if reason:
        print("skipped: " + reason)
        sys.exit(SKIPPED)
    unittest.main(argv=sys.argv[:1], verbosity=2)
