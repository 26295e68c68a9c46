#pragma once

#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"
#include "client/startup/WindowPlacement.h"

#include <QRect>
#include <QWidget>

class QListView;

namespace voxen {

class RosterModel;

// The participant list beside the main window; it keeps its placement in the settings file.
class ParticipantListWindow final : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the main window's placement in twips, for the default place right of it.
    ParticipantListWindow(ClientSettings settings, const QRect& mainWindow,
                          const ColourScheme& colours);

    QListView* list() const { return m_list; }
    // The rows shown, one per slot; the list only reads them.
    void showRows(RosterModel* roster);

Q_SIGNALS:
    // A double-click on a row, or Enter with a row selected: its slot; 0 when none is.
    void rowChosen(int slot);
    // A mouse button went down over a row: its slot (0: below the rows).
    void rowPressed(int slot, bool shiftLeftAlone);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientSettings m_settings;
    Placement m_placement;
    QListView* m_list;
};

}  // namespace voxen
