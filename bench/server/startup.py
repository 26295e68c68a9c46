#!/usr/bin/python3
"""Vxsd's start-up: from the launch to its address line, and to the answer to a first
registration sent right after that line, median over the rounds; two builds side by side.

    bench/server/startup.py VXSD [OTHER_VXSD] [--rounds N] [--no-bus]

Each launch gets a fresh program directory (Port=0) and the same environment; the programs
alternate in going first. --no-bus points DBUS_SYSTEM_BUS_ADDRESS at a socket that is not there;
without it the system bus is what the environment says (run it under
tests/support/avahi_sandbox.py for one with an avahi-daemon on it).
"""
import argparse
import os
import signal
import socket
import statistics
import subprocess
import tempfile
import time

BOUND = 10.0


def one_start(vxsd: str, env: dict) -> tuple:
    """Milliseconds to the address line and to the first registration's answer."""
    with tempfile.TemporaryDirectory(prefix="voxen-startup-") as home:
        with open(os.path.join(home, "Vxs.ini"), "wb") as f:
            f.write(b"[Settings]\r\nPort=0\r\n")
        started = time.monotonic()
        server = subprocess.Popen([vxsd], env=dict(env, VOXEN_HOME=home), stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            line = server.stdout.readline().decode()
            listening = time.monotonic()
            port = int(line.rsplit(":", 1)[1])
            with socket.create_connection(("127.0.0.1", port), timeout=BOUND) as client:
                client.sendall(b"com;127.0.0.1;bench")
                received = b""
                while b";127.0.0.1;bench\r\n" not in received:
                    chunk = client.recv(4096)
                    if not chunk:
                        raise RuntimeError("closed before the registration's answer")
                    received += chunk
            answered = time.monotonic()
        finally:
            server.send_signal(signal.SIGTERM)
            try:
                server.wait(BOUND)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
    return (listening - started) * 1000, (answered - started) * 1000


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("vxsd", nargs="+")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--no-bus", action="store_true")
    args = parser.parse_args()
    env = dict(os.environ)
    if args.no_bus:
        env["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=/nonexistent/voxen-bench-no-bus"
    figures = {vxsd: ([], []) for vxsd in args.vxsd}
    for round_ in range(args.rounds):
        order = args.vxsd if round_ % 2 == 0 else list(reversed(args.vxsd))
        for vxsd in order:
            line_ms, answer_ms = one_start(vxsd, env)
            figures[vxsd][0].append(line_ms)
            figures[vxsd][1].append(answer_ms)
    bus = "none" if args.no_bus else env.get("DBUS_SYSTEM_BUS_ADDRESS", "the default")
    print(f"Vxsd start-up, median of {args.rounds} rounds (ms), system bus: {bus}")
    print(f"  {'program':<48} {'address line':>12} {'first answer':>12}")
    for vxsd, (line_ms, answer_ms) in figures.items():
        print(f"  {vxsd[-48:]:<48} {statistics.median(line_ms):12.1f} "
              f"{statistics.median(answer_ms):12.1f}")


if __name__ == "__main__":
    main()
