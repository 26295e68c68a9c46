"""A Vxsd on a free port of four digits and a participant that reads the wire itself, for the
real-X client tests. Import it once guidriver is on the path (the scripts do so in main())."""
import os
import random
import re
import select
import socket
import subprocess
import tempfile

import guidriver as gd
from realx import wait_until, write_ini


class Server:
    """A Vxsd on a free port of four digits (the connect command takes no more), with these
    further settings of its Vxs.ini."""

    def __init__(self, vxsd: str, work: str, **settings):
        home = tempfile.mkdtemp(prefix="vxsd-", dir=work)
        for _ in range(20):
            self.port = random.randint(2000, 9999)
            write_ini(os.path.join(home, "Vxs.ini"), Port=self.port, **settings)
            self.proc = subprocess.Popen([vxsd], env=dict(os.environ, VOXEN_HOME=home),
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            ready, _, _ = select.select([self.proc.stdout], [], [], gd.START_TIMEOUT)
            first = self.proc.stdout.readline().decode(errors="replace") if ready else ""
            if first.strip().endswith(f":{self.port}"):
                return
            self.stop()
        raise RuntimeError("Vxsd found no free port")

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait(5)
        self.proc.stdout.close()


class Peer:
    """The other participant, as the server's bytes reach it: one framed body after another."""

    def __init__(self, port: int, address: str, name: str):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=gd.DEFAULT_TIMEOUT,
                                             source_address=(address, 0))
        self.sock.sendall(f"com;{address};{name}".encode("cp932"))
        self.sock.setblocking(False)
        self.pending = b""
        self.bodies = []

    def read(self) -> list:
        try:
            while chunk := self.sock.recv(65536):
                self.pending += chunk
        except BlockingIOError:
            pass
        while self.pending.startswith(b"\r\n") and (end := self.pending.find(b"\r\n", 2)) > 0:
            self.bodies.append(self.pending[2:end].decode("cp932"))
            self.pending = self.pending[end + 2:]
        return self.bodies

    def wait_body(self, pattern: str) -> str:
        def found():
            return next((b for b in self.read() if re.search(pattern, b)), None)
        return wait_until(found, f"a body matching {pattern!r} at the peer",
                          lambda: f"it has {self.bodies[-8:]}")

    def close(self):
        self.sock.close()
