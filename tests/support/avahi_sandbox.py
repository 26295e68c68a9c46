#!/usr/bin/python3
"""Runs a command beside a real avahi-daemon of its own: in a network and mount namespace of
its own, where only loopback (with multicast) is up, on a private system bus.

    avahi_sandbox.py COMMAND [ARG...]

The command finds the bus through DBUS_SYSTEM_BUS_ADDRESS, as every D-Bus client does. Inside,
`avahi_sandbox.py stop` and `avahi_sandbox.py start` stop the daemon and start it again (start
returns once it serves), for tests of a daemon that goes away and comes back.
Exits with the command's status, or 77 (skipped) with the reason where the sandbox cannot be
made: not root, no namespaces, a tool missing.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
TOOLS = ("unshare", "ip", "mount", "dbus-daemon", "dbus-send", "avahi-daemon", "avahi-browse")
INNER = "VOXEN_AVAHI_SANDBOX_INNER"
CONFIG = "VOXEN_AVAHI_CONFIG"
START_BOUND = 15.0
RUN_DIR = "/run/avahi-daemon"

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
"""

AVAHI_CONFIG = """[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
"""


def skip(reason: str):
    print("skipped: " + reason, flush=True)
    sys.exit(SKIPPED)


def outer(command: list) -> int:
    if os.geteuid() != 0:
        skip("a network namespace and a daemon of its own need root")
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        skip("missing " + ", ".join(missing))
    probe = subprocess.run(["unshare", "-n", "-m", "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        skip("no network and mount namespace here: " + probe.stderr.strip())
    env = dict(os.environ, **{INNER: "1"})
    return subprocess.call(["unshare", "-n", "-m", "--propagation", "private", sys.executable,
                            os.path.abspath(__file__), *command], env=env)


def serving() -> bool:
    """The daemon is on the bus and has its host name (AVAHI_SERVER_RUNNING)."""
    state = subprocess.run(["dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.Avahi",
                            "/", "org.freedesktop.Avahi.Server.GetState"],
                           capture_output=True, text=True, timeout=5)
    return state.returncode == 0 and state.stdout.split()[-2:] == ["int32", "2"]


def start_daemon() -> int:
    started = subprocess.run(["avahi-daemon", "--daemonize", "--no-drop-root", "--no-chroot",
                              "--no-rlimits", "-f", os.environ[CONFIG]],
                             capture_output=True, text=True)
    deadline = time.monotonic() + START_BOUND
    while not serving():
        if started.returncode != 0 or time.monotonic() > deadline:
            print(f"avahi-daemon does not serve within {START_BOUND} s: {started.stderr}",
                  file=sys.stderr)
            return 1
        time.sleep(0.05)
    return 0


def stop_daemon() -> int:
    return subprocess.run(["avahi-daemon", "--kill"], capture_output=True).returncode


def inner(command: list) -> int:
    subprocess.run(["ip", "link", "set", "lo", "up", "multicast", "on"], check=True)
    os.makedirs(RUN_DIR, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", RUN_DIR], check=True)
    work = tempfile.mkdtemp(prefix="voxen-avahi-")
    socket = os.path.join(work, "system_bus_socket")
    with open(os.path.join(work, "bus.conf"), "w", encoding="utf-8") as f:
        f.write(BUS_CONFIG.format(socket=socket))
    avahi_conf = os.path.join(work, "avahi-daemon.conf")
    with open(avahi_conf, "w", encoding="utf-8") as f:
        f.write(AVAHI_CONFIG)
    bus = subprocess.Popen(["dbus-daemon", "--nofork", "--nopidfile",
                            "--config-file=" + os.path.join(work, "bus.conf")])
    deadline = time.monotonic() + START_BOUND
    while not os.path.exists(socket):
        if time.monotonic() > deadline or bus.poll() is not None:
            skip("the private system bus did not start")
        time.sleep(0.02)
    env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + socket, **{CONFIG: avahi_conf})
    env.pop(INNER)
    os.environ.update(env)
    try:
        if start_daemon() != 0:
            skip("avahi-daemon does not start in the sandbox")
        return subprocess.call(command, env=env)
    finally:
        stop_daemon()
        bus.terminate()
        try:
            bus.wait(5)
        except subprocess.TimeoutExpired:
            bus.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if sys.argv[1:] == ["start"] and CONFIG in os.environ:
        sys.exit(start_daemon())
    if sys.argv[1:] == ["stop"] and CONFIG in os.environ:
        sys.exit(stop_daemon())
    sys.exit((inner if os.environ.get(INNER) else outer)(sys.argv[1:]))
