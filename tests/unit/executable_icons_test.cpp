#include "objects/executable_icons.h"
#include "program_files.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

// The icons of program files, from PE files built by the tests
// (program_files.h).
namespace qoz::testing {
namespace {

TEST(ExecutableIcons, TheGroupsPicturesAreFoundByOrderOrNumber)
{
    const QByteArray file = programFile();
    struct Case {
        int index;
        bool small;
        QSize size;
        QColor colour;
    };
    const Case cases[] = {
        {0, false, {32, 32}, Qt::blue},
        {0, true, {16, 16}, Qt::red},
        {1, false, {32, 32}, Qt::green},
        {1, true, {32, 32}, Qt::green},
        {-7, false, {32, 32}, Qt::green},
        {-5, true, {16, 16}, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QImage icon = objects::ExecutableIcon(file, c.index, c.small);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), c.size);
        EXPECT_EQ(icon.pixelColor(c.size.width() / 2, c.size.height() / 2), c.colour);
    }
    for (int missing : {2, -6, 1000}) EXPECT_TRUE(objects::ExecutableIcon(file, missing, false).isNull()) << missing;
}

TEST(ExecutableIcons, ADamagedFileGivesNoIcon)
{
    const QByteArray file = programFile();
    // Cut anywhere, the reader finds nothing (or, cut after the icon it
    // wants, still that icon) and never reads past the end.
    for (qsizetype length = 0; length < file.size(); length += 7) {
        const QImage icon = objects::ExecutableIcon(file.left(length), 0, false);
        EXPECT_TRUE(icon.isNull() || icon.size() == QSize(32, 32)) << length;
    }
    QByteArray looping = file;
    // A language directory pointing back at the root: a tree that loops.
    for (qsizetype at = 0x200; at + 8 <= looping.size(); at += 4)
        if (qFromLittleEndian<quint32>(looping.constData() + at) == 1041) put32(looping, at + 4, 0x80000000u);
    EXPECT_TRUE(objects::ExecutableIcon(looping, 0, false).isNull());
    EXPECT_TRUE(objects::ExecutableIcon(QByteArray("MZ"), 0, false).isNull());
    EXPECT_TRUE(objects::ExecutableIcon(QByteArray(4096, '\xFF'), 0, false).isNull());
}

}  // namespace
}  // namespace qoz::testing
