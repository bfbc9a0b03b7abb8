#include "objects/object_properties.h"
#include "objects/object_registry.h"
#include "objects/program_window.h"
#include "private_user_folders.h"
#include "test_platform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A shaped window (変形) on a real X server of its own (Xvfb): the mask that
// the offscreen platform only stores is applied, and the screen shows the
// root window where the shape leaves the window out.
namespace {

using qoz::objects::ObjectRegistry;
using qoz::objects::ProgramObject;
using qoz::objects::PropertyOutcome;

template <typename Condition>
bool waitFor(Condition done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(ShapedWindow, TheMaskIsAppliedAndTheScreenShowsWhatLiesUnderTheCutParts)
{
    QTemporaryDir folder;
    // A magenta picture with a red block at (10, 10), 40 × 30.
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QPainter(&picture).fillRect(QRect(10, 10, 40, 30), Qt::red);
    const QString path = folder.filePath(QStringLiteral("shape.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));

    qoz::testing::TestEngine t;
    ObjectRegistry registry(false);
    ProgramObject& window = registry.mainWindow();
    auto write = [&](const char16_t* property, const QString& value) {
        return qoz::objects::WriteObjectProperty(
            t.engine->context(), {registry, window}, QString::fromUtf16(property), value);
    };
    ASSERT_EQ(write(u"背景", QStringLiteral("&hFF00FF")), PropertyOutcome::Done);
    ASSERT_EQ(write(u"絵", path), PropertyOutcome::Done);
    window.widget->move(200, 150);
    registry.setShown(window, true);
    ASSERT_TRUE(waitFor([&] { return window.widget->isVisible(); }));
    ASSERT_EQ(write(u"変形", QStringLiteral("1")), PropertyOutcome::Done);
    EXPECT_EQ(window.widget->mask(), QRegion(10, 10, 40, 30));

    // The screen: red inside the shape, the root (black under Xvfb) outside.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QPoint origin = window.widget->mapToGlobal(QPoint(0, 0));
    QImage shot;
    ASSERT_TRUE(waitFor([&] {
        shot = screen->grabWindow(0).toImage();
        return shot.pixelColor(origin + QPoint(20, 20)) == QColor(Qt::red);
    }));
    EXPECT_NE(shot.pixelColor(origin + QPoint(70, 60)), QColor(Qt::magenta));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(70, 60)), shot.pixelColor(QPoint(2, 2)));

    // Any other value: the ordinary rectangle again.
    ASSERT_EQ(write(u"変形", QStringLiteral("0")), PropertyOutcome::Done);
    EXPECT_TRUE(window.widget->mask().isEmpty());
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'\n').toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    qoz::testing::PrivateUserFolders userFolders;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
