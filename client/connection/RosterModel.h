#pragma once

#include <QStringList>
#include <QStringListModel>

namespace voxen {

// The participant rows, one per server slot: row i is slot i + 1, so a private message
// addressed by row number always names the slot the server means.
class RosterModel final : public QStringListModel {
    Q_OBJECT
public:
    using QStringListModel::QStringListModel;

    QStringList rows() const { return stringList(); }

    // Puts the row at slot - 1, first filling any missing rows before it as free ones.
    void placeRow(int slot, const QString& row);
    void clearRows() { setStringList({}); }

    // The row exists and is not a free one: a private line or a fixing can address it.
    bool isOpen(int slot) const;
};

}  // namespace voxen
