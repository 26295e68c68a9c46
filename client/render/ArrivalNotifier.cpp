#include "client/render/ArrivalNotifier.h"

#include "client/ClientTexts.h"
#include "client/render/ArrivalTexts.h"
#include "client/render/Conversation.h"
#include "client/render/LineComposer.h"
#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/RichTextView.h"
#include "platform/time/Clock.h"

namespace voxen {

namespace {

// The newest line, cut so that the count of lines fits in the body too.
QString notificationBody(QString line, int lines) {
    const QString count = lines > 1 ? arrival_texts::linesArrived(lines) : QString();
    const qsizetype room = kLongestNotificationBody - count.size();
    if (line.size() > room) {
        line.truncate(room - arrival_texts::kCut.size());
        line += arrival_texts::kCut;
    }
    return line + count;
}

}  // namespace

ArrivalNotifier::ArrivalNotifier(RichTextView& view, Conversation& conversation,
                                 DesktopEdges& desktop, ClientSettings settings, const Clock& clock)
    : m_conversation(conversation),
      m_desktop(desktop),
      m_settings(std::move(settings)),
      m_clock(clock) {
    connect(&view, &RichTextView::changed, this, &ArrivalNotifier::flash);
    m_conversation.setLineShown([this](const ComposedLine& line) { lineShown(line); });
}

ArrivalNotifier::~ArrivalNotifier() {
    m_conversation.setLineShown({});
}

bool ArrivalNotifier::userIsElsewhere() const {
    // The window is asked first: it is cheap, and while the user reads the conversation the
    // settings file need not be read at every line.
    return m_desktop.frontWindow() == FrontWindow::Other &&
           m_settings.isOn(client_settings::kFlash);
}

void ArrivalNotifier::flash() {
    if (userIsElsewhere()) {
        m_desktop.flashMainWindow();
    }
}

void ArrivalNotifier::lineShown(const ComposedLine& line) {
    // Only a line meant for this user alone is worth a notification; the flash tells of the rest.
    if (line.kind != LineKind::Private || !userIsElsewhere()) {
        return;
    }
    // Any other second, an earlier one too after the clock was set back, allows a new one.
    const qint64 second = m_clock.now().toSecsSinceEpoch();
    const bool replaces = m_lines > 0 && second == m_second;
    m_lines = replaces ? m_lines + 1 : 1;
    m_second = second;
    m_desktop.notifyMessage(client_texts::kTitle.toString(),
                            notificationBody(plainText(line), m_lines),
                            replaces ? NotificationPlace::ReplacesLast : NotificationPlace::New);
}

}  // namespace voxen
