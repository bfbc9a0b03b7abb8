#include "objects/browser_module.h"
#include "objects_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qoz::testing {

namespace {

// Whether a mapped file of this process has `part` in its path.
bool mapped(const QByteArray& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(part);
}

// A run that makes windows and controls but no browser neither loads the
// browser's module nor maps the web engine: the run time links none of it.
TEST_F(Objects, ARunWithoutABrowserNeverLoadsTheWebEngine)
{
    ASSERT_TRUE(mapped("libQt6Widgets")) << "the maps of this process cannot be read";
    run(QStringLiteral("ウィンドウ2を作れ\r\nボタン1を作れ\r\n拡張テキスト1を作れ\r\n表1を作れ\r\n"
                       "ボタン1の内容＝「押す」"));
    expectNoErrors();
    EXPECT_FALSE(objects::BrowserModuleLoaded());
    EXPECT_FALSE(mapped("qozlet-browser"));
    EXPECT_FALSE(mapped("WebEngine"));
}

}  // namespace

}  // namespace qoz::testing
