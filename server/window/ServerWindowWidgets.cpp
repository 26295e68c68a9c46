// Building the main window's elements and laying them out in twips.
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/Twips.h"
#include "server/ServerTexts.h"
#include "server/settings/SettingsTable.h"
#include "server/window/HintFilter.h"
#include "server/window/RosterList.h"
#include "server/window/ServerWindow.h"
#include "server/window/SettingsBoxFilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <initializer_list>

namespace voxen {

namespace texts = server_texts;

namespace {

// Design geometry in twips; positions are relative to the parent frame.
constexpr QRect kSettingsFrame{60, 60, 4200, 3810};
constexpr int kBoxColumn = 2580;
constexpr int kLabelGap = 60;
constexpr int kRowHeight = 300;
constexpr int kBoxWidth = 750;
constexpr int kIpBoxWidth = 1230;
constexpr int kRow1 = 330, kRow2 = 720, kRow3 = 1110, kRow4 = 1500;
constexpr QRect kTimeoutFrame{120, 1890, 3960, 1200};
constexpr int kTimeoutBoxColumn = 2460;
constexpr int kTimeoutRow1 = 330, kTimeoutRow2 = 750;
constexpr QRect kStartButton{1380, 3225, 1440, 420};
constexpr QRect kClientsFrame{0, 60, 3900, 3810};
constexpr QRect kRosterList{60, 300, 3780, 2880};
constexpr QRect kStatusLine{60, 3300, 3780, 330};
constexpr QRect kLogFrame{60, 3960, 8175, 2250};
constexpr QRect kLogBox{120, 300, 7935, 1500};
constexpr QPoint kErrorLogCheck{120, 1860};
constexpr QSize kDesignSize{8355, 6330};
constexpr int kWindowRightMargin = 120;
constexpr int kWindowBottomMargin = 120;
constexpr int kRosterFontPixels = 12;
constexpr int kLogLineCap = 5000;

void place(QWidget* widget, const QRect& twips) {
    widget->setGeometry(twipsToPixels(twips));
}

template <typename Widget, typename... Args>
Widget* element(QWidget* parent, const char* name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, QStringView caption, QPoint twips) {
    auto* lbl = element<QLabel>(parent, name, caption.toString());
    lbl->adjustSize();
    lbl->move(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
    return lbl;
}

QLineEdit* box(QWidget* parent, const char* name, QRect twips) {
    auto* edit = element<QLineEdit>(parent, name);
    place(edit, twips);
    return edit;
}

// The least width at which the box shows every dotted IPv4 address without scrolling, by the
// line edit's own measure: the widest address, one pixel for the caret, Qt's two pixels on each
// side, the text margins and what the style's frame takes.
int widthForEveryAddress(const QLineEdit* edit) {
    const QFontMetrics metrics = edit->fontMetrics();
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString address = QStringList(4, QString(3, QLatin1Char(digit))).join(u'.');
        widest = std::max(widest, metrics.horizontalAdvance(address));
    }
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int kCaret = 1;
    constexpr int kInnerMargin = 2;
    return widest + kCaret + 2 * kInnerMargin + margins.left() + margins.right() +
           (edit->width() - contents.width());
}

// Widens the settings frame to hold the address box, a label gap from its inner edge, and the
// log frame and log by as much, so that the client frame, aligned on the log frame, keeps its
// distance.
void makeRoomForTheAddressBox(const QLineEdit* addressBox, QGroupBox* settingsFrame,
                              std::initializer_list<QWidget*> alsoWidened) {
    const int overflow = addressBox->geometry().right() + twipsToPixels(kLabelGap) -
                         settingsFrame->contentsRect().right();
    if (overflow <= 0) {
        return;
    }
    settingsFrame->resize(settingsFrame->width() + overflow, settingsFrame->height());
    for (QWidget* widget : alsoWidened) {
        widget->resize(widget->width() + overflow, widget->height());
    }
}

// Moves a label so that its right edge lies at x (pixels), keeping its top.
void alignRight(QLabel* lbl, int x) {
    lbl->move(x - lbl->width(), lbl->y());
}

}  // namespace

void ServerWindow::buildWidgets() {
    resize(twipsToPixels(QRect{{}, kDesignSize}).size());
    m_settingsFrame =
        element<QGroupBox>(this, "framSetting", texts::kSettingsFrameCaption.toString());
    place(m_settingsFrame, kSettingsFrame);
    const auto row = [](int top, int width) { return QRect{kBoxColumn, top, width, kRowHeight}; };
    m_ipBox = box(m_settingsFrame, "txtIP", row(kRow1, kIpBoxWidth));
    m_ipBox->setReadOnly(true);
    setButtonFaceBackground(m_ipBox);
    m_ipBox->setText(texts::kIpInitial.toString());
    m_ipBox->resize(std::max(m_ipBox->width(), widthForEveryAddress(m_ipBox)), m_ipBox->height());
    m_ipLabel = label(m_settingsFrame, "lblIP", texts::kIpCaption, {0, kRow1 + 30});
    alignRight(m_ipLabel, m_ipBox->x() - twipsToPixels(kLabelGap));
    m_portBox = box(m_settingsFrame, "txtPort", row(kRow2, kBoxWidth));
    m_portLabel =
        label(m_settingsFrame, "lblPort", boxSetting(SettingsBox::Port).caption, {120, kRow2 + 30});
    m_clientMaxBox = box(m_settingsFrame, "txtClientMax", row(kRow3, kBoxWidth));
    m_clientMaxLabel = label(m_settingsFrame, "lblClientMax",
                             boxSetting(SettingsBox::ClientMax).caption, {120, kRow3 + 30});
    m_strMaxBox = box(m_settingsFrame, "txtstrMax", row(kRow4, kBoxWidth));
    m_strMaxLabel = label(m_settingsFrame, "lblstrMax", boxSetting(SettingsBox::StrMax).caption,
                          {120, kRow4 + 30});

    m_timeoutFrame =
        element<QGroupBox>(m_settingsFrame, "framTimeout", texts::kTimeoutFrameCaption.toString());
    place(m_timeoutFrame, kTimeoutFrame);
    const auto timeoutRow = [](int top) {
        return QRect{kTimeoutBoxColumn, top, kBoxWidth, kRowHeight};
    };
    const auto unitColumn = kTimeoutBoxColumn + kBoxWidth + kLabelGap;
    m_connectLabel = label(m_timeoutFrame, "Label1", boxSetting(SettingsBox::Connection).caption,
                           {120, kTimeoutRow1 + 30});
    m_connectBox = box(m_timeoutFrame, "txtConnect", timeoutRow(kTimeoutRow1));
    label(m_timeoutFrame, "Label3", texts::kMillisecondsCaption, {unitColumn, kTimeoutRow1 + 30});
    m_observeCheck =
        element<QCheckBox>(m_timeoutFrame, "chkObserve", kObserveFlagSetting.caption.toString());
    m_observeCheck->adjustSize();
    m_observeCheck->move(twipsToPixels(120), twipsToPixels(kTimeoutRow2));
    m_observeBox = box(m_timeoutFrame, "txtObserve", timeoutRow(kTimeoutRow2));
    label(m_timeoutFrame, "Label4", texts::kMinutesCaption, {unitColumn, kTimeoutRow2 + 30});

    m_startButton =
        element<QPushButton>(m_settingsFrame, "cmdStart", texts::kStartCaption.toString());
    place(m_startButton, kStartButton);

    m_clientsFrame = element<QGroupBox>(this, "framUser", texts::kClientsFrameCaption.toString());
    place(m_clientsFrame, kClientsFrame);
    m_roster = element<RosterList>(m_clientsFrame, "lstEntry");
    m_roster->setFont(fixedPitchFont(kRosterFontPixels));
    place(m_roster, kRosterList);
    m_statusLine = box(m_clientsFrame, "txtUser", kStatusLine);
    m_statusLine->setReadOnly(true);
    showStatus(texts::kUserStatusInitial.toString());

    m_logFrame = element<QGroupBox>(this, "framError", texts::kErrorFrameCaption.toString());
    place(m_logFrame, kLogFrame);
    m_log = element<QPlainTextEdit>(m_logFrame, "txtError");
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(kLogLineCap);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    place(m_log, kLogBox);
    makeRoomForTheAddressBox(m_ipBox, m_settingsFrame, {m_logFrame, m_log});
    m_errorLogCheck =
        element<QCheckBox>(m_logFrame, "chkErrorLog", kErrorLogSetting.caption.toString());
    m_errorLogCheck->adjustSize();
    m_errorLogCheck->move(twipsToPixels(kErrorLogCheck.x()), twipsToPixels(kErrorLogCheck.y()));

    new SettingsBoxFilter(m_ipBox, 0, false);
    const auto digitBox = [](QLineEdit* edit, SettingsBox setting) {
        new SettingsBoxFilter(edit, boxSetting(setting).typingLimit, true);
    };
    digitBox(m_portBox, SettingsBox::Port);
    digitBox(m_connectBox, SettingsBox::Connection);
    digitBox(m_observeBox, SettingsBox::Observe);
    digitBox(m_clientMaxBox, SettingsBox::ClientMax);
    digitBox(m_strMaxBox, SettingsBox::StrMax);

    // The captions name their boxes for assistive tools.
    for (const auto& [caption, named] :
         {std::pair{m_ipLabel, m_ipBox}, std::pair{m_portLabel, m_portBox},
          std::pair{m_clientMaxLabel, m_clientMaxBox}, std::pair{m_strMaxLabel, m_strMaxBox},
          std::pair{m_connectLabel, m_connectBox}}) {
        caption->setBuddy(named);
    }
    attachHints();

    connect(m_startButton, &QPushButton::clicked, this, &ServerWindow::startServer);
    connect(m_errorLogCheck, &QCheckBox::clicked, this, &ServerWindow::showErrorLogHint);
    connect(m_roster, &RosterList::listDoubleClicked, this, &ServerWindow::confirmForcedDisconnect);
    connect(m_roster, &RosterList::mouseDown, this, &ServerWindow::showSlotStateOnShiftClick);
}

// The error-log check box shows its hint when clicked, not under the mouse.
void ServerWindow::attachHints() {
    auto* hints = new HintFilter(this, [this](QStringView hint) { showHint(hint); });
    const std::pair<QWidget*, QStringView> hinted[] = {
        {m_ipLabel, texts::kIpHint},
        {m_ipBox, texts::kIpHint},
        {m_portLabel, texts::kPortHint},
        {m_portBox, texts::kPortHint},
        {m_clientMaxLabel, texts::kClientMaxHint},
        {m_clientMaxBox, texts::kClientMaxHint},
        {m_strMaxLabel, texts::kStrMaxHint},
        {m_strMaxBox, texts::kStrMaxHint},
        {m_connectLabel, texts::kConnectHint},
        {m_connectBox, texts::kConnectHint},
        {m_observeCheck, texts::kObserveHint},
        {m_observeBox, texts::kObserveHint},
        {m_startButton, texts::kStartHint},
        {m_roster, texts::kRosterHint},
        {m_statusLine, texts::kStatusLineHint},
        {m_log, texts::kLogHint},
    };
    for (const auto& [widget, hint] : hinted) {
        hints->attach(widget, hint);
    }
}

void ServerWindow::layoutFrames() {
    alignRight(m_portLabel, m_ipLabel->geometry().right() + 1);
    alignRight(m_clientMaxLabel, m_ipLabel->geometry().right() + 1);
    m_settingsFrame->move(twipsToPixels(kSettingsFrame.x()), m_settingsFrame->y());
    m_logFrame->move(m_settingsFrame->x(), m_logFrame->y());
    const int userRight = m_logFrame->geometry().right() + 1 - twipsToPixels(15);
    m_clientsFrame->move(userRight - m_clientsFrame->width(), m_clientsFrame->y());
    const int width = m_logFrame->x() + m_logFrame->width() + twipsToPixels(kWindowRightMargin);
    const int height = m_logFrame->y() + m_logFrame->height() + twipsToPixels(kWindowBottomMargin);
    setFixedSize(width, height);
}

}  // namespace voxen
