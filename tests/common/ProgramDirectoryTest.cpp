#include "common/ProgramDirectory.h"

#include <QCoreApplication>

#include <optional>

#include <gtest/gtest.h>

#include "tests/support/Printers.h"

namespace voxen {
namespace {

constexpr char kHome[] = "VOXEN_HOME";

// Sets or unsets VOXEN_HOME for one case and puts the caller's value back afterwards.
class HomeVariable {
public:
    explicit HomeVariable(const std::optional<QByteArray>& value) {
        if (qEnvironmentVariableIsSet(kHome)) {
            m_saved = qgetenv(kHome);
        }
        apply(value);
    }
    ~HomeVariable() { apply(m_saved); }
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    static void apply(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(kHome, *value);
        } else {
            qunsetenv(kHome);
        }
    }

    std::optional<QByteArray> m_saved;
};

TEST(ProgramDirectory, HomeVariableWinsOverTheExecutablesDirectory) {
    const QString appDir = QCoreApplication::applicationDirPath();
    ASSERT_FALSE(appDir.isEmpty());
    const struct {
        const char* label;
        std::optional<QByteArray> home;
        QString directory;
        QString file;
    } cases[] = {
        {"set", QByteArray("/srv/voxen"), u"/srv/voxen"_qs, u"/srv/voxen/Vxs.ini"_qs},
        {"trailing slash", QByteArray("/srv/voxen/"), u"/srv/voxen/"_qs, u"/srv/voxen/Vxs.ini"_qs},
        {"relative", QByteArray("data"), u"data"_qs, u"data/Vxs.ini"_qs},
        {"empty", QByteArray(""), appDir, appDir + u"/Vxs.ini"_qs},
        {"unset", std::nullopt, appDir, appDir + u"/Vxs.ini"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const HomeVariable home(c.home);
        EXPECT_EQ(programDirectory(), c.directory);
        EXPECT_EQ(programFile(u"Vxs.ini"_qs), c.file);
    }
}

}  // namespace
}  // namespace voxen
