#include "interpreter/value_resolver.h"
#include "objects/drawing_surface.h"
#include "objects/item_kinds.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "objects_fixture.h"
#include "test_platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

// The sentences that act on windows and controls: 変え, 挿入, 戻, 焦点, 手前,
// 最前面, 最背面, 移動開始, 再描画, 追加, 消せ and 利用.
namespace qoz::testing {
namespace {

using objects::ProgramObject;

class ObjectCommands : public Objects {
protected:
    // Runs one program that must report exactly one message containing `text`.
    void expectOneError(const QString& program, const QString& text)
    {
        const qsizetype before = errors().size();
        run(program);
        ASSERT_EQ(errors().size(), before + 1) << program.toStdString() << ": " << errors().join(u'|').toStdString();
        EXPECT_TRUE(errors().last().contains(text)) << program.toStdString() << ": " << errors().last().toStdString();
    }
};

TEST_F(ObjectCommands, ChangeWritesThePropertyAsAnAssignmentDoes)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nボタン1を作れ\r\nテキスト1を作れ\r\nX＝「ラ」"));
    struct Case {
        const char16_t* sentence;
        const char16_t* reference;
        const char16_t* read;
    };
    const Case cases[] = {
        {u"ボタン1の内容を「OK」に変え", u"ボタン1の内容", u"OK"},
        // The value is evaluated, a list handed over for the property to read.
        {u"テキスト1の内容をX＆「ン」に変え", u"テキスト1の内容", u"ラン"},
        {u"ボタン1の位置を「20,30」に変え", u"ボタン1の位置", u"20,30"},
        {u"ウィンドウ2のボタン1の内容を「そと」に変え", u"ウィンドウ2のボタン1の内容", u"そと"},
        {u"ウィンドウ2の名前を「題」に変え", u"ウィンドウ2の名前", u"題"},
    };
    for (const Case& c : cases) {
        run(QString::fromUtf16(c.sentence));
        EXPECT_EQ(value(QString::fromUtf16(c.reference)), QString::fromUtf16(c.read))
            << QString::fromUtf16(c.sentence).toStdString();
    }
    expectNoErrors();

