#include "interpreter/colours.h"
#include "interpreter/value_resolver.h"
#include "objects/drawing_surface.h"
#include "objects/image_control.h"
#include "objects/object_properties.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "objects/picture_box.h"
#include "objects/program_window.h"
#include "objects/shape_widgets.h"
#include "objects_fixture.h"
#include "qt_printers.h"
#include "test_platform.h"

#include <QBitmap>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Picture boxes, images, shapes and lines; the persistent image of windows
// and picture boxes; the picture properties of every kind.
namespace qoz::testing {
namespace {

using objects::DrawingSurface;
using objects::ObjectRegistry;
using objects::ProgramObject;

// The objects' engine (console mode: windows never reach a screen) with a
// folder of the test's own for picture files.
class Pictures : public Objects {
protected:
    template <class Widget>
    Widget* widgetOf(const QString& name)
    {
        ProgramObject* object = find(name);
        return object ? dynamic_cast<Widget*>(object->widget.data()) : nullptr;
    }
    // A file in the test's own folder; programs name it in brackets.
    QString file(const QString& name) { return QDir(folder.path()).filePath(name); }
    QString quoted(const QString& name) { return QStringLiteral("「") + file(name) + QStringLiteral("」"); }
    void expectNoErrors() { EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString(); }

    QTemporaryDir folder;
};

QStringList qtWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg) qtWarnings << message;
}

template <class Widget>
bool isA(QWidget* widget)
{
    return dynamic_cast<Widget*>(widget) != nullptr;
}

// A picture of `size` in `colour` with a red square at (2, 1), 3 × 3.
QImage testPicture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(2, 1, 3, 3), Qt::red);
    return image;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char((value >> shift) & 0xFF));
}

void appendChunk(QByteArray& bytes, const QByteArray& type, const QByteArray& data)
{
    appendBigEndian(bytes, quint32(data.size()));
    bytes.append(type + data);
    appendBigEndian(bytes, crc32(type + data));
}

