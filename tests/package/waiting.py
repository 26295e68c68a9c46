"""Bounded polling for the package tests."""
import time


def wait_for(predicate, what: str, seconds: float):
    """The predicate's first true value, polled every tenth of a second for at most the seconds."""
    deadline = time.monotonic() + seconds
    while not (value := predicate()):
        if time.monotonic() > deadline:
            raise AssertionError(f"no {what} within {seconds} s")
        time.sleep(0.1)
    return value
