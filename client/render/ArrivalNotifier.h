#pragma once

#include "client/settings/ClientSettings.h"

#include <QObject>

namespace voxen {

class DesktopEdges;
class RichTextView;

// Flashes the main window at every change of the conversation view while another program is in
// front, when the user has switched flashing on.
class ArrivalNotifier final : public QObject {
public:
    ArrivalNotifier(RichTextView& view, DesktopEdges& desktop, ClientSettings settings);

private:
    void notify();

    DesktopEdges& m_desktop;
    ClientSettings m_settings;
};

}  // namespace voxen
