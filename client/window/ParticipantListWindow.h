#pragma once

#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ClientSettings m_settings;
    QRect m_placement;
    QListView* m_list;
};

}  // namespace voxen
