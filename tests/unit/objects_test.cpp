/*
 * Checks the window side of the interpreter by running program text and reading back what it made.
 * Most checks go through the Objects fixture: run() feeds statements, value() resolves a
 * reference, find() asks the registry for an object, and platform records the errors and shown
 * texts. The first three cases call the name helpers directly and need no engine. Within one case,
 * each run() goes on in the run already started, so objects made earlier are still there.
 * Resetting started, or calling engine->Run with false, begins a fresh run and drops the windows
 * of the previous one. Where a window is removed by name or by closing it, settle() runs first so
 * Qt's deferred deletions have happened before names are looked up.
 */
#include "interpreter/conditions.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "objects/object_names.h"
#include "objects/object_properties.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "objects_fixture.h"
#include "qt_printers.h"
#include "test_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>

#include <gtest/gtest.h>

#include <limits>

namespace qoz::testing {
namespace {

using objects::ClassifyNameRest;
using objects::NameRest;
using objects::ObjectNameKey;
using objects::ObjectRegistry;
using objects::ProgramObject;
using objects::SplitPropertyReference;

// Two names count as the same object name when their ObjectNameKey values compare equal. The cases
// show what is folded: digit width, half-width katakana with voiced marks, letter case and the
// surrounding spaces. Hiragana against katakana stays distinct, and so does a small ィ against a
// full イ. A longer number is also a different name.
TEST(ObjectNames, CompareWithLetterCaseAndWidthFolded)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    };
    const Case cases[] = {
        {u"ボタン1", u"ボタン１", true},
        {u"ボタン1", u"ﾎﾞﾀﾝ1", true},
        {u"Button", u"ＢＵＴＴＯＮ", true},
        {u"  ボタン1 ", u"ボタン1", true},
        {u"ボタン1", u"ぼたん1", false},  // kana type is not folded
        {u"ボタン1", u"ボタン10", false},
        {u"ウィンドウ2", u"ウインドウ2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectNameKey(QString::fromUtf16(c.a)) == ObjectNameKey(QString::fromUtf16(c.b)), c.same)
            << QString::fromUtf16(c.a).toStdString() << " / " << QString::fromUtf16(c.b).toStdString();
}

// SplitPropertyReference cuts at the first の that is not the first character and not inside 「」 or
// full-width parentheses. The owner is the text before that の and the property is everything after
// it, with spaces trimmed from both parts. A nested reference such as ウィンドウ2のボタン1の内容 therefore
// keeps ボタン1の内容 as its property, which a later cut can take apart again.
TEST(ObjectNames, APropertyReferenceIsCutAtItsFirstFreeNo)
{
    struct Case {
        const char16_t* text;
        bool found;
        const char16_t* owner;
        const char16_t* property;
    };
    // When nothing is cut, found is false and both parts are empty. This happens with a bare name,
    // with a whole bracketed text, and with の on its own, where the only の is the first character.
    const Case cases[] = {
        {u"ボタン1の内容", true, u"ボタン1", u"内容"},
        {u"ウィンドウ2のボタン1の内容", true, u"ウィンドウ2", u"ボタン1の内容"},
        {u"ボタン1 の 内容 ", true, u"ボタン1", u"内容"},
        // The first character is never the "の"; そ before it is a pronoun's.
        {u"のり1の幅", true, u"のり1", u"幅"},
        {u"その内容", true, u"そ", u"内容"},
        // Inside brackets it belongs to the expression or the text.
        {u"ボタン（「の」）の内容", true, u"ボタン（「の」）", u"内容"},
        {u"「ボタン1の内容」", false, u"", u""},
        {u"ボタン1", false, u"", u""},
        {u"の", false, u"", u""},
    };
    for (const Case& c : cases) {
        const auto cut = SplitPropertyReference(QString::fromUtf16(c.text));
        EXPECT_EQ(cut.found, c.found) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(cut.owner, QString::fromUtf16(c.owner)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(cut.property, QString::fromUtf16(c.property)) << QString::fromUtf16(c.text).toStdString();
    }
}

// ClassifyNameRest looks at what follows a kind word. An empty or blank rest is Empty. Digits of
// either width are Number. One whole parenthesised expression, in either width of bracket, is
// Expression. Anything else is Other, including a bracket followed by more text. For example, ボタンＡ
// has the rest Ａ, which is Other, and later cases treat ボタンＡ as a plain variable.
TEST(ObjectNames, OnlyANumberOrABracketedExpressionAfterAKindWordNamesAnElement)
{
    struct Case {
        const char16_t* rest;
        NameRest shape;
    };
    const Case cases[] = {
        {u"", NameRest::Empty},
        {u" ", NameRest::Empty},
        {u"3", NameRest::Number},
        {u"１２", NameRest::Number},
        {u"（i）", NameRest::Expression},
        {u"(i+1)", NameRest::Expression},
        {u"Ａ", NameRest::Other},
        {u"数", NameRest::Other},
        {u"i", NameRest::Other},
        {u"（i）数", NameRest::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyNameRest(QString::fromUtf16(c.rest)), c.shape) << QString::fromUtf16(c.rest).toStdString();
}

TEST_F(Objects, EachKindIsMadeWithItsTemplateDefaults)
{
    // ボタンを作れ has an empty rest, so it makes element 0 of ボタン. The cases expect that element at the
    // template's place and not at the pen.
    run(QStringLiteral("ボタン1を作れ\r\nテキスト1を作れ\r\nラベル1を作れ\r\nチェック1を作れ\r\nボタンを作れ"));
    struct Case {
        const char16_t* name;
        const char* className;
        QRect geometry;  // an empty size: the control sizes itself
        const char16_t* caption;
    };
    // New elements go to the pen (the centre of the client area), element 0
    // stays at the template's place.
    const Case cases[] = {
        {u"ボタン1", "QPushButton", QRect(156, 106, 65, 25), u"ボタン"},
        {u"テキスト1", "QLineEdit", QRect(156, 106, 65, 18), u""},
        {u"ラベル1", "QLabel", QRect(156, 106, 0, 0), u"ラベル"},
        {u"チェック1", "QCheckBox", QRect(156, 106, 65, 17), u"チェック"},
        {u"ボタン", "QPushButton", QRect(8, 8, 65, 25), u"ボタン"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        ProgramObject* object = find(name);
        ASSERT_NE(object, nullptr) << name.toStdString();
        EXPECT_STREQ(object->widget->metaObject()->className(), c.className) << name.toStdString();
        EXPECT_EQ(object->widget->pos(), c.geometry.topLeft()) << name.toStdString();
        // A case whose size isEmpty, such as the label's, skips the size check, so only its
        // position is compared.
        if (!c.geometry.size().isEmpty()) {
            EXPECT_EQ(object->widget->size(), c.geometry.size()) << name.toStdString();
        }
        EXPECT_EQ(value(name + QStringLiteral("の内容")), QString::fromUtf16(c.caption)) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("の表示")), QStringLiteral("1")) << name.toStdString();
    }
    // The text box takes any length.
    auto* edit = qobject_cast<QLineEdit*>(find(QStringLiteral("テキスト1"))->widget.data());
    // A maxLength of INT_MAX means the box was given no limit, rather than QLineEdit's default of
    // 32767.
    EXPECT_EQ(edit->maxLength(), std::numeric_limits<int>::max());
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    // A text longer than the box shows its beginning, as it was written.
    run(QStringLiteral("テキスト1を作れ\r\nテキスト1の内容＝「日本語の長い文章です」"));
    // The widget is looked up again after the second 作れ, so the check holds for whichever widget
    // the name now resolves to.
    edit = qobject_cast<QLineEdit*>(find(QStringLiteral("テキスト1"))->widget.data());
    ASSERT_NE(edit, nullptr);
    // QLineEdit::setText leaves the caret at the end of the text. A caret at 0 here is what keeps
    // the start of the long text in view.
    EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(Objects, PropertiesGiveBackWhatWasWritten)
{
    run(QStringLiteral(
        "ボタン1を作れ\r\nテキスト1を作れ\r\nラベル1を作れ\r\nチェック1を作れ\r\nウィンドウ2を作れ\r\nX＝7"));
    struct Case {
        const char16_t* reference;
        const char16_t* written;  // as the program writes it
        const char16_t* read;
    };
    const Case cases[] = {
        {u"ウィンドウ０のボタン1の内容", u"「押す」", u"押す"},
        {u"ウィンドウ０のボタン1の名前", u"「名」", u"名"},
        {u"ウィンドウ０のボタン1の横", u"「中央」", u"123"},  // (312 − 65) / 2 on the window
        {u"ウィンドウ０のボタン1の横", u"-40", u"-40"},
        {u"ウィンドウ０のボタン1の縦", u"70000", u"70000"},  // beyond 16 bits
        {u"ウィンドウ０のボタン1の幅", u"10＋20", u"30"},
        {u"ウィンドウ０のボタン1の高さ", u"40", u"40"},
        {u"ウィンドウ０のボタン1の有効", u"0", u"0"},
        {u"ウィンドウ０のボタン1の表示", u"0", u"0"},
        {u"ウィンドウ０のテキスト1の内容", u"「長い」＆「文」", u"長い文"},
        {u"ウィンドウ０のラベル1の内容", u"「ラベルの字」", u"ラベルの字"},
        {u"ウィンドウ０のチェック1の名前", u"「選ぶ」", u"選ぶ"},
        {u"ウィンドウ2の名前", u"「第二」", u"第二"},
        {u"ウィンドウ2の内容", u"「第二の二」", u"第二の二"},
        {u"ウィンドウ2の幅", u"400", u"400"},
        {u"ウィンドウ2の横", u"30", u"30"},
        // Pairs: a list as written has its items evaluated one by one, an
        // evaluated text is split as it is, an item that is no number keeps
        // its place.
        {u"ウィンドウ０のボタン1の位置", u"10,20", u"10,20"},
        {u"ウィンドウ０のボタン1の位置", u"「中央」", u"141,86"},  // (312 − 30) / 2, (213 − 40) / 2
        {u"ウィンドウ０のボタン1の位置", u"X、X＋5", u"7,12"},
        {u"ウィンドウ０のボタン1の位置", u"「5,x」", u"5,12"},
        {u"ウィンドウ０のボタン1の大きさ", u"70000,25", u"70000,25"},  // beyond 16 bits
        {u"ウィンドウ０のボタン1の位置と大きさ", u"「1,2,3,4」", u"1,2,3,4"},
        {u"ウィンドウ０のボタン1の大きさ", u"3000000000,9", u"3,4"},  // beyond 32 bits: nothing changes
        // Colours read back as the program gave them, system colours too.
        {u"ウィンドウ０のボタン1の色", u"赤", u"&hFF0000"},
        {u"ウィンドウ０のボタン1の色", u"&hFF8000", u"&hFF8000"},
        {u"ウィンドウ０のボタン1の背景", u"16", u"&h8000000F"},
        {u"ウィンドウ０のラベル1の背景", u"「&h00FF00」", u"&h00FF00"},
        {u"ウィンドウ2の背景", u"青", u"&h0000FF"},
        {u"ウィンドウ０のボタン1のフォント名", u"「Serif」", u"Serif"},
        {u"ウィンドウ０のボタン1のフォントサイズ", u"12.5", u"12.5"},
        {u"ウィンドウ０のボタン1のフォントサイズ", u"-3", u"12.5"},
        {u"ウィンドウ０のラベル1の太字", u"1", u"1"},
        {u"ウィンドウ０のラベル1の斜体", u"3", u"1"},
        {u"ウィンドウ０のテキスト1の下線", u"1", u"1"},
        {u"ウィンドウ０のテキスト1の下線", u"0", u"0"},
        {u"ウィンドウ０のボタン1のヒント", u"「押すと進む」", u"押すと進む"},
        {u"ウィンドウ０のテキスト1の情報", u"「メモ」", u"メモ"},
        {u"ウィンドウ０のテキスト1の入力ロック", u"1", u"1"},
        {u"ウィンドウ０のテキスト1の制限文字数", u"10", u"10"},
        {u"ウィンドウ０のテキスト1の制限文字数", u"0", u"0"},
        {u"ウィンドウ０のチェック1のチェック", u"1", u"1"},
        {u"ウィンドウ０のチェック1のチェック", u"2", u"2"},
        {u"ウィンドウ０のチェック1のチェック", u"0", u"0"},
        // Windows: the client area, the state words, the stored values.
        {u"ウィンドウ2の中の幅", u"300", u"300"},
        {u"ウィンドウ2の中の高さ", u"200", u"200"},
        {u"ウィンドウ2の中の大きさ", u"「320,240」", u"320,240"},
        {u"ウィンドウ2の位置", u"「30,40」", u"30,40"},
        {u"ウィンドウ2の位置と大きさ", u"5,6,300,200,0", u"5,6,300,200,0"},
        {u"ウィンドウ2の最前面", u"1", u"1"},
        {u"ウィンドウ2の透明度", u"50", u"50"},
        {u"ウィンドウ2の透明度", u"12.5", u"12.5"},
        {u"ウィンドウ2のタスクバー表示", u"0", u"0"},
        {u"ウィンドウ2のタスクバー表示", u"1", u"1"},
        {u"ウィンドウ2の最小化ボタン", u"0", u"0"},
        {u"ウィンドウ2の最大化ボタン", u"0", u"0"},
        {u"ウィンドウ2の最大化ボタン", u"1", u"1"},
        {u"ウィンドウ2の状態", u"「最大化」", u"最大化"},
        {u"ウィンドウ2の状態", u"1", u"最小化"},
        {u"ウィンドウ2の状態", u"7", u"最小化"},  // no such state
        {u"ウィンドウ2の状態", u"「標準」", u"標準"},
    };
    // Each case writes `reference＝written` as one statement and then reads `reference` back
    // through the resolver. Each case therefore starts from the state the cases above it left. For
    // example, 「5,x」 reads back as 5,12 because the previous case had set the position to 7,12.
    // Likewise, フォントサイズ＝-3 leaves the 12.5 written just before it.
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf16(c.reference);
        run(reference + QStringLiteral("＝") + QString::fromUtf16(c.written));
        EXPECT_EQ(value(reference), QString::fromUtf16(c.read)) << reference.toStdString();
    }
    // 表示 is the program's word, not what the screen shows.
    ProgramObject* button = find(QStringLiteral("ウィンドウ０のボタン1"));
    ASSERT_NE(button, nullptr);
    // The case that wrote 0 to the button's 表示 is what leaves shown false here.
    EXPECT_FALSE(button->shown);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, ChangingTheTitleBarOrTheTaskBarKeepsAWindowWhereItWasAndAsVisibleAsItWas)
{
    // ウィンドウ3を使う makes a window that is never shown. It serves as the hidden counterpart to the
    // shown ウィンドウ2.
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の位置と大きさ＝40,50,330,220\r\nウィンドウ3を使う"));
    ProgramObject* shown = find(QStringLiteral("ウィンドウ2"));
    ProgramObject* hidden = find(QStringLiteral("ウィンドウ3"));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    ASSERT_TRUE(shown->widget->isVisible());
    // The geometry is captured once, after the explicit 40,50,330,220, so every change in the loop
    // is compared with that same rectangle.
    const QRect geometry = shown->widget->geometry();
    // Each of these makes the top-level window anew, which Qt leaves hidden.
    for (const char16_t* change : {u"最大化ボタン＝0",
                                   u"最小化ボタン＝0",
                                   u"最前面＝1",
                                   u"タスクバー表示＝0",
                                   u"タスクバー表示＝1",
                                   u"最前面＝0",
                                   u"最大化ボタン＝1"}) {
        const QString assignment = QString::fromUtf16(change);
        // Each change is applied to both windows in one program. The shown window must come back
        // visible in its old place, and the hidden one must stay hidden.
        run(QStringLiteral("ウィンドウ2の") + assignment + QStringLiteral("\r\nウィンドウ3の") + assignment);
        EXPECT_TRUE(shown->widget->isVisible()) << assignment.toStdString();
        EXPECT_EQ(shown->widget->geometry(), geometry) << assignment.toStdString();
        // WA_DontShowOnScreen survives each rebuild of the window. The console run's window is
        // visible to Qt but still never reaches the screen.
        EXPECT_TRUE(shown->widget->testAttribute(Qt::WA_DontShowOnScreen)) << assignment.toStdString();
        EXPECT_FALSE(hidden->widget->isVisible()) << assignment.toStdString();
        EXPECT_FALSE(hidden->shown) << assignment.toStdString();
    }
    // The read gives five numbers, although only four were written; the four written ones come
    // back unchanged.
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の位置と大きさ")), QStringLiteral("40,50,330,220,0"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の最小化ボタン")), QStringLiteral("0"));
    // After the loop, each button reflects its last write in the list: 最小化ボタン was last set to 0
    // and 最大化ボタン to 1.
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の最大化ボタン")), QStringLiteral("1"));
    // A window's 大きさ takes the state words too.
    run(QStringLiteral("ウィンドウ2の大きさ＝「最小化」"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の状態")), QStringLiteral("最小化"));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

// Holds the Qt messages gathered while keepWarning is installed. The transparency case clears it
// first and expects it to stay empty.
QStringList qtWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only QtDebugMsg is dropped. Info, warning, critical and fatal messages are all kept.
    if (type != QtDebugMsg) qtWarnings << message;
}

TEST_F(Objects, TransparencyOffTheScreenIsOnlyStored)
{
    qtWarnings.clear();
    // The previous handler is kept so it can be put back straight after the writes, before any
    // expectation runs.
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の透明度＝50"));
    // The same without console mode, on the offscreen platform.
    ObjectRegistry onScreen(false);
    ProgramObject& window = onScreen.mainWindow();
    onScreen.setShown(window, true);
    // The property is written directly, not through a statement, because the program's names
    // resolve only in the fixture's registry.
    const auto outcome = objects::WriteObjectProperty(
        engine->context(), {onScreen, window}, QStringLiteral("透明度"), QStringLiteral("30"));
    qInstallMessageHandler(before);
    EXPECT_EQ(outcome, objects::PropertyOutcome::Done);
    EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の透明度")), QStringLiteral("50"));
    // The console window keeps the stored 50, but its real windowOpacity stays at 1.0.
    EXPECT_DOUBLE_EQ(find(QStringLiteral("ウィンドウ2"))->widget->windowOpacity(), 1.0);
    QString read;
    objects::ReadObjectProperty(engine->context(), {onScreen, window}, QStringLiteral("透明度"), QString(), read);
    // The on-screen registry also reads back exactly what was written, 30.
    EXPECT_EQ(read, QStringLiteral("30"));
}

TEST_F(Objects, InformationIsAFreeTextThatLeavesTheWindowsNamesAlone)
{
    // 「補助」として gives ウィンドウ2 a second name. The checks below show that writing 情報 changes neither
    // the title nor the window's names.
    run(QStringLiteral("ウィンドウ2を「補助」として作れ\r\n補助の情報＝「説明の文」\r\nウィンドウ０の情報＝「主」"));
    ProgramObject* window = find(QStringLiteral("補助"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(value(QStringLiteral("補助の情報")), QStringLiteral("説明の文"));
    EXPECT_EQ(value(QStringLiteral("補助のオブジェクト名")), QStringLiteral("補助"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０の情報")), QStringLiteral("主"));
    // The title is still the default one, so 情報 never reaches windowTitle.
    EXPECT_EQ(window->widget->windowTitle(), QStringLiteral("Qozita"));
    EXPECT_EQ(find(QStringLiteral("説明の文")), nullptr);
    run(QStringLiteral("ウィンドウ3を作れ\r\nウィンドウ3の情報＝「別」"));
    EXPECT_NE(find(QStringLiteral("ウィンドウ3")), nullptr);
    EXPECT_EQ(value(QStringLiteral("ウィンドウ3のオブジェクト名")), QStringLiteral("ウィンドウ3"));
    EXPECT_EQ(find(QStringLiteral("別")), nullptr);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, DestroyTakesAnObjectAwayWithEveryNameItHad)
{
    // ボタン1 is made on the main window, named はい, and made この by について. ウィンドウ2 then becomes the
    // current window and gets its own ボタン1. はいを消せ must therefore reach the main window's button
    // through its other name.
    run(QStringLiteral("ボタン1を作れ\r\nボタン1を「はい」として作れ\r\nボタン1について\r\n"
                       "ウィンドウ2を作れ\r\nボタン1を作れ\r\n"
                       "ウィンドウ０のボタン1の名前を表示\r\nはいを消せ"));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    // この is cleared because the object it pointed to was destroyed.
    EXPECT_EQ(registry().thisObject(), nullptr);
    for (const char16_t* name : {u"はい", u"ウィンドウ０のボタン1", u"ウィンドウ０のはい"})
        EXPECT_EQ(find(QString::fromUtf16(name)), nullptr) << QString::fromUtf16(name).toStdString();
    // The other window's ボタン1 is another button; an item reference of a
    // control with no items removes nothing.
    run(QStringLiteral("ウィンドウ2のボタン1を消せ"));
    EXPECT_NE(find(QStringLiteral("ウィンドウ2のボタン1")), nullptr);
    run(QStringLiteral("ウィンドウ０について\r\nはいについて\r\nはいを消せ"));
    // Exactly two errors: はいについて and はいを消せ each fail to find はい, while ウィンドウ０について succeeds.
    ASSERT_EQ(platform.errors().size(), 2);
    for (const QString& error : platform.errors())
        EXPECT_TRUE(error.contains(u"「はい」と言うオブジェクトは見つかりません。")) << error.toStdString();
    // A window goes too.
    run(QStringLiteral("ウィンドウ2を消せ"));
    settle();
    // Only after settle has the deferred deletion run, and the window's control is gone along with
    // it.
    EXPECT_EQ(find(QStringLiteral("ウィンドウ2")), nullptr);
    EXPECT_EQ(find(QStringLiteral("ウィンドウ2のボタン1")), nullptr);
}

TEST_F(Objects, APropertyOfAnotherKindIsNotThere)
{
    run(QStringLiteral("ボタン1を作れ\r\nテキスト1を作れ\r\nチェック1を作れ"));
    struct Case {
        const char16_t* statement;
        const char16_t* error;
    };
    const Case cases[] = {
        {u"ボタン1の中の幅＝3", u"「ボタン1」に「中の幅」と言う設定項目は、ありません。"},
        {u"ボタン1の状態＝1", u"「ボタン1」に「状態」と言う設定項目は、ありません。"},
        {u"ボタン1の透明度＝1", u"「ボタン1」に「透明度」と言う設定項目は、ありません。"},
        {u"ボタン1のチェック＝1", u"「ボタン1」に「チェック」と言う設定項目は、ありません。"},
        {u"チェック1の入力ロック＝1", u"「チェック1」に「入力ロック」と言う設定項目は、ありません。"},
        {u"テキスト1のチェック＝1", u"「テキスト1」に「チェック」と言う設定項目は、ありません。"},
        // Read only, and set only.
        {u"ボタン1のオブジェクト名＝「x」", u"「ボタン1」に「オブジェクト名」と言う設定項目は、ありません。"},
        {u"A＝ボタン1の取り消し線", u"取り消し線と言う設定項目は、ありません。"},
    };
    for (const Case& c : cases) {
        platform.boxes.clear();
        run(QString::fromUtf16(c.statement));
        ASSERT_EQ(platform.errors().size(), 1) << QString::fromUtf16(c.statement).toStdString();
        EXPECT_TRUE(platform.errors()[0].contains(QString::fromUtf16(c.error))) << platform.errors()[0].toStdString();
        EXPECT_TRUE(platform.errors()[0].contains(u"102")) << platform.errors()[0].toStdString();
    }
    // Set, strike-through shows in the font.
    platform.boxes.clear();
    run(QStringLiteral("ボタン1の取り消し線＝1"));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    EXPECT_TRUE(find(QStringLiteral("ボタン1"))->widget->font().strikeOut());
}

TEST_F(Objects, AClosedWindowTakesEveryNameOfItsOwnAndOfItsControlsAlong)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nボタン1を「はい」として作れ"));
    ProgramObject* window = find(QStringLiteral("ウィンドウ2"));
    ASSERT_NE(window, nullptr);
    // registerWindow adds 別名 after creation, so the close must drop a name that was given later as
    // well.
    registry().registerWindow(*window, QStringLiteral("別名"));
    ASSERT_EQ(find(QStringLiteral("別名")), window);
    ProgramObject* button = find(QStringLiteral("ウィンドウ2のはい"));
    ASSERT_NE(button, nullptr);
    registry().takeUp(*button);
    // The QPointer turns null when Qt deletes the button, which shows that the control went with
    // its window.
    const QPointer<QWidget> buttonWidget = button->widget;
    // The window is closed through Qt, not by a statement, so the registry has to notice on its
    // own that the window is gone.
    window->widget->close();
    settle();
    EXPECT_TRUE(buttonWidget.isNull());
    // その, この and the current window let go of them.
    EXPECT_EQ(registry().lastObject(), nullptr);
    EXPECT_EQ(registry().thisObject(), nullptr);
    EXPECT_EQ(&registry().currentWindow(), &registry().mainWindow());
    for (const char16_t* name : {u"ウィンドウ2", u"別名", u"ウィンドウ2のはい", u"はい", u"ボタン1"})
        EXPECT_EQ(find(QString::fromUtf16(name)), nullptr) << QString::fromUtf16(name).toStdString();
    // Its names are variables again.
    run(QStringLiteral("ウィンドウ2の名前＝「変数」"));
    // With no object under that name any longer, ウィンドウ2の名前 is an ordinary variable and holds 変数.
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の名前")), QStringLiteral("変数"));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, AControlThatIsGoneIsNotFoundAndNamingItReports104)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン1を「はい」として作れ\r\nボタン1について"));
    ProgramObject* button = find(QStringLiteral("ボタン1"));
    ASSERT_NE(button, nullptr);
    delete button->widget.data();  // as Qt would, behind the registry's back
    // thisObject is already null right after the delete, before any program runs. The registry
    // follows the widget's destruction by itself.
    EXPECT_EQ(registry().thisObject(), nullptr);
    EXPECT_EQ(find(QStringLiteral("はい")), nullptr);
    // ボタン1について fails to find the button and reports it. はいの内容を表示 reports nothing; it shows the
    // unresolved reference as its own text.
    run(QStringLiteral("ボタン1について\r\nはいの内容を表示"));
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].contains(u"「ボタン1」と言うオブジェクトは見つかりません。"))
        << platform.errors()[0].toStdString();
    EXPECT_EQ(platform.shown(), QStringList{QStringLiteral("はいの内容")});
}

TEST_F(Objects, AnObjectTakenAwayWhileItsNewValueIsWorkedOutReports104)
{
    // The assigned value calls 消して返す, which destroys ボタン1 and then returns 後. By the time the
    // value is ready the target is gone, and the write reports ボタン1 as not found.
    run(QStringLiteral("ボタン1を作れ\r\n"
                       "ボタン1の内容＝消して返す\r\n"
                       "手順は　消して返す\r\n"
                       "　ボタン1を消せ\r\n"
                       "　「後」で抜ける\r\n"
                       "終わり"));
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].contains(u"「ボタン1」と言うオブジェクトは見つかりません。"))
        << platform.errors()[0].toStdString();
    EXPECT_EQ(find(QStringLiteral("ボタン1")), nullptr);
}

