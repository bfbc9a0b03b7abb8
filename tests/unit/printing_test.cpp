// 印刷 and the printer: what the built-in printer writes, read back from its
// PDF files with poppler's tools (page count and size, where each word
// stands, a pixel's colour), the printer object's properties over a list of
// print queues the test gives, and the printer as a drawing target.

#include "dialogs/dialog_side.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/object_side.h"
#include "printing/printing_side.h"
#include "qt_printers.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

constexpr double PointsPerMillimetre = 72 / 25.4;

struct Word {
    int page = 0;  // from 1
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;  // points from the page's top-left
};

// A poppler tool's standard output (empty when it failed).
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext -bbox: every word with its page and box.
QList<Word> wordsOf(const QString& pdf)
{
    const QString html = runTool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    QList<Word> words;
    int page = 0;
    static const QRegularExpression pattern(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(u"<page"_s)) {
            ++page;
            continue;
        }
        words.append({page,
                      match.captured(5),
                      match.captured(1).toDouble(),
                      match.captured(2).toDouble(),
                      match.captured(3).toDouble(),
                      match.captured(4).toDouble()});
    }
    return words;
}

Word wordOf(const QList<Word>& words, const QString& text)
{
    for (const Word& word : words)
        if (word.text == text) return word;
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
}