// A well-formed PNG that claims 65535 × 65535 pixels and holds a few bytes
// of them: a reader that trusted the header would allocate 16 GiB.
QByteArray hugePng()
{
    QByteArray header;
    appendBigEndian(header, 65535);
    appendBigEndian(header, 65535);
    header.append("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    appendChunk(bytes, "IHDR", header);
    appendChunk(bytes, "IDAT", qCompress(QByteArray(64, '\0')).mid(4));  // a zlib stream
    appendChunk(bytes, "IEND", QByteArray());
    return bytes;
}

TEST_F(Pictures, EachKindIsMadeWithItsTemplateDefaults)
{
    run(QStringLiteral("ウィンドウ０の背景＝青\r\nピクチャー1を作れ\r\nイメージ1を作れ\r\n形1を作れ\r\nライン1を作れ"));
    struct Case {
        const char16_t* name;
        bool (*isItsKind)(QWidget*);
        QRect geometry;
    };
    // New elements go to the pen, the centre of the window's client area.
    const Case kinds[] = {
        {u"ピクチャー1", &isA<objects::PictureBox>, QRect(156, 106, 65, 49)},
        {u"イメージ1", &isA<objects::ImageControl>, QRect(156, 106, 73, 49)},
        {u"形1", &isA<objects::ShapeWidget>, QRect(156, 106, 17, 17)},
        {u"ライン1", &isA<objects::LineWidget>, QRect(156, 106, 1, 16)},
    };
    for (const Case& c : kinds) {
        const QString name = QString::fromUtf16(c.name);
        ProgramObject* object = find(name);
        ASSERT_NE(object, nullptr) << name.toStdString();
        EXPECT_TRUE(c.isItsKind(object->widget)) << name.toStdString();
        EXPECT_EQ(object->widget->geometry(), c.geometry) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("の表示")), QStringLiteral("1")) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("の透明色")), QStringLiteral("&hC0C0C0")) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("のマウスカーソル")), QStringLiteral("0")) << name.toStdString();
    }
    const ValueCase defaults[] = {
        {u"ピクチャー1の絵", u""},
        {u"イメージ1の絵", u""},
        {u"ピクチャー1の自動調整", u"1"},
        {u"ピクチャー1の枠", u"0"},
        {u"ピクチャー1の再描画", u"1"},
        {u"ピクチャー1の描画モード", u"13"},
        {u"ピクチャー1の描画スタイル", u"0"},
        {u"ピクチャー1の座標", u"標準"},
        {u"イメージ1の拡大縮小", u"0"},
        {u"形1の形", u"長方形"},
        {u"形1の線の太さ", u"1"},
        {u"形1の線の色", u"&h000000"},
        {u"形1の線の種類", u"1"},
        {u"ライン1の線の太さ", u"1"},
        {u"ライン1の色", u"&h000000"},
        {u"ウィンドウ０の再描画", u"1"},
        {u"ウィンドウ０の座標", u"標準"},
        {u"ウィンドウ０の描画モード", u"1"},
    };
    for (const ValueCase& c : defaults)
        EXPECT_EQ(value(QString::fromUtf16(c.text)), QString::fromUtf16(c.value))
            << QString::fromUtf16(c.text).toStdString();
    // A picture box is made with its window's background.
    auto* box = widgetOf<objects::PictureBox>(QStringLiteral("ピクチャー1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->surface().background(), QColor(Qt::blue));
    EXPECT_EQ(box->surface().image().pixelColor(10, 10), QColor(Qt::blue));
    expectNoErrors();
}

TEST_F(Pictures, PropertiesGiveBackWhatWasWritten)
{
    run(QStringLiteral("ピクチャー1を作れ\r\nイメージ1を作れ\r\n形1を作れ\r\nライン1を作れ\r\nボタン1を作れ\r\n"
                       "ウィンドウ2を作れ"));
    struct Case {
        const char16_t* reference;
        const char16_t* written;
        const char16_t* read;
    };
    const Case cases[] = {
        {u"ウィンドウ０のピクチャー1の自動調整", u"0", u"0"},
        {u"ウィンドウ０のピクチャー1の枠", u"1", u"1"},
        {u"ウィンドウ０のピクチャー1の枠", u"2", u"1"},  // no such border
        {u"ウィンドウ０のピクチャー1の再描画", u"0", u"0"},
        {u"ウィンドウ０のピクチャー1の描画モード", u"7", u"7"},
        {u"ウィンドウ０のピクチャー1の描画モード", u"17", u"7"},  // no such raster operation
        {u"ウィンドウ０のピクチャー1の描画スタイル", u"2", u"2"},
        {u"ウィンドウ０のピクチャー1の座標", u"「ミリメートル」", u"ミリメートル"},
        {u"ウィンドウ０のピクチャー1の座標", u"1", u"印刷用"},
        {u"ウィンドウ０のピクチャー1の座標", u"「謎」", u"印刷用"},
        {u"ウィンドウ０のピクチャー1の透明色", u"緑", u"&h008000"},
        {u"ウィンドウ０のイメージ1の拡大縮小", u"1", u"1"},
        {u"ウィンドウ０の形1の形", u"「楕円」", u"楕円"},
        {u"ウィンドウ０の形1の形", u"3", u"円"},
        {u"ウィンドウ０の形1の形", u"5", u"丸めの長方形"},  // the rounded square
        {u"ウィンドウ０の形1の形", u"6", u"丸めの長方形"},  // no such figure
        {u"ウィンドウ０の形1の形", u"「正方形」", u"正方形"},
        {u"ウィンドウ０の形1の線の太さ", u"3", u"3"},
        {u"ウィンドウ０の形1の線の太さ", u"0", u"3"},
        {u"ウィンドウ０の形1の線の色", u"赤", u"&hFF0000"},
        {u"ウィンドウ０の形1の線の種類", u"2", u"2"},
        {u"ウィンドウ０の形1の線の種類", u"9", u"2"},
        {u"ウィンドウ０の形1の背景", u"黄", u"&hFFFF00"},
        {u"ウィンドウ０のライン1の色", u"青", u"&h0000FF"},
        {u"ウィンドウ０のライン1の線の色", u"赤", u"&hFF0000"},
        {u"ウィンドウ０のライン1の色", u"", u"&h000000"},
        {u"ウィンドウ０のライン1の線の太さ", u"2", u"2"},
        {u"ウィンドウ０のライン1の大きさ", u"40,1", u"40,1"},
        {u"ウィンドウ０のライン1の線の太さ", u"3", u"3"},  // the control takes the pen's width
        {u"ウィンドウ０のボタン1の透明色", u"&h123456", u"&h123456"},
        {u"ウィンドウ2の再描画", u"0", u"0"},
        {u"ウィンドウ2の描画モード", u"4", u"1"},  // a window only says it has one
        {u"ウィンドウ2の描画スタイル", u"3", u"3"},
        {u"ウィンドウ2の座標", u"「センチメートル」", u"センチメートル"},
    };
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf16(c.reference);
        run(reference + QStringLiteral("＝") + QString::fromUtf16(c.written));
        EXPECT_EQ(value(reference), QString::fromUtf16(c.read)) << reference.toStdString();
    }
    // What the widgets do with it.
    auto* line = widgetOf<objects::LineWidget>(QStringLiteral("ウィンドウ０のライン1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->size(), QSize(40, 3));
    EXPECT_EQ(line->line(), QLine(0, 1, 39, 1));  // no higher than its pen: along the control
    EXPECT_EQ(line->grab().toImage().pixelColor(20, 0), QColor(Qt::black));  // the whole pen shows
    EXPECT_EQ(line->grab().toImage().pixelColor(20, 2), QColor(Qt::black));
    auto* shape = widgetOf<objects::ShapeWidget>(QStringLiteral("ウィンドウ０の形1"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->figure(), objects::ShapeWidget::Square);
    EXPECT_EQ(shape->border().width, 3);
    const QImage drawn = shape->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(8, 8), QColor(Qt::yellow));  // filled with its background
    EXPECT_EQ(drawn.pixelColor(0, 8), QColor(Qt::red));     // inside its border
    auto* box = widgetOf<objects::PictureBox>(QStringLiteral("ウィンドウ０のピクチャー1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameShape(), QFrame::Box);
    expectNoErrors();
}

TEST_F(Pictures, KindsWithoutACaptionOrAPictureRefuseThoseProperties)
{
    run(QStringLiteral("ピクチャー1を作れ\r\nイメージ1を作れ\r\n形1を作れ\r\nライン1を作れ\r\nボタン1を作れ"));
    struct Case {
        const char16_t* statement;
        const char16_t* error;
    };
    const Case cases[] = {
        {u"ピクチャー1の内容＝3", u"「ピクチャー1」に「内容」と言う設定項目は、ありません。"},
        {u"イメージ1の名前＝3", u"「イメージ1」に「名前」と言う設定項目は、ありません。"},
        {u"形1の絵＝「a.bmp」", u"「形1」に「絵」と言う設定項目は、ありません。"},
        {u"ライン1の形＝1", u"「ライン1」に「形」と言う設定項目は、ありません。"},
        {u"ボタン1の変形＝1", u"「ボタン1」に「変形」と言う設定項目は、ありません。"},
        {u"ボタン1の自動調整＝1", u"「ボタン1」に「自動調整」と言う設定項目は、ありません。"},
        {u"ピクチャー1のイメージ＝1", u"「ピクチャー1」に「イメージ」と言う設定項目は、ありません。"},
        {u"A＝ボタン1のイメージ", u"イメージと言う設定項目は、ありません。"},
        {u"A＝ピクチャー1の塗りつぶし色", u"塗りつぶし色と言う設定項目は、ありません。"},
        {u"A＝ウィンドウ０の変形", u"変形と言う設定項目は、ありません。"},
        // Shapes are made as 形, not シェイプ.
        {u"シェイプ1を作れ", u"「シェイプ1」と言うオブジェクトはありません。"},
    };
    for (const Case& c : cases) {
        platform.boxes.clear();
        run(QString::fromUtf16(c.statement));
        ASSERT_EQ(platform.errors().size(), 1) << QString::fromUtf16(c.statement).toStdString();
        EXPECT_TRUE(platform.errors()[0].contains(QString::fromUtf16(c.error))) << platform.errors()[0].toStdString();
    }
    // Every kind takes a fill colour; the persistent image is named by a
    // number, never an address.
    platform.boxes.clear();
    run(QStringLiteral("ボタン1の塗りつぶし色＝赤\r\n形1の塗りつぶし色＝赤\r\nライン1の塗りつぶし色＝赤"));
    expectNoErrors();
    EXPECT_EQ(find(QStringLiteral("ボタン1"))->fillColour, interpreter::RgbColour(255, 0, 0));
    EXPECT_EQ(value(QStringLiteral("ピクチャー1のイメージ")), QString::number(find(QStringLiteral("ピクチャー1"))->id));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０のイメージ")), QString::number(registry().mainWindow().id));
}

// Draws a green square at (5, 5) into the surface, as the drawing commands do.
void drawMark(DrawingSurface& surface)
{
    QPainter painter(&surface.image());
    painter.fillRect(QRect(5, 5, 4, 4), Qt::green);
    painter.end();
    surface.markDirty(QRect(5, 5, 4, 4));
}

TEST_F(Pictures, ThePersistentImageKeepsWhatWasDrawnThroughResizingHidingAndShowing)
{
    run(QStringLiteral("ピクチャー1を作れ\r\nピクチャー1の背景＝黄"));
    auto* box = widgetOf<objects::PictureBox>(QStringLiteral("ピクチャー1"));
    ASSERT_NE(box, nullptr);
    auto* window = dynamic_cast<objects::ProgramWindow*>(registry().mainWindow().widget.data());
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* name;
        QWidget* widget;
        DrawingSurface* surface;
        QColor background;
    };
    const Case cases[] = {
        {"picture box", box, &box->surface(), Qt::yellow},
        {"main window", window, &window->surface(), Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingSurface& surface = *c.surface;
        EXPECT_EQ(surface.image().format(), QImage::Format_RGB32);
        EXPECT_EQ(surface.clientRect().size(), c.widget->size());
        drawMark(surface);
        const QSize original = c.widget->size();
        // Smaller, then bigger than before: the mark is still there, the new
        // parts have the background.
        c.widget->resize(4, 4);
        c.widget->resize(original + QSize(30, 20));
        EXPECT_EQ(surface.clientRect().size(), original + QSize(30, 20));
        EXPECT_EQ(surface.image().pixelColor(6, 6), QColor(Qt::green));
        EXPECT_EQ(surface.image().pixelColor(original.width() + 10, 2), c.background);
        c.widget->hide();
        c.widget->show();
        EXPECT_EQ(surface.image().pixelColor(6, 6), QColor(Qt::green));
        // Painting the widget copies the image.
        const QImage painted = c.widget->grab().toImage();
        EXPECT_EQ(painted.pixelColor(6, 6), QColor(Qt::green));
        EXPECT_EQ(painted.pixelColor(1, 1), c.background);
        // A picture assigned comes under what is drawn afterwards and shows
        // where the object grows; clearing goes back to background and picture.
        surface.setPicture(testPicture({500, 4}, Qt::blue));
        EXPECT_EQ(surface.image().pixelColor(6, 6), c.background);
        drawMark(surface);
        c.widget->resize(original + QSize(100, 20));
        EXPECT_EQ(surface.image().pixelColor(original.width() + 60, 0), QColor(Qt::blue));
        EXPECT_EQ(surface.image().pixelColor(6, 6), QColor(Qt::green));
        surface.clear();
        EXPECT_EQ(surface.image().pixelColor(6, 6), c.background);
        EXPECT_EQ(surface.image().pixelColor(3, 2), QColor(Qt::red));
        surface.setPicture(QImage());
    }
    // A new background clears the drawing to it.
    drawMark(box->surface());
    run(QStringLiteral("ピクチャー1の背景＝赤"));
    EXPECT_EQ(box->surface().image().pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(value(QStringLiteral("ピクチャー1の背景")), QStringLiteral("&hFF0000"));
    // A border is no part of the client area: the image is painted inside it.
    box->setBorder(1);
    box->resize(40, 30);
    EXPECT_EQ(box->surface().clientRect().size(), QSize(38, 28));
    const QImage painted = box->grab().toImage();
    EXPECT_EQ(painted.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_NE(painted.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(Pictures, APictureIsLoadedFromAFileOrAnotherObject)
{
    const QImage picture = testPicture({20, 10}, Qt::blue);
    writeBytes(file(QStringLiteral("small.png")), pngBytes(picture));
    ASSERT_TRUE(picture.save(file(QStringLiteral("small.bmp")), "BMP"));
    run(QStringLiteral("ピクチャー1を作れ\r\nピクチャー1の自動調整＝0\r\nイメージ1を作れ\r\nボタン1を作れ\r\n"
                       "ピクチャー1の絵＝")
        + quoted(QStringLiteral("small.png")) + QStringLiteral("\r\nイメージ1の絵＝")
        + quoted(QStringLiteral("small.bmp")) + QStringLiteral("\r\nボタン1の絵＝")
        + quoted(QStringLiteral("small.bmp")) + QStringLiteral("\r\nウィンドウ０の絵＝")
        + quoted(QStringLiteral("small.png")));
    expectNoErrors();
    EXPECT_EQ(value(QStringLiteral("ピクチャー1の絵")), file(QStringLiteral("small.png")));
    // A PNG gives a control its size, whatever 自動調整 says; a window keeps its own.
    auto* box = widgetOf<objects::PictureBox>(QStringLiteral("ピクチャー1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), QSize(20, 10));
    EXPECT_EQ(box->surface().image().pixelColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(box->surface().image().pixelColor(10, 8), QColor(Qt::blue));
    auto* image = widgetOf<objects::ImageControl>(QStringLiteral("イメージ1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(20, 10));  // not stretched: its picture's size
    EXPECT_EQ(image->picture().pixelColor(3, 2), QColor(Qt::red));
    auto* button = widgetOf<QPushButton>(QStringLiteral("ボタン1"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->size(), QSize(65, 25));  // only a PNG sizes a button
    ProgramObject& main = registry().mainWindow();
    EXPECT_EQ(main.widget->size(), QSize(312, 213));
    EXPECT_EQ(objects::SurfaceOf(main.widget)->image().pixelColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(objects::SurfaceOf(main.widget)->image().pixelColor(30, 30), QColor(Qt::white));

    // Another object's picture; a stretched image keeps its size.
    run(QStringLiteral("ピクチャー2を作れ\r\nピクチャー2の絵＝「ピクチャー1」\r\n"
                       "イメージ1の拡大縮小＝1\r\nイメージ1の大きさ＝40,40"));
    auto* copy = widgetOf<objects::PictureBox>(QStringLiteral("ピクチャー2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->surface().picture().pixelColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(copy->size(), QSize(20, 10));  // 自動調整
    EXPECT_EQ(image->size(), QSize(40, 40));
    EXPECT_EQ(image->grab().toImage().pixelColor(39, 39), QColor(Qt::blue));

    // An icon file: 小 and 大 choose the small and large icon size, which
    // the one 48 × 48 picture is drawn into; otherwise the picture itself.
    ASSERT_TRUE(testPicture({48, 48}, Qt::blue).save(file(QStringLiteral("one.ico")), "ICO"));
    struct IconCase {
        const char16_t* rest;
        QSize size;
    };
    const IconCase icons[] = {{u",0,「小」", {16, 16}}, {u",0,「大」", {32, 32}}, {u"", {48, 48}}};
    for (const IconCase& c : icons) {
        run(QStringLiteral("イメージ2を作れ\r\nイメージ2の絵＝") + quoted(QStringLiteral("one.ico"))
            + QString::fromUtf16(c.rest));
        auto* icon = widgetOf<objects::ImageControl>(QStringLiteral("イメージ2"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->picture().size(), c.size) << QString::fromUtf16(c.rest).toStdString();
        EXPECT_EQ(icon->picture().pixelColor(3, 2), QColor(Qt::red)) << QString::fromUtf16(c.rest).toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("イメージ2の絵")), file(QStringLiteral("one.ico")));

    // An empty text takes the picture away.
    run(QStringLiteral("ピクチャー1の絵＝「」\r\nボタン1の絵＝「」"));
    EXPECT_TRUE(box->surface().picture().isNull());
    EXPECT_EQ(box->surface().image().pixelColor(3, 2), QColor(Qt::white));
    EXPECT_EQ(value(QStringLiteral("ピクチャー1の絵")), QString());
    EXPECT_TRUE(button->icon().isNull());
    expectNoErrors();
}

TEST_F(Pictures, APictureThatCannotBeReadChangesNothing)
{
    const QByteArray png = pngBytes(testPicture({20, 10}, Qt::blue));
    writeBytes(file(QStringLiteral("huge.png")), hugePng());
    writeBytes(file(QStringLiteral("cut.png")), png.left(20));
    writeBytes(file(QStringLiteral("short.png")), QByteArray("\x89PN", 3));
    writeBytes(file(QStringLiteral("text.png")), QByteArray("not a picture at all"));
    writeBytes(file(QStringLiteral("text.bmp")), QByteArray("not a picture at all"));
    run(QStringLiteral("ピクチャー1を作れ"));
    ProgramObject* object = find(QStringLiteral("ピクチャー1"));
    ASSERT_NE(object, nullptr);
    auto* box = dynamic_cast<objects::PictureBox*>(object->widget.data());
    object->pictureText = QStringLiteral("keep");
    const QImage kept = testPicture({30, 30}, Qt::gray);
    box->setPicture(kept);
    const QSize size = box->size();
    struct Case {
        const char16_t* file;
        const char16_t* error;  // empty: nothing is said
    };
    const Case cases[] = {
        {u"missing.bmp", u"missing.bmpが見つかりません。"},
        {u"missing.png", u"missing.pngが見つかりません。"},
        {u"huge.png", u"PNGファイルの読み出しに失敗しました。"},
        {u"cut.png", u"PNGファイルの読み出しに失敗しました。"},
        {u"short.png", u""},
        {u"text.png", u""},
        {u"text.bmp", u"原因が不明なエラーです。"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.file);
        platform.boxes.clear();
        qtWarnings.clear();
        const QtMessageHandler before = qInstallMessageHandler(keepWarning);
        run(QStringLiteral("ピクチャー1の絵＝") + quoted(name));
        qInstallMessageHandler(before);
        // The reader refused the huge picture by its header, before allocating it.
        if (name == u"huge.png") {
            EXPECT_TRUE(qtWarnings.join(u'\n').contains(u"allocation limit")) << qtWarnings.join(u'\n').toStdString();
        }
        const QString error = QString::fromUtf16(c.error);
        if (error.isEmpty()) {
            EXPECT_TRUE(platform.errors().isEmpty()) << name.toStdString();
        } else {
            ASSERT_EQ(platform.errors().size(), 1) << name.toStdString();
            EXPECT_TRUE(platform.errors()[0].contains(error)) << platform.errors()[0].toStdString();
        }
        EXPECT_EQ(box->size(), size) << name.toStdString();
        EXPECT_EQ(box->surface().picture(), kept) << name.toStdString();
        EXPECT_EQ(value(QStringLiteral("ピクチャー1の絵")), QStringLiteral("keep")) << name.toStdString();
    }
    // A file name with an unquoted "\" evaluates to 0.
    platform.boxes.clear();
    run(QStringLiteral("ピクチャー1の絵＝0"));
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].contains(u"204")) << platform.errors()[0].toStdString();
}

TEST_F(Pictures, PointerWordsComeBeforePointerFiles)
{
    writeBytes(file(QStringLiteral("hand.png")), pngBytes(testPicture({16, 16}, Qt::white)));
    run(QStringLiteral("ボタン1を作れ"));
    ProgramObject* button = find(QStringLiteral("ボタン1"));
    ASSERT_NE(button, nullptr);
    struct Case {
        QString written;
        QString read;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {QStringLiteral("「砂時計」"), QStringLiteral("11"), Qt::WaitCursor},
        {QStringLiteral("「テキスト選択」"), QStringLiteral("3"), Qt::IBeamCursor},
        {QStringLiteral("「矢印と砂時計」"), QStringLiteral("13"), Qt::BusyCursor},
        {QStringLiteral("2"), QStringLiteral("2"), Qt::CrossCursor},
        // No such file: the pointer stays.
        {QStringLiteral("「nofile.cur」"), QStringLiteral("2"), Qt::CrossCursor},
        {QStringLiteral("40"), QStringLiteral("2"), Qt::CrossCursor},
        {quoted(QStringLiteral("hand.png")), file(QStringLiteral("hand.png")), Qt::BitmapCursor},
        {QStringLiteral("「上下」"), QStringLiteral("7"), Qt::SizeVerCursor},
        {QStringLiteral("99"), file(QStringLiteral("hand.png")), Qt::BitmapCursor},
        {QStringLiteral("「標準」"), QStringLiteral("0"), Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("ボタン1のマウスカーソル＝") + c.written);
        EXPECT_EQ(value(QStringLiteral("ボタン1のマウスカーソル")), c.read) << c.written.toStdString();
        EXPECT_EQ(button->widget->cursor().shape(), c.shape) << c.written.toStdString();
    }
    EXPECT_FALSE(button->widget->testAttribute(Qt::WA_SetCursor));  // 標準: the window's own again
    // The main window's pointer is the one the function and the setting know.
    run(QStringLiteral("ウィンドウ０のマウスカーソル＝「禁止」"));
    EXPECT_EQ(value(QStringLiteral("マウスカーソル")), QStringLiteral("12"));
    EXPECT_EQ(registry().mainWindow().widget->cursor().shape(), Qt::ForbiddenCursor);
    run(QStringLiteral("マウスカーソル＝「上下」"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０のマウスカーソル")), QStringLiteral("7"));
    expectNoErrors();
}

// The same pixels, however the region is cut into rectangles.
bool sameRegion(const QBitmap& shape, const QRegion& expected)
{
    return (QRegion(shape) ^ expected).isEmpty();
}

TEST_F(Pictures, AShapedWindowOffTheScreenKeepsItsShapeAndSaysNothing)
{
    // A window whose background is the picture's transparent corner colour,
    // with a red square in the picture: the shape is the square.
    const QImage picture = testPicture({20, 10}, Qt::magenta);
    writeBytes(file(QStringLiteral("shape.png")), pngBytes(picture));
    qtWarnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    // Not a console run, on the offscreen platform, which cannot show masks.
    ObjectRegistry onScreen(false);
    ProgramObject& window = onScreen.mainWindow();
    onScreen.setShown(window, true);
    auto write = [&](const char16_t* property, const QString& value) {
        return objects::WriteObjectProperty(engine->context(), {onScreen, window}, QString::fromUtf16(property), value);
    };
    EXPECT_EQ(write(u"背景", QStringLiteral("&hFF00FF")), objects::PropertyOutcome::Done);
    EXPECT_EQ(write(u"絵", file(QStringLiteral("shape.png"))), objects::PropertyOutcome::Done);
    EXPECT_EQ(write(u"変形", QStringLiteral("1")), objects::PropertyOutcome::Done);
    qInstallMessageHandler(before);
    EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join(u'\n').toStdString();
    auto* widget = dynamic_cast<objects::ProgramWindow*>(window.widget.data());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(sameRegion(widget->shape(), QRegion(2, 1, 3, 3)));
    EXPECT_TRUE(widget->mask().isEmpty());  // stored, not applied
    // The mask colour, when given, is the transparent colour.
    write(u"透明色", QStringLiteral("&hFF0000"));  // red
    write(u"変形", QStringLiteral("1"));
    QRegion expected(0, 0, 312, 213);
    expected -= QRegion(2, 1, 3, 3);
    EXPECT_TRUE(sameRegion(widget->shape(), expected));
    // All of the transparent colour: the shape stays; any other value: the rectangle.
    write(u"背景", QStringLiteral("&hFF0000"));
    write(u"絵", QString());
    write(u"透明色", QStringLiteral("&hFF0000"));
    write(u"変形", QStringLiteral("1"));
    EXPECT_TRUE(sameRegion(widget->shape(), expected));
    write(u"変形", QStringLiteral("0"));
    EXPECT_TRUE(widget->shape().isNull());
    // A console run's window is shaped the same, without a screen.
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の背景＝&hFF00FF\r\nウィンドウ2の絵＝")
        + quoted(QStringLiteral("shape.png")) + QStringLiteral("\r\nウィンドウ2の変形＝1"));
    auto* second = dynamic_cast<objects::ProgramWindow*>(find(QStringLiteral("ウィンドウ2"))->widget.data());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(sameRegion(second->shape(), QRegion(2, 1, 3, 3)));
    expectNoErrors();
}

TEST_F(Pictures, AShapeTakesNoRowBelowTheWindow)
{
    // The persistent image never shrinks: once the window is made smaller,
    // what was drawn below its client area is kept but is no part of its
    // shape, which ends at the smaller of the two heights.
    run(QStringLiteral("ウィンドウ3を作れ\r\nウィンドウ3の背景＝白"));
    auto* window = dynamic_cast<objects::ProgramWindow*>(find(QStringLiteral("ウィンドウ3"))->widget.data());
    ASSERT_NE(window, nullptr);
    DrawingSurface& surface = window->surface();
    const int height = surface.clientRect().height();
    ASSERT_GT(height, 40);
    {
        QPainter painter(&surface.image());
        painter.fillRect(QRect(10, 10, 5, 5), Qt::black);
        painter.fillRect(QRect(10, height - 5, 5, 5), Qt::black);
    }
    window->resize(window->width(), window->height() - 20);
    ASSERT_EQ(surface.clientRect().height(), height - 20);
    run(QStringLiteral("ウィンドウ3の変形＝1"));
    const QRegion shape(window->shape());
    EXPECT_TRUE(sameRegion(window->shape(), QRegion(10, 10, 5, 5)));
    EXPECT_FALSE(shape.contains(QPoint(12, height - 3)));
    EXPECT_EQ(surface.image().pixel(12, height - 3), qRgb(0, 0, 0));  // still drawn, beyond the window
    expectNoErrors();
}

TEST_F(Pictures, AWindowIconReadsAsItWasWritten)
{
    writeBytes(file(QStringLiteral("icon.png")), pngBytes(testPicture({16, 16}, Qt::white)));
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2のアイコン＝") + quoted(QStringLiteral("icon.png")));
    ProgramObject* window = find(QStringLiteral("ウィンドウ2"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2のアイコン")), file(QStringLiteral("icon.png")));
    EXPECT_FALSE(window->widget->windowIcon().isNull());
    // A file with no icon keeps the icon; an empty text takes it away.
    run(QStringLiteral("ウィンドウ2のアイコン＝「nothing.ico」"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2のアイコン")), QStringLiteral("nothing.ico"));
    EXPECT_FALSE(window->widget->windowIcon().isNull());
    run(QStringLiteral("ウィンドウ2のアイコン＝「」"));
    EXPECT_TRUE(window->widget->windowIcon().isNull());
    expectNoErrors();
}

TEST_F(Pictures, ANewControlGoesIntoThePictureBoxThatHoldsTheNewControls)
{
    run(QStringLiteral("ピクチャー1を作れ\r\nピクチャー1の大きさ＝100,80\r\nボタン1を作れ"));
    ProgramObject* box = find(QStringLiteral("ピクチャー1"));
    ASSERT_NE(box, nullptr);
    registry().setControlContainer(box);
    run(QStringLiteral("ボタン2を作れ\r\nボタン1を作れ\r\nボタン2の内容＝「中」"));
    ProgramObject* inside = find(QStringLiteral("ボタン2"));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->widget->parentWidget(), box->widget.data());
    EXPECT_EQ(inside->widget->pos(), QPoint(32, 24));  // the box's pen: the centre it was made with
    EXPECT_TRUE(inside->widget->isVisible());
    EXPECT_EQ(value(QStringLiteral("ボタン2の内容")), QStringLiteral("中"));
    // A control made before stays where it is.
    EXPECT_EQ(find(QStringLiteral("ボタン1"))->widget->parentWidget(), registry().mainWindow().widget.data());
    // A box on another window does not take this window's controls.
    run(QStringLiteral("ウィンドウ2を作れ\r\nボタン3を作れ"));
    EXPECT_EQ(find(QStringLiteral("ボタン3"))->widget->parentWidget(),
              find(QStringLiteral("ウィンドウ2"))->widget.data());
    // The box gone, controls go on the window again.
    run(QStringLiteral("ウィンドウ０について\r\nピクチャー1を消せ\r\nボタン4を作れ"));
    EXPECT_EQ(registry().controlContainer(), nullptr);
    EXPECT_EQ(find(QStringLiteral("ボタン4"))->widget->parentWidget(), registry().mainWindow().widget.data());
    expectNoErrors();
}

}  // namespace
}  // namespace qoz::testing
