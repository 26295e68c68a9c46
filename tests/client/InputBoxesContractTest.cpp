// What the client's logic relies on from the input boxes, run against the main window's boxes and
// the fuzzers' stand-in alike, each with a whole client behind it.
#include "client/core/ChatClient.h"
#include "client/input/InputTexts.h"
#include "client/window/ClientWindow.h"
#include "fuzz/ClientRig.h"
#include "tests/client/WindowRig.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace voxen::testing {
namespace {

// A client and its boxes, as one of the two builds them.
class BoxesSide {
public:
    virtual ~BoxesSide() = default;
    virtual ChatClient& client() = 0;
    virtual InputBoxes& boxes() = 0;
    // The user's typing or pasting into the one-line box, in place of its text.
    virtual void type(const QString& text) = 0;
    // What runs once the key press being handled is over.
    virtual void finishKeyPress() = 0;
};

class WindowSide final : public BoxesSide {
public:
    ChatClient& client() override { return m_rig.window.client(); }
    InputBoxes& boxes() override { return m_rig.window.inputBoxes(); }
    void type(const QString& text) override {
        m_rig.window.input()->selectAll();
        m_rig.window.input()->insert(text);
    }
    void finishKeyPress() override { QCoreApplication::processEvents(); }

private:
    WindowRig m_rig;
};

class StandInSide final : public BoxesSide {
public:
    ChatClient& client() override { return m_rig.client; }
    InputBoxes& boxes() override { return m_rig.surface; }
    void type(const QString& text) override { m_rig.surface.type(InputBox::OneLine, text); }
    void finishKeyPress() override { m_rig.finishKeyPress(); }

private:
    QTemporaryDir m_dir;
    fuzz::ClientRig m_rig{m_dir.path()};
};

struct SideMaker {
    const char* name;
    std::function<std::unique_ptr<BoxesSide>()> make;
};

class InputBoxesContract : public ::testing::TestWithParam<SideMaker> {
protected:
    InputBoxes& boxes() { return m_side->boxes(); }
    void setTypingLimit(int limit) { emit m_side->client().typingLimitChanged(limit); }

    std::unique_ptr<BoxesSide> m_side = GetParam().make();
};

const QString kBreak = u"\r\n"_qs;

TEST_P(InputBoxesContract, TheMultiLineBoxGivesEveryBreakAsOnTheWireWithTheCaretAtTheEnd) {
    const struct {
        QString set;
        QString read;
    } cases[] = {
        {u"one\r\ntwo"_qs, u"one\r\ntwo"_qs},
        {u"one\ntwo\rthree"_qs, u"one\r\ntwo\r\nthree"_qs},
        {u"\r\n\r\n"_qs, u"\r\n\r\n"_qs},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        boxes().setText(InputBox::MultiLine, c.set);
        EXPECT_EQ(boxes().text(InputBox::MultiLine), c.read);
        EXPECT_EQ(boxes().caret(InputBox::MultiLine), c.read.size());
    }
}

TEST_P(InputBoxesContract, SwitchingMovesTheTextButATextWithBreaksStaysInTheMultiLineBox) {
    ASSERT_EQ(boxes().boxInUse(), InputBox::OneLine);
    boxes().setText(InputBox::OneLine, u"draft"_qs);
    boxes().switchInputMode(InputBox::OneLine);
    EXPECT_EQ(boxes().boxInUse(), InputBox::MultiLine);
    EXPECT_EQ(boxes().text(InputBox::MultiLine), u"draft"_qs);
    EXPECT_EQ(boxes().text(InputBox::OneLine), QString());

    boxes().setText(InputBox::MultiLine, u"a" + kBreak + u"b");
    boxes().switchInputMode(InputBox::MultiLine);
    EXPECT_EQ(boxes().boxInUse(), InputBox::MultiLine);
    EXPECT_EQ(boxes().text(InputBox::MultiLine), u"a" + kBreak + u"b");

    boxes().setText(InputBox::MultiLine, u"ab"_qs);
    boxes().switchInputMode(InputBox::MultiLine);
    EXPECT_EQ(boxes().boxInUse(), InputBox::OneLine);
    EXPECT_EQ(boxes().text(InputBox::OneLine), u"ab"_qs);
    EXPECT_EQ(boxes().text(InputBox::MultiLine), QString());
}

TEST_P(InputBoxesContract, ALineBreakSetIntoTheOneLineBoxMovesItsTextToTheMultiLineBox) {
    boxes().setText(InputBox::OneLine, u"1.2.3.4" + kBreak + u"x");
    EXPECT_EQ(boxes().boxInUse(), InputBox::MultiLine);
    EXPECT_EQ(boxes().text(InputBox::MultiLine), u"1.2.3.4" + kBreak + u"x");
    EXPECT_EQ(boxes().text(InputBox::OneLine), QString());
}

// The limit stops typing only; a longer text the client set may be edited but not lengthened
// until it fits again.
TEST_P(InputBoxesContract, TheTypingLimitBindsTheUserAndNeverTheClientsOwnText) {
    const QString longest(200, u'x');
    const struct {
        const char* step;
        int limit;    // 0: unchanged
        QString set;  // the client's own text first, when not empty
        int typed;    // characters typed after it
        qsizetype kept;
    } steps[] = {
        {"the least limit before one arrives", 0, {}, 200, 150},
        {"the client's text whole", 0, longest, 0, 200},
        {"typing within it up to its length", 0, longest, 250, 200},
        {"a text that fits brings the limit back", 0, {}, 100, 100},
        {"and the limit stops typing again", 0, {}, 200, 150},
        {"a wider limit", 300, {}, 400, 300},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.limit != 0) {
            setTypingLimit(s.limit);
        }
        if (!s.set.isEmpty()) {
            boxes().setText(InputBox::OneLine, s.set);
        }
        if (s.typed != 0) {
            m_side->type(QString(s.typed, u'y'));
        }
        EXPECT_EQ(boxes().text(InputBox::OneLine).size(), s.kept);
    }
}

TEST_P(InputBoxesContract, TheEnterAskedForRunsOnceTheKeyPressIsOver) {
    boxes().setText(InputBox::OneLine, u"/?"_qs);
    boxes().pressEnterLater();
    EXPECT_EQ(boxes().text(InputBox::OneLine), u"/?"_qs);
    m_side->finishKeyPress();
    EXPECT_EQ(boxes().text(InputBox::OneLine), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InputBoxesContract,
    ::testing::Values(SideMaker{"Window", [] { return std::make_unique<WindowSide>(); }},
                      SideMaker{"StandIn", [] { return std::make_unique<StandInSide>(); }}),
    [](const ::testing::TestParamInfo<SideMaker>& side) { return std::string(side.param.name); });

}  // namespace
}  // namespace voxen::testing