TEST_F(Objects, NamesThatOnlyLookLikeObjectsMakeNothing)
{
    // ボタンＡの名前 and ウィンドウ数 are plain variables holding 3 and 5. ウィンドウＢの名前 was never set, so it reads
    // as its own text. それ is 3, the result of 1＋2. テキスト alone is a variable holding 変数.
    run(QStringLiteral("ボタンＡの名前＝3\r\nボタンＡの名前を表示\r\nウィンドウ数＝5\r\nウィンドウ数を表示\r\n"
                       "ウィンドウＢの名前を表示\r\n1＋2を計算\r\nそれを表示\r\nテキスト＝「変数」\r\nテキストを表示"));
    EXPECT_EQ(platform.shown(),
              (QStringList{QStringLiteral("3"),
                           QStringLiteral("5"),
                           QStringLiteral("ウィンドウＢの名前"),
                           QStringLiteral("3"),
                           QStringLiteral("変数")}));
    EXPECT_EQ(registry().windowCounter(), 1);  // no window was made
    // The main window has nothing on it and never opened.
    ProgramObject& main = registry().mainWindow();
    EXPECT_FALSE(main.shown);
    EXPECT_TRUE(main.window->elements.empty());
    EXPECT_TRUE(main.window->controls.empty());
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, MakingNamesAndShowingFollowTheirOwnRules)
{
    // 作れ reads any rest: ウィンドウＡ is the window ウィンドウ, made once.
    run(QStringLiteral("ウィンドウＡを作れ\r\nウィンドウＡを作れ"));
    // windowCounter counts the main window as 1, so 2 means the two statements made a single
    // window between them.
    EXPECT_EQ(registry().windowCounter(), 2);
    ASSERT_NE(find(QStringLiteral("ウィンドウ")), nullptr);
    // ボタン alone is element 0, made hidden the first time it is looked for.
    EXPECT_EQ(value(QStringLiteral("ボタンの表示")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("ボタン０の内容")), QStringLiteral("ボタン"));
    // A window is shown by 表示, and becomes the current window and その.
    run(QStringLiteral("ウィンドウ3を表示\r\nボタン（1＋1）を作れ"));
    ProgramObject* third = find(QStringLiteral("ウィンドウ3"));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->shown);
    EXPECT_EQ(&registry().currentWindow(), third);
    EXPECT_NE(find(QStringLiteral("ウィンドウ3のボタン2")), nullptr);
    EXPECT_EQ(registry().windowCounter(), 3);
    // Nothing was shown as text: 表示 of a window shows the window itself.
    EXPECT_TRUE(platform.shown().isEmpty()) << platform.shown().join(u'\n').toStdString();
}

