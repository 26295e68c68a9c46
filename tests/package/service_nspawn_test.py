#!/usr/bin/python3
"""The server package's service run by systemd for real, with all of its confinement: a container
booted by systemd-nspawn from a minimal Debian root with no X or GUI library installs
voxen-server alone, starts its unit, and its Vxsd serves a loopback client and tells it goodbye
when the unit stops; under the same confinement, a program in the unit reaches avahi-daemon on
the system bus.

    /usr/bin/python3 service_nspawn_test.py <package build dir> <root dir>

The root, made by debootstrap with voxen-server's dependencies and the avahi-daemon it
recommends, is kept in <root dir> and made again when they change; the container writes nothing
to it. The container of the service shares the host's network, so the test reaches Vxsd on
127.0.0.1; its avahi-daemon keeps to loopback, as does the one of the bus test's container, which
has a network of its own. Exits 77 (skipped) with the reason when a
container cannot be booted here: not root, a tool missing, or no Debian root to be had.
"""
import glob
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import debtree  # noqa: E402
import waiting  # noqa: E402
from loopback import SHUTDOWN_NOTICE, LoopbackClient  # noqa: E402

SKIPPED = 77
TOOLS = ("systemd-nspawn", "debootstrap", "nsenter", "ip")
DEBOOTSTRAP_TIMEOUT = 600
WAIT = 60.0
UNIT = "voxen-server.service"
STATE_DIR = "var/lib/private/voxen"
# The daemon the package recommends, on a bus of the container's own.
ANNOUNCING = ("dbus", "avahi-daemon")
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
# A library of a desktop, which a machine that only serves should not need.
GUI_LIBRARY = re.compile(r"^lib(X11|xcb|Qt6Gui|Qt6Widgets|GL|EGL|wayland-).*\.so")


class Skip(Exception):
    pass


def run(argv, timeout=WAIT, **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(argv, capture_output=True, text=True, timeout=timeout, **kwargs)


def root_packages(deb: str) -> list:
    """systemd, what the package depends on, each alternative's first choice, and avahi-daemon."""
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


def host_addresses() -> list:
    """The addresses Vxsd may announce: the host's IPv4 ones beside loopback, if any."""
    links = json.loads(run(["ip", "-j", "-4", "addr", "show", "up"], check=True).stdout)
    found = [a["local"] for link in links if "LOOPBACK" not in link["flags"]
             for a in link["addr_info"]]
    return found or ["127.0.0.1"]


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(predicate, what: str):
    return waiting.wait_for(predicate, what, WAIT)


class Container:
    """A booted container on a read-only root; what it changes lives in memory only."""

    def __init__(self, root: str, deb: str, console: str, private_network: bool):
        argv = ["systemd-nspawn", "--quiet", f"--directory={root}", "--volatile=overlay", "--boot",
                "--register=no", f"--bind-ro={deb}:/mnt/voxen-server.deb",
                f"--bind-ro={AVAHI_CONF}:/etc/avahi/avahi-daemon.conf"]
        if private_network:
            argv.append("--private-network")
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


class ContainerTest(unittest.TestCase):
    root = ""
    private_network = False

    def setUp(self):
        started = time.monotonic()
        self.container = Container(self.root, debtree.built_package(sys.argv[1], debtree.SERVER),
                                   CONSOLE, self.private_network)
        self.addCleanup(self.container.power_off)
        print(f"booted the container in {time.monotonic() - started:.1f} s", flush=True)


class ConfinedServiceTest(ContainerTest):
    def test_installed_unit_serves_and_stops_cleanly(self):
        container = self.container
        self.assertEqual(gui_libraries(self.root), [])
        container.install_server()
        shown = container.run("dpkg-query", "--show", "--showformat=${Package} ${Status}\n",
                              "voxen*").stdout
        self.assertEqual([line.split()[0] for line in shown.splitlines()
                          if line.endswith(" install ok installed")], ["voxen-server"])
        port = free_port()
        os.makedirs(container.path(STATE_DIR), mode=0o700)
        with open(container.path(f"{STATE_DIR}/Vxs.ini"), "wb") as f:
            f.write(f"[Settings]\r\nPort={port}\r\nConnection=500\r\n".encode())

        started = container.run("systemctl", "start", UNIT)
        self.assertEqual(started.returncode, 0, started.stderr)
        title = wait_for(lambda: container.journal("Vxsd"), "line of Vxsd in the journal")
        match = TITLE.fullmatch(title[0])
        self.assertTrue(match, title)
        self.assertEqual(int(match.group(2)), port)
        # Netlink is what finds the machine's address; without it Vxsd announces 127.0.0.1.
        self.assertIn(match.group(1), host_addresses())
        # The filters are in force: a seccomp filter and no way to gain privileges.
        main_pid, = container.unit("MainPID")
        status = container.run("cat", f"/proc/{main_pid}/status").stdout
        self.assertRegex(status, r"\nSeccomp:\t2\n")
        self.assertRegex(status, r"\nNoNewPrivs:\t1\n")
        # The package's static user, which the system bus knows, not a dynamic one.
        user = container.run("getent", "passwd", "_voxen").stdout.split(":")
        self.assertRegex(status, rf"\nUid:\t{user[2]}\t")

        client = LoopbackClient(port)
        self.addCleanup(client.close)
        client.send(b"com;127.0.0.1;svctest")
        client.wait_for(b"\r\ncom;1;127.0.0.1;svctest\r\n")
        client.received = b""
        stopped = container.run("systemctl", "stop", UNIT)
        self.assertEqual(stopped.returncode, 0, stopped.stderr)
        self.assertRegex(client.read_until_closed(), SHUTDOWN_NOTICE)
        self.assertEqual(container.unit("ActiveState", "Result", "ExecMainStatus", "NRestarts"),
                         ["inactive", "success", "0", "0"])
        self.assertEqual(container.journal("Vxsd"), title)


class SystemBusTest(ContainerTest):
    private_network = True

    def test_confined_unit_reaches_avahi_on_the_system_bus(self):
        container = self.container
        container.install_server()
        self.assertEqual(container.run("systemctl", "is-active", "avahi-daemon").stdout,
                         "active\n")
        # The unit's own confinement with a D-Bus client of systemd's in Vxsd's place, run once.
        drop_in = container.path(f"run/systemd/system/{UNIT}.d")
        os.makedirs(drop_in)
        with open(os.path.join(drop_in, "bus-client.conf"), "w", encoding="utf-8") as f:
            f.write("[Service]\nType=oneshot\nRestart=no\nExecStart=\n"
                    "ExecStart=/usr/bin/busctl --system call org.freedesktop.Avahi / "
                    "org.freedesktop.Avahi.Server GetVersionString\n")
        self.assertEqual(container.run("systemctl", "daemon-reload").returncode, 0)

        started = container.run("systemctl", "start", UNIT)
        self.assertEqual(started.returncode, 0,
                         started.stderr + "\n".join(container.journal("busctl")))
        self.assertRegex("\n".join(container.journal("busctl")), r'^s "avahi \d')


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
        ContainerTest.root = debian_root(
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
