#pragma once

#include "platform/desktop/FakeDesktopEdges.h"
#include "tests/client_fault/FaultClient.h"
#include "tests/client_fault/ScriptedServer.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace voxen::testing {

// A client window connected as Taro to a scripted server, which has answered with a length
// limit, Taro's row and one relayed line.
class ScriptedSession : public ::testing::Test {
protected:
    // The desktop the window meets: a fake unless a case needs the real one.
    virtual DesktopEdges& desktopEdges() { return desktop; }

    void SetUp() override {
        ASSERT_TRUE(server.listen());
        client = std::make_unique<FaultClient>(dir.path(), desktopEdges());
        client->type(server.connectLine(u"Taro"_qs));
        ASSERT_TRUE(waitUntil([&] { return server.received() == "com;127.0.0.2;Taro"; }));
        sendAndWait("\r\nmax;150\r\n\r\ncom;1;127.0.0.2;Taro\r\n\r\n12:00     Hanako > hi\r\n");
        ASSERT_EQ(client->lastLine(), u"12:00     Hanako > hi"_qs);
    }

    // Everything sent has reached the client, which handles an arrival as it is announced.
    void sendAndWait(QByteArrayView bytes) {
        const qint64 expected = client->bytesArrived() + bytes.size();
        server.send(bytes);
        ASSERT_TRUE(waitUntil([&] { return client->bytesArrived() == expected; }, 60000))
            << client->bytesArrived() << " of " << expected;
    }

    QTemporaryDir dir;
    FakeDesktopEdges desktop;
    ScriptedServer server;
    std::unique_ptr<FaultClient> client;
};

}  // namespace voxen::testing
