// Building the main window's elements and laying them out in twips.
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/Twips.h"
#include "server/ServerTexts.h"
#include "server/settings/ServerHints.h"
#include "server/window/Form1.h"
#include "server/window/HintFilter.h"
#include "server/window/RosterList.h"
#include "server/window/SettingsBoxFilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace voxen {

namespace texts = server_texts;

namespace {

// Design geometry in twips; positions are relative to the parent frame.
constexpr QRect kFramSetting{60, 60, 4200, 3810};
constexpr int kBoxColumn = 2580;
constexpr int kLabelGap = 60;
constexpr int kRowHeight = 300;
constexpr int kBoxWidth = 750;
constexpr int kIpBoxWidth = 1230;
constexpr int kRow1 = 330, kRow2 = 720, kRow3 = 1110, kRow4 = 1500;
constexpr QRect kFramTimeout{120, 1890, 3960, 1200};
constexpr int kTimeoutBoxColumn = 2460;
constexpr int kTimeoutRow1 = 330, kTimeoutRow2 = 750;
constexpr QRect kCmdStart{1380, 3225, 1440, 420};
constexpr QRect kFramUser{0, 60, 3900, 3810};
constexpr QRect kLstEntry{120, 300, 3660, 2880};
constexpr QRect kTxtUser{120, 3300, 3660, 330};
constexpr QRect kFramError{60, 3960, 8175, 2250};
constexpr QRect kTxtError{120, 300, 7935, 1500};
constexpr QPoint kChkErrorLog{120, 1860};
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

// Moves a label so that its right edge lies at x (pixels), keeping its top.
void alignRight(QLabel* lbl, int x) {
    lbl->move(x - lbl->width(), lbl->y());
}

}  // namespace

void Form1::buildWidgets() {
    resize(twipsToPixels(QRect{{}, kDesignSize}).size());
    framSetting = element<QGroupBox>(this, "framSetting", texts::kFramSetting.toString());
    place(framSetting, kFramSetting);
    const auto row = [](int top, int width) { return QRect{kBoxColumn, top, width, kRowHeight}; };
    txtIP = box(framSetting, "txtIP", row(kRow1, kIpBoxWidth));
    txtIP->setReadOnly(true);
    setButtonFaceBackground(txtIP);
    txtIP->setText(texts::kIpInitial.toString());
    lblIP = label(framSetting, "lblIP", texts::kLblIP, {0, kRow1 + 30});
    alignRight(lblIP, txtIP->x() - twipsToPixels(kLabelGap));
    txtPort = box(framSetting, "txtPort", row(kRow2, kBoxWidth));
    lblPort = label(framSetting, "lblPort", texts::kLblPort, {120, kRow2 + 30});
    txtClientMax = box(framSetting, "txtClientMax", row(kRow3, kBoxWidth));
    lblClientMax = label(framSetting, "lblClientMax", texts::kLblClientMax, {120, kRow3 + 30});
    txtstrMax = box(framSetting, "txtstrMax", row(kRow4, kBoxWidth));
    lblstrMax = label(framSetting, "lblstrMax", texts::kLblstrMax, {120, kRow4 + 30});

    framTimeout = element<QGroupBox>(framSetting, "framTimeout", texts::kFramTimeout.toString());
    place(framTimeout, kFramTimeout);
    const auto timeoutRow = [](int top) {
        return QRect{kTimeoutBoxColumn, top, kBoxWidth, kRowHeight};
    };
    const auto unitColumn = kTimeoutBoxColumn + kBoxWidth + kLabelGap;
    Label1 = label(framTimeout, "Label1", texts::kLabel1, {120, kTimeoutRow1 + 30});
    txtConnect = box(framTimeout, "txtConnect", timeoutRow(kTimeoutRow1));
    label(framTimeout, "Label3", texts::kLabel3, {unitColumn, kTimeoutRow1 + 30});
    chkObserve = element<QCheckBox>(framTimeout, "chkObserve", texts::kChkObserve.toString());
    chkObserve->adjustSize();
    chkObserve->move(twipsToPixels(120), twipsToPixels(kTimeoutRow2));
    txtObserve = box(framTimeout, "txtObserve", timeoutRow(kTimeoutRow2));
    label(framTimeout, "Label4", texts::kLabel4, {unitColumn, kTimeoutRow2 + 30});

    cmdStart = element<QPushButton>(framSetting, "cmdStart", texts::kCmdStart.toString());
    place(cmdStart, kCmdStart);

    framUser = element<QGroupBox>(this, "framUser", texts::kFramUser.toString());
    place(framUser, kFramUser);
    lstEntry = element<RosterList>(framUser, "lstEntry");
    lstEntry->setFont(fixedPitchFont(kRosterFontPixels));
    place(lstEntry, kLstEntry);
    txtUser = box(framUser, "txtUser", kTxtUser);
    txtUser->setReadOnly(true);
    showStatus(texts::kUserStatusInitial.toString());

    framError = element<QGroupBox>(this, "framError", texts::kFramError.toString());
    place(framError, kFramError);
    txtError = element<QPlainTextEdit>(framError, "txtError");
    txtError->setReadOnly(true);
    txtError->setMaximumBlockCount(kLogLineCap);
    txtError->setLineWrapMode(QPlainTextEdit::NoWrap);
    place(txtError, kTxtError);
    chkErrorLog = element<QCheckBox>(framError, "chkErrorLog", texts::kChkErrorLog.toString());
    chkErrorLog->adjustSize();
    chkErrorLog->move(twipsToPixels(kChkErrorLog.x()), twipsToPixels(kChkErrorLog.y()));

    new SettingsBoxFilter(txtIP, 0, false);
    new SettingsBoxFilter(txtPort, 4, true);
    new SettingsBoxFilter(txtConnect, 4, true);
    new SettingsBoxFilter(txtObserve, 2, true);
    new SettingsBoxFilter(txtClientMax, 2, true);
    new SettingsBoxFilter(txtstrMax, 0, true);

    auto* hints = new HintFilter(this, [this](QStringView name) { ShowHint(serverHintFor(name)); });
    for (QWidget* hinted : std::initializer_list<QWidget*>{
             lblIP, txtIP, lblPort, txtPort, lblClientMax, txtClientMax, lblstrMax, txtstrMax,
             Label1, txtConnect, chkObserve, txtObserve, cmdStart, lstEntry, txtUser, txtError}) {
        hints->watch(hinted);
    }

    connect(cmdStart, &QPushButton::clicked, this, &Form1::cmdStart_Click);
    connect(chkErrorLog, &QCheckBox::clicked, this, &Form1::chkErrorLog_Click);
    connect(lstEntry, &RosterList::listDoubleClicked, this, &Form1::lstEntry_DblClick);
    connect(lstEntry, &RosterList::mouseDown, this, &Form1::lstEntry_MouseDown);
}

void Form1::layoutFrames() {
    alignRight(lblPort, lblIP->geometry().right() + 1);
    alignRight(lblClientMax, lblIP->geometry().right() + 1);
    framSetting->move(twipsToPixels(kFramSetting.x()), framSetting->y());
    framError->move(framSetting->x(), framError->y());
    const int userRight = framError->geometry().right() + 1 - twipsToPixels(15);
    framUser->move(userRight - framUser->width(), framUser->y());
    const int width = framError->x() + framError->width() + twipsToPixels(kWindowRightMargin);
    const int height = framError->y() + framError->height() + twipsToPixels(kWindowBottomMargin);
    setFixedSize(width, height);
}

}  // namespace voxen
