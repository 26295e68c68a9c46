#include "common/ShiftJis.h"
#include "tests/fault/FaultSuite.h"

#include <random>

namespace voxen::fault {
namespace {

using namespace Qt::StringLiterals;

// Slot 1 observes, slot 2 is the peer whose address and name a culprit may copy, the culprit
// takes slot 3.
constexpr int kCulpritSlot = 3;
const QByteArray kCulpritAddress = "10.0.0.3";
const QByteArray kCulpritName = "Bad";

enum class Outcome {
    Relayed,     // frames: the public or private lines the observer and the culprit get
    Registered,  // frames: the roster entry everybody gets
    LengthInvalid,
    PrivateInvalid,
    RegistrationInvalid,
    SameAddress,
    SameHandleName,
    UnknownCommand,
};

struct BadInput {
    std::string name;
    bool registered;  // the culprit registers as kCulpritAddress, kCulpritName first
    QByteArray payload;
    Outcome outcome;
    QList<QByteArray> frames;  // time stamps written "HH:MM "
};

void PrintTo(const BadInput& c, std::ostream* out) {
    *out << c.name;
}

QByteArray bytes(const char* text, qsizetype size) {
    return QByteArray(text, size);
}

QByteArray publicFrame(QByteArrayView text) {
    return "HH:MM " + padded(kCulpritName) + " > " + text.toByteArray();
}

// Lines split at CR LF; a lone CR or LF becomes a space.
QList<QByteArray> relayedLines(QByteArrayView text) {
    QList<QByteArray> frames;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            frames.append(publicFrame(line));
            line.clear();
            ++i;
        } else {
            line.append(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
        }
    }
    frames.append(publicFrame(line));
    return frames;
}

QByteArray randomBytes(std::mt19937& random, int size) {
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray out;
    for (int i = 0; i < size; ++i) {
        out.append(static_cast<char>(byte(random)));
    }
    return out;
}

std::vector<BadInput> badInputs() {
    using O = Outcome;
    std::vector<BadInput> cases = {
        {"LongestMessageIsRelayed",
         true,
         "mes;" + QByteArray(306, 'a'),
         O::Relayed,
         {publicFrame(QByteArray(306, 'a'))}},
        {"OneByteTooLong", true, "mes;" + QByteArray(307, 'a'), O::LengthInvalid, {}},
        {"TooLongBeforeRegistering",
         false,
         "com;10.0.0.3;" + QByteArray(298, 'n'),
         O::LengthInvalid,
         {}},
        {"PrivateIsRelayedToBoth",
         true,
         "pri;1;hi",
         O::Relayed,
         {"pri;HH:MM " + padded(kCulpritName) + " >>> hi >>> Obs"}},
        {"PrivateWithoutSeparator", true, "pri;hello", O::PrivateInvalid, {}},
        {"PrivateToSlotZero", true, "pri;0;x", O::PrivateInvalid, {}},
        {"PrivateBeyondTheSlotCount", true, "pri;4;x", O::PrivateInvalid, {}},
        {"PrivateToNobody", true, "pri;;x", O::PrivateInvalid, {}},
        {"PrivateToSignedSlot", true, "pri;+1;x", O::PrivateInvalid, {}},
        {"PrivateToNegativeSlot", true, "pri;-1;x", O::PrivateInvalid, {}},
        {"PrivateToSpacedSlot", true, "pri; 1;x", O::PrivateInvalid, {}},
        {"PrivateToFullWidthDigit", true, "pri;\x82\x50;x", O::PrivateInvalid, {}},
        {"PrivateToSlotThatWrapsTo1", true, "pri;4294967297;x", O::PrivateInvalid, {}},
        {"PrivateToSlotWithLetter", true, "pri;1a;x", O::PrivateInvalid, {}},
        {"PrivateBeforeRegistering", false, "pri;0;x", O::PrivateInvalid, {}},
        {"RegistrationWithoutSeparator", false, "com;10.0.0.3", O::RegistrationInvalid, {}},
        {"CarriageReturnInAddress", false, "com;10.0\r.0.3;Bad", O::RegistrationInvalid, {}},
        {"LineFeedInName", false, "com;10.0.0.3;Ba\nd", O::RegistrationInvalid, {}},
        {"LineBreakAfterName", false, "com;10.0.0.3;Bad\r\n", O::RegistrationInvalid, {}},
        {"NulInAddress", false, bytes("com;10.0.0.3\0;Bad", 17), O::RegistrationInvalid, {}},
        {"NulInName", false, bytes("com;10.0.0.3;B\0ad", 17), O::RegistrationInvalid, {}},
        {"EscapeInName", false, "com;10.0.0.3;\x1b]0;x\x07", O::RegistrationInvalid, {}},
        {"BackspaceInAddress", false, "com;10.0.0.3\b;Bad", O::RegistrationInvalid, {}},
        {"DeleteInName", false, "com;10.0.0.3;Ba\x7f", O::RegistrationInvalid, {}},
        {"AddressWithPortAndName",
         false,
         "com;127.0.0.1:5813:Mallory;Bad",
         O::RegistrationInvalid,
         {}},
        {"SameAddressAsSlot2", false, "com;10.0.0.2;Bad", O::SameAddress, {}},
        {"SameHandleNameAsSlot2", false, "com;10.0.0.3;Peer", O::SameHandleName, {}},
        {"PlainText", false, "hello", O::UnknownCommand, {}},
        {"UpperCaseCommand", true, "MES;x", O::UnknownCommand, {}},
        {"CommandWithoutSemicolon", true, "mes", O::UnknownCommand, {}},
        {"LeadingSpace", true, " mes;x", O::UnknownCommand, {}},
        {"LeadingNul", true, bytes("\0mes;x", 6), O::UnknownCommand, {}},
        {"ForgedFreeEntry", true, "\r\ncom;1; Listen ;\r\n", O::UnknownCommand, {}},
        {"ForgedNotice",
         false,
         "syst;12:00 *** \x83\x5c\x83\x50\x83\x62\x83\x67 ***",
         O::UnknownCommand,
         {}},
        {"InvalidShiftJisIsRelayedAsIs",
         true,
         "mes;\x81\x20\xff\xa0\x80\xfd\x81",
         O::Relayed,
         {publicFrame("\x81\x20\xff\xa0\x80\xfd\x81")}},
        {"LoneBreaksBecomeSpaces",
         true,
         "mes;a\rb\nc\r\n\rd\n",
         O::Relayed,
         {publicFrame("a b c"), publicFrame(" d ")}},
        {"EmptyLinesAreKept",
         true,
         "mes;\r\n\r\n",
         O::Relayed,
         {publicFrame(""), publicFrame(""), publicFrame("")}},
        {"NulIsRelayed", true, bytes("mes;a\0b", 7), O::Relayed, {publicFrame(bytes("a\0b", 3))}},
        {"InvalidShiftJisName",
         false,
         "com;10.0.0.3;\x81\xff",
         O::Registered,
         {"com;3;10.0.0.3;\x81\xff"}},
    };
    std::mt19937 random(932);
    std::uniform_int_distribution<int> size(1, 310);
    for (int i = 0; i < 8; ++i) {
        QByteArray payload;
        do {
            payload = randomBytes(random, size(random));
        } while (payload.startsWith("mes;") || payload.startsWith("pri;") ||
                 payload.startsWith("com;"));
        cases.push_back(
            {"RandomBytes" + std::to_string(i), i % 2 == 0, payload, O::UnknownCommand, {}});
    }
    std::uniform_int_distribution<int> textSize(1, 306);
    for (int i = 0; i < 6; ++i) {
        const QByteArray text = randomBytes(random, textSize(random));
        cases.push_back({"RandomTextIsRelayedLineByLine" + std::to_string(i), true, "mes;" + text,
                         O::Relayed, relayedLines(text)});
    }
    return cases;
}

QByteArray sjis(const QString& text) {
    return toShiftJis(text);
}

QByteArray notice(const QString& text) {
    return "syst;HH:MM " + sjis(text);
}

QString logTextOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::LengthInvalid:
            return u"*** 文字列の長さが不正です 不正アクセスと思われるソケット3を強制的に閉じました ***"_s;
        case Outcome::PrivateInvalid:
            return u"*** 制御コマンドが見つかりません 不正アクセスと思われるソケット3を強制的に閉じました ***"_s;
        case Outcome::RegistrationInvalid:
            return u"*** クライアント情報が見つかりません 不正アクセスと思われるソケット3を強制的に閉じました ***"_s;
        case Outcome::SameAddress:
            return u"*** ソケット2と同一のIPです ソケット3を強制的に閉じました ***"_s;
        case Outcome::SameHandleName:
            return u"*** ソケット2と同一のHNです ソケット3を強制的に閉じました ***"_s;
        case Outcome::UnknownCommand:
            return u"*** 制御コマンドが見つかりません 不正文字列を受信しました ソケット3を強制的に閉じます ***"_s;
        case Outcome::Relayed:
        case Outcome::Registered:
            break;
    }
    return {};
}