    // What names no object is an error, never a variable made on the way.
    expectOneError(QStringLiteral("ボタン9の内容を「x」に変え"),
                   QStringLiteral("「ボタン9」と言うオブジェクトは見つかりません。"));
    expectOneError(QStringLiteral("Yを1に変え"), QStringLiteral("「Y」と言うオブジェクトは見つかりません。"));
    EXPECT_EQ(value(QStringLiteral("Y")), QStringLiteral("Y"));
    // A property the kind lacks is said as for an assignment.
    expectOneError(QStringLiteral("ボタン1の重さを1に変え"), QStringLiteral("「ボタン1」に「重さ」"));
}

TEST_F(ObjectCommands, InsertReplacesTheSelectionAndUndoTakesItBack)
{
    run(QStringLiteral("テキスト1を作れ\r\n文章テキスト1を作れ\r\n"
                       "テキスト1の内容＝「こんにちは」\r\n"
                       "文章テキスト1の内容＝「あい」＆改行＆「うえ」"));
    struct Case {
        const char16_t* box;
        int start;
        int length;
        const char16_t* inserted;  // an expression
        const char16_t* after;
    };
    const Case cases[] = {
        // A selection is replaced; without one the text goes in at the caret.
        {u"テキスト1", 0, 0, u"「＞」", u"＞こんにちは"},
        {u"テキスト1", 3, 2, u"「ばん」", u"＞こんばんは"},
        // The multi-line box counts CR LF as two: position 4 is after the break.
        {u"文章テキスト1", 4, 0, u"「X」", u"あい\r\nXうえ"},
        {u"文章テキスト1", 1, 3, u"「Y」＆改行＆「Z」", u"あY\r\nZXうえ"},
    };
    for (const Case& c : cases) {
        const QString box = QString::fromUtf16(c.box);
        run(QStringLiteral("%1の選択スタート＝%2\r\n%1の選択長さ＝%3\r\n%4を%1に挿入")
                .arg(box)
                .arg(c.start)
                .arg(c.length)
                .arg(QString::fromUtf16(c.inserted)));
        EXPECT_EQ(value(box + QStringLiteral("の内容")), QString::fromUtf16(c.after)) << box.toStdString() << c.start;
    }
    // 元に戻す takes back the last insertion (one that replaced a selection:
    // text put in at the caret joins the edit before it, as typing does); 戻す alone (a browser's back)
    // leaves a text box as it is.
    run(QStringLiteral("テキスト1を戻す"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("＞こんばんは"));
    run(QStringLiteral("テキスト1を元に戻す"));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("＞こんにちは"));
    run(QStringLiteral("文章テキスト1を元に戻す"));
    EXPECT_EQ(value(QStringLiteral("文章テキスト1の内容")), QStringLiteral("あい\r\nXうえ"));
    expectNoErrors();

    // Only a text box takes text; a missing one is the same mistake.
    run(QStringLiteral("ボタン1を作れ"));
    expectOneError(QStringLiteral("「a」をボタン1に挿入"), QStringLiteral("オブジェクトを指定してください。"));
    expectOneError(QStringLiteral("「a」をテキスト7に挿入"), QStringLiteral("オブジェクトを指定してください。"));
    EXPECT_EQ(find(QStringLiteral("テキスト7")), nullptr);
    expectOneError(QStringLiteral("テキスト7を元に戻す"),
                   QStringLiteral("「テキスト7」と言うオブジェクトは見つかりません。"));
}

TEST_F(ObjectCommands, FocusGoesToTheControlAndItsWindowAndAMissReports104)
{
    run(QStringLiteral(
        "ウィンドウ2を作れ\r\nテキスト1を作れ\r\nボタン1を作れ\r\nウィンドウ3を作れ\r\nテキスト1を作れ"));
    ProgramObject* first = find(QStringLiteral("ウィンドウ2のテキスト1"));
    ProgramObject* button = find(QStringLiteral("ウィンドウ2のボタン1"));
    ProgramObject* other = find(QStringLiteral("ウィンドウ3のテキスト1"));
    ASSERT_TRUE(first && button && other);
    run(QStringLiteral("ウィンドウ2のボタン1に焦点"));
    EXPECT_EQ(QApplication::focusWidget(), button->widget.data());
    run(QStringLiteral("ウィンドウ3のテキスト1にフォーカス"));
    EXPECT_EQ(QApplication::activeWindow(), other->widget->window());
    EXPECT_EQ(QApplication::focusWidget(), other->widget.data());
    // その is the object focused.
    EXPECT_EQ(registry().lastObject(), other);
    run(QStringLiteral("ウィンドウ2に焦点"));
    EXPECT_EQ(QApplication::activeWindow(), first->widget->window());
    // A control that cannot take the focus keeps it where it was.
    run(QStringLiteral("ウィンドウ2のテキスト1に焦点\r\nウィンドウ2のボタン1の有効＝0\r\nウィンドウ2のボタン1に焦点"));
    EXPECT_EQ(QApplication::focusWidget(), first->widget.data());
    expectNoErrors();
    expectOneError(QStringLiteral("ボタン8に焦点"), QStringLiteral("「ボタン8」と言うオブジェクトは見つかりません。"));
}

TEST_F(ObjectCommands, AlwaysOnTopLeavesTheStoredTopMostValueAlone)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の最前面＝0"));
    ProgramObject* window = find(QStringLiteral("ウィンドウ2"));
    ASSERT_NE(window, nullptr);
    const QRect place = window->widget->geometry();
    const auto onTop = [&] { return window->widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    struct Case {
        const char16_t* sentence;
        bool onTop;
    };
    const Case cases[] = {
        {u"ウィンドウ2を常に手前", true},
        {u"ウィンドウ2を常に手前", true},
        {u"ウィンドウ2を常に手前にしない", false},
        // Any other target does nothing.
        {u"ウィンドウ2を横に手前", false},
        {u"ウィンドウ2を常に手前", true},
    };
    for (const Case& c : cases) {
        run(QString::fromUtf16(c.sentence));
        EXPECT_EQ(onTop(), c.onTop) << QString::fromUtf16(c.sentence).toStdString();
        EXPECT_EQ(value(QStringLiteral("ウィンドウ2の最前面")), QStringLiteral("0"));
    }
    EXPECT_TRUE(window->widget->isVisible());
    EXPECT_EQ(window->widget->geometry(), place);
    expectNoErrors();
    expectOneError(QStringLiteral("ウィンドウ7を常に手前"),
                   QStringLiteral("「ウィンドウ7」と言うオブジェクトは見つかりません。"));
}

TEST_F(ObjectCommands, FrontAndBackReorderTheContainerAndPassOverNamesOfNothing)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン2を作れ\r\nボタン3を作れ"));
    QWidget* b1 = find(QStringLiteral("ボタン1"))->widget;
    QWidget* b3 = find(QStringLiteral("ボタン3"))->widget;
    // The last child is the one painted on top.
    const auto order = [b1] { return b1->parentWidget()->children().indexOf(b1); };
    const auto topmost = [b1] {
        QWidget* top = nullptr;
        for (QObject* child : b1->parentWidget()->children())
            if (auto* widget = qobject_cast<QWidget*>(child)) top = widget;
        return top;
    };
    run(QStringLiteral("ボタン1を最前面"));
    EXPECT_EQ(topmost(), b1);
    const qsizetype front = order();
    run(QStringLiteral("ボタン1を最背面"));
    EXPECT_LT(order(), front);
    EXPECT_EQ(topmost(), b3);
    // No object: nothing happens and nothing is said, その stays.
    run(QStringLiteral("ボタン3を最前面\r\nボタン9を最前面\r\nボタン9を最背面"));
    EXPECT_EQ(registry().lastObject(), find(QStringLiteral("ボタン3")));
    EXPECT_EQ(find(QStringLiteral("ボタン9")), nullptr);
    expectNoErrors();
}

