/*
 * Runs small programs through the fixture's engine and checks the pixels, pen, heading and turtle
 * widget they leave behind. Most checks read colours back through the 色（x,y） function, so they
 * rest on both the drawing and that read-back path. Table tests set started to false before each
 * case so that each program begins a run of its own. Other tests call run several times, and each
 * later program goes on in the same run, seeing the pen, settings and objects the earlier ones
 * left. FloodFill, TurtlePictureNumber and TurtlePicture are also called directly.
 */
#include "graphics/flood_fill.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "graphics/turtle_pictures.h"
#include "interpreter/colours.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/image_control.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "objects/picture_box.h"
#include "program_files.h"
#include "graphics_fixture.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The turtle and the drawing commands, checked on the pixels of the
// persistent images they draw into (offscreen, console windows).
namespace qoz::testing {
namespace {

using objects::ProgramObject;

class Graphics : public GraphicsObjects {
protected:
    // 色（x,y）: the colour of the drawing target at a point.
    QString colourAt(int x, int y) { return value(QStringLiteral("色（%1,%2）").arg(x).arg(y)); }
    // Dereferences what PenOf gives for the current target, so it expects the target to have a
    // pen.
    QPointF pen() { return *graphics::PenOf(graphics.target()); }
    // A slanting or off-grid line may fall on either side of a point.
    bool blackNear(int x, int y)
    {
        // Nine reads through 色, one for each pixel of the 3×3 block around the point.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (colourAt(x + dx, y + dy) == QStringLiteral("&h000000")) return true;
        return false;
    }
    // Read straight from the engine's settings, so it is the heading as stored, including values
    // of 360 and more.
    float heading() const { return engine->settings.heading; }
    // The client image of the current target's surface, for tests that scan many pixels without
    // going through 色.
    QImage targetImage() { return graphics::SurfaceOfObject(graphics.target())->clientImage(); }
    QString file(const QString& name) { return QDir(folder.path()).filePath(name); }

