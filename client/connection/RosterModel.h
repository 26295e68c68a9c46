#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace voxen::wire {
struct FreeEntry;
struct RosterEntry;
}  // namespace voxen::wire

namespace voxen {

// Who holds a taken slot, as the server's roster entry names them.
struct Participant {
    QString name;
    QString address;
    bool operator==(const Participant&) const = default;
};

// The server's slots as the roster entries left them: row i is slot i + 1, so a private
// message addressed by row number always names the slot the server means. Each row shows
// "slot name(address)", a free slot "slot ( Listen )".
class RosterModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // The slot number of a row, through QModelIndex::data; 0 for no row.
    static constexpr int kSlotRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    // Puts the entry at its slot (from 1), first filling any missing slots before it as free ones.
    void place(const wire::RosterEntry& entry);
    void place(const wire::FreeEntry& entry);
    void clear();

    // The slot has a row and a participant: a private line or a fixing can address it.
    bool isOpen(int slot) const;
    // The participant of an open slot.
    std::optional<Participant> participant(int slot) const;

    // Every row's text, as the list shows it.
    QStringList rows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void put(int slot, std::optional<Participant> participant);
    QString rowText(int row) const;

    QList<std::optional<Participant>> m_slots;  // nullopt: free
};

}  // namespace voxen