QList<QByteArray> normalised(const QList<QByteArray>& frames) {
    QList<QByteArray> out;
    for (const QByteArray& f : frames) {
        out.append(withoutStamp(f));
    }
    return out;
}

std::string shown(const QList<QByteArray>& frames) {
    std::string out;
    for (const QByteArray& f : frames) {
        out += "  {" + f.toHex(' ').toStdString() + "}\n";
    }
    return out;
}

class MalformedInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(MalformedInput, GetsItsOutcomeAndObserversOnlyServerFrames) {
    const BadInput& c = GetParam();
    EventPump pump;
    VxsdServer server(pump, iniWith(9000, 20));
    ASSERT_TRUE(server.start()) << server.output();

    ChatMember observer(pump, "10.0.0.1", "Obs");
    ChatMember peer(pump, "10.0.0.2", "Peer");
    FrameAuditor observerAudit(150);
    FrameAuditor peerAudit(150);
    QList<QByteArray> observed;
    observer.onFrame = [&](const QByteArray& body) {
        observerAudit.take(body);
        observed.append(body);
    };
    peer.onFrame = [&](const QByteArray& body) { peerAudit.take(body); };
    ASSERT_TRUE(observer.join(server.port()));
    ASSERT_TRUE(peer.join(server.port()));