TEST_F(Objects, TheMainWindowOpensWhenSomethingIsPutOnItAndConsoleWindowsStayOffTheScreen)
{
    // A program that touches no object leaves the main window neither marked shown nor visible.
    run(QStringLiteral("A＝1＋1"));
    ProgramObject& main = registry().mainWindow();
    EXPECT_FALSE(main.shown);
    EXPECT_FALSE(main.widget->isVisible());
    // Putting the first control on the main window marks it shown.
    run(QStringLiteral("ボタン1を作れ"));
    EXPECT_TRUE(main.shown);
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０の表示")), QStringLiteral("1"));
    // Hidden by the program, it stays hidden when more is put on it.
    run(QStringLiteral("ウィンドウ０の表示＝0\r\nボタン2を作れ"));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０の表示")), QStringLiteral("0"));
    EXPECT_TRUE(main.widget->testAttribute(Qt::WA_DontShowOnScreen));
}

TEST_F(Objects, UseMakesObjectsHiddenAndDisplayShowsWindows)
{
    // 使う makes objects without showing them. Using ボタン1 a second time raises no error, and a
    // control used on the main window does not open that window.
    run(QStringLiteral("ボタン1を使う\r\nウィンドウ2を「補助」として使う\r\nボタン1を使う"));
    ProgramObject* button = find(QStringLiteral("ウィンドウ０のボタン1"));
    ProgramObject* window = find(QStringLiteral("補助"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(button->shown);
    EXPECT_FALSE(window->shown);
    EXPECT_FALSE(window->widget->isVisible());
    EXPECT_FALSE(registry().mainWindow().shown);
    // 表示 of a window shows it; それを表示 shows the result, whatever その is.
    run(QStringLiteral("補助を表示\r\nウィンドウ０を表示\r\n「結果」を表示\r\nそれを表示"));
    EXPECT_TRUE(window->shown);
    EXPECT_TRUE(window->widget->isVisible());
    EXPECT_TRUE(registry().mainWindow().shown);
    EXPECT_EQ(registry().lastObject(), &registry().mainWindow());
    // The second shown text is empty, even though その is the main window by then, so それ did not
    // stand for that object.
    EXPECT_EQ(platform.shown(), (QStringList{QStringLiteral("結果"), QString()}));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, TheObjectConditionAsksTheRegistryByName)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン2を「はい」として作れ"));
    struct Case {
        const char16_t* x;
        bool holds;
    };
    const Case cases[] = {
        {u"ボタン1", true},
        {u"ボタン１", true},
        {u"はい", true},
        {u"ボタン2", false},
        {u"ウィンドウ０", true},
        {u"ボタンＡ", false},
        {u"その", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        // X is stored directly, and the condition tests whether its value names an object. ボタン2 is
        // false because that button was made under the name はい only. その and the empty text name
        // nothing.
        interpreter::StoreVariable(engine->context(), QStringLiteral("X"), QString::fromUtf16(c.x));
        EXPECT_EQ(interpreter::EvaluateCondition(engine->context(), 0, QStringLiteral("Xが \"オブジェクト\"")), c.holds)
            << QString::fromUtf16(c.x).toStdString();
    }
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, ANewRunStartsWithoutTheWindowsOfTheOneBefore)
{
    run(QStringLiteral("ボタン1を作れ\r\nウィンドウ2を作れ\r\nボタン1を作れ"));
    const QPointer<QWidget> main = registry().mainWindow().widget;
    const QPointer<QWidget> second = find(QStringLiteral("ウィンドウ2"))->widget;
    ASSERT_FALSE(main.isNull());
    ASSERT_FALSE(second.isNull());
    // Passing false starts a new run. The QPointers are null once Run returns, without any settle.
    engine->Run(QStringLiteral("A＝ボタン1の内容"), 0, QString(), false);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(registry().windowCounter(), 1);
    // In the new run ボタン1 names nothing, so A holds the text ボタン1の内容 itself.
    EXPECT_EQ(value(QStringLiteral("A")), QStringLiteral("ボタン1の内容"));
    EXPECT_EQ(find(QStringLiteral("ウィンドウ2")), nullptr);
    // The main window comes back, empty, when asked for.
    EXPECT_TRUE(registry().mainWindow().window->controls.empty());
}


TEST_F(Objects, AWindowsKindAndFirstStateAreWordsOfItsOwn)
{
    run(QStringLiteral("固定ウィンドウ2を作れ\r\nウィンドウ3を作れ"));
    ProgramObject* fixed = find(QStringLiteral("固定ウィンドウ2"));
    ASSERT_NE(fixed, nullptr);
    // A fixed window keeps the client area it was made with.
    EXPECT_EQ(fixed->widget->size(), QSize(312, 213));
    EXPECT_EQ(fixed->widget->minimumSize(), fixed->widget->maximumSize());
    struct Case {
        const char16_t* reference;
        const char16_t* written;
        const char16_t* read;
    };
    const Case cases[] = {
        {u"固定ウィンドウ2の種類", nullptr, u"固定"},
        {u"ウィンドウ3の種類", nullptr, u"標準"},
        {u"ウィンドウ3の種類", u"「ツール」", u"ツール"},
        {u"ウィンドウ3の種類", u"4", u"固定ツール"},
        {u"ウィンドウ3の種類", u"9", u"固定ツール"},  // no such kind
        {u"ウィンドウ3の種類", u"0", u"標準"},
        {u"ウィンドウ3の初期状態", nullptr, u"標準"},
        {u"ウィンドウ3の初期状態", u"「中央」", u"中央"},
        {u"ウィンドウ3の初期状態", u"3", u"最小化"},
        {u"ウィンドウ3の描画ロック", u"1", u"1"},
        {u"ウィンドウ3の描画ロック", u"0", u"0"},
        {u"ウィンドウ3の位置固定", nullptr, u"0"},
        {u"ウィンドウ3のシステムメニュー", nullptr, u"1"},
        {u"ウィンドウ3のシステムメニュー", u"0", u"0"},
        {u"ウィンドウ3の最小化ボタン", nullptr, u"0"},
        // The buttons the window had come back with the menu.
        {u"ウィンドウ3のシステムメニュー", u"1", u"1"},
        {u"ウィンドウ3の最小化ボタン", nullptr, u"1"},
    };
    // Rows with no written value only read, and the others write and then read. Each row therefore
    // sees what the rows above it wrote. For example, 9 leaves 固定ツール from the 4 just before it.
    // While the system menu is off, 最小化ボタン reads 0.
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf16(c.reference);
        if (c.written) run(reference + QStringLiteral("＝") + QString::fromUtf16(c.written));
        EXPECT_EQ(value(reference), QString::fromUtf16(c.read)) << reference.toStdString();
    }
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();

    // The kind's frame changes as its word does; the client area stays.
    ProgramObject* window = find(QStringLiteral("ウィンドウ3"));
    ASSERT_NE(window, nullptr);
    // The client size is set before the kind changes, so the check can show that 縁無し keeps 200 by
    // 100.
    run(QStringLiteral("ウィンドウ3の中の大きさ＝「200,100」\r\nウィンドウ3の種類＝「縁無し」"));
    EXPECT_TRUE(window->widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->widget->size(), QSize(200, 100));
    // フルスクリーン appears as a maximized window state, and 状態 reads it back as 最大化.
    run(QStringLiteral("ウィンドウ3の種類＝「フルスクリーン」"));
    EXPECT_TRUE(window->widget->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ3の状態")), QStringLiteral("最大化"));

    // 初期状態 is done when the window is next shown.
    run(QStringLiteral("ウィンドウ4を使う\r\nウィンドウ4の初期状態＝「最大化」"));
    ProgramObject* later = find(QStringLiteral("ウィンドウ4"));
    ASSERT_NE(later, nullptr);
    // Not maximized yet, because the window was hidden when its 初期状態 was written.
    EXPECT_FALSE(later->widget->windowState().testFlag(Qt::WindowMaximized));
    run(QStringLiteral("ウィンドウ4の表示＝1"));
    EXPECT_TRUE(later->widget->windowState().testFlag(Qt::WindowMaximized));

    // 位置固定 is only read.
    run(QStringLiteral("ウィンドウ3の位置固定＝1"));
    // This must be the only error: every read above, and every other write, went through cleanly.
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors().first().contains(QStringLiteral("位置固定"))) << platform.errors().first().toStdString();
}

TEST_F(Objects, ControlsKnowTheirPlaceAmongTheOthers)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン2を作れ\r\nボタン3を作れ\r\nボタンを作れ\r\nラベル1を作れ"));
    struct Case {
        const char16_t* reference;
        const char16_t* written;
        const char16_t* read;
    };
    // ボタン2のオブジェクト数 is 3, counting elements 1 to 3 of ボタン and not element 0. ラベル1's count is 1.
    // ハンドル and ＤＣハンドル read 0, and 配置 reads なし for an undocked control.
    const Case cases[] = {
        {u"ボタン1のオブジェクト番号", nullptr, u"1"},
        {u"ボタン3のオブジェクト番号", nullptr, u"3"},
        {u"ボタンのオブジェクト番号", nullptr, u"0"},
        // Element 0 is not counted.
        {u"ボタン2のオブジェクト数", nullptr, u"3"},
        {u"ラベル1のオブジェクト数", nullptr, u"1"},
        {u"ボタン1のハンドル", nullptr, u"0"},
        {u"ボタン1のＤＣハンドル", nullptr, u"0"},
        {u"ボタン1の配置", nullptr, u"なし"},
    };
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf16(c.reference);
        if (c.written) run(reference + QStringLiteral("＝") + QString::fromUtf16(c.written));
        EXPECT_EQ(value(reference), QString::fromUtf16(c.read)) << reference.toStdString();
    }
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();

    // In an expression the ＆ of ドラッグ＆ドロップ joins texts, so the drop
    // mode is written by statements and read here through the registry.
    ProgramObject* button = find(QStringLiteral("ボタン1"));
    const auto dropMode = [&] {
        QString read;
        objects::ReadObjectProperty(engine->context(), {registry(), *button}, QStringLiteral("ドラッグ＆ドロップ"),
                                    QString(), read);
        return read;
    };
    EXPECT_EQ(dropMode(), QStringLiteral("0"));
    run(QStringLiteral("ボタン1のドラッグ＆ドロップ＝1"));
    EXPECT_EQ(dropMode(), QStringLiteral("1"));
    EXPECT_TRUE(button->widget->acceptDrops());
    run(QStringLiteral("ボタン1のドラッグ＆ドロップ＝5"));  // no such mode
    EXPECT_EQ(dropMode(), QStringLiteral("1"));

    // The Tab key's order: moving one control shifts the others.
    EXPECT_EQ(value(QStringLiteral("ボタン3のタブインデックス")), QStringLiteral("2"));
    // Moving ボタン3 from index 2 to 0 shifts ボタン1 from 0 to 1 and ボタン2 from 1 to 2.
    run(QStringLiteral("ボタン3のタブインデックス＝0"));
    EXPECT_EQ(value(QStringLiteral("ボタン3のタブインデックス")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("ボタン1のタブインデックス")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("ボタン2のタブインデックス")), QStringLiteral("2"));
    // The Tab key follows it, round to the first again; a control taken off
    // the Tab key's way is passed over.
    QWidget* button2 = find(QStringLiteral("ボタン2"))->widget;
    // The active window and the focus are set by hand, since the key event is sent to whatever
    // focusWidget returns.
    QApplication::setActiveWindow(registry().mainWindow().widget);
    button2->setFocus();
    const auto pressTab = [] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    };
    // With the order ボタン3, ボタン1, ボタン2, then element 0 ボタン, Tab from ボタン2 goes to ボタン. The next Tab
    // wraps round to ボタン3.
    pressTab();
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("ボタン"))->widget.data());
    pressTab();
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("ボタン3"))->widget.data());
    // Once ボタン1 is taken out of the Tab order, Tab from ボタン3 skips it and lands on ボタン2.
    run(QStringLiteral("ボタン1のタブ移動＝0"));
    pressTab();
    EXPECT_EQ(QApplication::focusWidget(), button2);

    // 階層: 0 to the front, 1 to the back of its container.
    QWidget* button1 = find(QStringLiteral("ボタン1"))->widget;
    // The index in the parent's children() is the stacking order; later children are painted above
    // earlier ones.
    const auto stackIndex = [](QWidget* widget) { return widget->parentWidget()->children().indexOf(widget); };
    run(QStringLiteral("ボタン1の階層＝0"));
    const qsizetype front = stackIndex(button1);
    run(QStringLiteral("ボタン1の階層＝1"));
    EXPECT_LT(stackIndex(button1), front);

    // A window has no element number: empty, and the program is told.
    EXPECT_EQ(value(QStringLiteral("ウィンドウ０のオブジェクト番号")), QString());
    // Reading the window's element number yields an empty value and exactly one error, carrying
    // the unsupported-property message.
    ASSERT_EQ(platform.errors().size(), 1) << platform.errors().join(u"|").toStdString();
    EXPECT_TRUE(platform.errors().first().contains(QStringLiteral("対応していない設定項目です。\r\nオブジェクト番号")))
        << platform.errors().first().toStdString();
}