QString pdfInfo(const QString& pdf, const QString& field)
{
    for (const QString& line : runTool(u"pdfinfo"_s, {pdf}).split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(field.size() + 1).trimmed();
    return {};
}

// Page `page` at 72 dots per inch: a dot is a point.
QImage pageImage(const QString& pdf, int page = 1)
{
    QTemporaryDir folder;
    const QString stem = folder.filePath(u"page"_s);
    runTool(u"pdftoppm"_s,
            {u"-r"_s,
             u"72"_s,
             u"-f"_s,
             QString::number(page),
             u"-l"_s,
             QString::number(page),
             u"-singlefile"_s,
             u"-png"_s,
             pdf,
             stem});
    return QImage(stem + u".png"_s);
}

// Whether the dot at (x, y) or the one above it is drawn on: a line one
// point wide along y lies half on each.
bool dark(const QImage& image, double x, double y)
{
    return std::min(qGray(image.pixel(int(x), int(y))), qGray(image.pixel(int(x), int(y) - 1))) < 160;
}

// Pure blue as a renderer gives it back.
bool blue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

// An engine with the objects, the graphics, the common dialogs (answered
// from `answers`, one line each, as in a console run) and the printing side
// over the print queues `queues`.
class Printing : public ::testing::Test {
protected:
    Printing()
        : side(true),
          graphics(side.registry()),
          dialogs(side, true,
                  [this](QString& line) {
                      if (answers.isEmpty()) return false;
                      line = answers.takeFirst();
                      return true;
                  }),
          printing(side, dialogs.dialogs(), [this] { return queues; })
    {
        pdf = folder.filePath(u"out.pdf"_s);
        qputenv("QOZLET_PDF_OUTPUT", pdf.toUtf8());
        dialogs.registerPseudoObjects(side.pseudoObjects());
        printing.registerPseudoObjects(side.pseudoObjects());
        graphics.setPrinter(&printing);
        graphics.setPrinterPage(&printing);
        side.registry().onObjectMade([this](objects::ProgramObject& object) { graphics.objectMade(object); });
        extensions.side = &side;
        extensions.graphicsSide = &graphics;
        runTime = std::make_unique<qoz::engine::RunTime>(platform, &parts);
        engine = &runTime->engine();
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        engine->launch.MainFileName = u"test.qoz"_s;
    }
    ~Printing() override { qunsetenv("QOZLET_PDF_OUTPUT"); }

    struct Extensions : interpreter::Extensions {
        objects::ObjectSide* side = nullptr;
        graphics::GraphicsSide* graphicsSide = nullptr;
        interpreter::ObjectPropertyAccess* objects() override { return side; }
        interpreter::ObjectCreation* creation() override { return side; }
        interpreter::GraphicsSettings* graphics() override { return graphicsSide; }
    };

    void run(const QString& program)
    {
        engine->Run(program, 0, QString(), started);
        started = true;
    }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    QStringList errors() const { return platform.errors(); }
    void expectNoErrors() { EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString(); }

    QTemporaryDir folder;
    QString pdf;
    QStringList answers;
    printing::PrintQueues queues;
    RecordingPlatform platform;
    objects::ObjectSide side;
    graphics::GraphicsSide graphics;
    dialogs::DialogSide dialogs;
    printing::PrintingSide printing;
    Extensions extensions;
    TestSide parts{[this](interpreter::HandlerBindings& bindings) {
                       objects::registerObjectCommands(bindings, side);
                       graphics::registerGraphicsCommands(bindings, graphics);
                       dialogs.bindRows(bindings);
                       printing.bindRows(bindings);
                   },
                   &extensions};
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
    bool started = false;
};

TEST_F(Printing, ThePrinterObjectReadsAndSetsTheCurrentPrinter)
{
    queues = {{u"Office"_s, u"Lab"_s}, u"Lab"_s};
    // Each case: a statement (or none), then a value read and what it gives,
    // and the message the statement reports, if any.
    const struct {
        QString statement;
        QString read;
        QString expected;
        QString message;
    } cases[] = {
        {{}, u"プリンタのプリンタ名"_s, u"Lab"_s, {}},  // the system's default queue
        {{}, u"プリンタの一覧"_s, u"Office,Lab,Qozlet-PDF"_s, {}},
        {u"プリンタの番号＝1"_s, u"プリンタのプリンタ名"_s, u"Office"_s, {}},
        {u"プリンタの番号＝0"_s, u"プリンタのプリンタ名"_s, u"Office"_s, u"プリンタ番号が正しくありません。"_s},
        {u"プリンタの番号＝4"_s, u"プリンタのプリンタ名"_s, u"Office"_s, u"プリンタ番号が正しくありません。"_s},
        {{}, u"プリンタ3のプリンタ名"_s, u"Qozlet-PDF"_s, {}},
        {{}, u"プリンタ9のプリンタ名"_s, QString(), u"プリンタ番号が正しくありません。"_s},
        {u"プリンタの用紙サイズ＝「A4」"_s, u"プリンタの用紙サイズ"_s, u"A4"_s, {}},
        {u"プリンタの用紙サイズ＝「Ａ３」"_s, u"プリンタの用紙サイズ"_s, u"A3"_s, {}},
        {u"プリンタの用紙サイズ＝「B5」"_s, u"プリンタの用紙サイズ"_s, u"B5"_s, {}},
        {u"プリンタの用紙サイズ＝5"_s, u"プリンタの用紙サイズ"_s, u"5"_s, {}},
        {u"プリンタの余白は、「5,8」"_s, u"プリンタの余白"_s, u"5,8,0,0"_s, {}},
        {u"プリンタの余白は、「1,2,3,4」"_s, u"選択ウィンドウのキャンセル"_s, u"0"_s, {}},
        {{}, u"プリンタの余白"_s, u"1,2,3,4"_s, {}},
        {u"プリンタの用紙方向は、「横」"_s, u"プリンタの用紙方向"_s, u"横"_s, {}},
        {u"プリンタの用紙方向は、1"_s, u"プリンタの用紙方向"_s, u"縦"_s, {}},
        {u"プリンタの用紙方向は、7"_s, u"プリンタの用紙方向"_s, u"7"_s, {}},
        {u"プリンタのモノクロは、1"_s, u"プリンタのモノクロ"_s, u"1"_s, {}},
        {u"プリンタのモノクロは、0"_s, u"プリンタのモノクロ"_s, u"0"_s, {}},
        {u"プリンタの部数は、3"_s, u"プリンタの部数"_s, u"3"_s, {}},
        {u"プリンタの両面印刷は、2"_s, u"プリンタの両面印刷"_s, u"1"_s, {}},
        {u"プリンタの倍率は、150"_s, u"プリンタの倍率"_s, u"150"_s, {}},
        {{}, u"プリンタの現在ページ"_s, u"0"_s, {}},  // no document open
        {u"プリンタの謎は、1"_s, u"プリンタの部数"_s, u"3"_s, u"「プリンタ」に「謎」と言う設定項目は、ありません。"_s},
    };
    for (const auto& c : cases) {
        const qsizetype before = errors().size();
        if (!c.statement.isEmpty()) run(c.statement);
        EXPECT_EQ(value(c.read), c.expected) << c.statement.toStdString() << " / " << c.read.toStdString();
        const QStringList said = errors().mid(before);
        if (c.message.isEmpty())
            EXPECT_TRUE(said.isEmpty()) << c.statement.toStdString() << ": " << said.join(u'\n').toStdString();
        else
            EXPECT_TRUE(!said.isEmpty() && said.first().contains(c.message))
                << c.statement.toStdString() << ": " << said.join(u'\n').toStdString();
    }
    // The margins are the page setup's.
    EXPECT_EQ(dialogs.dialogs().state().margins, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(Printing, WithoutAQueueTheBuiltInPrinterIsCurrent)
{
    EXPECT_EQ(value(u"プリンタの一覧"_s), u"Qozlet-PDF"_s);
    EXPECT_EQ(value(u"プリンタのプリンタ名"_s), u"Qozlet-PDF"_s);
    EXPECT_EQ(value(u"プリンタ1のプリンタ名"_s), u"Qozlet-PDF"_s);
    expectNoErrors();
}

TEST_F(Printing, ATextBoxPrintsItsLinesWithinTheMarginsOverPages)
{
    // 80 lines of a 10-point font: more than one A4 page holds.
    QStringList lines;
    for (int i = 1; i <= 80; ++i) lines.append(u"L%1"_s.arg(i, 2, 10, QChar(u'0')));
    run(u"文章テキスト1を作れ\r\n文章テキスト1のフォントサイズ＝10\r\n文章テキスト1の内容＝「"_s
        + lines.join(u"」＆改行＆「"_s) + u"」\r\nプリンタの余白は、「15,20,0,30」"_s);
    answers = {u"Qozlet-PDF"_s};
    run(u"文章テキスト1を印刷"_s);
    expectNoErrors();
    EXPECT_EQ(pdfInfo(pdf, u"Pages"_s), u"2"_s);
    EXPECT_TRUE(pdfInfo(pdf, u"Page size"_s).startsWith(u"595"_s)) << pdfInfo(pdf, u"Page size"_s).toStdString();
    const QList<Word> words = wordsOf(pdf);
    ASSERT_EQ(words.size(), 80);
    const Word first = wordOf(words, u"L01"_s);
    EXPECT_EQ(first.page, 1);
    EXPECT_NEAR(first.left, 15 * PointsPerMillimetre, 1.0);
    EXPECT_NEAR(first.top, 20 * PointsPerMillimetre, 2.5);
    // Every line of a page starts at the left margin, one line below the
    // one before; the last on page 1 starts above the bottom margin, and
    // the next starts page 2 at the top margin.
    int lastOnFirst = 0;
    for (int i = 0; i < words.size(); ++i) {
        EXPECT_NEAR(words[i].left, 15 * PointsPerMillimetre, 1.0) << i;
        if (words[i].page == 1) lastOnFirst = i;
    }
    EXPECT_LE(words[lastOnFirst].top, (297 - 30) * PointsPerMillimetre);
    const double lineHeight = words[1].top - words[0].top;
    EXPECT_GT(lineHeight, 9.0);
    EXPECT_LT(lineHeight, 16.0);
    EXPECT_GT(words[lastOnFirst].top + lineHeight, (297 - 30) * PointsPerMillimetre - 2.5);
    const Word next = words[lastOnFirst + 1];
    EXPECT_EQ(next.page, 2);
    EXPECT_NEAR(next.top, first.top, 0.5);
}

TEST_F(Printing, AGridPrintsItsCellsAsBoxesWithoutTheFixedRowAndColumn)
{
    // 151 pixels are 2265 twips, 39.95 mm: 40 mm; 38 pixels 10.05 mm: 10 mm.
    run(u"表1を作れ\r\n表1のセルの量＝3,3\r\n表1の全セルの幅＝151\r\n表1の全セルの高さ＝38\r\n"
        u"表1の見出し一覧＝「角,見出し」\r\n表1の一覧＝「a,42」＆改行＆「b,c」\r\n"
        u"表1のセルの位置＝2,2\r\n表1のセルの背景色＝黒\r\n"
        u"表1のセルの位置＝1,2\r\n表1のセルの背景色＝赤"_s);
    expectNoErrors();
    answers = {u"Qozlet-PDF"_s};
    run(u"表1を印刷"_s);
    expectNoErrors();
    const QList<Word> words = wordsOf(pdf);
    QStringList texts;
    for (const Word& word : words) texts.append(word.text);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{u"42"_s, u"a"_s, u"b"_s, u"c"_s}));  // no header printed
    const double mm = PointsPerMillimetre;
    // a: left and top of the first box; 42, a number, right-aligned in the
    // second and centred from top to bottom; b at the top of row 2.
    EXPECT_NEAR(wordOf(words, u"a"_s).left, 10 * mm, 1.0);
    EXPECT_NEAR(wordOf(words, u"a"_s).top, 10 * mm, 2.0);
    EXPECT_NEAR(wordOf(words, u"42"_s).right, 90 * mm, 1.5 * mm);
    EXPECT_GT(wordOf(words, u"42"_s).top, 10 * mm + 1.0);
    EXPECT_NEAR(wordOf(words, u"b"_s).left, 10 * mm, 1.0);
    EXPECT_NEAR(wordOf(words, u"b"_s).top, 20 * mm, 2.0);
    EXPECT_NEAR(wordOf(words, u"c"_s).left, 50 * mm, 1.0);
    const QImage page = pageImage(pdf);
    ASSERT_FALSE(page.isNull());
    // The black background (0) prints white; red prints red; the outlines
    // in the grid's line colour.
    EXPECT_EQ(page.pixel(int(80 * mm), int(18 * mm)) & 0xFFFFFFu, 0xFFFFFFu);
    const QRgb red = page.pixel(int(15 * mm), int(28 * mm));
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qGreen(red), 60);
    EXPECT_LT(qGray(page.pixel(int(50 * mm), int(15 * mm))), 200);  // the line between columns 1 and 2
}

