"""A raw participant on loopback, for the tests that run the packaged Vxsd."""
import re
import socket
import time

WAIT = 10.0
# What every participant receives last when the server is stopped: the line ends with this.
SHUTDOWN_TEXT = " *** サーバが落とされました ***\r\n".encode("cp932")
SHUTDOWN_NOTICE = re.compile(b"^\r\nsyst;\\d\\d:\\d\\d" + re.escape(SHUTDOWN_TEXT) + b"$")


class LoopbackClient:
    """The bytes it receives, read with a bound."""

    def __init__(self, port: int):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
        self.received = b""

    def send(self, data: bytes) -> None:
        self.sock.sendall(data)

    def wait_for(self, needle: bytes) -> None:
        deadline = time.monotonic() + WAIT
        while needle not in self.received:
            if time.monotonic() > deadline:
                raise AssertionError(f"no {needle!r} within {WAIT} s; received {self.received!r}")
            chunk = self.sock.recv(4096)
            if not chunk:
                raise AssertionError(f"closed before {needle!r}; received {self.received!r}")
            self.received += chunk

    def read_until_closed(self) -> bytes:
        deadline = time.monotonic() + WAIT
        while chunk := self.sock.recv(4096):
            self.received += chunk
            if time.monotonic() > deadline:
                raise AssertionError(f"still open after {WAIT} s; received {self.received!r}")
        return self.received

    def close(self) -> None:
        self.sock.close()
