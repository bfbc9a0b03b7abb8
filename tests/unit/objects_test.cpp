#include "interpreter/conditions.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "objects/object_names.h"
#include "objects/object_registry.h"
#include "objects/object_side.h"
#include "qt_printers.h"
#include "test_platform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

TEST(ObjectNames, APropertyReferenceIsCutAtItsFirstFreeNo)
{
    struct Case {
        const char16_t* text;
        bool found;
        const char16_t* owner;
        const char16_t* property;
    };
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

// An engine with the core's vocabulary, the object commands and the window
// side's objects.
class Objects : public ::testing::Test {
protected:
    Objects() : side(true)
    {
        interpreter::HandlerBindings bindings;
        engine::registerCoreHandlers(bindings);
        objects::registerObjectCommands(bindings);
        engine = std::make_unique<interpreter::Engine>(platform, bindings);
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        engine->launch.MainFileName = QStringLiteral("test.qoz");
        extensions.side = &side;
        engine->installExtensions(&extensions);
    }

    struct Extensions : interpreter::Extensions {
        objects::ObjectSide* side = nullptr;
        interpreter::ObjectPropertyAccess* objects() override { return side; }
        interpreter::ObjectCreation* creation() override { return side; }
    };

    // The first program starts a run; the others go on in it, as a host's
    // statements do, so that what they made is still there.
    void run(const QString& program)
    {
        engine->Run(program, 0, QString(), started);
        started = true;
    }
    QString value(const QString& text) { return interpreter::ResolveValue(engine->context(), text); }
    ProgramObject* find(const QString& name) { return registry().findObject(engine->context(), name, true, false); }
    ObjectRegistry& registry() { return side.registry(); }
    // Lets deletions Qt put off (a closed window) happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingPlatform platform;
    objects::ObjectSide side;
    Extensions extensions;
    std::unique_ptr<interpreter::Engine> engine;
    bool started = false;
};

TEST_F(Objects, EachKindIsMadeWithItsTemplateDefaults)
{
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
        if (!c.geometry.size().isEmpty()) {
            EXPECT_EQ(object->widget->size(), c.geometry.size()) << name.toStdString();
        }
        EXPECT_EQ(value(name + QStringLiteral("の内容")), QString::fromUtf16(c.caption)) << name.toStdString();
        EXPECT_EQ(value(name + QStringLiteral("の表示")), QStringLiteral("1")) << name.toStdString();
    }
    // The text box takes any length.
    auto* edit = qobject_cast<QLineEdit*>(find(QStringLiteral("テキスト1"))->widget.data());
    EXPECT_EQ(edit->maxLength(), std::numeric_limits<int>::max());
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
    // A text longer than the box shows its beginning, as it was written.
    run(QStringLiteral("テキスト1を作れ\r\nテキスト1の内容＝「日本語の長い文章です」"));
    edit = qobject_cast<QLineEdit*>(find(QStringLiteral("テキスト1"))->widget.data());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->cursorPosition(), 0);
}

TEST_F(Objects, PropertiesGiveBackWhatWasWritten)
{
    run(QStringLiteral("ボタン1を作れ\r\nテキスト1を作れ\r\nラベル1を作れ\r\nチェック1を作れ\r\nウィンドウ2を作れ"));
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
    };
    for (const Case& c : cases) {
        const QString reference = QString::fromUtf16(c.reference);
        run(reference + QStringLiteral("＝") + QString::fromUtf16(c.written));
        EXPECT_EQ(value(reference), QString::fromUtf16(c.read)) << reference.toStdString();
    }
    // 表示 is the program's word, not what the screen shows.
    ProgramObject* button = find(QStringLiteral("ウィンドウ０のボタン1"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->shown);
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, AClosedWindowTakesEveryNameOfItsOwnAndOfItsControlsAlong)
{
    run(QStringLiteral("ウィンドウ2を作れ\r\nボタン1を「はい」として作れ"));
    ProgramObject* window = find(QStringLiteral("ウィンドウ2"));
    ASSERT_NE(window, nullptr);
    registry().registerWindow(*window, QStringLiteral("別名"));
    ASSERT_EQ(find(QStringLiteral("別名")), window);
    ProgramObject* button = find(QStringLiteral("ウィンドウ2のはい"));
    ASSERT_NE(button, nullptr);
    registry().takeUp(*button);
    const QPointer<QWidget> buttonWidget = button->widget;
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
    EXPECT_EQ(value(QStringLiteral("ウィンドウ2の名前")), QStringLiteral("変数"));
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

TEST_F(Objects, AControlThatIsGoneIsNotFoundAndNamingItReports104)
{
    run(QStringLiteral("ボタン1を作れ\r\nボタン1を「はい」として作れ\r\nボタン1について"));
    ProgramObject* button = find(QStringLiteral("ボタン1"));
    ASSERT_NE(button, nullptr);
    delete button->widget.data();  // as Qt would, behind the registry's back
    EXPECT_EQ(registry().thisObject(), nullptr);
    EXPECT_EQ(find(QStringLiteral("はい")), nullptr);
    run(QStringLiteral("ボタン1について\r\nはいの内容を表示"));
    ASSERT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.errors()[0].contains(u"「ボタン1」と言うオブジェクトは見つかりません。"))
        << platform.errors()[0].toStdString();
    EXPECT_EQ(platform.shown(), QStringList{QStringLiteral("はいの内容")});
}

TEST_F(Objects, AnObjectTakenAwayWhileItsNewValueIsWorkedOutReports104)
{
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
    EXPECT_TRUE(platform.shown().isEmpty()) << platform.shown().join(u'\n').toStdString();
}

TEST_F(Objects, TheMainWindowOpensWhenSomethingIsPutOnItAndConsoleWindowsStayOffTheScreen)
{
    run(QStringLiteral("A＝1＋1"));
    ProgramObject& main = registry().mainWindow();
    EXPECT_FALSE(main.shown);
    EXPECT_FALSE(main.widget->isVisible());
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
    engine->Run(QStringLiteral("A＝ボタン1の内容"), 0, QString(), false);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(registry().windowCounter(), 1);
    EXPECT_EQ(value(QStringLiteral("A")), QStringLiteral("ボタン1の内容"));
    EXPECT_EQ(find(QStringLiteral("ウィンドウ2")), nullptr);
    // The main window comes back, empty, when asked for.
    EXPECT_TRUE(registry().mainWindow().window->controls.empty());
}

}  // namespace
}  // namespace qoz::testing
