#pragma once

#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"

#include <QRect>
#include <QWidget>

class QListWidget;

namespace voxen {

// The participant list beside the main window; it keeps its placement in the settings file.
class ParticipantListWindow final : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the main window's placement in twips, for the default place right of it.
    ParticipantListWindow(ClientSettings settings, const QRect& mainWindow,
                          const ColourScheme& colours);

    QListWidget* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ClientSettings m_settings;
    QRect m_placement;
    QListWidget* m_list;
};

}  // namespace voxen
