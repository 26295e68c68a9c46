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
profile("byte-order-mark", "Settings", "Port", "2000", b"\xef\xbb\xbf" + settings)
profile("byte-order-mark-alone", "Settings", "Port", "2000", b"\xef\xbb\xbf")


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
server("failures", connect(), receive(0, b"com;10.0.0.1;A"), connect(),
       receive(1, b"com;10.0.0.2;B"), b"\x08\x00\x02", receive(1, b"mes;" + b"y" * 100),
       b"\x09\x00", connect(), receive(0, b"com;10.0.0.3;C"), b"\x03\x01",
       b"\x04\x00\x36\x05broke", b"\x0b", client_max=2)
server("full", *([connect()] * 4), receive(2, b"com;;empty address"), client_max=3,
       str_max=500)


# --- fuzz_client_inbound: see the event encoding in ClientInboundFuzzer.cpp.
def length_prefixed(data):
    if len(data) < 255:
        return bytes([len(data)]) + data
    return b"\xff" + struct.pack("<H", len(data)) + data


def arrive(data):
    return b"\x01" + length_prefixed(data)


def framed(*bodies):
    return b"".join(b"\r\n" + body + b"\r\n" for body in bodies)


def client_inbound(name, *events):
    write("fuzz_client_inbound", name, b"".join(events))


CONNECT = b"\x00\x00"
dump = framed(b"max;150", b"com;1;192.168.0.11;Taro", b"com;2; Listen ;",
              sjis("com;3;192.168.0.13;ソ太郎"))
client_inbound("roster-dump", CONNECT, arrive(dump))
client_inbound("split-dump", CONNECT, *(arrive(dump[i:i + 5]) for i in range(0, len(dump), 5)))
client_inbound("relayed-lines", CONNECT,
               arrive(framed(b"12:00     Taro > see http://a/b c", b"pri;12:01 Hanako >>> hi >>> Taro",
                             sjis("syst;12:02 *** ソケット2に割り当てました ***"), b"com;hello")),
               arrive(b"\r\nA\r\n\r\nB"), arrive(b"\r\n"))
client_inbound("odd-breaks", CONNECT, arrive(b"junk\r\nA\r\nB\r\n\r\nC\r\n\r\r\n\r\nD\r"),
               arrive(b"\n\r\n"))
client_inbound("capped-tail", CONNECT, arrive(b"\r\nstart"), b"\x02\x40x", arrive(b"\r\n\r\nafter\r\n"))
client_inbound("reconnects", CONNECT, arrive(b"\r\nmax;300\r\n\r\ncom;2;a;B\r\n\r\nhalf"), b"\x03",
               b"\x06", CONNECT, arrive(b" line\r\n\r\nmax;0\r\n"), b"\x04", CONNECT,
               arrive(b"\r\ncom;1;x;Y"), b"\x05\x36", b"\x00\x02", b"\x07", arrive(b"\r\nmax;99999\r\n"))
client_inbound("bad-entries", CONNECT,
               arrive(framed(b"com;0;a;b", b"com;21;a;b", b"com;01;a;b", b"com;-1;a;b", b"com;1;a",
                             b"com;5;a;b;c", b"max;", b"max;015", b"max;abc", b"MAX;1", b"com;")))


# --- fuzz_line_composer: a flag byte (bit 0 hides the time, (flag >> 1) % 5 the kind), then text.
def text_field(text):
    """FuzzReader's text: UTF-16 units below 0xF0 as one byte, others as 0xF0 + the unit."""
    raw = text.encode("utf-16-le", "surrogatepass")
    units = struct.unpack(f"<{len(raw) // 2}H", raw)
    return length_prefixed(b"".join(bytes([u]) if u < 0xF0 else b"\xf0" + struct.pack("<H", u)
                                    for u in units))


PUBLIC, NOTICE, BANNER, PRI, SYST = range(5)


def line(kind, text, hide=False):
    return bytes([kind << 1 | (1 if hide else 0)]) + text_field(text)


def composer(name, *lines):
    write("fuzz_line_composer", name, b"".join(lines))


