/*
 * Checks the real desktop services under the offscreen window platform: clipboard round trips, the
 * list of font families, screen size and key state, titles of shown top-level windows, and the
 * 255-unit cut of the active window's title. waitFor pumps window messages until a condition
 * holds, because activating a window takes effect only after events have been processed.
 */
#include "qt_printers.h"
#include "ui/desktop_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using qoz::ui::DesktopServices;

// Lets window messages run until `done` holds or two seconds have passed.
template <typename Condition>
bool waitFor(Condition done)
{
    // Events run in slices of at most 20 milliseconds within a two-second deadline, and the final
    // call re-checks the condition so that one that became true just as time ran out still counts.
    QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(DesktopServices, ClipboardGivesBackWhatWasSet)
{
    DesktopServices desktop;
    // The empty text comes between others, so that a text left behind shows.
    const QString texts[] = {
        QStringLiteral("plain text"),
        QStringLiteral("日本語の文章、かなとカナ"),
        QString(),
        QStringLiteral("一行目\r\n二行目\r\n"),
        QStringLiteral("lone LF\nand CR\r"),
        QStringLiteral("𠮷野家の丼"),
    };
    for (const QString& text : texts) {
        // Each set is read back at once, so a text that is not replaced would show up as the next
        // case's failure.
        desktop.setClipboardText(text);
        EXPECT_EQ(desktop.clipboardText(), text) << text.toStdString();
    }
}

TEST(DesktopServices, FontFamiliesAreTheInstalledOnesAProgramCanChoose)
{
    DesktopServices desktop;
    const QStringList families = desktop.fontFamilies();
    ASSERT_FALSE(families.isEmpty());
    // Names starting with "@" must not appear among the families.
    for (const QString& family : families) EXPECT_FALSE(family.startsWith(u'@')) << family.toStdString();
    // The Japanese font the run time installs is among them.
    EXPECT_TRUE(families.contains(QStringLiteral("IPAGothic"))) << families.join(u',').toStdString();
}

TEST(DesktopServices, OffscreenTheScreenHasASizeAndNoKeyIsDown)
{
    DesktopServices desktop;
    const QSize size = desktop.screenSize();
    EXPECT_GT(size.width(), 0);
    EXPECT_GT(size.height(), 0);
    // Offscreen no key is down, and out-of-range numbers such as -1 and 256 must give false as
    // well.
    for (int keyNumber = -1; keyNumber <= 256; ++keyNumber) EXPECT_FALSE(desktop.isKeyDown(keyNumber)) << keyNumber;
}

TEST(DesktopServices, OffscreenWindowTitlesAreTheApplicationsShownTopLevelWindows)
{
    DesktopServices desktop;
    QWidget first;
    first.setWindowTitle(QStringLiteral("窓その一"));
    QWidget second;
    second.setWindowTitle(QStringLiteral("Second window"));
    QWidget untitled;
    QWidget notShown;
    notShown.setWindowTitle(QStringLiteral("見えない窓"));
    // A child with a title of its own is no window of the desktop.
    auto* child = new QLabel(&first);
    child->setWindowTitle(QStringLiteral("子"));
    first.show();
    second.show();
    untitled.show();

    QStringList titles = desktop.windowTitles();
    // Sorted because the order of the windows is not fixed.
    titles.sort();
    // The untitled window, the hidden one and the titled child are all missing from the list.
    EXPECT_EQ(titles, QStringList({QStringLiteral("Second window"), QStringLiteral("窓その一")}));

    second.hide();
    // Hiding a window takes it off the list at once, with no events run.
    EXPECT_EQ(desktop.windowTitles(), QStringList({QStringLiteral("窓その一")}));
}

TEST(DesktopServices, OffscreenActiveWindowTitleIsCutTo255Characters)
{
    const QString kanji(300, QChar(u'漢'));
    // 254 units put the high half of the following surrogate pair at unit 255, so cutting there
    // would split the pair, and the expected title stops at 254.
    const QString beforePair = QString(254, QChar(u'あ'));
    const struct {
        QString title;
        QString expected;
    } cases[] = {
        {QStringLiteral("短い題"), QStringLiteral("短い題")},
        {kanji.left(255), kanji.left(255)},
        {kanji, kanji.left(255)},
        // The 255th unit is the first half of a pair: the pair goes whole.
        {beforePair + QStringLiteral("𠮷と続き"), beforePair},
    };
    DesktopServices desktop;
    for (const auto& c : cases) {
        QWidget window;
        window.setWindowTitle(c.title);
        window.show();
        window.activateWindow();
        // Activation is asynchronous, so the title is read only once this window really is active.
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
        EXPECT_EQ(desktop.activeWindowTitle(), c.expected) << c.title.size();
    }
}

}  // namespace
