#include "objects/bar_widgets.h"
#include "objects/image_lists.h"
#include "objects/view_widgets.h"
#include "objects_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStackedLayout>
#include <QStyle>
#include <QTreeView>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using objects::ProgramObject;

class ViewControls : public Objects {};

// Each view's properties read back what was written, in the program's own
// words, from the defaults the view is made with.
TEST_F(ViewControls, PropertiesReadBackWhatWasWrittenFromTheirDefaults)
{
    run(QStringLiteral("リストビュー1を作れ\r\nツリービュー1を作れ"));
    struct Case {
        const char16_t* write;  // a statement, or nothing to read the default
        const char16_t* read;
        const char16_t* expected;
    };
    const Case cases[] = {
        // An empty list view of large icons, nothing selected.
        {u"", u"リストビュー1の見た目", u"大きいアイコン"},
        {u"", u"リストビュー1の整列", u"上"},
        {u"", u"リストビュー1の内容", u"0"},
        {u"", u"リストビュー1の番号", u"0"},
        {u"", u"リストビュー1の個数", u"0"},
        {u"", u"リストビュー1のカラム表示", u"1"},
        {u"リストビュー1の見た目＝「詳細」", u"リストビュー1のスタイル", u"詳細"},
        {u"リストビュー1の見た目＝2", u"リストビュー1の見た目", u"一覧"},
        {u"リストビュー1の見た目＝「小さいアイコン」", u"リストビュー1の見た目", u"小さいアイコン"},
        // Without a line break each element is an item; with one each line a row.
        {u"リストビュー1の一覧＝「い、ろ，は」", u"リストビュー1の個数", u"3"},
        {u"リストビュー1のカラム一覧＝「字、読み」", u"リストビュー1のカラム一覧", u"字,読み"},
        {u"リストビュー1の詳細一覧＝「山,やま」", u"リストビュー1の一覧", u"山,やま"},
        {u"リストビュー1の一覧＝「川,かわ」＆改行＆「空,そら」", u"リストビュー1の2番目の全内容", u"そら"},
        {u"リストビュー1の番号＝2", u"リストビュー1の内容", u"空"},
        {u"リストビュー1の内容＝「海」", u"リストビュー1の選択の内容", u"海"},
        {u"リストビュー1のカラム幅一覧＝「70、40」", u"リストビュー1のカラム幅一覧", u"70,40"},
        {u"リストビュー1の2番目の見出しの表示位置＝「右」", u"リストビュー1の2番目のカラムの表示位置", u"右"},
        {u"リストビュー1の2番目の見出しの順番＝1", u"リストビュー1の1番目の見出しの表示項目", u"2"},
        {u"リストビュー1のチェックボックス＝1", u"リストビュー1のチェック", u"0"},
        {u"リストビュー1のチェック＝1", u"リストビュー1の2番目のチェック", u"1"},
        {u"リストビュー1の1番目の太字＝1", u"リストビュー1の1番目の太字", u"True"},
        {u"リストビュー1の1番目の隠し表示＝0", u"リストビュー1の1番目の隠し表示", u"False"},
        {u"リストビュー1の1番目の色＝「赤」", u"リストビュー1の1番目の色", u"255"},
        {u"リストビュー1の「川」の情報＝「メモ」", u"リストビュー1の1番目の情報", u"メモ"},
        {u"リストビュー1の「川」のヒント＝「ながれ」", u"リストビュー1の1番目のヒント", u"ながれ"},
        {u"リストビュー1の1番目の全内容＝「谷,たに」", u"リストビュー1の全内容", u"海,そら"},
        {u"", u"リストビュー1の1番目の内容", u"谷"},
        {u"リストビュー1のラベル編集＝1", u"リストビュー1のラベル編集", u"1"},
        {u"リストビュー1のラベル編集＝2", u"リストビュー1のラベル編集", u"0"},
        {u"リストビュー1のラベル編集中止＝1", u"リストビュー1のラベル編集中止", u"1"},
        {u"リストビュー1の複数選択＝1", u"リストビュー1の複数選択", u"1"},
        {u"リストビュー1の行全体選択＝1", u"リストビュー1の行全体選択", u"1"},
        {u"リストビュー1のカラム表示＝0", u"リストビュー1のカラム表示", u"0"},
        {u"", u"リストビュー1の透明色", u"32896"},
        // A tree view keyed by paths with "\".
        {u"", u"ツリービュー1の区切り文字", u"\\"},
        {u"", u"ツリービュー1の内容", u"0"},
        {u"ツリービュー1の一覧＝「根\\枝\\葉」", u"ツリービュー1の個数", u"3"},
        {u"ツリービュー1の区切り文字＝「/」", u"ツリービュー1の区切り文字", u"/"},
        {u"「芽」をツリービュー1の「根\\枝」に追加", u"ツリービュー1の4番目のパス", u"根/枝/芽"},
        {u"", u"ツリービュー1の「根/枝/芽」の番号", u"4"},
        {u"ツリービュー1の選択＝「根\\枝」", u"ツリービュー1の番号", u"2"},
        {u"ツリービュー1のチェックボックス＝1", u"ツリービュー1の2番目のチェック", u"False"},
        {u"ツリービュー1のチェック＝1", u"ツリービュー1の選択のチェック", u"True"},
        {u"ツリービュー1の1番目の展開＝1", u"ツリービュー1の1番目の展開", u"True"},
        {u"ツリービュー1の3番目の表示＝1", u"ツリービュー1の2番目の展開", u"True"},
        {u"ツリービュー1の2番目の太字＝1", u"ツリービュー1の2番目の太字", u"True"},
        {u"ツリービュー1の2番目の色＝「青」", u"ツリービュー1の2番目の色", u"16711680"},
        {u"ツリービュー1の2番目の並び替え＝1", u"ツリービュー1の2番目の並び替え", u"True"},
        {u"ツリービュー1の2番目の情報＝「枝の話」", u"ツリービュー1の2番目の情報", u"枝の話"},
        {u"", u"ツリービュー1の3番目の親", u"根"},
        {u"", u"ツリービュー1の2番目の個数", u"2"},
        {u"ツリービュー1の行全体選択＝1", u"ツリービュー1の行全体選択", u"1"},
        {u"ツリービュー1の透明色＝「白」", u"ツリービュー1の透明色", u"16777215"},
    };
    for (const Case& c : cases) {
        const QString write = QString::fromUtf16(c.write);
        if (!write.isEmpty()) run(write);
        EXPECT_EQ(value(QString::fromUtf16(c.read)), QString::fromUtf16(c.expected))
            << write.toStdString() << " / " << QString::fromUtf16(c.read).toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The list view shows its look with one of its two faces, and the tree its
// folders with the style's folder pictures, the open one while a node is open.
TEST_F(ViewControls, TheWidgetsShowWhatThePropertiesSay)
{
    run(QStringLiteral("リストビュー1を作れ\r\nリストビュー1の見た目＝「詳細」\r\n"
                       "ツリービュー1を作れ\r\nツリービュー1の一覧＝「上\\下」\r\nツリービュー1の1番目の展開＝1"));
    auto* view = widget<objects::ListView>(QStringLiteral("リストビュー1"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->detailView().isVisibleTo(view));
    EXPECT_FALSE(view->iconView().isVisibleTo(view));
    run(QStringLiteral("リストビュー1の見た目＝「一覧」"));
    EXPECT_TRUE(view->iconView().isVisibleTo(view));
    EXPECT_EQ(view->iconView().flow(), QListView::TopToBottom);

    auto* tree = widget<objects::ProgramTreeView>(QStringLiteral("ツリービュー1"));
    ASSERT_NE(tree, nullptr);
    ProgramObject* object = find(QStringLiteral("ツリービュー1"));
    objects::ImageList* list = registry().imageLists().find(object->id, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->find(QStringLiteral("Folder1")), 1);
    ASSERT_EQ(list->find(QStringLiteral("Folder2")), 2);
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    EXPECT_EQ(image(tree->node(1)->icon(0)), image(list->icon(2)));  // open
    tree->node(1)->setExpanded(false);
    EXPECT_EQ(image(tree->node(1)->icon(0)), image(list->icon(1)));  // closed
    EXPECT_NE(image(list->icon(1)), image(list->icon(2)));
    EXPECT_TRUE(tree->node(2)->icon(0).isNull());  // a leaf of 一覧 has no picture
}

// A person's edit of an item's text (F2, a new text, Return) asks the program
// before it starts and after it ends: ラベル編集中止 set before refuses the
// edit, set after keeps the old text; ラベル編集後 is the text entered. The
// same for each face of the list view and for the tree view.
TEST_F(ViewControls, APersonsLabelEditAsksTheProgramBeforeAndAfter)
{
    struct Case {
        const char* name;
        const char16_t* make;
        const char16_t* view;
        const char16_t* refuseAt;  // "before", "after" or nothing
        QStringList expectedTold;
        const char16_t* expectedText;
    };
    const char16_t* listView = u"リストビュー1を作れ\r\nリストビュー1の一覧＝「りんご」＆改行＆「ぶどう」\r\n";
    const char16_t* detailView =
        u"リストビュー1を作れ\r\nリストビュー1の見た目＝「詳細」\r\nリストビュー1の一覧＝「りんご」＆改行＆「ぶどう」\r\n";
    const char16_t* treeView = u"ツリービュー1を作れ\r\nツリービュー1の一覧＝「りんご,ぶどう」\r\n";
    const QStringList both = {QStringLiteral("before"), QStringLiteral("after みかん")};
    const Case cases[] = {
        {"icons, kept", listView, u"リストビュー1", u"", both, u"みかん"},
        {"icons, refused before", listView, u"リストビュー1", u"before", {QStringLiteral("before")}, u"りんご"},
        {"icons, undone after", listView, u"リストビュー1", u"after", both, u"りんご"},
        {"details, kept", detailView, u"リストビュー1", u"", both, u"みかん"},
        {"tree, kept", treeView, u"ツリービュー1", u"", both, u"みかん"},
        {"tree, undone after", treeView, u"ツリービュー1", u"after", both, u"りんご"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.view);
        run(QString::fromUtf16(c.make) + name + QStringLiteral("のラベル編集＝1"));
        QAbstractItemView* view = nullptr;
        objects::LabelEditing* editing = nullptr;
        if (auto* list = widget<objects::ListView>(name)) {
            list->selectRow(0);
            view = &list->currentView();
            editing = &list->labelEditing();
        } else if (auto* tree = widget<objects::ProgramTreeView>(name)) {
            tree->setCurrentItem(tree->node(1));
            view = tree;
            editing = &tree->labelEditing();
        }
        ASSERT_NE(view, nullptr) << c.name;
        QStringList told;
        const QString refuseAt = QString::fromUtf16(c.refuseAt);
        editing->notify = [&](objects::Happening happening) {
            const bool before = happening == objects::Happening::LabelEditBefore;
            told << (before ? QStringLiteral("before") : QStringLiteral("after ") + value(name + QStringLiteral("のラベル編集後")));
            if (refuseAt == (before ? u"before" : u"after")) run(name + QStringLiteral("のラベル編集中止＝1"));
        };
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(view, &f2);
        if (auto* editor = view->findChild<QLineEdit*>()) {
            editor->setText(QStringLiteral("みかん"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
            QApplication::processEvents();  // the view takes the text in a queued call
        }
        EXPECT_EQ(told, c.expectedTold) << c.name;
        EXPECT_EQ(value(name + QStringLiteral("の1番目の内容")), QString::fromUtf16(c.expectedText)) << c.name;
        run(name + QStringLiteral("を消せ"));
    }
    expectNoErrors();
}

}  // namespace
}  // namespace qoz::testing
