#include "client/targeting/FixedTargeting.h"

#include "client/ClientTexts.h"
#include "client/settings/ClientSettings.h"
#include "client/surfaces/TitleStatus.h"
#include "client/targeting/TargetPrefix.h"
#include "client/targeting/TargetingPorts.h"
#include "client/targeting/TargetingTexts.h"
#include "common/AsciiDigits.h"

#include <limits>

namespace voxen {

namespace texts = targeting_texts;

namespace {

// ASCII digits with any leading zeros name a slot, a long run one beyond every slot; anything
// else reads as 0.
int fixedNumber(QStringView number) {
    return static_cast<int>(asciiDigitsValue(number, std::numeric_limits<int>::max()).value_or(0));
}

}  // namespace

bool clearFixedTarget(const ClientSettings& settings) {
    return settings.write(client_settings::kFixedTarget, 0);
}

FixedTargeting::FixedTargeting(const ClientSettings& settings, InputBoxes& boxes,
                               TitleStatus& title, TargetingPorts& ports)
    : m_settings(settings), m_boxes(boxes), m_title(title), m_ports(ports) {}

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
        const InputBox box = m_boxes.boxInUse();
        const target_prefix::EditedText prefixed = target_prefix::prepend(wanted, {});
        m_boxes.setText(box, prefixed.text);
        m_boxes.setCaret(box, prefixed.caret);
    }
}

void FixedTargeting::release() {
    if (slot() == 0) {
        m_ports.showNotice(texts::kFixAlreadyReleased);
        return;
    }
    if (!clearFixedTarget(m_settings)) {
        m_ports.showNotice(client_texts::kSaveFailed);
        return;
    }
    m_ports.showNotice(texts::kFixReleased);
    const InputBox box = m_boxes.boxInUse();
    const target_prefix::EditedText stripped =
        target_prefix::strip({m_boxes.text(box), m_boxes.caret(box)});
    m_boxes.setText(box, stripped.text);
    m_boxes.setCaret(box, stripped.caret);
    m_title.setTitleFree(true);
    m_title.showTitleStatus();
}

bool FixedTargeting::clear() {
    return clearFixedTarget(m_settings);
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
    m_ports.showNotice(texts::fixedTo(wanted));
    m_title.setTitleFree(false);
    m_fixOk = true;
    m_title.showTitleStatus();
    return Outcome::Fixed;
}

void FixedTargeting::fixByShortcut(int wanted, InputBox box) {
    const target_prefix::EditedText rest =
        target_prefix::strip({m_boxes.text(box), m_boxes.caret(box)});
    if (fixSlot(wanted) == Outcome::NotSaved) {
        return;
    }
    target_prefix::EditedText edited = rest;
    if (m_fixOk) {
        edited = target_prefix::prepend(wanted, rest);
        m_lastShortcutSlot = wanted;
    } else if (!m_title.isTitleFree() && m_lastShortcutSlot > 0) {
        // The title still shows an earlier fixing; its prefix comes back.
        edited = target_prefix::prepend(m_lastShortcutSlot, rest);
        m_fixOk = true;
    }
    m_boxes.setText(box, edited.text);
    m_boxes.setCaret(box, edited.caret);
}

void FixedTargeting::removePrefix(InputBox box) {
    const target_prefix::EditedText removed =
        target_prefix::remove({m_boxes.text(box), m_boxes.caret(box)});
    m_boxes.setText(box, removed.text);
    m_boxes.setCaret(box, removed.caret);
}

}  // namespace voxen