TEST_F(Printing, ValuesPrintAtThePositionAndNextPageContinuesTheDocument)
{
    run(u"「一」を次ページに印刷\r\n「二」を次ページに印刷"_s);
    EXPECT_EQ(value(u"プリンタの現在ページ"_s), u"2"_s);
    EXPECT_FALSE(QFile::exists(pdf) && QFile(pdf).size() > 0);  // nothing sent yet
    answers = {u"Qozlet-PDF"_s};
    run(u"「三」を印刷"_s);
    expectNoErrors();
    EXPECT_EQ(pdfInfo(pdf, u"Pages"_s), u"2"_s);
    const QList<Word> words = wordsOf(pdf);
    EXPECT_EQ(wordOf(words, u"一"_s).page, 1);
    EXPECT_EQ(wordOf(words, u"二"_s).page, 2);
    EXPECT_NEAR(wordOf(words, u"二"_s).top, 0, 1.0);
    EXPECT_EQ(wordOf(words, u"三"_s).page, 2);
    EXPECT_GT(wordOf(words, u"三"_s).top, wordOf(words, u"二"_s).top);
}

TEST_F(Printing, ATextThatNamesNoObjectPrintsWhole)
{
    answers = {u"Qozlet-PDF"_s};
    run(u"「私の名前」を印刷"_s);
    expectNoErrors();
    const QList<Word> words = wordsOf(pdf);
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words.first().text, u"私の名前"_s);
}