TEST_F(ObjectCommands, RepaintMakesTheDrawingThePictureThatClearingComesBackTo)
{
    run(QStringLiteral("ピクチャー1を作れ\r\nボタン1を作れ"));
    objects::DrawingSurface* surface = objects::SurfaceOf(find(QStringLiteral("ピクチャー1"))->widget);
    ASSERT_NE(surface, nullptr);
    const auto draw = [surface] {
        QPainter painter(&surface->image());
        painter.fillRect(QRect(2, 2, 4, 4), Qt::red);
    };
    const auto drawn = [surface] { return surface->image().pixelColor(3, 3) == QColor(Qt::red); };
    // Without it a drawing is cleared away.
    draw();
    surface->clear();
    EXPECT_FALSE(drawn());
    draw();
    run(QStringLiteral("ピクチャー1を再描画"));
    surface->clear();
    EXPECT_TRUE(drawn());
    EXPECT_EQ(surface->picture().pixelColor(3, 3), QColor(Qt::red));
    // The window's own drawing too; a control without a drawing is left alone.
    run(QStringLiteral("ウィンドウ０を再描画\r\nボタン1を再描画"));
    EXPECT_FALSE(objects::SurfaceOf(registry().mainWindow().widget)->picture().isNull());
    expectNoErrors();
    expectOneError(QStringLiteral("ピクチャー5を再描画"),
                   QStringLiteral("「ピクチャー5」と言うオブジェクトは見つかりません。"));
}

TEST_F(ObjectCommands, StartingAMoveNeedsARealWindowAndANameThatIsThere)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン1を移動開始\r\nウィンドウ０を移動開始"));
    expectNoErrors();
    expectOneError(QStringLiteral("ボタン4を移動開始"),
                   QStringLiteral("「ボタン4」と言うオブジェクトは見つかりません。"));
}