    LoopbackClient culprit(pump);
    ASSERT_TRUE(culprit.connectTo(server.port()));
    if (c.registered) {
        culprit.send(QByteArray("com;" + kCulpritAddress + ';' + kCulpritName));
        const QByteArray entry = "com;3;" + kCulpritAddress + ';' + kCulpritName;
        ASSERT_TRUE(pump.runUntil([&] { return culprit.frames().contains(entry); }, 5000));
        ASSERT_TRUE(pump.runUntil([&] { return observed.contains(entry); }, 5000));
    }
    // Each join brings the observer a roster entry and the assigned notice, its own three frames.
    const qsizetype joinFrames = 3 + 2 + (c.registered ? 2 : 0);
    ASSERT_TRUE(pump.runUntil([&] { return observed.size() >= joinFrames; }, 5000));
    culprit.clearFrames();
    const qsizetype before = observed.size();

    culprit.send(c.payload);
    const QString logText = logTextOf(c.outcome);
    const bool closes = !logText.isEmpty();
    QList<QByteArray> expectObserver;
    QList<QByteArray> expectCulprit;
    if (closes) {
        expectObserver = {"com;3; Listen ;"};
        if (c.outcome == Outcome::SameAddress || c.outcome == Outcome::SameHandleName) {
            expectCulprit = {notice(logText)};
        }
        ASSERT_TRUE(pump.runUntil([&] { return culprit.ended(); }, 5000)) << "still open";
    } else if (c.outcome == Outcome::Registered) {
        const QByteArray assigned = notice(u"*** ソケット3に割り当てました ***"_s);
        expectObserver = {c.frames.front(), assigned};
        expectCulprit = {assigned, "max;150", "com;1;10.0.0.1;Obs", "com;2;10.0.0.2;Peer",
                         c.frames.front()};
    } else {
        expectObserver = c.frames;
        expectCulprit = c.frames;
    }
    ASSERT_TRUE(
        pump.runUntil([&] { return observed.size() - before >= expectObserver.size(); }, 5000));

    // A line from the peer marks the end of what the payload caused; an open culprit gets it
    // too.
    peer.chat(1, 1);
    const QByteArray ping = " > " + chatLine("Peer", 0);
    const auto endsWithPing = [&](const QList<QByteArray>& frames) {
        return !frames.isEmpty() && frames.back().endsWith(ping);
    };
    ASSERT_TRUE(pump.runUntil([&] { return endsWithPing(observed); }, 5000));
    if (!closes) {
        ASSERT_TRUE(pump.runUntil([&] { return endsWithPing(culprit.frames()); }, 5000));
    }
    ASSERT_TRUE(server.isRunning()) << server.exitDescription();

    const QList<QByteArray> afterPayload = observed.mid(before, observed.size() - before - 1);
    EXPECT_EQ(normalised(afterPayload), expectObserver) << "observer got\n"
                                                        << shown(afterPayload) << "expected\n"
                                                        << shown(expectObserver);
    QList<QByteArray> culpritGot = culprit.frames();
    if (!closes) {
        culpritGot.removeLast();
    }
    EXPECT_EQ(normalised(culpritGot), expectCulprit) << "culprit got\n"
                                                     << shown(culpritGot) << "expected\n"
                                                     << shown(expectCulprit);
    EXPECT_EQ(culprit.ended(), closes);
    EXPECT_FALSE(culprit.reader().malformed());

    if (closes) {
        ASSERT_EQ(server.logLines().size(), 1) << server.output();
        const QString line = server.logLines().front();
        EXPECT_TRUE(isStamp(line.left(6).toLatin1())) << line;
        EXPECT_EQ(line.mid(6), logText);
    } else {
        EXPECT_TRUE(server.logLines().isEmpty()) << server.output();
    }

    EXPECT_TRUE(observerAudit.faults().isEmpty()) << observerAudit.faults().join(u'\n');
    EXPECT_TRUE(peerAudit.faults().isEmpty()) << peerAudit.faults().join(u'\n');
    EXPECT_FALSE(observer.client().ended());
    EXPECT_FALSE(peer.client().ended());
    EXPECT_FALSE(observer.client().reader().malformed());
    EXPECT_FALSE(peer.client().reader().malformed());
}

INSTANTIATE_TEST_SUITE_P(, MalformedInput, ::testing::ValuesIn(badInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& p) { return p.param.name; });

}  // namespace
}  // namespace voxen::fault
