#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "graphics/image_effects.h"
#include "graphics/object_images.h"
#include "graphics/raster_operations.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "graphics_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

// The effects, transitions and image copies, checked on the pixels of the
// persistent images of picture boxes (offscreen).
namespace qoz::testing {
namespace {

using objects::ProgramObject;

class Effects : public GraphicsObjects {
protected:
    // A console run's objects unless `console` is false: then transitions
    // play their frames.
    explicit Effects(bool console = true) : GraphicsObjects(console) {}

    // The shown picture of a picture box or window.
    QImage image(const QString& name)
    {
        ProgramObject* object = side.registry().findObject(engine->context(), name, true, false);
        return object ? graphics::SurfaceOfObject(*object)->clientImage() : QImage();
    }
    QRgb pixel(const QString& name, int x, int y) { return image(name).pixel(x, y) & 0xFFFFFFu; }

    // ピクチャー1, 40 × 30, white with a red left quarter (x 0–9) and a blue
    // top-right square (x 30–39, y 0–9); the drawing target is the box.
    void makeFixture()
    {
        run(QStringLiteral("ピクチャー1を作れ\r\nピクチャー1の大きさ＝40,30"));
        drawFixture();
    }
    // The same drawing again on ピクチャー1.
    void drawFixture()
    {
        run(QStringLiteral("ピクチャー1の背景＝白\r\n"
                           "場所は、ピクチャー1\r\n色は、赤\r\n0,0から9,29で塗りつぶして四角形\r\n"
                           "色は、青\r\n30,0から39,9で塗りつぶして四角形"));
        ASSERT_EQ(pixel(QStringLiteral("ピクチャー1"), 9, 29), 0xFF0000u);
        ASSERT_EQ(pixel(QStringLiteral("ピクチャー1"), 10, 29), 0xFFFFFFu);
        ASSERT_EQ(pixel(QStringLiteral("ピクチャー1"), 39, 9), 0x0000FFu);
    }
};

const QString Box = QStringLiteral("ピクチャー1");
constexpr QRgb Red = 0xFF0000, Blue = 0x0000FF, White = 0xFFFFFF;

TEST_F(Effects, MirrorsTurnsAndInversionAreExact)
{
    makeFixture();
    const QImage before = image(Box);
    struct Case {
        const char* command;
        std::function<QRgb(int, int)> expected;  // the pixel (x, y) came from
    };
    const auto from = [&](int x, int y) { return before.pixel(x, y) & 0xFFFFFFu; };
    const Case cases[] = {
        {"ピクチャー1を左右回転", [&](int x, int y) { return from(39 - x, y); }},
        {"ピクチャー1を上下回転", [&](int x, int y) { return from(x, 29 - y); }},
        {"ピクチャー1を右回転", [&](int x, int y) { return from(39 - x, 29 - y); }},
        {"ピクチャー1をネガポジ", [&](int x, int y) { return from(x, y) ^ 0xFFFFFFu; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        run(QString::fromUtf8(c.command));
        const QImage after = image(Box);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(after.pixel(x, y) & 0xFFFFFFu, c.expected(x, y)) << x << "," << y;
        // Done twice, each gives the picture back.
        run(QString::fromUtf8(c.command));
        EXPECT_EQ(image(Box), before);
    }
    expectNoErrors();
}

// The truth table read bit by bit, as the code's definition says.
quint32 referenceRaster(quint8 code, quint32 p, quint32 s, quint32 d)
{
    quint32 result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = int(((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1));
        result |= quint32((code >> index) & 1) << bit;
    }
    return result;
}

TEST(RasterOperations, EveryCodeAppliesItsTruthTable)
{
    // Colours whose bits meet in every combination of pattern, source and
    // destination.
    const QRgb sources[] = {0x000000, 0xFFFFFF, 0xF0CC55, 0x123456, 0xA5A5A5};
    const QRgb destinations[] = {0x000000, 0xFFFFFF, 0xAAAAAA, 0x0F33C3, 0x654321};
    const QRgb pattern = 0xFF00F0;
    QImage source(5, 5, QImage::Format_RGB32), start(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            source.setPixel(x, y, sources[x] | 0xFF000000u);
            start.setPixel(x, y, destinations[y] | 0xFF000000u);
        }
    for (int code = 0; code < 256; ++code) {
        QImage destination = start;
        graphics::CopyWithRaster(source, source.rect(), destination, destination.rect(), quint8(code), pattern);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(destination.pixel(x, y) & 0xFFFFFFu,
                          referenceRaster(quint8(code), pattern, sources[x], destinations[y]))
                    << "code " << code << " at " << x << "," << y;
    }
    EXPECT_EQ(graphics::RasterCode(0xCC0020), 0xCC);
    EXPECT_EQ(graphics::RasterCode(0x330008), 0x33);
}

TEST_F(Effects, ImageCopyThroughNamedRasterOperations)
{
    makeFixture();
    // ピクチャー2 is green; the copy of ピクチャー1 meets it in each code.
    const QRgb green = 0x008000;
    struct Case {
        const char* raster;
        QRgb overRed, overWhite;
    };
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の大きさ＝40,30"));
    const Case cases[] = {
        {"", Red, White},                                    // plain copy
        {"&HCC0020", Red, White},                            // the same, written
        {"&H8800C6", Red & green, White & green},            // source and destination
        {"&HEE0086", Red | green, White | green},            // source or destination
        {"&H660046", Red ^ green, White ^ green},            // source xor destination
        {"&H330008", Red ^ 0xFFFFFFu, 0},                    // inverted source
        {"&H550009", green ^ 0xFFFFFFu, green ^ 0xFFFFFFu},  // inverted destination
        {"&HF00021", 0x000000, 0x000000},                    // the pattern: the pen, black
        {"&H000042", 0x000000, 0x000000},                    // black
        {"&HFF0062", White, White},                          // white
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raster);
        run(QStringLiteral("ピクチャー2の背景＝緑\r\n色は、黒"));
        const QString with = *c.raster ? QStringLiteral("%1で").arg(QString::fromUtf8(c.raster)) : QString();
        run(QStringLiteral("ピクチャー1をピクチャー2に%1画像コピー").arg(with));
        EXPECT_EQ(pixel(QStringLiteral("ピクチャー2"), 5, 20), c.overRed);
        EXPECT_EQ(pixel(QStringLiteral("ピクチャー2"), 20, 20), c.overWhite);
    }
    expectNoErrors();
    run(QStringLiteral("ピクチャー1をピクチャー2にあいうで画像コピー"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("エラー番号8"))) << errors()[0].toStdString();
}

TEST_F(Effects, ImageCopyOfRegionsAndStretches)
{
    makeFixture();
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の大きさ＝100,100\r\nピクチャー2の背景＝白"));
    const QString target = QStringLiteral("ピクチャー2");
    // The blue square (30,0 to 39,9) alone, to 50,50.
    run(QStringLiteral("ピクチャー1の30,0から10,10をピクチャー2の50,50に画像コピー"));
    EXPECT_EQ(pixel(target, 50, 50), Blue);
    EXPECT_EQ(pixel(target, 59, 59), Blue);
    EXPECT_EQ(pixel(target, 60, 59), White);
    EXPECT_EQ(pixel(target, 49, 50), White);
    // The whole picture doubled: every source pixel is a square of four.
    run(QStringLiteral("ピクチャー2をクリア\r\nピクチャー1をピクチャー2の0,0から80,60に画像コピー"));
    const QImage source = image(Box), stretched = image(target);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(stretched.pixel(x, y), source.pixel(x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(pixel(target, 80, 10), White);
    // Regions beyond the picture are cut to it; empty ones copy nothing,
    // and an empty source stretched over a region divides nothing by zero.
    const QImage unchanged = image(target);
    run(QStringLiteral("ピクチャー1の0,0から0,0をピクチャー2の0,0から50,50に画像コピー\r\n"
                       "ピクチャー1の0,0をピクチャー2に画像コピー\r\n"
                       "ピクチャー1の100,100から10,10をピクチャー2に画像コピー"));
    EXPECT_EQ(image(target), unchanged);
    run(QStringLiteral("ピクチャー1の35,25から100,100をピクチャー2の0,0に画像コピー"));
    EXPECT_EQ(pixel(target, 4, 4), White);
    EXPECT_EQ(pixel(target, 5, 0), Red);  // the copy was 5 × 5: what lies beyond stays
    expectNoErrors();
}

TEST_F(Effects, TheClipboardTakesAndGivesAPicture)
{
    makeFixture();
    run(QStringLiteral("ピクチャー1の30,0から10,10をクリップボードに画像コピー"));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(10, 10));
    EXPECT_EQ(copied.pixel(5, 5) & 0xFFFFFFu, Blue);
    // The box sizes itself to the picture it is given.
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の背景＝白\r\nクリップボードをピクチャー2に画像コピー"));
    EXPECT_EQ(image(QStringLiteral("ピクチャー2")).size(), QSize(10, 10));
    EXPECT_EQ(pixel(QStringLiteral("ピクチャー2"), 0, 0), Blue);
    EXPECT_EQ(pixel(QStringLiteral("ピクチャー2"), 9, 9), Blue);
}

// What the printing side is handed.
struct RecordingPrinter : graphics::PicturePrinter {
    void printPicture(const QImage& picture, const QRect& at) override
    {
        printed = picture;
        place = at;
    }
    QImage printed;
    QRect place;
};

TEST_F(Effects, CopiesReachThePrinterTheScreenAndImageControls)
{
    makeFixture();
    // Without a printer side a copy to the printer does nothing.
    run(QStringLiteral("ピクチャー1をプリンタに画像コピー"));
    RecordingPrinter printer;
    graphics.setPrinter(&printer);
    run(QStringLiteral("ピクチャー1の30,0から10,10をプリンタに画像コピー"));
    ASSERT_EQ(printer.printed.size(), QSize(10, 10));
    EXPECT_EQ(printer.printed.pixel(9, 9) & 0xFFFFFFu, Blue);
    EXPECT_EQ(printer.place, QRect(0, 0, 10, 10));
    graphics.setPrinter(nullptr);
    // An image control takes a copy as its picture and gives it on; the
    // effects change its picture too.
    run(QStringLiteral("イメージ1を作れ\r\nピクチャー1の30,0から10,10をイメージ1に画像コピー\r\nイメージ1をネガポジ\r\n"
                       "ピクチャー3を作れ\r\nピクチャー3の背景＝白\r\nイメージ1をピクチャー3に画像コピー"));
    EXPECT_EQ(pixel(QStringLiteral("ピクチャー3"), 0, 0), Blue ^ 0xFFFFFFu);
    EXPECT_EQ(pixel(QStringLiteral("ピクチャー3"), 9, 9), Blue ^ 0xFFFFFFu);
    // The screen, as the platform shows it, sizes a box that sizes itself.
    run(QStringLiteral("ピクチャー2を作れ\r\n画面をピクチャー2に画像コピー"));
    EXPECT_EQ(image(QStringLiteral("ピクチャー2")).size(), QGuiApplication::primaryScreen()->size());
    expectNoErrors();
}

TEST_F(Effects, TransparentLayersLeaveOutTheirTopLeftColour)
{
    makeFixture();
    // ピクチャー3: green, the background; ピクチャー2: a white layer with a
    // black dot, placed by ＝ and stretched without it.
    run(QStringLiteral("ピクチャー3を作れ\r\nピクチャー3の大きさ＝40,30\r\nピクチャー3の背景＝緑\r\n"
                       "ピクチャー2を作れ\r\nピクチャー2の大きさ＝20,15\r\nピクチャー2の背景＝白\r\n"
                       "場所は、ピクチャー2\r\n色は、黒\r\n4,4から1,1で塗りつぶして四角形"));
    run(QStringLiteral("ピクチャー3とピクチャー2をピクチャー3で透過処理"));
    // Not the background's own picture: ピクチャー3 is the target itself.
    const QString target = QStringLiteral("ピクチャー3");
    EXPECT_EQ(pixel(target, 0, 0), 0x008000u);
    EXPECT_EQ(pixel(target, 8, 8), 0x000000u);  // the dot, doubled
    EXPECT_EQ(pixel(target, 11, 11), 0x000000u);
    EXPECT_EQ(pixel(target, 12, 12), 0x008000u);
    // ピクチャー1 as background, the layer at 20,10 at its own size.
    run(QStringLiteral("ピクチャー1とピクチャー2＝20,10をピクチャー3で透過処理"));
    EXPECT_EQ(pixel(target, 5, 5), Red);
    EXPECT_EQ(pixel(target, 35, 5), Blue);
    EXPECT_EQ(pixel(target, 24, 14), 0x000000u);
    EXPECT_EQ(pixel(target, 26, 16), White);
    EXPECT_EQ(pixel(target, 8, 8), Red);
    expectNoErrors();
    run(QStringLiteral("ピクチャー1とピクチャー9をピクチャー3で透過処理"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("エラー番号999"))) << errors()[0].toStdString();
}

TEST_F(Effects, ColourEffectsKeepToTheirRegion)
{
    // Mid-tones and a dark dot, for every effect to have something to change.
    const QString drawing = QStringLiteral("ピクチャー1を赤で白から斜め左上にグラデーション\r\n10,5に黒で点");
    makeFixture();
    run(drawing);
    const QImage before = image(Box);
    const char* effects[] = {
        "白黒", "セピア", "エンボス", "ソラリゼーション", "鮮明化", "ぼかし", "20でコントラスト", "3でモザイク"};
    for (const char* effect : effects) {
        SCOPED_TRACE(effect);
        drawFixture();
        run(drawing);
        ASSERT_EQ(image(Box), before);
        run(QStringLiteral("ピクチャー1を5,0から15,10まで%1").arg(QString::fromUtf8(effect)));
        const QImage after = image(Box);
        bool changed = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 5 && x < 15 && y < 10;
                if (!inside) {
                    ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                }
                changed = changed || after.pixel(x, y) != before.pixel(x, y);
            }
        EXPECT_TRUE(changed);
    }
    expectNoErrors();
}

TEST_F(Effects, GreyIsEvenAndTheBlurNamesAreOne)
{
    makeFixture();
    run(QStringLiteral("ピクチャー1を白黒"));
    const QImage grey = image(Box);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb p = grey.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
    EXPECT_LT(qRed(grey.pixel(0, 20)), qRed(grey.pixel(20, 20)));  // red is darker than white

    // A lone black dot on white, blurred by each name: the same spread.
    QImage results[3];
    const char* names[] = {"ぼかし", "ぼかす", "ぼかせ"};
    for (int i = 0; i < 3; ++i) {
        run(QStringLiteral("ピクチャー1をクリア\r\n場所は、ピクチャー1\r\n20,15に黒で点\r\nピクチャー1を%1")
                .arg(QString::fromUtf8(names[i])));
        results[i] = image(Box);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    const QImage& blurred = results[0];
    EXPECT_NE(blurred.pixel(20, 15) & 0xFFFFFFu, 0u);     // the dot is lighter
    EXPECT_NE(blurred.pixel(21, 15) & 0xFFFFFFu, White);  // and its neighbours darker
    EXPECT_NE(blurred.pixel(19, 14) & 0xFFFFFFu, White);
    EXPECT_EQ(blurred.pixel(22, 15) & 0xFFFFFFu, White);  // no further than one pixel
}

TEST_F(Effects, StrengthsAndTheirLimits)
{
    makeFixture();
    const QImage before = image(Box);
    // A mosaic of cells 0 or less wide is one of cells of 1: nothing changes.
    run(QStringLiteral("ピクチャー1を0でモザイク\r\nピクチャー1を-4でモザイク"));
    EXPECT_EQ(image(Box), before);
    expectNoErrors();
    // A strength that is no number, or none, is error 36 and changes nothing.
    run(QStringLiteral("ピクチャー1をあでモザイク\r\nピクチャー1をコントラスト\r\nピクチャー1をxで回転"));
    ASSERT_EQ(errors().size(), 3);
    for (const QString& error : errors())
        EXPECT_TRUE(error.contains(QStringLiteral("エラー番号36"))) << error.toStdString();
    EXPECT_EQ(image(Box), before);
    // A mosaic of 40 makes the picture one average colour per cell.
    run(QStringLiteral("ピクチャー1を40でモザイク"));
    EXPECT_EQ(pixel(Box, 0, 0), pixel(Box, 39, 29));
    // 回転 by 180 is the half turn; by 90 what comes from outside is the background.
    drawFixture();
    run(QStringLiteral("ピクチャー1を180で回転"));
    EXPECT_EQ(pixel(Box, 39, 29), Red);
    EXPECT_EQ(pixel(Box, 0, 29), Blue);
}

TEST_F(Effects, GradientsAndBlends)
{
    makeFixture();
    run(QStringLiteral("ピクチャー1を黒で白から横にグラデーション"));
    EXPECT_EQ(pixel(Box, 0, 10), 0x000000u);
    EXPECT_EQ(pixel(Box, 39, 20), White);
    EXPECT_EQ(pixel(Box, 20, 0), pixel(Box, 20, 29));
    EXPECT_LT(qRed(pixel(Box, 10, 5)), qRed(pixel(Box, 30, 5)));
    run(QStringLiteral("ピクチャー1を黒で白から縦にグラデーション"));
    EXPECT_EQ(pixel(Box, 10, 0), 0x000000u);
    EXPECT_EQ(pixel(Box, 0, 29), White);
    EXPECT_EQ(pixel(Box, 0, 15), pixel(Box, 39, 15));
    // Black and white mixed half and half: grey.
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の大きさ＝40,30\r\nピクチャー2の背景＝黒\r\n"
                       "ピクチャー3を作れ\r\nピクチャー3の大きさ＝40,30\r\nピクチャー3の背景＝白\r\n"
                       "ピクチャー1をピクチャー2とピクチャー3に50で合成"));
    EXPECT_EQ(pixel(Box, 20, 20), 0x808080u);
    expectNoErrors();
}

TEST_F(Effects, TransitionsEndShowingThePicture)
{
    makeFixture();
    const QImage picture = image(Box);
    const char* transitions[] = {"5でフェードイン",
                                 "5,3でスライドイン",
                                 "1,7でスライドアウト",
                                 "2,10でランダムドット",
                                 "3,10でランダムライン",
                                 "0でフェードイン"};
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の大きさ＝40,30"));
    for (const char* transition : transitions) {
        SCOPED_TRACE(transition);
        run(QStringLiteral("ピクチャー2の背景＝緑"));
        run(QStringLiteral("ピクチャー1をピクチャー2に%1").arg(QString::fromUtf8(transition)));
        EXPECT_EQ(image(QStringLiteral("ピクチャー2")), picture);
    }
    run(QStringLiteral("ピクチャー1をピクチャー2に5でフェードアウト"));
    EXPECT_EQ(pixel(QStringLiteral("ピクチャー2"), 5, 5), 0x008000u);
    EXPECT_EQ(pixel(QStringLiteral("ピクチャー2"), 35, 5), 0x008000u);
    expectNoErrors();
    run(QStringLiteral("ピクチャー1をピクチャー2にフェードイン"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("速度を指定してください。"))) << errors()[0].toStdString();
}

class PlayedEffects : public Effects {
protected:
    PlayedEffects() : Effects(false) {}
};

TEST_F(PlayedEffects, TransitionsPlayFramesAndEndOnAStop)
{
    makeFixture();
    const QImage picture = image(Box);
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の大きさ＝40,30\r\nピクチャー2の背景＝緑"));
    // Frames let the window messages run between them.
    const int before = platform.processed;
    run(QStringLiteral("ピクチャー1をピクチャー2に2,50でランダムドット"));
    EXPECT_GE(platform.processed - before, 1);
    EXPECT_EQ(image(QStringLiteral("ピクチャー2")), picture);
    // A speed of 0 would never get there; a stop request ends it at once, at
    // its end state.
    run(QStringLiteral("ピクチャー2の背景＝緑"));
    platform.stopAt = platform.processed + 3;
    run(QStringLiteral("ピクチャー1をピクチャー2に0でフェードイン"));
    EXPECT_LE(platform.processed, platform.stopAt + 2);
    EXPECT_EQ(image(QStringLiteral("ピクチャー2")), picture);
}

}  // namespace
}  // namespace qoz::testing
