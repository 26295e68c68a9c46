#include "client/startup/StartupNotices.h"

#include "client/ClientTexts.h"
#include "client/ClientVersion.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"

namespace voxen {

namespace texts = client_texts;

namespace {
constexpr qsizetype kBannerWidth = 59;
constexpr qsizetype kClipboardTake = 26;  // "000.000.000.000:9999:" and a short name
}  // namespace

QStringList bannerLines(int major, int minor) {
    const QString rule(kBannerWidth, u'/');
    return {rule,
            u"/                 Voxen Ver." + QString::number(major) + u'.' +
                QString::number(minor) + u"                      /",
            rule};
}

std::optional<QString> connectCommandFromClipboard(const QString& clipboard) {
    if (clipboard.isEmpty()) {
        return std::nullopt;
    }
    const QChar first = clipboard.front();
    if ((first < u'0' || first > u'9') && first != u':') {
        return std::nullopt;
    }
    qsizetype take = std::min(clipboard.size(), kClipboardTake);
    // Half a character outside the basic plane would reach the input box on its own.
    if (take < clipboard.size() && clipboard[take - 1].isHighSurrogate()) {
        --take;
    }
    return clipboard.first(take);
}

std::optional<QString> showStartupNotices(Conversation& conversation, int schemeNumber,
                                          const QString& clipboard,
                                          const ClientSettings& settings) {
    for (const QString& line : bannerLines(kVersionMajor, kVersionMinor)) {
        conversation.showLine({LineKind::Banner, line});
    }
    const QString number = QString::number(schemeNumber);
    if (schemeNumber < 0) {
        conversation.showNotice(
            QString(u"*** " + number + u"を指定するとは…相当ツワモノですね？（笑） ***"));
    }
    conversation.showNotice(QString(u"*** 色定義 ColorNo=" + number + u" を読み込みました ***"));
    std::optional<QString> offered = connectCommandFromClipboard(clipboard);
    conversation.showNotice(offered ? texts::kClipboardRead : texts::kClipboardUnusable);
    conversation.showNotice(texts::kReadingSettings);
    for (const QString& line : nowSettingsNotices(settings)) {
        conversation.showNotice(line);
    }
    conversation.showNotice(texts::kEnterConnectCommand);
    return offered;
}

}  // namespace voxen
