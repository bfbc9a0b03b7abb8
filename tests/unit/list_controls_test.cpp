#include "objects/find_replace.h"
#include "objects/list_controls.h"
#include "objects/text_box.h"
#include "objects_fixture.h"
#include "qt_printers.h"
#include "test_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// The list kinds: their items through properties, 追加 and 消せ; the folder
// and drive lists; the find and replace dialog over a text box.
namespace qoz::testing {
namespace {

using objects::FindAction;

class Lists : public Objects {};

// One statement on a list and what a property reads afterwards; 「L」 stands
// for the list's name.
struct Step {
    const char16_t* statement;
    const char16_t* reference;
    const char16_t* read;
};

QString named(const char16_t* text, const QString& list)
{
    return QString::fromUtf16(text).replace(QStringLiteral("L"), list);
}

TEST_F(Lists, TheItemPropertiesReadBackWhatWasWrittenOnEveryKindThatHoldsItems)
{
    const Step steps[] = {
        {u"Lの一覧＝「ア、イ，ウ」", u"Lの一覧", u"ア,イ,ウ"},
        {u"", u"Lの数", u"3"},
        {u"", u"Lの個数", u"3"},
        // Writing the whole list makes item 0 the current one.
        {u"", u"Lの番号", u"0"},
        {u"", u"Lの内容", u"ア"},
        {u"Lの番号＝2", u"Lの内容", u"ウ"},
        // A number that names no item leaves the choice as it was.
        {u"Lの番号＝3", u"Lの番号", u"2"},
        {u"Lの番号＝－1", u"Lの番号", u"-1"},
        {u"Lの追加＝「エ」", u"Lの一覧", u"ア,イ,ウ,エ"},
        {u"Lの削除＝1", u"Lの一覧", u"ア,ウ,エ"},
        {u"Lの削除＝9", u"Lの一覧", u"ア,ウ,エ"},
        // Lines win over commas.
        {u"Lの一覧＝「a,b」＆改行＆「c」", u"Lの数", u"2"},
        // An item holding a comma reads escaped, so it is written back whole.
        {u"Lの一覧＝Lの一覧", u"Lの一覧", u"a{**}b,c"},
        {u"", u"Lの数", u"2"},
        // A list as written has its elements worked out one by one.
        {u"X＝「p」\r\nLの一覧＝X、「q」", u"Lの一覧", u"p,q"},
        {u"Lの一覧＝「」", u"Lの数", u"0"},
        {u"", u"Lの番号", u"-1"},
        // Sorted with letter case folded, the current item kept; what comes
        // later goes to its place.
        {u"Lの一覧＝「b、C、a」\r\nLのソート＝1", u"Lの一覧", u"a,b,C"},
        {u"", u"Lの内容", u"b"},
        {u"", u"Lのソート", u"1"},
        {u"Lの追加＝「B2」", u"Lの一覧", u"a,b,B2,C"},
        {u"「0」をLに追加", u"Lの一覧", u"0,a,b,B2,C"},
        {u"Lのソート＝0\r\n「A」をLに追加", u"Lの一覧", u"0,a,b,B2,C,A"},
        {u"Lの選択一覧＝「B2」", u"Lの内容", u"B2"},
    };
    for (const char* kind : {"リスト1", "選択リスト1", "入力選択リスト1"}) {
        const QString list = QString::fromUtf8(kind);
        run(list + QStringLiteral("を作れ"));
        for (const Step& step : steps) {
            if (step.statement[0] != 0) run(named(step.statement, list));
            EXPECT_EQ(value(named(step.reference, list)), QString::fromUtf16(step.read))
                << kind << ": " << named(step.statement, list).toStdString();
        }
    }
    expectNoErrors();
}

TEST_F(Lists, OnlyAListBoxChoosesSeveralItems)
{
    run(QStringLiteral("リスト1を作れ\r\n選択リスト1を作れ\r\n"
                       "リスト1の一覧＝「a、b、c、b」\r\n選択リスト1の一覧＝「a、b、c」\r\n"
                       "リスト1の複数選択＝1\r\n選択リスト1の複数選択＝1\r\n"
                       "リスト1の選択一覧＝「c、b」\r\n選択リスト1の選択一覧＝「c、b」"));
    EXPECT_EQ(value(QStringLiteral("リスト1の複数選択")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("選択リスト1の複数選択")), QStringLiteral("0"));
    // Every item with one of the texts is chosen, in the list's order; the
    // item chosen first stays chosen.
    EXPECT_EQ(value(QStringLiteral("リスト1の選択一覧")), QStringLiteral("a,b,c,b"));
    EXPECT_EQ(value(QStringLiteral("リスト1の番号")), QStringLiteral("3"));
    // A drop-down shows one: the last item found.
    EXPECT_EQ(value(QStringLiteral("選択リスト1の選択一覧")), QStringLiteral("c"));

    // One at a time again: the next choice replaces the others.
    run(QStringLiteral("リスト1の複数選択＝0\r\nリスト1の番号＝1"));
    EXPECT_EQ(value(QStringLiteral("リスト1の選択一覧")), QStringLiteral("b"));
    expectNoErrors();
}

TEST_F(Lists, AFolderListShowsTheFoldersOfTheFolderItIsGiven)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* name : {"b", "A", "c", "c/inner"}) ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromUtf8(name)));
    QFile file(root.filePath(QStringLiteral("file.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    run(QStringLiteral("フォルダリスト1を作れ\r\nフォルダリスト1のフォルダ＝「") + root.path() + QStringLiteral("」"));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1のフォルダ")), root.path());
    // Folders only, letter case folded; ".." above them is not counted.
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1の個数")), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1の番号")), QStringLiteral("-1"));
    run(QStringLiteral("フォルダリスト1の番号＝1"));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1の内容")), QStringLiteral("b"));
    run(QStringLiteral("フォルダリスト1の番号＝3"));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1の番号")), QStringLiteral("1"));

    // A relative folder is read against the working folder; what is no
    // folder leaves the list as it was.
    engine->launch.workingFolder = root.path();
    run(QStringLiteral("フォルダリスト1のフォルダ＝「c」"));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1のフォルダ")), root.filePath(QStringLiteral("c")));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1の個数")), QStringLiteral("1"));
    run(QStringLiteral("フォルダリスト1のフォルダ＝「file.txt」\r\nフォルダリスト1のフォルダ＝「nowhere」"));
    EXPECT_EQ(value(QStringLiteral("フォルダリスト1のフォルダ")), root.filePath(QStringLiteral("c")));
    expectNoErrors();
}

