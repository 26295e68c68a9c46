#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// What a client sends, one message per send, and the server's reading of it. The parsed fields
// are views into the message, which the server reads and drops within one arrival.
namespace voxen::wire {

// "com;" + address + ";" + handle name
QByteArray registration(QByteArrayView address, QByteArrayView handleName);
// "mes;" + text
QByteArray publicMessage(QByteArrayView text);
// "pri;" + receiver slot + ";" + text
QByteArray privateMessage(int receiver, QByteArrayView text);

// Split at the first ";" after the kind; the handle name may hold further ";".
struct Registration {
    QByteArrayView address;
    QByteArrayView handleName;
    bool operator==(const Registration&) const = default;
};
std::optional<Registration> parseRegistration(QByteArrayView message);

// The only address a registration may carry, as every client reports its own: four decimal
// fields from 0 to 255 of 1 to 3 digits each, separated by ".".
bool isDottedIpv4(QByteArrayView address);

struct PublicMessage {
    QByteArrayView text;
    bool operator==(const PublicMessage&) const = default;
};
std::optional<PublicMessage> parsePublicMessage(QByteArrayView message);

// The receiver is the number of a slot from 1 to highestSlot in ASCII digits, leading zeros
// allowed; the text is everything after its ";".
struct PrivateMessage {
    int receiver = 0;
    QByteArrayView text;
    bool operator==(const PrivateMessage&) const = default;
};
std::optional<PrivateMessage> parsePrivateMessage(QByteArrayView message, int highestSlot);

}  // namespace voxen::wire
