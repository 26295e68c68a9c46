#include "client/connection/RosterModel.h"

#include "protocol/ServerMessages.h"

namespace voxen {

void RosterModel::placeRow(int slot, const QString& row) {
    const int at = slot - 1;
    for (int missing = rowCount(); missing < at; ++missing) {
        insertRows(missing, 1);
        setData(index(missing), wire::freeRosterRow(missing + 1));
    }
    if (at >= rowCount()) {
        insertRows(at, 1);
    }
    setData(index(at), row);
}

bool RosterModel::isOpen(int slot) const {
    return slot >= 1 && slot <= rowCount() &&
           index(slot - 1).data().toString() != wire::freeRosterRow(slot);
}

}  // namespace voxen
