#pragma once

#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"
#include "client/startup/WindowPlacement.h"

#include <QRect>
#include <QWidget>

class QAbstractItemModel;
class QListView;

namespace voxen {

// The participant list beside the main window; it keeps its placement in the settings file.
class ParticipantListWindow final : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the main window's placement in twips, for the default place right of it.
    ParticipantListWindow(ClientSettings settings, const QRect& mainWindow,
                          const ColourScheme& colours);

    QListView* list() const { return m_list; }
    // The rows shown, one per slot; the list only reads them.
    void showRows(QAbstractItemModel* rows);
    // The text of a row; empty for -1 or a row that is not there.
    QString rowText(int row) const;

Q_SIGNALS:
    // A double-click on a row, or Enter with row selected; -1 when none is.
    void rowChosen(int row);
    // A mouse button went down over row (-1: below the rows).
    void rowPressed(int row, bool shiftLeftAlone);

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
