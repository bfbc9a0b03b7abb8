#include "engine/run_time.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "objects/bar_widgets.h"
#include "objects/image_lists.h"
#include "objects_fixture.h"
#include "test_platform.h"
#include "ui/window_side.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTime>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using objects::ProgramObject;

class BarControls : public Objects {};

// Each kind's properties read back what was written, in the program's own
// words, from the defaults the kind is made with.
TEST_F(BarControls, PropertiesReadBackWhatWasWrittenFromTheirDefaults)
{
    run(QStringLiteral("スライダ1を作れ\r\nプログレスバー1を作れ\r\nタブ1を作れ\r\nステータスバー1を作れ\r\n"
                       "ツールバー1を作れ"));
    struct Case {
        const char16_t* write;  // a statement, or nothing to read the default
        const char16_t* read;
        const char16_t* expected;
    };
    const Case cases[] = {
        // A slider from 0 to 10 whose large step is 5.
        {u"", u"スライダ1の最大値", u"10"},
        {u"", u"スライダ1の最小値", u"0"},
        {u"", u"スライダ1の最大幅", u"5"},
        {u"", u"スライダ1の最小幅", u"1"},
        {u"", u"スライダ1の数字", u"0"},
        {u"スライダ1の最高値＝100", u"スライダ1の最大値", u"100"},
        {u"スライダ1の数字＝150", u"スライダ1の数字", u"100"},
        {u"スライダ1の数字＝-3", u"スライダ1の数字", u"100"},
        {u"スライダ1の最低値＝200", u"スライダ1の最小値", u"0"},
        {u"スライダ1の最大幅＝20", u"スライダ1の最大幅", u"20"},
        {u"スライダ1の最小幅＝0", u"スライダ1の最小幅", u"1"},
        {u"スライダ1の目盛間隔＝10", u"スライダ1の目盛間隔", u"10"},
        // A progress bar at 0 when made, segmented, lying.
        {u"", u"プログレスバー1の数字", u"0"},
        {u"", u"プログレスバー1の見た目", u"枠"},
        {u"", u"プログレスバー1の方向", u"水平"},
        {u"プログレスバー1の数字＝40", u"プログレスバー1の数字", u"40"},
        {u"プログレスバー1の数字＝400", u"プログレスバー1の数字", u"100"},
        {u"プログレスバー1の最小値＝10", u"プログレスバー1の最低値", u"10"},
        {u"プログレスバー1の数字＝5", u"プログレスバー1の数字", u"100"},
        {u"プログレスバー1の見た目＝「棒」", u"プログレスバー1のスタイル", u"棒"},
        {u"プログレスバー1の見た目＝0", u"プログレスバー1の見た目", u"枠"},
        {u"プログレスバー1の方向＝「垂直」", u"プログレスバー1の方向", u"垂直"},
        // A tab strip without tabs.
        {u"", u"タブ1の個数", u"0"},
        {u"タブ1の一覧＝「北、南，東」", u"タブ1の一覧", u"北,南,東"},
        {u"", u"タブ1の個数", u"3"},
        {u"", u"タブ1の選択内容", u"北"},
        {u"タブ1の選択＝「東」", u"タブ1の番号", u"3"},
        {u"", u"タブ1の2番目の名前", u"南"},
        {u"タブ1の2番目の名前＝「みなみ」", u"タブ1の一覧", u"北,みなみ,東"},
        {u"", u"タブ1の3番目の選択", u"True"},
        {u"タブ1の1番目の選択＝1", u"タブ1の選択", u"北"},
        {u"タブ1の1番目のヒント＝「上」", u"タブ1の1番目のヒント", u"上"},
        {u"タブ1の配置＝「下側」", u"タブ1の配置", u"下側"},
        {u"タブ1の見た目＝「ボタン」", u"タブ1の見た目", u"ボタン"},
        {u"タブ1の区切り線＝1", u"タブ1の区切り線", u"1"},
        // A status bar with one panel that takes the whole bar.
        {u"", u"ステータスバー1の個数", u"1"},
        {u"", u"ステータスバー1の1番目の自動調整", u"均等"},
        {u"ステータスバー1の1番目の内容＝「準備」", u"ステータスバー1の一覧", u"準備"},
        {u"ステータスバー1の1番目の場所＝「中央」", u"ステータスバー1の1番目の場所", u"中央"},
        {u"ステータスバー1の1番目の幅＝120", u"ステータスバー1の1番目の幅", u"120"},
        {u"ステータスバー1の1番目の最小幅＝30", u"ステータスバー1の1番目の最小幅", u"30"},
        {u"ステータスバー1の1番目の立体表示＝2", u"ステータスバー1の1番目の立体表示", u"2"},
        {u"ステータスバー1の1番目の種類＝5", u"ステータスバー1の1番目の種類", u"5"},
        {u"ステータスバー1の1番目の種類＝9", u"ステータスバー1の1番目の種類", u"5"},
        {u"ステータスバー1の一覧＝「一、二」", u"ステータスバー1の個数", u"2"},
        {u"", u"ステータスバー1の2番目の内容", u"二"},
        // A tool bar without buttons, at the top of its window.
        {u"", u"ツールバー1の個数", u"0"},
        {u"", u"ツールバー1の配置", u"上側"},
        {u"", u"ツールバー1の文字配置", u"下側"},
        {u"ツールバー1の文字配置＝「右側」", u"ツールバー1の文字配置", u"右側"},
        {u"ツールバー1の見た目＝「フラット」", u"ツールバー1の見た目", u"フラット"},
        {u"ツールバー1の場所＝「左側」", u"ツールバー1の配置", u"左側"},
        {u"ツールバー1の境界線＝1", u"ツールバー1の境界線", u"1"},
        {u"ツールバー1の折り返し＝0", u"ツールバー1の折り返し", u"0"},
        // QB colour 6 until the program gives another, read as its number.
        {u"", u"ツールバー1の透明色", u"32896"},
        {u"ツールバー1の透明色＝「白」", u"ツールバー1の透明色", u"16777215"},
    };
    for (const Case& c : cases) {
        const QString write = QString::fromUtf16(c.write);
        if (!write.isEmpty()) run(write);
        EXPECT_EQ(value(QString::fromUtf16(c.read)), QString::fromUtf16(c.expected))
            << write.toStdString() << " / " << QString::fromUtf16(c.read).toStdString();
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The widgets show what the properties say.
TEST_F(BarControls, TheWidgetsShowWhatThePropertiesSay)
{
    run(QStringLiteral("スライダ1を作れ\r\nスライダ1の数字＝7\r\nスライダ1の目盛位置＝3\r\n"
                       "プログレスバー1を作れ\r\nプログレスバー1の方向＝「垂直」\r\n"
                       "ツールバー1を作れ\r\nツールバー1の配置＝「右側」"));
    auto* slider = widget<QSlider>(QStringLiteral("スライダ1"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    auto* progress = widget<QProgressBar>(QStringLiteral("プログレスバー1"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->orientation(), Qt::Vertical);
    auto* tools = widget<objects::ProgramToolBar>(QStringLiteral("ツールバー1"));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->orientation(), Qt::Vertical);
    // Docked right: it stands at the right edge, as high as the window's inside.
    QWidget* window = tools->parentWidget();
    EXPECT_EQ(tools->geometry().right(), window->contentsRect().right());
    EXPECT_EQ(tools->height(), window->contentsRect().height());
}

// An item that is not there is told with the reference (108); a property no
// item of the kind has is told with its name (102), and neither changes a thing.
TEST_F(BarControls, ItemReferencesToNothingAreToldAndChangeNothing)
{
    run(QStringLiteral("タブ1を作れ\r\n「北」をタブ1に追加\r\nステータスバー1を作れ\r\nツールバー1を作れ\r\n"
                       "「開く」をツールバー1に追加"));
    struct Case {
        const char16_t* statement;
        const char16_t* error;
    };
    const Case cases[] = {
        {u"タブ1の2番目の名前＝「南」", u"「2番目」と言う項目は、ありません。"},
        {u"あ＝タブ1の0番目の名前", u"「0番目」と言う項目は、ありません。"},
        {u"あ＝ステータスバー1の5番目の内容", u"「5番目」と言う項目は、ありません。"},
        {u"あ＝ツールバー1の「閉じる」の名前", u"「「閉じる」」と言う項目は、ありません。"},
        {u"ステータスバー1の1番目の色＝1", u"色と言う設定項目は、ありません。"},
        {u"あ＝ツールバー1の1番目の深さ", u"深さと言う設定項目は、ありません。"},
        {u"タブ1の選択＝「西」", u"「西」と言う項目は、ありません。"},
    };
    for (const Case& c : cases) {
        const qsizetype before = errors().size();
        run(QString::fromUtf16(c.statement));
        ASSERT_EQ(errors().size(), before + 1) << QString::fromUtf16(c.statement).toStdString();
        EXPECT_TRUE(errors().last().startsWith(QString::fromUtf16(c.error))) << errors().last().toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("タブ1の一覧")), QStringLiteral("北"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の「開く」の名前")), QStringLiteral("開く"));
}

// 追加 makes the panels its words name, 消せ takes one away by its number
// from 1; clock and date panels show the time now.
TEST_F(BarControls, StatusBarPanelsComeFromTheirWordsAndGoByNumber)
{
    run(QStringLiteral("ステータスバー1を作れ\r\n"
                       "「時間」をステータスバー1に追加\r\n「日付」をステータスバー1に追加\r\n"
                       "「大文字ロック」をステータスバー1に追加\r\n「テンキーロック」をステータスバー1に追加\r\n"
                       "「インサートキー」をステータスバー1に追加\r\n「カナロック」をステータスバー1に追加\r\n"
                       "「準備完了」をステータスバー1に追加"));
    EXPECT_EQ(value(QStringLiteral("ステータスバー1の個数")), QStringLiteral("8"));
    const char16_t* styles[] = {u"0", u"5", u"6", u"1", u"2", u"3", u"7", u"0"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(value(QStringLiteral("ステータスバー1の%1番目の種類").arg(i + 1)), QString::fromUtf16(styles[i]))
            << i;
    EXPECT_EQ(value(QStringLiteral("ステータスバー1の8番目の内容")), QStringLiteral("準備完了"));

    auto* bar = widget<objects::StatusBar>(QStringLiteral("ステータスバー1"));
    ASSERT_NE(bar, nullptr);
    const QString clock = bar->panel(2)->label->text();
    EXPECT_TRUE(clock == QTime::currentTime().toString(QStringLiteral("H:mm"))
                || clock == QTime::currentTime().addSecs(-60).toString(QStringLiteral("H:mm")))
        << clock.toStdString();
    EXPECT_EQ(bar->panel(3)->label->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(bar->panel(4)->label->text(), QStringLiteral("CAPS"));

    // A lock panel shows whether its key is locked, and off where that
    // cannot be known.
    objects::SetLockKeyReader([](objects::LockKey key) -> std::optional<bool> {
        if (key == objects::LockKey::Caps) return true;
        if (key == objects::LockKey::Num) return false;
        return std::nullopt;
    });
    bar->refresh();
    EXPECT_TRUE(bar->panel(4)->label->isEnabled());
    EXPECT_FALSE(bar->panel(5)->label->isEnabled());
    EXPECT_FALSE(bar->panel(6)->label->isEnabled());
    objects::SetLockKeyReader(nullptr);

    run(QStringLiteral("ステータスバー1の1を消せ\r\nステータスバー1の9を消せ\r\nステータスバー1の「あ」を消せ"));
    EXPECT_EQ(value(QStringLiteral("ステータスバー1の個数")), QStringLiteral("7"));
    EXPECT_EQ(value(QStringLiteral("ステータスバー1の1番目の種類")), QStringLiteral("5"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Tabs come one by one or as a list, keyed by their captions, and go by
// their number from 1.
TEST_F(BarControls, TabsAreAddedOneByOneOrAsAListAndGoByNumber)
{
    run(QStringLiteral("タブ1を作れ\r\n「北」をタブ1に追加\r\n「南、東」の一覧をタブ1に追加\r\n「北」をタブ1に追加"));
    EXPECT_EQ(value(QStringLiteral("タブ1の一覧")), QStringLiteral("北,南,東,北"));
    // A key another tab has is not taken again: 北 is the first.
    run(QStringLiteral("タブ1の選択＝「東」\r\nタブ1の選択＝「北」"));
    EXPECT_EQ(value(QStringLiteral("タブ1の番号")), QStringLiteral("1"));
    run(QStringLiteral("タブ1の2を消せ"));
    EXPECT_EQ(value(QStringLiteral("タブ1の一覧")), QStringLiteral("北,東,北"));
    auto* strip = widget<objects::TabStrip>(QStringLiteral("タブ1"));
    ASSERT_NE(strip, nullptr);
    // The client area lies below the tabs, inside the strip.
    const QRect client(value(QStringLiteral("タブ1の中の横")).toInt(),
                       value(QStringLiteral("タブ1の中の縦")).toInt(),
                       value(QStringLiteral("タブ1の中の幅")).toInt(),
                       value(QStringLiteral("タブ1の中の高さ")).toInt());
    EXPECT_TRUE(strip->geometry().contains(client)) << client.x() << "," << client.y();
    EXPECT_GE(client.top(), strip->geometry().top() + strip->tabs().height());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Tool-bar buttons: "-" is an empty gap; a picture goes into the bar's image
// list once, however many buttons show it; one that cannot be read adds no
// button. 消せ takes no button away.
TEST_F(BarControls, ToolBarButtonsTakeTheirPicturesFromOneImageList)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(picture));
    const QString quoted = QStringLiteral("「") + picture + QStringLiteral("」");
    run(QStringLiteral("ツールバー1を作れ\r\n"
                       "「開く」をツールバー1に%1で追加\r\n「-」をツールバー1に追加\r\n"
                       "「保存」をツールバー1に%1で追加\r\n「文字」をツールバー1に追加")
            .arg(quoted));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の個数")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の2番目の見た目")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の「保存」の番号")), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の1番目の絵")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の3番目の絵")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の4番目の絵")), QStringLiteral("0"));
    // A button with a picture has its caption as its tip.
    EXPECT_EQ(value(QStringLiteral("ツールバー1の1番目のヒント")), QStringLiteral("開く"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の4番目のヒント")), QString());
    ProgramObject* bar = find(QStringLiteral("ツールバー1"));
    ASSERT_NE(bar, nullptr);
    objects::ImageList* list = registry().imageLists().find(bar->id, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->imageSize(), QSize(16, 16));
    auto* tools = widget<objects::ProgramToolBar>(QStringLiteral("ツールバー1"));
    EXPECT_EQ(tools->button(1)->action->icon().pixmap(16, 16).toImage().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_TRUE(tools->button(4)->action->icon().isNull());

    run(QStringLiteral("「なし」をツールバー1に「%1」で追加").arg(folder.filePath(QStringLiteral("missing.bmp"))));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("missing.bmp"))) << errors().first().toStdString();
    EXPECT_EQ(value(QStringLiteral("ツールバー1の個数")), QStringLiteral("4"));

    run(QStringLiteral("ツールバー1の1を消せ\r\nツールバー1の2番目の見た目＝1\r\nツールバー1の2番目のチェック＝1"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の個数")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("ツールバー1の2番目のチェック")), QStringLiteral("1"));
    EXPECT_TRUE(tools->button(2)->action->isChecked());
    run(QStringLiteral("ツールバー1の4番目の表示＝0\r\nツールバー1の4番目の有効＝0"));
    EXPECT_FALSE(tools->button(4)->action->isVisible());
    EXPECT_EQ(value(QStringLiteral("ツールバー1の4番目の有効")), QStringLiteral("0"));
}

// The image lists belong to the run: a new run starts without any.
TEST_F(BarControls, ImageListsAreEmptiedWhenARunStarts)
{
    run(QStringLiteral("ツールバー1を作れ\r\nツールバー1の透明色＝0"));
    ProgramObject* bar = find(QStringLiteral("ツールバー1"));
    ASSERT_NE(bar, nullptr);
    const objects::ObjectId id = bar->id;
    ASSERT_NE(registry().imageLists().find(id, 0), nullptr);
    started = false;
    run(QStringLiteral("あ＝1"));
    EXPECT_EQ(registry().imageLists().find(id, 0), nullptr);
}

TEST(ImageLists, APictureIsLaidOverTheMaskColourWhichIsClearInItsIcon)
{
    objects::ImageList list(QSize(8, 8));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 0; x < 8; ++x) picture.setPixelColor(x, 0, Qt::blue);
    EXPECT_EQ(list.append(picture, QStringLiteral("a")), 1);
    EXPECT_EQ(list.append(picture, QStringLiteral("b")), 2);
    EXPECT_EQ(list.find(QStringLiteral("b")), 2);
    EXPECT_EQ(list.find(QStringLiteral("c")), 0);
    const QImage shown = list.icon(1).pixmap(8, 8).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.pixelColor(3, 0), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(3, 5).alpha(), 0);
    EXPECT_TRUE(list.icon(3).isNull());
    EXPECT_TRUE(list.icon(0).isNull());
}

// The events of the strips and bars, through the window side's listeners.
class BarEvents : public ::testing::Test {
protected:
    BarEvents() : side(true), runTime(MakeObjectsRunTime(platform, side)), engine(&runTime->engine()) {}
    void run(const QString& program)
    {
        engine->Run(program, 0, QString(), started);
        started = true;
    }
    QWidget* widget(const QString& name)
    {
        ProgramObject* object = side.objectSide().registry().findObject(engine->context(), name, true, false);
        return object ? object->widget.data() : nullptr;
    }
    QStringList shownSince(qsizetype from) const { return platform.shown().mid(from); }

    RecordingPlatform platform;
    ui::WindowSide side;
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine;
    bool started = false;
};

const QString EventProcedures = QStringLiteral(
    "手順は　タブ1の2番目のタブをクリック\r\n　「二番目」を表示\r\n終わり\r\n"
    "手順は　タブ1をクリック\r\n　「タブ」＆タブ1の番号を表示\r\n終わり\r\n"
    "手順は　ツールバー1の2番目のボタンをクリック\r\n　「ボタン二」を表示\r\n終わり\r\n"
    "手順は　ツールバー1をクリック\r\n　「バー」を表示\r\n終わり\r\n"
    "手順は　ツールバー1を左クリック\r\n　「左」を表示\r\n終わり\r\n"
    "手順は　スライダ1が変化\r\n　「値」＆スライダ1の数字を表示\r\n終わり\r\n");

// A chosen tab and a clicked button raise the item's phrase and then the
// control's click; adding the first tab chooses it without a click.
TEST_F(BarEvents, ItemClicksComeBeforeTheControlsClick)
{
    run(QStringLiteral("タブ1を作れ\r\n「北」をタブ1に追加\r\n「南」をタブ1に追加\r\n"
                       "ツールバー1を作れ\r\n「一」をツールバー1に追加\r\n「二」をツールバー1に追加\r\n"
                       "スライダ1を作れ\r\n")
        + EventProcedures);
    EXPECT_TRUE(platform.shown().isEmpty()) << platform.shown().join(u'\n').toStdString();
    auto* strip = dynamic_cast<objects::TabStrip*>(widget(QStringLiteral("タブ1")));
    auto* tools = dynamic_cast<objects::ProgramToolBar*>(widget(QStringLiteral("ツールバー1")));
    auto* slider = qobject_cast<QSlider*>(widget(QStringLiteral("スライダ1")));
    ASSERT_TRUE(strip && tools && slider);

    qsizetype before = platform.shown().size();
    strip->tabs().setCurrentIndex(1);
    EXPECT_EQ(shownSince(before), (QStringList{QStringLiteral("二番目"), QStringLiteral("タブ2")}));
    before = platform.shown().size();
    strip->tabs().setCurrentIndex(0);
    EXPECT_EQ(shownSince(before), QStringList{QStringLiteral("タブ1")});

    // A click on the second button: the bar hears the button's mouse too.
    QWidget* second = tools->widgetForAction(tools->button(2)->action);
    ASSERT_NE(second, nullptr);
    before = platform.shown().size();
    const QPoint at = second->rect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(second, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, second->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(second, &release);
    EXPECT_EQ(shownSince(before),
              (QStringList{QStringLiteral("左"), QStringLiteral("ボタン二"), QStringLiteral("バー")}));

    before = platform.shown().size();
    run(QStringLiteral("スライダ1の数字＝4\r\n") + EventProcedures);
    EXPECT_EQ(shownSince(before), QStringList{QStringLiteral("値4")});
    EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
}

}  // namespace
}  // namespace qoz::testing