TEST_F(Objects, ADockedControlFillsItsEdgeAndFollowsItsWindow)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nウィンドウ2の中の大きさ＝「300,200」\r\n"
                       "ボタン1を作れ\r\nボタン1の配置＝「上側」\r\nボタン2を作れ\r\nボタン2の配置＝2\r\n"
                       "ボタン3を作れ\r\nボタン3の配置＝「左側」"));
    QWidget* top = find(QStringLiteral("ウィンドウ2のボタン1"))->widget;
    QWidget* bottom = find(QStringLiteral("ウィンドウ2のボタン2"))->widget;
    QWidget* left = find(QStringLiteral("ウィンドウ2のボタン3"))->widget;
    // Docked at the top, ボタン1 spans the whole 300-wide client area at its own 25 height. ボタン2,
    // written as 2 and read back as 下側, sits at 200 − 25 = 175.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 25));
    EXPECT_EQ(bottom->geometry(), QRect(0, 175, 300, 25));
    // Docked later, it lies inside the two.
    EXPECT_EQ(left->geometry(), QRect(0, 25, 65, 150));
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2のボタン2の配置")), QStringLiteral("下側"));
    run(QStringLiteral("ウィンドウ2の中の大きさ＝「400,300」"));
    // At 400 by 300 the bottom button moves to 300 − 25 = 275. The left one grows to 300 − 25 − 25
    // = 250.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 25));
    EXPECT_EQ(bottom->geometry(), QRect(0, 275, 400, 25));
    EXPECT_EQ(left->geometry(), QRect(0, 25, 65, 250));
    // Undocked, it stays where it was and no longer follows.
    run(QStringLiteral("ウィンドウ2のボタン1の配置＝「なし」\r\nウィンドウ2の中の大きさ＝「500,300」"));
    // With 配置 set to なし, ボタン1 keeps its 400 width when the area grows to 500, while the bottom
    // button still stretches to the new width.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 25));
    EXPECT_EQ(bottom->geometry(), QRect(0, 275, 500, 25));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, TheActiveNamesFindTheFocusedControlAndTheActiveWindow)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nテキスト1を作れ\r\nボタン1を作れ"));
    ProgramObject* window = find(QStringLiteral("ウィンドウ2"));
    ProgramObject* text = find(QStringLiteral("ウィンドウ2のテキスト1"));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(text, nullptr);
    // Both the active window and the focus are set directly, because no real click happens here.
    QApplication::setActiveWindow(window->widget);
    text->widget->setFocus();
    EXPECT_EQ(find(QStringLiteral("アクティブ")), text);
    EXPECT_EQ(find(QStringLiteral("アクティブウィンドウ")), window);
    // オブジェクト名 reads テキスト１ with a full-width digit, not the half-width 1 the program wrote.
    EXPECT_EQ(value(QStringLiteral("アクティブのオブジェクト名")), QStringLiteral("テキスト１"));
}


