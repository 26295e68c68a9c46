#include "client/targeting/FixedTargeting.h"

#include "client/ClientTexts.h"
#include "client/input/InputTexts.h"
#include "client/settings/ClientSettings.h"
#include "client/targeting/TargetPrefix.h"
#include "client/targeting/TargetingPorts.h"
#include "client/targeting/TargetingTexts.h"
#include "common/AsciiDigits.h"

#include <limits>

namespace voxen {

namespace texts = input_texts;

namespace {

// ASCII digits with any leading zeros name a slot, a long run one beyond every slot; anything
// else reads as 0.
int fixedNumber(QStringView number) {
    return static_cast<int>(asciiDigitsValue(number, std::numeric_limits<int>::max()).value_or(0));
}

}  // namespace

FixedTargeting::FixedTargeting(const ClientSettings& settings, InputSurface& surface,
                               TargetingPorts& ports)
    : m_settings(settings), m_surface(surface), m_ports(ports) {}

int FixedTargeting::slot() const {
    return m_settings.read(client_settings::kFixedTarget);
}

void FixedTargeting::fixByCommand(QStringView number) {
    const int wanted = fixedNumber(number);
    if (wanted == 0) {
        release();
        return;
    }
    if (fixSlot(wanted) == Outcome::Fixed) {
        // The command is used up; the prefix in its place sends the very next line privately.
        const InputBox box = m_surface.boxInUse();
        const target_prefix::EditedText prefixed = target_prefix::prepend(wanted, {});
        m_surface.setText(box, prefixed.text);
        m_surface.setCaret(box, prefixed.caret);
    }
}

void FixedTargeting::release() {
    if (slot() == 0) {
        m_ports.showNotice(texts::kFixAlreadyReleased);
        return;
    }
    if (!m_settings.write(client_settings::kFixedTarget, 0)) {
        m_ports.showNotice(client_texts::kSaveFailed);
        return;
    }
    m_ports.showNotice(texts::kFixReleased);
    const InputBox box = m_surface.boxInUse();
    const target_prefix::EditedText stripped =
        target_prefix::strip({m_surface.text(box), m_surface.caret(box)});
    m_surface.setText(box, stripped.text);
    m_surface.setCaret(box, stripped.caret);
    m_surface.setTitleFree(true);
    m_surface.showTitleStatus();
}

FixedTargeting::Outcome FixedTargeting::fixSlot(int wanted) {
    if (!m_ports.isSlotOpen(wanted)) {
        m_ports.showNotice(texts::kNoSuchSocket);
        m_fixOk = false;
        return Outcome::NotFound;
    }
    if (!m_settings.write(client_settings::kFixedTarget, wanted)) {
        m_ports.showNotice(client_texts::kSaveFailed);
        return Outcome::NotSaved;
    }
    m_ports.showNotice(targeting_texts::fixedTo(wanted));
    m_surface.setTitleFree(false);
    m_fixOk = true;
    m_surface.showTitleStatus();
    return Outcome::Fixed;
}

void FixedTargeting::fixByShortcut(int wanted, InputBox box) {
    const target_prefix::EditedText rest =
        target_prefix::strip({m_surface.text(box), m_surface.caret(box)});
    if (fixSlot(wanted) == Outcome::NotSaved) {
        return;
    }
    target_prefix::EditedText edited = rest;
    if (m_fixOk) {
        edited = target_prefix::prepend(wanted, rest);
        m_lastShortcutSlot = wanted;
    } else if (!m_ports.isTitleFree() && m_lastShortcutSlot > 0) {
        // The title still shows an earlier fixing; its prefix comes back.
        edited = target_prefix::prepend(m_lastShortcutSlot, rest);
        m_fixOk = true;
    }
    m_surface.setText(box, edited.text);
    m_surface.setCaret(box, edited.caret);
}

void FixedTargeting::removePrefix(InputBox box) {
    const target_prefix::EditedText removed =
        target_prefix::remove({m_surface.text(box), m_surface.caret(box)});
    m_surface.setText(box, removed.text);
    m_surface.setCaret(box, removed.caret);
}

}  // namespace voxen
