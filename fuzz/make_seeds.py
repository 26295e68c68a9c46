#!/usr/bin/env python3
"""Writes the hand-made seed inputs into fuzz/corpus/<target>/; run again after changing one."""
import pathlib
import struct

root = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, data):
    folder = root / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def sjis(text):
    return text.encode("cp932")


# --- fuzz_shift_jis: the bytes are decoded, and the same bytes read as UTF-16LE are encoded.
write("fuzz_shift_jis", "ascii", b"com;192.168.0.11;Taro\r\n")
write("fuzz_shift_jis", "japanese", sjis("ソ太郎はこんにちは、ｶﾀｶﾅ！"))
write("fuzz_shift_jis", "controls", b"\x1a\x1c\x7f" + sjis("あ") + b"\x1a\x1c\x7f")
# NEC row 13, NEC-selected IBM and IBM extensions: characters with two codes.
write("fuzz_shift_jis", "duplicates", b"\x87\x90\x81\xe0\xfa\x40\xed\x40\xee\xf9\x81\xca")
write("fuzz_shift_jis", "user-defined", b"\xf0\x40\xf9\xfc")
write("fuzz_shift_jis", "invalid", b"\x81\x20\x80\xa0\xfd\xfe\xff\x82")
# The JIS forms Linux input methods type, among kana and a character without a mapping.
write("fuzz_shift_jis", "jis-forms", "よろしく\u301c\u2016\u2212\u2014\u00a2\u00a3\u00ac\u20ac".encode(
    "utf-16-le"))
write("fuzz_shift_jis", "utf16", "ソ太郎\u00a5\u2015\ufffd\ud83d\ude00\ud800".encode("utf-16-le",
                                                                                  "surrogatepass"))


# --- fuzz_profile_file: flag, buffer size + 2 (little endian), section, key, value, file.
def profile(name, section, key, value, file, exists=True, buffer_size=256):
    head = bytes([1 if exists else 0]) + struct.pack("<H", buffer_size + 2)
    fields = b"".join(f.encode("utf-8") + b"\0" for f in (section, key, value))
    write("fuzz_profile_file", name, head + fields + file)


settings = (b"[Settings]\r\nMain.Left=1200\r\nMain.Top=900\r\nPort=1103\r\nConnection=1200\r\n"
            b"Observe=3\r\nClientMax=10\r\nstrMax=150\r\nchkObserve=1\r\nchkErrorLog=0\r\n")
profile("settings-replace", "Settings", "Port", "2000", settings)
profile("settings-new-key", "Settings", "Extra", "x", settings)
profile("quoted", "Settings", "port", '" 12 "', b"[settings]\r\n  PORT =  \" 34 \"  \r\n")
profile("no-final-line-end", "S", "B", "2", b"[S]\r\nA=1")
profile("lf-new-section", "Other", "K", "v", b"[S]\nA=1\n")
profile("no-file", "Settings", "Port", "1103", b"", exists=False)
profile("cut-japanese", "S", "Name", "ソ太郎", b"[S]\r\nName=" + sjis("ソ太郎") + b"\r\n",
        buffer_size=4)
profile("comments-and-twins", "S", "K", "new",
        b"; note\r\n[S]\r\n;K=commented\r\nnot a key\r\n\r\n[T]\r\nK=t\r\n[S]\r\nK=second\r\n")
profile("saturating", "S", "N", "-99999999999", b"[S]\r\nN=99999999999\r\n")
profile("refused-name", "S]", "=K", "v", b"[S]\r\n")


# --- fuzz_server_inbound: see the event encoding in ServerInboundFuzzer.cpp.
def header(client_max=10, str_max=150, observe=True, minutes=3, error_file=False):
    flags = (1 if observe else 0) | ((minutes - 1) << 1) | (0x80 if error_file else 0)
    return bytes([client_max - 2]) + struct.pack("<H", str_max - 150) + bytes([flags])


def connect():
    return b"\x00"


def receive(slot, data):
    if len(data) < 255:
        return bytes([1, slot, len(data)]) + data
    return bytes([1, slot, 255]) + struct.pack("<H", len(data)) + data


def server(name, *events, **config):
    write("fuzz_server_inbound", name, header(**config) + b"".join(events))


server("chat", connect(), receive(0, b"com;192.168.0.11;Taro"), connect(),
       receive(1, b"com;192.168.0.12;Hanako"), receive(0, b"mes;Hello\r\nSecond line"),
       receive(1, b"pri;1;Hi Taro"), receive(1, sjis("mes;ソ太郎です")), b"\x02\x00")
server("refusals", connect(), receive(0, b"com;192.168.0.11;Taro"), connect(),
       receive(1, b"mes;" + b"x" * 307), connect(), receive(1, b"pri;9;x"), connect(),
       receive(1, b"com;192.168.0.11;Other"), connect(), receive(1, b"com;192.168.0.13;Taro"),
       connect(), receive(1, b"com;x\r\n"), connect(), receive(1, b"MES;hi"), str_max=150)
server("timers", connect(), connect(), receive(1, b"com;10.0.0.2;B"), b"\x06\x00", b"\x05",
       b"\x0a\x10", b"\x05", connect(), b"\x07\x00", b"\x07\x01", error_file=True, minutes=1)
server("failures", connect(), receive(0, b"com;a;A"), connect(), receive(1, b"com;b;B"),
       b"\x08\x00\x02", receive(1, b"mes;" + b"y" * 100), b"\x09\x00", connect(),
       receive(0, b"com;c;C"), b"\x03\x01", b"\x04\x00\x36\x05broke", b"\x0b", client_max=2)
server("full", *([connect()] * 4), receive(2, b"com;;empty address"), client_max=3,
       str_max=500)
