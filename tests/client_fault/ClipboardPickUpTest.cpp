// Start-up with whatever the clipboard holds: a megabyte of text, an image, text that a cut
// would split in the middle of a character. The pick-up takes at most 26 characters or reports
// that there is no usable text.
#include "platform/desktop/QtDesktopEdges.h"
#include "tests/client_fault/FaultClient.h"
#include "tests/support/Printers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace voxen::testing {
namespace {

const QString kRead = u"*** クリップボードからテキストを読み込みました ***"_qs;
const QString kUnusable = u"*** クリップボードに有効なテキストがありません ***"_qs;
const QString kMegabyte(1 << 20, u'7');

QImage redSquare() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

TEST(ClipboardPickUp, TakesAtMostTwentySixCharactersOrSaysThereIsNoUsableText) {
    const QString emoji = u"\U0001F600"_qs;  // one character in two UTF-16 units
    const struct {
        const char* what;
        std::function<void(QClipboard&)> fill;
        QString offered;  // empty: refused
    } cases[] = {
        {"a megabyte starting with a digit", [](QClipboard& c) { c.setText(u"1"_qs + kMegabyte); },
         u"1"_qs + kMegabyte.first(25)},
        {"a megabyte starting with a colon", [](QClipboard& c) { c.setText(u":"_qs + kMegabyte); },
         u":"_qs + kMegabyte.first(25)},
        {"a megabyte of a line break first",
         [](QClipboard& c) { c.setText(u"\r\n"_qs + kMegabyte); },
         {}},
        {"a megabyte of letters", [](QClipboard& c) { c.setText(QString(1 << 20, u'x')); }, {}},
        {"an image", [](QClipboard& c) { c.setImage(redSquare()); }, {}},
        {"an image beside an address",
         [](QClipboard& c) {
             auto* data = new QMimeData;
             data->setImageData(redSquare());
             data->setText(u"192.168.0.5:2000:Taro"_qs);
             c.setMimeData(data);
         },
         u"192.168.0.5:2000:Taro"_qs},
        {"a character cut in two at the 26th unit",
         [&](QClipboard& c) { c.setText(u"1"_qs + emoji.repeated(20)); },
         u"1"_qs + emoji.repeated(12)},
        {"nothing", [](QClipboard& c) { c.clear(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QClipboard* clipboard = QGuiApplication::clipboard();
        ASSERT_NE(clipboard, nullptr);
        c.fill(*clipboard);
        QTemporaryDir dir;
        QtDesktopEdges desktop;
        FaultClient client(dir.path(), desktop);
        const QLineEdit& input = *client.window().input();
        EXPECT_EQ(client.lines().value(4), c.offered.isEmpty() ? kUnusable : kRead);
        EXPECT_EQ(input.text(), c.offered);
        EXPECT_LE(input.text().size(), 26);
        EXPECT_TRUE(QStringView(input.text()).isValidUtf16());
        EXPECT_EQ(input.selectedText(), c.offered);
    }
    QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace voxen::testing
