#include "client/input/StateReport.h"

#include "client/input/InputTexts.h"
#include "client/settings/ClientSettings.h"

namespace voxen {

namespace texts = input_texts;

namespace {

QString either(bool on, QStringView onText, QStringView offText) {
    return (on ? onText : offText).toString();
}

}  // namespace

QStringList stateReport(const ClientSettings& settings, int fixedSlot, bool connectionClosed,
                        bool hideTime) {
    using namespace client_settings;
    return {
        either(connectionClosed, texts::kStateClosed, texts::kStateOpen),
        texts::kStateHost + settings.read(kRemoteHost),
        texts::kStatePort + settings.read(kPort),
        texts::kStateHandleName + settings.read(kHandleName),
        either(settings.isOn(kListVisible), texts::kStateListShown, texts::kStateListHidden),
        either(settings.isOn(kFront), texts::kStateFrontOn, texts::kStateFrontOff),
        either(settings.isOn(kFlash), texts::kStateFlashOn, texts::kStateFlashOff),
        either(settings.isOn(kHint), texts::kStateHintOn, texts::kStateHintOff),
        either(!hideTime, texts::kStateTimeOn, texts::kStateTimeOff),
        fixedSlot != 0 ? texts::kStateFixedTo + QString::number(fixedSlot)
                       : texts::kStateNotFixed.toString(),
    };
}

}  // namespace voxen
