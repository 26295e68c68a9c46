#include "tests/fault/FaultSuite.h"

#include <QHash>
#include <QRegularExpression>

#include <random>

namespace voxen::fault {
namespace {

using namespace Qt::StringLiterals;

constexpr int kSurvivors = 3;
constexpr int kLanes = 8;
constexpr int kRoundsPerLane = 60;
// 23 numbered lines are the most one message of 310 bytes holds.
constexpr int kLinesPerMessage = 23;

// A place a receiver comes back to after each reset, under a new name.
struct Lane {
    std::unique_ptr<ChatMember> member;
    int round = 0;
    int slot = 0;
    // After this many lines it resets on the next line with this place in its message, never
    // the first or the last, so the rest of that relay is still on its way.
    int linesBeforeReset = 0;
    int lineOfMessage = 0;
    int linesSeen = 0;
    bool reset = false;
    int freesBefore = 0;  // the slot's free entries the observer had seen before this reset
};

TEST(PeerReset, ResetsDuringLongRelaysFreeEachSlotOnceAndTheSurvivorsLoseNothing) {
    EventPump pump;
    VxsdServer server(pump, iniWith(500, 20));
    ASSERT_TRUE(server.start()) << server.output();

    // The observer writes down, per slot, R for a registration, C for a close notice and F for
    // a free entry, in the order they arrive.
    QHash<int, QByteArray> events;
    std::vector<std::unique_ptr<ChatMember>> survivors;
    for (int i = 1; i <= kSurvivors; ++i) {
        survivors.push_back(std::make_unique<ChatMember>(pump, "10.0.0." + QByteArray::number(i),
                                                         "s" + QByteArray::number(i)));
        ASSERT_TRUE(survivors.back()->join(server.port()));
    }
    ChatMember& observer = *survivors.front();
    observer.onFrame = [&](const QByteArray& body) {
        if (const auto entry = parseRoster(body)) {
            events[entry->slot] += entry->free() ? 'F' : 'R';
        } else if (const auto notice = parseNotice(body)) {
            if (const int slot = noticeSlot(*notice, u"*** ソケット"_s, u"を閉じました ***"_s)) {
                events[slot] += 'C';
            }
        }
    };
    const auto seen = [&](int slot, char what) {
        return static_cast<int>(events.value(slot).count(what));
    };

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> resetAfter(0, 2 * kLinesPerMessage);
    std::uniform_int_distribution<int> resetOnLine(1, kLinesPerMessage - 2);
    std::vector<Lane> lanes(kLanes);
    int resets = 0;
    int maxSlot = 0;

    const Clock::time_point start = Clock::now();
    for (auto& s : survivors) {
        s->chat(1'000'000, kLinesPerMessage);
    }
    const auto laneNeedsTurn = [&] {
        for (const Lane& lane : lanes) {
            if (lane.round < kRoundsPerLane &&
                (!lane.member || (lane.reset && seen(lane.slot, 'F') > lane.freesBefore))) {
                return true;
            }
        }
        return false;
    };
    const auto allDone = [&] {
        for (const Lane& lane : lanes) {
            if (lane.round < kRoundsPerLane || lane.member) {
                return false;
            }
        }
        return true;
    };
    while (!allDone()) {
        ASSERT_TRUE(pump.runUntil(laneNeedsTurn, 10'000)) << "a reset slot was never freed\n"
                                                          << server.output().right(2000);
        ASSERT_TRUE(server.isRunning()) << server.exitDescription();
        for (int index = 0; index < kLanes; ++index) {
            Lane& lane = lanes[static_cast<size_t>(index)];
            if (lane.member && lane.reset && seen(lane.slot, 'F') > lane.freesBefore) {
                // The notices for this reset are in; its slot is free for the next round.
                lane.member.reset();
                ++lane.round;
            }
            if (lane.member || lane.round >= kRoundsPerLane) {
                continue;
            }
            const QByteArray tag = QByteArray::number(index) + '-' + QByteArray::number(lane.round);
            lane.member = std::make_unique<ChatMember>(
                pump, "10.1." + QByteArray::number(index) + '.' + QByteArray::number(lane.round),
                "r" + tag);
            lane.reset = false;
            lane.slot = 0;
            lane.linesSeen = 0;
            lane.linesBeforeReset = resetAfter(random);
            lane.lineOfMessage = resetOnLine(random);
            ChatMember* member = lane.member.get();
            member->onFrame = [&lane, &events, &resets, member](const QByteArray& body) {
                if (lane.reset || member->slot() == 0) {
                    return;
                }
                if (lane.slot == 0) {
                    lane.slot = member->slot();
                }
                const auto line = parsePublic(body);
                if (!line || ++lane.linesSeen <= lane.linesBeforeReset ||
                    line->text.right(7).toInt() % kLinesPerMessage != lane.lineOfMessage) {
                    return;
                }
                lane.freesBefore = static_cast<int>(events.value(lane.slot).count('F'));
                lane.reset = true;
                ++resets;
                member->client().resetAbort();
            };
            ASSERT_TRUE(member->joinWithoutReading(server.port())) << tag.toStdString();
        }
        for (const Lane& lane : lanes) {
            maxSlot = qMax(maxSlot, lane.slot);
        }
    }
    const double resetPhaseMs = millisecondsSince(start);

    for (auto& s : survivors) {
        s->limitTo(0);
    }
    ASSERT_TRUE(pump.runUntil([&] { return everyLineArrived(survivors); }, 10'000))
        << faultsOf(pointers(survivors));
    // A last message shows the server still relays after all of it.
    survivors.back()->chat(1, 1);
    ASSERT_TRUE(pump.runUntil([&] { return everyLineArrived(survivors); }, 5000));
    ASSERT_TRUE(server.isRunning()) << server.exitDescription();

    EXPECT_EQ(resets, kLanes * kRoundsPerLane);
    for (const auto& receiver : survivors) {
        SCOPED_TRACE(receiver->name().toStdString());
        EXPECT_FALSE(receiver->client().ended());
        EXPECT_TRUE(receiver->faults().isEmpty()) << faultsOf({receiver.get()});
        for (const auto& sender : survivors) {
            EXPECT_EQ(receiver->publicLinesFrom(sender->name()), sender->publicLinesSent())
                << "from " << sender->name().toStdString();
        }
    }

    // Survivors keep their slots; every other slot saw registration, close notice, free entry,
    // in that order, once per reset.
    static const QRegularExpression onceEach(u"^(RCF)+$"_s);
    int closes = 0;
    int frees = 0;
    for (auto it = events.cbegin(); it != events.cend(); ++it) {
        if (it.key() <= kSurvivors) {
            EXPECT_EQ(it.value().count('C') + it.value().count('F'), 0) << "slot " << it.key();
            continue;
        }
        EXPECT_TRUE(onceEach.match(QString::fromLatin1(it.value())).hasMatch())
            << "slot " << it.key() << ": " << it.value().toStdString();
        closes += static_cast<int>(it.value().count('C'));
        frees += static_cast<int>(it.value().count('F'));
    }
    EXPECT_EQ(closes, resets);
    EXPECT_EQ(frees, resets);
    EXPECT_LE(maxSlot, kSurvivors + kLanes) << "slots were not reused";

    static const QRegularExpression errorLine(uR"(^\d\d:\d\d \*\*\* Error\((\d+)\): .+ \*\*\*$)"_s);
    QHash<QString, int> errorNumbers;
    for (const QString& line : server.logLines()) {
        if (const auto match = errorLine.match(line); match.hasMatch()) {
            ++errorNumbers[match.captured(1)];
        }
    }
    int errors = 0;
    for (auto it = errorNumbers.cbegin(); it != errorNumbers.cend(); ++it) {
        errors += it.value();
        reportFigure(("error_" + it.key().toStdString()).c_str(), it.value());
    }
    EXPECT_EQ(errors, resets) << "every reset is an endpoint error, logged once";

    reportFigure("resets", resets);
    reportFigure("highest_slot", maxSlot);
    reportFigure("reset_phase_ms", resetPhaseMs);
    reportFigure("survivor_lines_relayed", static_cast<double>(observer.publicLinesFrom("s1") +
                                                               observer.publicLinesFrom("s2") +
                                                               observer.publicLinesFrom("s3")));
}

}  // namespace
}  // namespace voxen::fault