TEST_F(Objects, ADriveIsReadLikeAnObject)
{
    // The root file system is the reference: drive C stands for / here, as the RootFolder row
    // shows.
    const QStorageInfo root(QStringLiteral("/"));
    ASSERT_TRUE(root.isValid());
    struct Case {
        const char16_t* reference;
        QString read;
    };
    // The drive letter is folded for case and width, so ドライブｃ is the same drive as ドライブC. A
    // bracketed path such as 「/」 names a drive by its root.
    const Case cases[] = {
        {u"ドライブCの状態", QStringLiteral("1")},
        {u"ドライブｃの状態", QStringLiteral("1")},
        {u"ドライブCのドライブ名", QStringLiteral("C")},
        {u"ドライブCのIsReady", QStringLiteral("1")},
        {u"ドライブCのRootFolder", QStringLiteral("/")},
        {u"ドライブCのFileSystem", QString::fromLatin1(root.fileSystemType())},
        {u"ドライブCの合計サイズ", QString::number(root.bytesTotal())},
        {u"ドライブ「/」のドライブ名", QStringLiteral("/")},
        {u"ドライブ「/」のTotalSize", QString::number(root.bytesTotal())},
        // A letter that stands for nothing here is not ready and has no sizes.
        {u"ドライブZの状態", QStringLiteral("0")},
        {u"ドライブZの合計サイズ", QString()},
        {u"ドライブCの重さ", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(QString::fromUtf16(c.reference)), c.read) << QString::fromUtf16(c.reference).toStdString();
    // Free space can change between reads, so it is only bounded: above zero and no more than the
    // total size.
    const double free = value(QStringLiteral("ドライブCの空き容量")).toDouble();
    EXPECT_GT(free, 0);
    EXPECT_LE(free, double(root.bytesTotal()));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    // Nothing of a drive is written; no variable is made either.
    run(QStringLiteral("ドライブCの状態＝0"));
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors().first().contains(QStringLiteral("「ドライブC」に「状態」")))
        << platform.errors().first().toStdString();
    // 状態 still reads 1 afterwards, so the refused write made no variable that could shadow the
    // drive.
    EXPECT_EQ(value(QStringLiteral("ドライブCの状態")), QStringLiteral("1"));
}