TEST_F(Lists, ADriveListChoosesTheDriveThatHoldsAPath)
{
    run(QStringLiteral("ドライブリスト1を作れ\r\nドライブリスト1の番号＝－1"));
    EXPECT_EQ(value(QStringLiteral("ドライブリスト1のドライブ")), QString());
    EXPECT_GE(value(QStringLiteral("ドライブリスト1の個数")).toInt(), 1);
    run(QStringLiteral("ドライブリスト1のドライブ＝「/」"));
    EXPECT_EQ(value(QStringLiteral("ドライブリスト1のドライブ")), QStringLiteral("/"));
    EXPECT_EQ(value(QStringLiteral("ドライブリスト1の番号")), QStringLiteral("0"));
    // A path names the drive that holds it; one on a file system the list
    // leaves out (the kernel's) chooses nothing.
    run(QStringLiteral("ドライブリスト1の番号＝－1\r\nドライブリスト1のドライブ＝「/usr」"));
    EXPECT_EQ(value(QStringLiteral("ドライブリスト1のドライブ")),
              QStorageInfo(QStringLiteral("/usr")).rootPath()
                  + (QStorageInfo(QStringLiteral("/usr")).rootPath().endsWith(u'/') ? QString() : QStringLiteral("/")));
    run(QStringLiteral("ドライブリスト1の番号＝－1\r\nドライブリスト1のドライブ＝「/proc/self」"));
    EXPECT_EQ(value(QStringLiteral("ドライブリスト1の番号")), QStringLiteral("-1"));
    expectNoErrors();
}