TEST_F(Printing, ACancelledDialogPrintsNothingAndOtherKindsAreRefused)
{
    run(u"文章テキスト1を作れ\r\n文章テキスト1の内容＝「x」\r\n「y」を印刷\r\n文章テキスト1を印刷"_s);
    expectNoErrors();
    EXPECT_FALSE(QFile::exists(pdf));
    run(u"ラベル1を作れ\r\nラベル1を印刷"_s);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(u"ラベル1は、印刷に対応していません。"_s)) << errors().first().toStdString();
}

TEST_F(Printing, AFileThatCannotBeWrittenIsAFailure)
{
    qputenv("QOZLET_PDF_OUTPUT", folder.filePath(u"missing/out.pdf"_s).toUtf8());
    answers = {u"Qozlet-PDF"_s};
    run(u"「x」を印刷"_s);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(u"プリンタへ印刷できません。"_s)) << errors().first().toStdString();
    EXPECT_TRUE(errors().first().contains(u"missing/out.pdf"_s)) << errors().first().toStdString();
}

TEST_F(Printing, ThePrinterIsADrawingTargetInPoints)
{
    run(u"場所は、プリンタ\r\n100,100から200,100で線\r\n位置は、100,150\r\n「P」を書け\r\n"
        u"場所を表示\r\n場所は、ウィンドウ０\r\n0,0から50,50で線"_s);
    expectNoErrors();
    EXPECT_EQ(platform.shown().value(0), u"プリンタ"_s);
    answers = {u"Qozlet-PDF"_s};
    run(u"「」を印刷"_s);
    expectNoErrors();
    const QImage page = pageImage(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(dark(page, 150, 100));
    EXPECT_FALSE(dark(page, 150, 110));
    EXPECT_FALSE(dark(page, 25, 25));  // drawn on the window, not the paper
    const Word p = wordOf(wordsOf(pdf), u"P"_s);
    EXPECT_NEAR(p.left, 100, 1.0);
    EXPECT_NEAR(p.top, 150, 2.0);
}

TEST_F(Printing, PicturesPrintAtTheMarginsAndCopiesReachTheOpenPage)
{
    run(u"ピクチャー1を作れ\r\nピクチャー1の大きさ＝96,96\r\nピクチャー1の背景＝青\r\n"
        u"ピクチャー1をプリンタに画像コピー"_s);
    expectNoErrors();
    answers = {u"Qozlet-PDF"_s};
    run(u"プリンタの余白は、「30,40」\r\nピクチャー1を印刷"_s);
    expectNoErrors();
    EXPECT_EQ(pdfInfo(pdf, u"Pages"_s), u"1"_s);
    const QImage page = pageImage(pdf);
    ASSERT_FALSE(page.isNull());
    const double mm = PointsPerMillimetre;
    // The copy: 96 pixels of the screen are an inch, at the top-left.
    EXPECT_TRUE(blue(page.pixel(36, 36)));
    EXPECT_EQ(page.pixel(80, 80) & 0xFFFFFFu, 0xFFFFFFu);
    // The picture: an inch from the margins on.
    EXPECT_TRUE(blue(page.pixel(int(30 * mm + 36), int(40 * mm + 36))));
    EXPECT_EQ(page.pixel(int(30 * mm - 5), int(40 * mm + 36)) & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace
}  // namespace qoz::testing
