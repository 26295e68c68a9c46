"""The DNS-SD services avahi-browse reports, for the tests that look for Vxsd on the network."""
import re

# Resolve every instance and end once the daemon has told what it knows, in its parsable form.
BROWSE = ("avahi-browse", "--resolve", "--terminate", "--parsable")


def unescape(label: str) -> str:
    """avahi-browse -p writes a name's spaces and punctuation as \\DDD (decimal)."""
    return re.sub(r"\\(\d{3})", lambda m: chr(int(m.group(1))), label)


def services(output: str) -> dict:
    """port -> (instance name, TXT as a dict) of each IPv4 instance that one run of BROWSE ends
    with. An instance just withdrawn may still come from the daemon's cache, followed by its
    removal within the same run."""
    resolved = {}
    for line in output.splitlines():
        fields = line.split(";", 9)
        if len(fields) < 6 or fields[2] != "IPv4":
            continue
        name = unescape(fields[3])
        if fields[0] == "=" and len(fields) == 10:
            txt = dict(item.split("=", 1) for item in re.findall(r'"([^"]*)"', fields[9]))
            resolved[name] = (int(fields[8]), txt)
        elif fields[0] == "-":
            resolved.pop(name, None)
    return {port: (name, txt) for name, (port, txt) in resolved.items()}