TEST_F(Objects, TheListKindsAreMadeEmptyAndTheirTextIsTheChosenItem)
{
    run(QStringLiteral("リスト1を作れ\r\n選択リスト1を作れ\r\n入力選択リスト1を作れ\r\nフォルダリスト1を作れ\r\n"
                       "ドライブリスト1を作れ"));
    const struct {
        const char16_t* name;
        const char* className;
        QSize size;
    } cases[] = {
        {u"リスト1", "QListWidget", {65, 18}},
        {u"選択リスト1", "QComboBox", {65, 20}},
        {u"入力選択リスト1", "QComboBox", {65, 20}},
        {u"フォルダリスト1", "QListWidget", {49, 20}},
        {u"ドライブリスト1", "QComboBox", {49, 20}},
    };
    for (const auto& c : cases) {
        ProgramObject* object = find(QString::fromUtf16(c.name));
        ASSERT_NE(object, nullptr) << QString::fromUtf16(c.name).toStdString();
        EXPECT_TRUE(object->widget->inherits(c.className)) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(object->widget->size(), c.size) << QString::fromUtf16(c.name).toStdString();
    }
    // The drive list starts on the root; a new drop-down chooses nothing,
    // also once items come (Qt would choose the first).
    EXPECT_EQ(value(QStringLiteral("ドライブリスト1の内容")), QStringLiteral("/"));
    auto* choices = qobject_cast<QComboBox*>(find(QStringLiteral("選択リスト1"))->widget.data());
    ASSERT_NE(choices, nullptr);
    choices->addItems({QStringLiteral("赤"), QStringLiteral("青")});
    EXPECT_EQ(choices->currentIndex(), -1);
    EXPECT_EQ(value(QStringLiteral("選択リスト1の内容")), QString());
    // 選択リスト picks the matching item, 青 at index 1. 入力選択リスト keeps text that is not among its items.
    run(QStringLiteral("選択リスト1の内容＝「青」\r\n入力選択リスト1の内容＝「自由な字」"));
    EXPECT_EQ(choices->currentIndex(), 1);
    EXPECT_EQ(value(QStringLiteral("選択リスト1の内容")), QStringLiteral("青"));
    EXPECT_EQ(value(QStringLiteral("入力選択リスト1の内容")), QStringLiteral("自由な字"));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    // A list has no caption; リストビュー is no list box.
    run(QStringLiteral("リスト1の名前＝「x」\r\nリストビュー1を作れ"));
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].contains(QStringLiteral("名前"))) << platform.errors()[0].toStdString();
    ASSERT_NE(find(QStringLiteral("リストビュー1")), nullptr);
    EXPECT_EQ(find(QStringLiteral("リストビュー1"))->kind, objects::ObjectKind::ListView);
}


