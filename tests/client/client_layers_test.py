#!/usr/bin/env python3
"""The client's code includes only its own layer and those below it, so that no part reaches up
into what is built on it: the surfaces, texts and window icon, then render, log, settings and startup, then
targeting, the connection, links, title and the discovery of servers, input and participants,
then the core and last the window. Usage: client_layers_test.py <client directory>."""
import pathlib
import re
import sys

# Lower first; a directory may include its own rank and any lower one.
RANKS = {
    "": 0,  # the client's base texts
    "surfaces": 0,
    "icons": 0,
    "render": 1,
    "log": 1,
    "settings": 1,
    "startup": 1,
    "targeting": 2,
    "connection": 3,
    "links": 4,
    "title": 4,
    "discovery": 4,
    "input": 5,
    "participants": 5,
    "core": 6,
    "window": 7,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"client/(?:([^"/]+)/)?[^"/]+"', re.M)


def layer(path: pathlib.PurePath) -> str:
    return path.parts[0] if len(path.parts) > 1 else ""


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    faults = []
    sources = [p for p in root.rglob("*") if p.suffix in (".h", ".cpp")]
    for source in sorted(sources):
        relative = source.relative_to(root)
        if relative.name == "main.cpp":
            continue
        own = layer(relative)
        if own not in RANKS:
            faults.append(f"{relative}: the directory {own}/ has no layer")
            continue
        for match in INCLUDE.finditer(source.read_text(encoding="utf-8")):
            included = match.group(1) or ""
            if RANKS.get(included, len(RANKS)) > RANKS[own]:
                faults.append(f"{relative} includes {included}/, a layer above {own or 'the base'}")
    for fault in faults:
        print(fault)
    if not sources:
        print(f"no sources under {root}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
