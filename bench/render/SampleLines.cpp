#include "SampleLines.h"

#include <array>

namespace voxen::bench {

namespace {

constexpr std::array<const char16_t*, 6> kNames = {u"    Taro", u"  Hanako", u"user0007",
                                                   u"     Jun", u"  山田",   u"Kei"};
constexpr std::array<const char16_t*, 8> kTexts = {
    u"おはようございます。今日の打ち合わせは 10 時からです",
    u"了解です",
    u"資料はこちら http://intranet.example/docs/plan-2026.pdf を見てください",
    u"ビルドが通りました。テストも全部緑です。",
    u"see https://example.org/a/b?c=d and ftp://files.example/pub",
    u"昼ごはん行きませんか？",
    u"The quick brown fox jumps over the lazy dog, twice over for a longer line.",
    u"ok",
};

QString stamp(int i) {
    return QStringLiteral("%1:%2")
        .arg(9 + (i / 60) % 12, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<QString> sampleLines(int count) {
    std::vector<QString> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString name =
            QString::fromUtf16(kNames[static_cast<std::size_t>(i) % kNames.size()]);
        const QString text =
            QString::fromUtf16(kTexts[static_cast<std::size_t>(i) % kTexts.size()]);
        if (i % 17 == 5) {
            lines.push_back(QStringLiteral("syst;%1 *** ソケット%2に割り当てました ***")
                                .arg(stamp(i))
                                .arg(i % 20 + 1));
        } else if (i % 11 == 3) {
            lines.push_back(QStringLiteral("pri;%1 %2 >>> %3 >>> Taro").arg(stamp(i), name, text));
        } else {
            lines.push_back(QStringLiteral("%1 %2 > %3").arg(stamp(i), name, text));
        }
    }
    return lines;
}

}  // namespace voxen::bench
