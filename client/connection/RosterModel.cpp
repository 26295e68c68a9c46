#include "client/connection/RosterModel.h"

#include "common/ShiftJis.h"
#include "protocol/ServerMessageParsers.h"
#include "protocol/ServerMessages.h"

namespace voxen {

void RosterModel::place(const wire::RosterEntry& entry) {
    put(entry.slot, Participant{fromShiftJis(entry.name), fromShiftJis(entry.address)});
}

void RosterModel::place(const wire::FreeEntry& entry) {
    put(entry.slot, std::nullopt);
}

void RosterModel::put(int slot, std::optional<Participant> participant) {
    const qsizetype at = slot - 1;
    if (at < m_slots.size()) {
        m_slots[at] = std::move(participant);
        emit dataChanged(index(static_cast<int>(at)), index(static_cast<int>(at)));
        return;
    }
    beginInsertRows({}, static_cast<int>(m_slots.size()), static_cast<int>(at));
    m_slots.resize(at);
    m_slots.append(std::move(participant));
    endInsertRows();
}

void RosterModel::clear() {
    beginResetModel();
    m_slots.clear();
    endResetModel();
}

bool RosterModel::isOpen(int slot) const {
    return participant(slot).has_value();
}

std::optional<Participant> RosterModel::participant(int slot) const {
    return slot >= 1 && slot <= m_slots.size() ? m_slots[slot - 1] : std::nullopt;
}

QStringList RosterModel::rows() const {
    QStringList rows;
    rows.reserve(m_slots.size());
    for (int row = 0; row < m_slots.size(); ++row) {
        rows.append(rowText(row));
    }
    return rows;
}

int RosterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_slots.size());
}

QVariant RosterModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return rowText(index.row());
    }
    return role == kSlotRole ? QVariant(index.row() + 1) : QVariant();
}

QString RosterModel::rowText(int row) const {
    const int slot = row + 1;
    const std::optional<Participant>& participant = m_slots[row];
    return participant ? wire::rosterRow(slot, participant->name, participant->address)
                       : wire::freeRosterRow(slot);
}

}  // namespace voxen
