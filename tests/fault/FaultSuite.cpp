#include "tests/fault/FaultSuite.h"

#include <cstdio>

namespace voxen::fault {

int noticesNaming(const ChatMember& member, const QString& before, int slot, const QString& after) {
    return static_cast<int>(member.notices().count(before + QString::number(slot) + after));
}

int freeEntriesOf(const ChatMember& member, int slot) {
    int count = 0;
    for (const RosterEntry& entry : member.rosterEntries()) {
        count += entry.slot == slot && entry.free() ? 1 : 0;
    }
    return count;
}

bool everyLineArrived(const std::vector<std::unique_ptr<ChatMember>>& members) {
    for (const auto& receiver : members) {
        if (!receiver->idle() || receiver->privateEchoes() != receiver->privateLinesSent()) {
            return false;
        }
        for (const auto& sender : members) {
            if (receiver->publicLinesFrom(sender->name()) != sender->publicLinesSent()) {
                return false;
            }
        }
    }
    return true;
}

void reportFigure(const char* key, double value) {
    ::testing::Test::RecordProperty(key, QByteArray::number(value, 'f', 1).toStdString());
    std::printf("[ figure   ] %s = %.1f\n", key, value);
    std::fflush(stdout);
}

}  // namespace voxen::fault
