#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The numeric fields of the slash commands, read strictly: no 16-bit overflow, no exponent, no
// full-width digits, no surrounding blanks.
namespace voxen::command_fields {

// Slots are addressed from 1 up to the largest number the server's slot field holds.
inline constexpr int kHighestAddressableSlot = 32767;

struct PrivateCommand {
    int receiver = 0;
    QString message;  // may be empty and may hold line breaks
    bool operator==(const PrivateCommand&) const = default;
};

// "/p" + anything + " " + N + " " + message. N is ASCII digits, leading zeros allowed, 1 to
// kHighestAddressableSlot; nullopt for a malformed command.
std::optional<PrivateCommand> parsePrivateCommand(QStringView text);

// A decimal number (optional sign, ASCII digits, optional fraction) whose floor fits 32 bits;
// nullopt for anything else.
std::optional<int> parseFlooredNumber(QStringView text);

}  // namespace voxen::command_fields