composer("schemes", line(PUBLIC, "12:00     Taro > see http://a/b c"),
         line(PUBLIC, "12:01     Taro > http://a/http://b"),
         line(PUBLIC, "12:02     Taro > mailto:http://x snews://host ftp://f gopher://g nntp://n"),
         line(PRI, "12:03   Hanako >>> https://s/ telnet://t >>> Taro"),
         line(PUBLIC, "12:04 news://srv/x", hide=True))
composer("tags", line(NOTICE, "*** 接続エラー ***"), line(BANNER, "Vxc http://x"),
         line(SYST, "10:16 *** ソケット2に割り当てました ***"),
         line(SYST, "10:16 *** ソケット2に割り当てました ***", hide=True),
         line(PUBLIC, "pri;10:18 x >>> http://y"), line(PUBLIC, "syst;http://z"))
composer("edges", line(PUBLIC, "http://", hide=True), line(PUBLIC, "12:00"),
         line(PUBLIC, "12:00 ", hide=True), line(PUBLIC, "ab", hide=True),
         line(PRI, "1", hide=True), line(PUBLIC, "12:00 x http://a\rb\nc"),
         line(PUBLIC, "12:00 http://aあb http://ｶﾀ http://a\u00a0b http://\ud83d\ude00"),
         line(PUBLIC, "12:00 http://\x7f\x80\x9f\xa0~"))


# --- fuzz_input_dispatch: see the event encoding in InputDispatchFuzzer.cpp.
def typed(text):
    return b"\x00" + text_field(text)


ENTER, SHIFT_ENTER = b"\x01\x00", b"\x01\x01"


def ctrl(key_index, shift=False):
    return b"\x02" + bytes([key_index | (0x80 if shift else 0)])


def server_event(s):
    return b"\x03" + bytes([s])


COMPLETE, DUMP_FIVE = server_event(0), server_event(4 | 5 << 3)


def input_seed(name, *events):
    write("fuzz_input_dispatch", name, b"".join(events))


connected = (typed("127.0.0.1:2000:Taro"), ENTER, COMPLETE, DUMP_FIVE)
input_seed("chat", *connected, typed("hello"), ENTER, typed("/p 3 hi"), ENTER,
           typed("/p 2 to a free slot"), ENTER, typed("ソ太郎 \u2014 \ud83d\ude00"), ENTER)
input_seed("multi-line", *connected, ctrl(0), typed("one\r\ntwo\rthree\nfour"), ENTER, SHIFT_ENTER,
           typed("five"), ENTER, typed("six"), SHIFT_ENTER, typed("x" * 400), SHIFT_ENTER, b"\x06",
           typed("y" * 400), SHIFT_ENTER, ctrl(0))
input_seed("fixed-target", *connected, ctrl(7), typed("03 fixed"), ENTER, ctrl(1), ctrl(7, shift=True),
           typed("/fixed 4"), ENTER, typed("/fixed"), ENTER, ctrl(2), typed("after"), ENTER)
input_seed("commands", *(e for c in ("/list", "/front", "/flash", "/hint", "/timeshow", "/state",
                                     "/color 3", "/color -1.5", "/log", "/log Taro", "/refresh",
                                     "/?", "/help", "/nope", "/exit") for e in (typed(c), ENTER)))
input_seed("closed-lines", typed("host\r\n:1:x"), ENTER, typed("a:b:c:d"), ENTER,
           typed("127.0.0.1:99999:Taro"), ENTER, typed("127.0.0.1:2000:長すぎる名前です"), ENTER,
           typed(""), ENTER, typed("10.0.0.1"), ENTER, server_event(1))
input_seed("states", *connected, server_event(2), typed("after close"), ENTER, typed("/disconnect"),
           ENTER, typed("127.0.0.1:2000:B"), ENTER, typed("too early"), ENTER, COMPLETE,
           b"\x05\x00\x00", typed("no limit"), ENTER, server_event(3), typed("/p 1 x"), ENTER,
           b"\x07\x00", b"\x07\x01", ENTER)