TEST(ItemEntries, AListAddedWholeIsSplitAtLinesOrElseAtCommasAndUnescaped)
{
    struct Case {
        const char16_t* list;
        QStringList entries;
    };
    const Case cases[] = {
        {u"a,b,c", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {u"a、b，c", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        // Lines win over commas; the commas stay in their line.
        {u"a,b\r\nc", {QStringLiteral("a,b"), QStringLiteral("c")}},
        {u"x{**}y,z{*n}w", {QStringLiteral("x,y"), QStringLiteral("z\r\nw")}},
        {u"one", {QStringLiteral("one")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(objects::SplitEntries(QString::fromUtf16(c.list)), c.entries)
            << QString::fromUtf16(c.list).toStdString();
}

class RecordingTray : public objects::TrayIconCommands {
public:
    void addTrayIcon(interpreter::HandlerContext&) override { calls << QStringLiteral("add"); }
    void removeTrayIcon(interpreter::HandlerContext&) override { calls << QStringLiteral("remove"); }
    QStringList calls;
};

TEST_F(ObjectCommands, AddAndRemoveReachTheTrayAndRefuseKindsWithoutItemsAloud)
{
    // Without a tray both are quiet.
    run(QStringLiteral("「a」をタスクトレイに追加\r\nタスクトレイを消せ"));
    RecordingTray tray;
    side.setTrayIcon(&tray);
    run(QStringLiteral("「a」をタスクトレイに追加\r\nタスクトレイを消せ\r\nタスクトレイの1を消せ"));
    EXPECT_EQ(tray.calls, (QStringList{QStringLiteral("add"), QStringLiteral("remove"), QStringLiteral("remove")}));
    side.setTrayIcon(nullptr);

    // A kind that holds no items of the program's takes none and says so,
    // once for a whole list; the control itself stays as it was.
    run(QStringLiteral("ウィンドウ2を作れ\r\nボタン1を作れ\r\nボタン1の内容＝「元」\r\n"
                       "フォルダリスト1を作れ\r\nドライブリスト1を作れ"));
    struct Case {
        const char16_t* sentence;
        const char16_t* told;
    };
    const Case cases[] = {
        {u"「a」をボタン1に追加", u"「ボタン1」に「追加」と言う設定項目は、ありません。"},
        {u"「a,b」の一覧をウィンドウ2のボタン1に追加", u"「ウィンドウ2のボタン1」に「追加」"},
        {u"「b」をボタン1の「子」に追加", u"「ボタン1の「子」」に「追加」"},
        {u"「c」をフォルダリスト1に追加", u"「フォルダリスト1」に「追加」"},
        {u"「/」をドライブリスト1に追加", u"「ドライブリスト1」に「追加」"},
        {u"ボタン1の0を消せ", u"「ボタン1の0」と言う項目は、ありません。"},
        {u"ボタン1の「先頭」を消せ", u"「ボタン1の「先頭」」と言う項目は、ありません。"},
        {u"ウィンドウ2のボタン1の1を消せ", u"「ウィンドウ2のボタン1の1」と言う項目は、ありません。"},
    };
    for (const Case& c : cases) expectOneError(QString::fromUtf16(c.sentence), QString::fromUtf16(c.told));
    ProgramObject* button = find(QStringLiteral("ウィンドウ2のボタン1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2のボタン1の内容")), QStringLiteral("元"));
    expectOneError(QStringLiteral("「a」をリスト3に追加"),
                   QStringLiteral("「リスト3」と言うオブジェクトは見つかりません。"));
    expectOneError(QStringLiteral("リスト3の0を消せ"),
                   QStringLiteral("「リスト3」と言うオブジェクトは見つかりません。"));
    // A control of another window is no item: it stays. Named on its own
    // window, the object itself goes.
    run(QStringLiteral("ウィンドウ2のボタン1を消せ"));
    settle();
    EXPECT_NE(find(QStringLiteral("ウィンドウ2のボタン1")), nullptr);
    run(QStringLiteral("ボタン1を消せ"));
    settle();
    EXPECT_EQ(find(QStringLiteral("ウィンドウ2のボタン1")), nullptr);
}

TEST_F(ObjectCommands, UseRegistersAPluginNameOnceAndANewRunForgetsIt)
{
    objects::ExtensionTable& table = side.extensionTable();
    run(QStringLiteral("N＝「Lib.Calc」\r\nNを「電卓」として利用\r\n"
                       "「Clock」を「時計」として「/opt/p/clock.so」から利用"));
    EXPECT_EQ(table.identifier(QStringLiteral("電卓")), QStringLiteral("Lib.Calc"));
    EXPECT_EQ(table.identifier(QStringLiteral("時計")), QStringLiteral("Clock@/opt/p/clock.so"));
    EXPECT_TRUE(objects::ExtensionTable::namesClassInFile(table.identifier(QStringLiteral("時計"))));
    EXPECT_EQ(objects::ExtensionTable::fileName(table.identifier(QStringLiteral("時計"))),
              QStringLiteral("/opt/p/clock.so"));
    expectNoErrors();
    // The first keeps its name; so do the built-in names, in any width or case.
    expectOneError(QStringLiteral("「Other」を「電卓」として利用"),
                   QStringLiteral("すでに同じ名前が利用されています。\r\n電卓"));
    EXPECT_EQ(table.identifier(QStringLiteral("電卓")), QStringLiteral("Lib.Calc"));
    EXPECT_EQ(table.identifier(QStringLiteral("ftp")), QStringLiteral("QozExtra.FTP"));
    expectOneError(QStringLiteral("「Mine」を「ftp」として利用"), QStringLiteral("すでに同じ名前が利用されています。"));
    EXPECT_EQ(table.identifier(QStringLiteral("ＦＴＰ")), QStringLiteral("QozExtra.FTP"));

    engine->Run(QStringLiteral("A＝1"), 0, QString(), false);
    EXPECT_EQ(table.identifier(QStringLiteral("電卓")), QString());
    EXPECT_EQ(table.identifier(QStringLiteral("メール")), QStringLiteral("QozExtra.MailClass"));
}

}  // namespace
}  // namespace qoz::testing
