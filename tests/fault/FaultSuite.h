#pragma once

#include "tests/fault/ChatMember.h"
#include "tests/support/EventPump.h"
#include "tests/support/Printers.h"
#include "tests/support/VxsdServer.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace voxen::fault {

using voxen::testing::Clock;
using voxen::testing::millisecondsSince;
using voxen::testing::VxsdServer;

// A Vxs.ini with the keys the suite varies.
inline QByteArray iniWith(int connectionMs, int clientMax, int strMax = 150) {
    return "[Settings]\r\nPort=0\r\nConnection=" + QByteArray::number(connectionMs) +
           "\r\nClientMax=" + QByteArray::number(clientMax) +
           "\r\nstrMax=" + QByteArray::number(strMax) + "\r\n";
}

// How often a member saw the notice naming the slot, e.g. before "*** ソケット" and after
// "を閉じました ***".
int noticesNaming(const ChatMember& member, const QString& before, int slot, const QString& after);
// How often a member saw the slot's free entry.
int freeEntriesOf(const ChatMember& member, int slot);

// Figures for the report: printed and recorded in the test's XML.
void reportFigure(const char* key, double value);

// Every member has every other member's public lines and its own private echoes: what to wait
// for once they stopped sending, as a member's own echo may arrive before others' lines.
bool everyLineArrived(const std::vector<std::unique_ptr<ChatMember>>& members);

// The members still to report, for ASSERT messages.
inline QList<ChatMember*> pointers(const std::vector<std::unique_ptr<ChatMember>>& members) {
    QList<ChatMember*> out;
    for (const auto& m : members) {
        out.append(m.get());
    }
    return out;
}

}  // namespace voxen::fault