TEST_F(Objects, AHostsWindowStandsForEveryWindowAndOutlivesTheRun)
{
    QWidget host;
    // With hostWindow set before the first run, every window the program names is the host widget.
    // ウィンドウ2 and the main window are both &host.
    engine->launch.hostWindow = &host;
    // 固定ウィンドウ3の名前 is written to that same host, which is why the host's title becomes 主.
    run(QStringLiteral("ボタン1を作れ\r\nウィンドウ2を作れ\r\nボタン2を作れ\r\n固定ウィンドウ3の名前＝「主」"));
    ProgramObject* button1 = find(QStringLiteral("ボタン1"));
    ProgramObject* window = find(QStringLiteral("ウィンドウ2"));
    ASSERT_NE(button1, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->widget.data(), &host);
    EXPECT_EQ(button1->widget->parentWidget(), &host);
    EXPECT_EQ(find(QStringLiteral("ボタン2"))->widget->parentWidget(), &host);
    EXPECT_EQ(host.windowTitle(), QStringLiteral("主"));
    EXPECT_EQ(&registry().currentWindow(), window);
    // A new run takes the program's controls off the host's window and leaves the window.
    QPointer<QWidget> button = button1->widget.data();
    // Resetting started makes the next run() begin a new run, as engine->Run with false does.
    started = false;
    run(QStringLiteral("Ａ＝1"));
    settle();
    // The program's control on the host is deleted once settle flushes the deferred deletions. The
    // host widget itself stays as the main window.
    EXPECT_TRUE(button.isNull());
    EXPECT_EQ(registry().mainWindow().widget.data(), &host);
    // With the host cleared, the next new run makes a main window of its own again.
    engine->launch.hostWindow = nullptr;
    started = false;
    run(QStringLiteral("Ａ＝1"));
    EXPECT_NE(registry().mainWindow().widget.data(), &host);
}

}  // namespace
}  // namespace qoz::testing