    // A fresh temporary folder per test for saved pictures and files; QTemporaryDir removes it
    // when the fixture goes.
    QTemporaryDir folder;
};

// Colours in the &hRRGGBB form that 色 returns; 緑 reads back as &h008000, not &h00FF00.
const QString Black = QStringLiteral("&h000000");
const QString White = QStringLiteral("&hFFFFFF");
const QString Red = QStringLiteral("&hFF0000");
const QString Green = QStringLiteral("&h008000");

TEST_F(Graphics, EachPrimitiveDrawsItsPixels)
{
    struct Probe {
        int x, y;
        QString colour;
    };
    struct Case {
        const char* name;
        const char* program;
        std::vector<Probe> probes;
    };
    // Probes one pixel beside a one-pixel line expect white, so they check both where a shape
    // lands and that it has no extra width.
    const Case cases[] = {
        {"line from a point to a point",
         "色は、赤\r\n10,10から50,10で線",
         {{30, 10, Red}, {11, 10, Red}, {30, 11, White}, {30, 9, White}, {60, 10, White}}},
        {"line from the pen", "20,30に点\r\n20,60で線", {{20, 45, Black}, {21, 45, White}}},
        {"rectangle outline to an absolute corner",
         "20,20から40,40に四角形",
         {{20, 30, Black}, {40, 30, Black}, {30, 20, Black}, {30, 40, Black}, {30, 30, White}, {45, 30, White}}},
        {"rectangle by its size", "20,20から20,10で四角形", {{30, 20, Black}, {30, 30, Black}, {30, 25, White}}},
        {"filled rectangle", "色は、緑\r\n20,20から20,10で塗りつぶして四角形", {{30, 25, Green}, {25, 22, Green}}},
        {"ellipse outline",
         "100,100から40,20で円",
         {{120, 110, White}, {100, 110, Black}, {120, 100, Black}, {90, 110, White}}},
        {"filled ellipse",
         "色は、赤\r\n100,100から40,20で塗りつぶして円",
         {{120, 110, Red}, {105, 110, Red}, {95, 110, White}}},
        {"the fill of an ellipse is its own",
         "100,100から40,20で塗りつぶして円\r\n10,10から40,40に四角形",
         {{120, 110, Black}, {25, 25, White}}},
        {"point at a place in a colour", "7,8に赤で点", {{7, 8, Red}, {8, 8, White}, {7, 9, White}}},
        {"point at the で place", "7,8で点", {{7, 8, Black}}},
        {"fill inside a closed outline",
         "20,20から40,40に四角形\r\n30,30に緑で塗れ",
         {{30, 30, Green}, {21, 21, Green}, {39, 39, Green}, {20, 30, Black}, {41, 30, White}, {10, 10, White}}},
        {"fill with the pen colour at the pen",
         "色は、赤\r\n10,10から20,20に四角形\r\n位置は、15,15\r\n色は、緑\r\n塗れ",
         {{12, 12, Green}, {15, 15, Green}, {10, 15, Red}}},
        {"a wider pen", "太さは、5\r\n10,50から90,50で線", {{50, 48, Black}, {50, 52, Black}, {50, 55, White}}},
        {"xor drawing mode undoes itself",
         "ウィンドウ０の描画モード＝7\r\n10,10から50,10で線\r\n10,10から50,10で線",
         {{30, 10, White}}},
        {"nothing drawn in mode 11", "ウィンドウ０の描画モード＝11\r\n10,10から50,10で線", {{30, 10, White}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new run, so no pen, colour or drawing mode carries over from the case
        // before.
        started = false;
        run(QString::fromUtf8(c.program));
        expectNoErrors();
        for (const Probe& probe : c.probes)
            EXPECT_EQ(colourAt(probe.x, probe.y), probe.colour) << "at " << probe.x << "," << probe.y;
    }
}

TEST_F(Graphics, LinesAndRectanglesLeaveThePenAtTheirEnd)
{
    // Drawn from 10,10, so the pen is left at the line's far end, 50,20.
    run(QStringLiteral("10,10から50,20で線"));
    EXPECT_EQ(pen(), QPointF(50, 20));
    // With で the second pair is a size: the pen ends at 5+20, 5+10 = 25,15.
    run(QStringLiteral("5,5から20,10で四角形"));
    EXPECT_EQ(pen(), QPointF(25, 15));
    // With に the second pair is the opposite corner itself, and the pen ends there.
    run(QStringLiteral("5,5から60,70に四角形"));
    EXPECT_EQ(pen(), QPointF(60, 70));
    // An ellipse leaves the pen at its starting point, 100,100, which カメの横 then reads as "100".
    run(QStringLiteral("100,100から30,30で円"));
    EXPECT_EQ(pen(), QPointF(100, 100));
    EXPECT_EQ(value(QStringLiteral("カメの横")), QStringLiteral("100"));
}

TEST_F(Graphics, ColourReadsOutsideTheTargetAsAllOnes)
{
    run(QStringLiteral("点"));
    // Points outside the target read as eight F digits, a value no six-digit colour can take.
    EXPECT_EQ(colourAt(-1, 5), QStringLiteral("&hFFFFFFFF"));
    EXPECT_EQ(colourAt(5000, 5), QStringLiteral("&hFFFFFFFF"));
    // Without a point: the pen's pixel, where 点 just drew.
    EXPECT_EQ(value(QStringLiteral("色")), Black);
}

TEST_F(Graphics, TheTurtleTurnsAndMovesAsATable)
{
    struct Case {
        const char* program;
        float heading;
        int picture;
        QPointF pen;  // from the centre (156, 106.5)
    };
    // From the starting heading of 90, 右へ subtracts and 左へ adds: 右へ 90 gives 0, 左へ 90 gives 180.
    // In the three 向き cases the heading is 90 minus the value, so 135 gives −45, kept as 315.
    const Case cases[] = {
        {"", 90, 101, {0, 0}},
        {"右へ 90", 0, 2090, {0, 0}},
        {"左へ 90", 180, 2270, {0, 0}},
        // Headings of 360 and more are not reduced; their pictures face
        // where the turtle goes.
        {"右へ 450", 360, 2090, {0, 0}},
        {"右へ 450\r\n左へ 720", 1080, 2090, {0, 0}},
        {"右へ 90\r\n右へ 0.5", 360, 2090, {0, 0}},
        {"向き＝0", 90, 101, {0, 0}},
        {"向き＝-90", 180, 2270, {0, 0}},
        {"向き＝135", 315, 2135, {0, 0}},
        {"前へ 50", 90, 101, {0, -50}},
        {"後ろへ 20", 90, 101, {0, 20}},
        {"右へ 90\r\n前へ 40", 0, 2090, {40, 0}},
        {"左へ 90\r\n前へ 40\r\n後ろへ 10", 180, 2270, {-30, 0}},
        {"上げ\r\n前へ 30\r\n下げ", 90, 101, {0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        started = false;
        run(QString::fromUtf8(c.program));
        expectNoErrors();
        EXPECT_FLOAT_EQ(heading(), c.heading);
        EXPECT_EQ(graphics::TurtlePictureNumber(heading()), c.picture);
        // Screen y grows downward, so 前へ 50 at heading 90 subtracts 50 from y, and at heading 0 前へ
        // adds to x.
        const QPointF expected = QPointF(156, 106.5) + c.pen;
        EXPECT_NEAR(pen().x(), expected.x(), 0.01);
        EXPECT_NEAR(pen().y(), expected.y(), 0.01);
        // The turtle sits centred on the pen and shows the heading's picture.
        ProgramObject* turtle = graphics.icon(engine->context());
        ASSERT_NE(turtle, nullptr);
        // The widget's top-left is the pen less 16, half the 32-pixel picture, rounded with
        // nearbyint: 106.5 − 16 = 90.5 gives 90 under the default rounding.
        EXPECT_EQ(turtle->widget->pos(),
                  QPoint(int(std::nearbyint(pen().x() - 16)), int(std::nearbyint(pen().y() - 16))));
        auto* image = dynamic_cast<objects::ImageControl*>(turtle->widget.data());
        EXPECT_EQ(image->picture(), graphics::TurtlePicture(c.picture));
    }
}

TEST_F(Graphics, ThePictureNumberFollowsTheQuantisedHeading)
{
    // Headings near one another share a picture: 97 gives the same number as 90, while 105 already
    // gives another, and 360 and 1080 give the same as 0.
    const std::pair<float, int> cases[] = {{90, 101},
                                           {0, 2090},
                                           {180, 2270},
                                           {270, 2180},
                                           {50, 2045},
                                           {97, 101},
                                           {105, 2345},
                                           {359, 2105},
                                           {360, 2090},
                                           {1080, 2090}};
    for (const auto& [headingValue, number] : cases)
        EXPECT_EQ(graphics::TurtlePictureNumber(headingValue), number) << headingValue;
    // Every picture is a 32-pixel square, and each bearing is drawn apart.
    EXPECT_EQ(graphics::TurtlePicture(2015).size(), QSize(32, 32));
    EXPECT_NE(graphics::TurtlePicture(101), graphics::TurtlePicture(2090));
}

TEST_F(Graphics, AMoveDrawsOnlyWithThePenDown)
{
    // From the centre the line runs up to y = 66.5; 156,86 lies halfway along it.
    run(QStringLiteral("前へ 40"));
    EXPECT_EQ(colourAt(156, 86), Black);
    // With the pen up the turtle turns to heading 0 and moves to 196,66.5, and the point halfway,
    // 176,66, stays white.
    run(QStringLiteral("上げ\r\n右へ 90\r\n前へ 40"));
    EXPECT_EQ(colourAt(176, 66), White);
    // A further right turn points the turtle down, and the line back to y = 106.5 passes near
    // 196,86.
    run(QStringLiteral("下げ\r\n右へ 90\r\n前へ 40"));
    EXPECT_TRUE(blackNear(196, 86));
}

TEST_F(Graphics, TreeDrawsItsTrunkAndBranchesAndComesBack)
{
    // Depth 0 and below: the trunk (2/3 of the length) alone.
    for (const char* program : {"枝 90,0,60", "枝 90,-3,60"}) {
        SCOPED_TRACE(program);
        started = false;
        run(QString::fromUtf8(program));
        EXPECT_EQ(colourAt(156, 50), Black);
        EXPECT_EQ(colourAt(156, 40), White);  // the trunk ends at 106.5 - 60
        EXPECT_EQ(colourAt(145, 30), White);
        // However deep the tree, the pen and heading come back to where they were before 枝.
        EXPECT_EQ(pen(), QPointF(156, 106.5));
        EXPECT_FLOAT_EQ(heading(), 90);
    }
    // Depth 1 at 90 degrees: two limbs of 40 leave the trunk's top at ±45°.
    started = false;
    // With a trunk of 60 ending at y = 46.5, each limb of 40 leaves at 45°; its midpoint lies
    // 20·cos 45° ≈ 14 to each side and 14 above, checked with blackNear because a slanting line
    // may miss the exact pixel.
    run(QStringLiteral("枝 90,1,90"));
    EXPECT_EQ(colourAt(156, 60), Black);
    EXPECT_TRUE(blackNear(156 - 14, 46 - 14));
    EXPECT_TRUE(blackNear(156 + 14, 46 - 14));
    // Nothing continues straight up past the top of the trunk.
    EXPECT_EQ(colourAt(156, 30), White);
    EXPECT_EQ(pen(), QPointF(156, 106.5));
    EXPECT_FLOAT_EQ(heading(), 90);
}

TEST_F(Graphics, ADeepTreeStopsWhenTheRunIsStopped)
{
    // 2^31 strokes would take hours; the stop request ends it at the next
    // stroke, and the depth costs no stack.
    platform.stopAt = platform.processed + 3;
    run(QStringLiteral("枝 300,30,40\r\n「後」を表示"));
    EXPECT_TRUE(engine->flow.StopFlag);
    // The 表示 after the tree never runs, so nothing was shown.
    EXPECT_TRUE(platform.shown().isEmpty());
    // The trunk was drawn before the stop arrived.
    EXPECT_EQ(colourAt(156, 50), Black);
}

TEST_F(Graphics, WriteMovesThePenAlongOneLineAndKeepsItsColour)
{
    run(QStringLiteral("10,20に「ABC」を赤で書け"));
    expectNoErrors();
    const QPointF after = pen();
    // The pen moves right from 10 by the text's width, ending past x = 20, and stays on the same
    // y.
    EXPECT_GT(after.x(), 20);
    EXPECT_EQ(after.y(), 20);
    // The colour given with で stays as the pen colour after the write.
    EXPECT_EQ(engine->settings.penColour, interpreter::RgbColour(255, 0, 0));
    // Some of the text's pixels are red, nothing is grey: no antialiasing.
    const QImage image = targetImage();
    int red = 0, other = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 10; x < int(after.x()); ++x) {
            // The alpha byte is masked off, so only the RGB value is compared.
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel == 0xFF0000)
                ++red;
            else if (pixel != 0xFFFFFF)
                ++other;
        }
    EXPECT_GT(red, 10);
    // Any pixel that is neither pure red nor white counts here, so one blended edge pixel fails
    // the test.
    EXPECT_EQ(other, 0);
    // A carriage return starts the next line at the left edge; the pen ends
    // after the last line.
    run(QStringLiteral("50,50に「AB」＆改行＆「C」を書け"));
    EXPECT_GT(pen().y(), 50);
    EXPECT_GT(pen().x(), 0);
    // With a line break the pen ends after the single C on the next line, left of where the
    // one-line ABC left it.
    EXPECT_LT(pen().x(), after.x() - 10);
}

TEST_F(Graphics, PicturesAreSavedAndReadBack)
{
    run(QStringLiteral("色は、赤\r\n10,10から40,40に塗りつぶして四角形"));
    const QSize size = targetImage().size();
    // The .dat name has no picture extension and is expected to be written as a BMP.
    for (const char* name : {"a.png", "a.bmp", "a.jpg", "a.dat"}) {
        SCOPED_TRACE(name);
        const QString path = file(QString::fromUtf8(name));
        run(QStringLiteral("ウィンドウ０を「%1」に保存").arg(path));
        expectNoErrors();
        QImageReader reader(path);
        // The format is read from the bytes, not the extension, so a.dat can be opened.
        reader.setDecideFormatFromContent(true);
        const QImage saved = reader.read();
        ASSERT_FALSE(saved.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(saved.size(), size);
        const QColor inside = saved.pixelColor(25, 25);
        // The tolerance of 8 allows for JPEG's lossy colours; 25,25 is inside the red square and
        // 100,100 on the white background.
        EXPECT_NEAR(inside.red(), 255, 8);
        EXPECT_NEAR(inside.green(), 0, 8);
        EXPECT_NEAR(saved.pixelColor(100, 100).blue(), 255, 8);
        const QByteArray written(name);
        // png goes with png and jpg with jpeg, and both a.bmp and a.dat must be BMP.
        EXPECT_EQ(QImageReader::imageFormat(path),
                  written.endsWith("png")   ? "png"
                  : written.endsWith("jpg") ? "jpeg"
                                            : "bmp");
    }
    // A quality never set saves at 50, and keeps it.
    EXPECT_EQ(engine->settings.jpegQuality, 50);
}

// The scan of a JPEG: SOF0 (baseline) or SOF2 (progressive) marker.
bool progressiveJpeg(const QString& path)
{
    QFile jpeg(path);
    if (!jpeg.open(QIODevice::ReadOnly)) return false;
    // A file that cannot be opened counts as not progressive; otherwise the FF C2 bytes anywhere
    // in it decide.
    return jpeg.readAll().contains(QByteArray("\xFF\xC2", 2));
}

TEST_F(Graphics, JpegSettingsChooseQualityAndScan)
{
    // A branching tree gives the image detail, so the quality setting makes a difference to the
    // file size.
    run(QStringLiteral("枝 200,6,50"));
    const QString fine = file(QStringLiteral("fine.jpg"));
    const QString coarse = file(QStringLiteral("coarse.jpg"));
    const QString progressive = file(QStringLiteral("p.jpeg"));
    run(QStringLiteral("JPEG圧縮率＝95\r\nウィンドウ０を「%1」に保存").arg(fine));
    run(QStringLiteral("JPEG圧縮率＝5\r\nウィンドウ０を「%1」に保存").arg(coarse));
    // Settings carry over between runs in one run session, so this save still has quality 5 and
    // only adds the progressive scan.
    run(QStringLiteral("JPEGプログレッシブ＝1\r\nウィンドウ０を「%1」に保存").arg(progressive));
    expectNoErrors();
    EXPECT_GT(QFile(fine).size(), QFile(coarse).size());
    EXPECT_FALSE(progressiveJpeg(fine));
    EXPECT_TRUE(progressiveJpeg(progressive));
    // A quality beyond a byte is reported when set and writes no file.
    const QString none = file(QStringLiteral("none.jpg"));
    // 300 does not fit in a byte: exactly one error in the whole test, and the save that follows
    // writes nothing.
    run(QStringLiteral("JPEG圧縮率＝300\r\nウィンドウ０を「%1」に保存").arg(none));
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(Graphics, ATextIsStillSavedAsAText)
{
    const QString path = file(QStringLiteral("t.txt"));
    run(QStringLiteral("「abc」を「%1」に保存").arg(path));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // A text is saved as its own bytes, with nothing added.
    EXPECT_EQ(text.readAll(), QByteArray("abc"));
}

TEST_F(Graphics, ClearEmptiesTheTargetAndRecentresThePen)
{
    run(QStringLiteral("太さは、4\r\n10,10から100,10で線\r\n20,20に点"));
    run(QStringLiteral("クリア"));
    EXPECT_EQ(colourAt(50, 10), White);
    // クリア brings the pen back to the centre and sets the line width back from 4 to 1.
    EXPECT_EQ(pen(), QPointF(156, 106.5));
    EXPECT_EQ(graphics::SurfaceOfObject(graphics.target())->settings.lineWidth, 1);
    // The turtle went to the centre too.
    EXPECT_EQ(side.registry().currentTurtle()->widget->geometry().topLeft(), QPoint(140, 90));
}

TEST_F(Graphics, ClearOfANamedObjectAndOfTheOtherThings)
{
    run(QStringLiteral(
        "ピクチャー1を作れ\r\nピクチャー1の背景＝黄\r\n場所は、ピクチャー1\r\n太さは、3\r\n0,0から30,30で線"));
    run(QStringLiteral("場所は、ウィンドウ０\r\n10,10から50,10で線\r\nクリア　ピクチャー1"));
    auto* box = dynamic_cast<objects::PictureBox*>(
        side.registry().findObject(engine->context(), QStringLiteral("ピクチャー1"), true, false)->widget.data());
    ASSERT_NE(box, nullptr);
    // Clearing the picture box fills it with its yellow background, not white, and resets its
    // width of 3 to 1.
    EXPECT_EQ(box->surface().image().pixelColor(10, 10), QColor(Qt::yellow));
    EXPECT_EQ(box->surface().settings.lineWidth, 1);
    EXPECT_EQ(colourAt(30, 10), Black);  // the target was not the one cleared
    // A name of nothing is passed over quietly; the last error goes.
    run(QStringLiteral("クリア　ピクチャー9"));
    run(QStringLiteral("クリア　ボタンＸ"));
    expectNoErrors();
    engine->reports.errorState.number = 11;
    run(QStringLiteral("クリア　エラー"));
    EXPECT_EQ(engine->reports.errorState.number, 0);
    // 乱数 with the same seed twice draws the same numbers.
    run(QStringLiteral(
        "乱数を42でクリア\r\nA＝乱数（1000000）\r\n乱数を42でクリア\r\nB＝乱数（1000000）\r\n乱数を43でクリア\r\nC＝乱数（1000000）"));
    EXPECT_EQ(value(QStringLiteral("A")), value(QStringLiteral("B")));
    EXPECT_NE(value(QStringLiteral("A")), value(QStringLiteral("C")));
}

TEST_F(Graphics, ClearObjectsTakesTheControlsButNotTheTurtle)
{
    run(QStringLiteral("ボタン1を作れ\r\nラベル2を作れ\r\n出て\r\nクリア　オブジェクト"));
    // Pending deferred deletions are processed, so the removed controls are gone before the
    // lookups.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(side.registry().findObject(engine->context(), QStringLiteral("ボタン1"), true, false), nullptr);
    EXPECT_EQ(side.registry().findObject(engine->context(), QStringLiteral("ラベル2"), true, false), nullptr);
    ASSERT_NE(side.registry().currentTurtle(), nullptr);
    run(QStringLiteral("前へ 10"));
    // The turtle kept through the clear still draws: from the centre up to 96.5, across y = 100.
    EXPECT_EQ(colourAt(156, 100), Black);
}

TEST_F(Graphics, APictureBoxAsTargetTakesTheDrawingAndTheNewControls)
{
    run(QStringLiteral(
        "ピクチャー1を作れ\r\nピクチャー1の位置＝0,0\r\nピクチャー1の大きさ＝100,80\r\n場所は、ピクチャー1"));
    expectNoErrors();
    // Named with 1, the box reads back with the full-width digit １.
    EXPECT_EQ(value(QStringLiteral("場所")), QStringLiteral("ピクチャー１"));
    // 中央 here is the centre of the 100×80 box, 50,40; 前へ 20 goes up to 50,20, across 50,30.
    run(QStringLiteral("位置は、中央\r\n前へ 20\r\nボタン3を作れ"));
    auto* box = dynamic_cast<objects::PictureBox*>(
        side.registry().findObject(engine->context(), QStringLiteral("ピクチャー1"), true, false)->widget.data());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->surface().image().pixelColor(50, 30), QColor(Qt::black));
    EXPECT_NEAR(box->pen.x(), 50, 0.01);
    EXPECT_NEAR(box->pen.y(), 20, 0.01);
    ProgramObject* button = side.registry().findObject(engine->context(), QStringLiteral("ボタン3"), true, false);
    ASSERT_NE(button, nullptr);
    // While the box is the target, new controls are made inside it.
    EXPECT_EQ(button->widget->parentWidget(), box);
    // The main window's image was not drawn on.
    ProgramObject& window = side.registry().mainWindow();
    EXPECT_EQ(graphics::SurfaceOfObject(window)->image().pixelColor(50, 30), QColor(Qt::white));
}

TEST_F(Graphics, ANewWindowBecomesTheTarget)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\n10,10から50,10で線"));
    ProgramObject* window = side.registry().findObject(engine->context(), QStringLiteral("ウィンドウ2"), true, false);
    ASSERT_NE(window, nullptr);
    // Making a window moves the drawing target to it, so the line lands on its image.
    EXPECT_EQ(&graphics.target(), window);
    EXPECT_EQ(graphics::SurfaceOfObject(*window)->image().pixelColor(30, 10), QColor(Qt::black));
}

TEST_F(Graphics, AScaledStampStartsWhereTheUnscaledOneWould)
{
    // At heading 0 the stamp uses picture 2090; the pen at 156,106 puts the top-left at 140,90.
    run(QStringLiteral("位置は、156,106\r\n右へ 90\r\n2,2で大きくスタンプ"));
    const QImage image = targetImage();
    const QImage turtle = graphics::TurtlePicture(2090);
    // The top-left corner is the pen minus half the icon; the picture is
    // twice its size: its pixel (u, v) lands at (2u, 2v) from there.
    int same = 0, compared = 0;
    for (int v = 0; v < 32; v += 3)
        for (int u = 0; u < 32; u += 3) {
            const QRgb source = turtle.pixel(u, v);
            // Only fully opaque pixels of the picture are compared; every third pixel in each
            // direction is sampled.
            if (qAlpha(source) != 255) continue;
            ++compared;
            const QRgb drawn = image.pixel(140 + 2 * u, 90 + 2 * v);
            if ((drawn & 0xFFFFFF) == (source & 0xFFFFFF)) ++same;
        }
    EXPECT_GT(compared, 20);
    EXPECT_EQ(same, compared);
    // Beyond twice the size, nothing.
    EXPECT_EQ(image.pixel(140 + 66, 90 + 30) & 0xFFFFFF, 0xFFFFFFu);
    // A stamp at a point has the natural size there.
    run(QStringLiteral("クリア\r\n0,0にスタンプ"));
    // The 32-pixel picture covers 16,16 but not 40,16.
    EXPECT_NE(targetImage().pixel(16, 16) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(targetImage().pixel(40, 16) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Graphics, ThePositionSettingMovesPenAndTurtle)
{
    run(QStringLiteral("位置は、30,40"));
    EXPECT_EQ(pen(), QPointF(30, 40));
    // The turtle's top-left is the pen less 16: 30,40 gives 14,24.
    EXPECT_EQ(side.registry().currentTurtle()->widget->pos(), QPoint(14, 24));
    run(QStringLiteral("位置は、中央"));
    EXPECT_EQ(pen(), QPointF(156, 106.5));
    // The centre's half pixel is kept and read back as "106.5".
    EXPECT_EQ(value(QStringLiteral("カメの縦")), QStringLiteral("106.5"));
}

TEST_F(Graphics, ShowingAndNamingTurtles)
{
    run(QStringLiteral("出て"));
    ProgramObject* first = side.registry().currentTurtle();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->shown);
    run(QStringLiteral("隠れ"));
    EXPECT_FALSE(first->shown);
    // A second turtle made becomes the one that moves; naming the first
    // brings it back.
    run(QStringLiteral("カメ1を作れ\r\n前へ 10"));
    ProgramObject* second = side.registry().currentTurtle();
    ASSERT_NE(second, first);
    // Setting カメ0's display makes the first turtle current again.
    run(QStringLiteral("カメ0の表示＝1"));
    EXPECT_EQ(side.registry().currentTurtle(), first);
}

TEST_F(Graphics, AProgramFilesIconIsATurtleShape)
{
    const QString path = file(QStringLiteral("icons.exe"));
    {
        QFile exe(path);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        // programFile() gives the bytes of a program file with icons, written here for the
        // turtle's 形 to read.
        exe.write(programFile());
    }
    // The small icon of group 0 at the top-left of a 32-pixel square.
    run(QStringLiteral("形は、「%1,0,小」").arg(path));
    expectNoErrors();
    auto* image = dynamic_cast<objects::ImageControl*>(side.registry().currentTurtle()->widget.data());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->picture().size(), QSize(32, 32));
    // The small icon fills only the top-left 16 pixels of the 32-pixel square; 24,24 is
    // transparent.
    EXPECT_EQ(image->picture().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image->picture().pixelColor(24, 24).alpha(), 0);
    run(QStringLiteral("形は、「%1,1」").arg(path));
    // Group 1 without 小 fills the square, so 24,24 is now green.
    EXPECT_EQ(image->picture().pixelColor(24, 24), QColor(Qt::green));
    // An icon the file has not is a file not found (201).
    run(QStringLiteral("形は、「%1,9」").arg(path));
    // The earlier runs were checked error-free, so this one error comes from the missing icon.
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors().first().contains(u"が見つかりません"));
    // The failed load leaves the last picture in place.
    EXPECT_EQ(image->picture().pixelColor(24, 24), QColor(Qt::green));
}

TEST_F(Graphics, AdvanceMovesAnObjectAlongTheHeadingWithoutDrawing)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン1の位置＝100,100"));
    QWidget* button =
        side.registry().findObject(engine->context(), QStringLiteral("ボタン1"), true, false)->widget.data();
    struct Case {
        const char* program;
        QPoint position;
        float heading;
    };
    // 前へ and 後ろへ move along the heading of 90; 右へ 30 sets the heading to 0 and moves right; 左へ 5
    // sets it back to 90 and moves up 5; 上へ 50 leaves the position as it is.
    const Case cases[] = {
        {"ボタン1を前へ20だけ進", {100, 80}, 90},
        {"ボタン1を後ろへ10だけ進", {100, 90}, 90},
        {"ボタン1を右へ30だけ進", {130, 90}, 0},
        {"ボタン1を左へ5だけ進", {130, 85}, 90},
        {"ボタン1を上へ50だけ進", {130, 85}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        run(QString::fromUtf8(c.program));
        expectNoErrors();
        EXPECT_EQ(button->pos(), c.position);
        EXPECT_FLOAT_EQ(heading(), c.heading);
    }
    // Moving an object leaves the pen at the centre and draws nothing.
    EXPECT_EQ(pen(), QPointF(156, 106.5));
    EXPECT_EQ(colourAt(156, 100), White);
}

TEST_F(Graphics, AnOwnShapeStaysThroughTurns)
{
    QImage square(20, 20, QImage::Format_RGB32);
    square.fill(Qt::blue);
    const QString path = file(QStringLiteral("shape.bmp"));
    ASSERT_TRUE(square.save(path));
    run(QStringLiteral("形は、「%1」\r\n右へ 90").arg(path));
    expectNoErrors();
    auto* image = dynamic_cast<objects::ImageControl*>(side.registry().currentTurtle()->widget.data());
    EXPECT_EQ(image->picture().pixelColor(5, 5), QColor(Qt::blue));
    run(QStringLiteral("形は、カメ"));
    // Asking for the turtle shape again gives the picture for the current heading of 0, which the
    // turn set.
    EXPECT_EQ(image->picture(), graphics::TurtlePicture(2090));
}

TEST_F(Graphics, TheWindowSettingsReachTheWindow)
{
    run(QStringLiteral("背景は、赤\r\nタイトルは、「絵」\r\nマウスカーソルは、十文字"));
    expectNoErrors();
    ProgramObject& window = side.registry().mainWindow();
    EXPECT_EQ(colourAt(5, 5), Red);
    EXPECT_EQ(window.widget->windowTitle(), QStringLiteral("絵"));
    EXPECT_EQ(window.widget->cursor().shape(), Qt::CrossCursor);
    // The 十文字 cursor reads back as "2".
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０のマウスカーソル")), QStringLiteral("2"));
}

TEST_F(Graphics, JapaneseFamiliesAreDrawnWithTheIpaFonts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    for (const auto& [family, ipa] : cases) {
        SCOPED_TRACE(family);
        const QFont font(QString::fromUtf8(family), 12);
        // Depends on the fonts installed: QFontInfo gives the family actually matched for the
        // requested name.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(ipa));
    }
}

TEST_F(Graphics, DrawingUnderTheRedrawLockStillReachesTheImage)
{
    run(QStringLiteral("ウィンドウ０の描画ロック＝1\r\n10,10から50,10で線"));
    // The lock does not keep the drawing from reaching the image.
    EXPECT_EQ(colourAt(30, 10), Black);
    run(QStringLiteral("ウィンドウ０の描画ロック＝0"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０の描画ロック")), QStringLiteral("0"));
}

TEST(FloodFill, FillsALargeRegionWithoutRecursionAndStopsAtItsEdge)
{
    QImage image(1500, 1500, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A comb: long corridors the fill must wind through.
    for (int x = 10; x < 1490; x += 4)
        for (int y = (x / 4) % 2 ? 0 : 5; y < ((x / 4) % 2 ? 1495 : 1500); ++y) image.setPixel(x, y, qRgb(0, 0, 0));
    const QRect painted = graphics::FloodFill(image, image.rect(), {0, 0}, qRgb(0, 128, 0));
    // The fill reaches every column and row, so the painted rectangle is the whole image.
    EXPECT_EQ(painted, image.rect());
    EXPECT_EQ(image.pixel(1495, 1499), qRgb(0, 128, 0));
    // The walls themselves stay black.
    EXPECT_EQ(image.pixel(10, 100), qRgb(0, 0, 0));
    // The colour already there, or a seed outside: nothing changes.
    EXPECT_TRUE(graphics::FloodFill(image, image.rect(), {0, 0}, qRgb(0, 128, 0)).isEmpty());
    EXPECT_TRUE(graphics::FloodFill(image, image.rect(), {-1, 0}, qRgb(1, 2, 3)).isEmpty());
    // The bounds hold the fill in.
    QImage small(20, 20, QImage::Format_RGB32);
    small.fill(Qt::white);
    // The bounds are 10×10 at the origin, so the fill stops at 9,9 although the image goes on.
    graphics::FloodFill(small, QRect(0, 0, 10, 10), {5, 5}, qRgb(255, 0, 0));
    EXPECT_EQ(small.pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_EQ(small.pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(Graphics, AfterWriteTheTurtleStandsAtTheEndOfTheText)
{
    // Both ways of placing the text, with a point and with 位置, must leave the turtle at the end of
    // it.
    for (const QString& program :
         {QStringLiteral("出て\r\n10,20に「ABC」を書け"), QStringLiteral("出て\r\n位置は、10,20\r\n「ABC」を書け")}) {
        SCOPED_TRACE(program.toStdString());
        run(QStringLiteral("クリア\r\n") + program);
        expectNoErrors();
        const QPointF end = pen();
        ASSERT_GT(end.x(), 20);
        // The picture is centred on the pen.
        const QRect turtle = side.registry().currentTurtle()->widget->geometry();
        // Within a pixel, the widget's centre is the pen's position after the write.
        EXPECT_NEAR(turtle.left() + turtle.width() / 2.0, end.x(), 1.0);
        EXPECT_NEAR(turtle.top() + turtle.height() / 2.0, end.y(), 1.0);
    }
}

TEST_F(Graphics, TheTurtleStartsAtTheCentreOfTheClientAreaAsItIsWhenFirstUsed)
{
    run(QStringLiteral("ウィンドウ０の中の大きさは、400,300\r\n出て"));
    expectNoErrors();
    // The 400×300 client area gives a centre of 200,150, and the turtle's top-left is 16 less,
    // 184,134.
    EXPECT_EQ(pen(), QPointF(200, 150));
    EXPECT_EQ(side.registry().currentTurtle()->widget->pos(), QPoint(184, 134));
    // Once used, the pen stays where it is when the size changes.
    run(QStringLiteral("ウィンドウ０の中の大きさは、100,100"));
    // Shrinking the area after the first use leaves the pen at 200,150.
    EXPECT_EQ(pen(), QPointF(200, 150));
    // A window made later starts at the centre of its own area at its first use.
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の中の大きさは、200,120\r\n前へ　10"));
    expectNoErrors();
    // The window's own 200×120 gives a centre of 100,60; 前へ 10 goes to y = 50, and x is only near
    // 100 because cos 90° in this angle is not exactly 0.
    EXPECT_NEAR(pen().x(), 100, 1e-3);  // the degree is 3.14159/180 radians
    EXPECT_NEAR(pen().y(), 50, 1e-3);
}

TEST_F(Graphics, TheMainWindowOpensWhenTheProgramFirstDrawsOnIt)
{
    run(QStringLiteral("Ａ＝1"));
    ProgramObject& main = side.registry().mainWindow();
    // Setting a variable draws nothing, so the window stays hidden.
    EXPECT_FALSE(main.shown);
    run(QStringLiteral("10,10から50,10で線"));
    EXPECT_TRUE(main.shown);
    // Hidden by the program afterwards, it stays hidden while drawing goes on.
    run(QStringLiteral("ウィンドウ０の表示＝0\r\n前へ 10"));
    // Once the program hides the window, drawing does not show it again.
    EXPECT_FALSE(main.shown);
}

}  // namespace
}  // namespace qoz::testing
