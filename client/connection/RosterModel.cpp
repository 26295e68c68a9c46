#include "client/connection/RosterModel.h"

#include "client/connection/ConnectionTexts.h"

namespace voxen {

void RosterModel::placeRow(int slot, const QString& row) {
    const int at = slot - 1;
    for (int missing = rowCount(); missing < at; ++missing) {
        insertRows(missing, 1);
        setData(index(missing), freeRow(missing + 1));
    }
    if (at >= rowCount()) {
        insertRows(at, 1);
    }
    setData(index(at), row);
}

QString RosterModel::freeRow(int slot) {
    return QString::number(slot) + u' ' + connection_texts::kFreeRowAddress;
}

}  // namespace voxen
