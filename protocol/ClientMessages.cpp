#include "protocol/ClientMessages.h"

#include "protocol/Concat.h"
#include "protocol/MessageKinds.h"

namespace voxen::wire {

namespace {

std::optional<int> receiverSlot(QByteArrayView field, int highestSlot) {
    if (field.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > highestSlot) {
            return std::nullopt;  // also before the number could overflow
        }
    }
    if (value < 1) {
        return std::nullopt;
    }
    return value;
}

bool isAddressField(QByteArrayView field) {
    if (field.isEmpty() || field.size() > 3) {
        return false;
    }
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= 255;
}

}  // namespace

QByteArray registration(QByteArrayView address, QByteArrayView handleName) {
    return concat(kRegistrationKind, address, ";", handleName);
}

QByteArray publicMessage(QByteArrayView text) {
    return concat(kPublicKind, text);
}

QByteArray privateMessage(int receiver, QByteArrayView text) {
    return concat(kPrivateKind, QByteArray::number(receiver), ";", text);
}

std::optional<Registration> parseRegistration(QByteArrayView message) {
    if (!message.startsWith(kRegistrationKind)) {
        return std::nullopt;
    }
    const QByteArrayView fields = message.sliced(kRegistrationKind.size());
    const qsizetype separator = fields.indexOf(';');
    if (separator < 0) {
        return std::nullopt;
    }
    return Registration{fields.first(separator), fields.sliced(separator + 1)};
}

bool isDottedIpv4(QByteArrayView address) {
    constexpr int kFields = 4;
    qsizetype start = 0;
    for (int field = 1; field < kFields; ++field) {
        const qsizetype dot = address.indexOf('.', start);
        if (dot < 0 || !isAddressField(address.sliced(start, dot - start))) {
            return false;
        }
        start = dot + 1;
    }
    return isAddressField(address.sliced(start));
}

std::optional<PublicMessage> parsePublicMessage(QByteArrayView message) {
    if (!message.startsWith(kPublicKind)) {
        return std::nullopt;
    }
    return PublicMessage{message.sliced(kPublicKind.size())};
}

std::optional<PrivateMessage> parsePrivateMessage(QByteArrayView message, int highestSlot) {
    if (!message.startsWith(kPrivateKind)) {
        return std::nullopt;
    }
    const QByteArrayView fields = message.sliced(kPrivateKind.size());
    const qsizetype separator = fields.indexOf(';');
    const auto receiver =
        separator < 0 ? std::nullopt : receiverSlot(fields.first(separator), highestSlot);
    if (!receiver) {
        return std::nullopt;
    }
    return PrivateMessage{*receiver, fields.sliced(separator + 1)};
}

}  // namespace voxen::wire
