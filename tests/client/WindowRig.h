#pragma once

#include "client/window/ClientWindow.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/time/FakeClock.h"

#include <QTemporaryDir>

#include <memory>

namespace voxen::testing {

// The main window over a fake endpoint, a fake desktop, a fake browser and a set clock, in a
// temporary program directory.
struct WindowRig {
    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*endpointOwner); }

    QTemporaryDir directory;
    FakeSocketEndpointFactory endpoints;
    std::unique_ptr<SocketEndpoint> endpointOwner = endpoints.createEndpoint();
    FakeDesktopEdges desktop;
    FakeServiceBrowser browser;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    ClientWindow window{*endpointOwner, desktop, browser, clock, directory.path()};
};

}  // namespace voxen::testing