// What the dialog's buttons do to a text box.
TEST_F(Lists, FindingAndReplacingInATextBoxGoOnFromTheSelection)
{
    run(QStringLiteral("テキスト1を作れ"));
    QWidget* box = find(QStringLiteral("テキスト1"))->widget;
    struct Case {
        const char16_t* text;
        int start;
        int length;
        objects::FindRequest request;
        bool found;
        const char16_t* after;
        int afterStart;
        int afterLength;
    };
    const Case cases[] = {
        // From the end of the selection, letter case folded unless asked.
        {u"abcABCabc", 0, 3, {QStringLiteral("abc"), {}, false, FindAction::FindNext}, true, u"abcABCabc", 3, 3},
        {u"abcABCabc", 0, 3, {QStringLiteral("abc"), {}, true, FindAction::FindNext}, true, u"abcABCabc", 6, 3},
        // Nothing further: the selection stays.
        {u"abcABC", 3, 3, {QStringLiteral("abc"), {}, false, FindAction::FindNext}, false, u"abcABC", 3, 3},
        // Replace puts the replacement over a selection that is the text
        // looked for, then finds the next one.
        {u"a-a-a",
         0,
         1,
         {QStringLiteral("a"), QStringLiteral("XY"), false, FindAction::Replace},
         true,
         u"XY-a-a",
         3,
         1},
        // Anything else selected is left alone.
        {u"a-a-a", 1, 1, {QStringLiteral("a"), QStringLiteral("XY"), false, FindAction::Replace}, true, u"a-a-a", 2, 1},
        {u"Aa-aA",
         4,
         0,
         {QStringLiteral("a"), QStringLiteral("b"), true, FindAction::ReplaceAll},
         true,
         u"Ab-bA",
         4,
         0},
        // Replacing every empty text would put the replacement between
        // every two characters: nothing is done.
        {u"abc", 1, 0, {QString(), QStringLiteral("X"), false, FindAction::ReplaceAll}, true, u"abc", 1, 0},
    };
    for (const Case& c : cases) {
        objects::TextBox text(box);
        text.setText(QString::fromUtf16(c.text));
        text.select(c.start, c.length);
        EXPECT_EQ(objects::ActOnTextBox(box, c.request), c.found) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text.text(), QString::fromUtf16(c.after)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text.selectionStart(), c.afterStart) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(text.selectionLength(), c.afterLength) << QString::fromUtf16(c.text).toStdString();
    }
}

// Outside a console run 置き換え opens the replace dialog and waits until
// the user closes it; the dialog's buttons act on the text box meanwhile.
class WindowObjects : public Objects {
protected:
    WindowObjects() : Objects(false) {}
};

TEST_F(WindowObjects, ReplaceWaitsForTheUserAndActsOnTheTextBox)
{
    run(QStringLiteral("テキスト1を作れ\r\nテキスト1の内容＝「one two one」"));

    QStringList seen;
    QTimer::singleShot(0, [&seen] {
        objects::FindReplaceDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<objects::FindReplaceDialog*>(widget); found && found->isVisible())
                dialog = found;
        if (!dialog) return;
        seen << dialog->findField()->text() << dialog->replaceField()->text();
        dialog->act(FindAction::FindNext);
        dialog->act(FindAction::Replace);
        dialog->replaceField()->setText(QStringLiteral("1"));
        dialog->matchCaseBox()->setChecked(true);
        dialog->act(FindAction::ReplaceAll);
        dialog->close();
    });
    run(QStringLiteral("テキスト1から「one」を「ONE」に置き換え"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("one"), QStringLiteral("ONE")}));
    EXPECT_EQ(value(QStringLiteral("テキスト1の内容")), QStringLiteral("ONE two 1"));
    expectNoErrors();
}

// The find dialog's wait ends when the text box it serves or the window that
// owns it goes while it is open; the run goes on.
TEST_F(WindowObjects, TheFindDialogsWaitEndsWhenItsTextBoxOrWindowGoes)
{
    const std::pair<const char*, const char16_t*> cases[] = {
        {"the text box goes", u"テキスト1"},
        {"its window goes", u"ウィンドウ０"},
    };
    for (const auto& [name, goes] : cases) {
        run(QStringLiteral("テキスト1を作れ\r\nテキスト1の内容＝「one two」"));
        QWidget* doomed = widget<QWidget>(QString::fromUtf16(goes));
        ASSERT_NE(doomed, nullptr) << name;
        QTimer::singleShot(0, doomed, [doomed] { doomed->deleteLater(); });
        run(QStringLiteral("テキスト1から「one」を検索\r\n「続き」を表示"));
        EXPECT_TRUE(platform.shown().endsWith(QStringLiteral("続き"))) << name;
    }
}

}  // namespace
}  // namespace qoz::testing
