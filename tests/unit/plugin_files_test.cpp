#include "plugins/plugin_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qoz::plugins;

namespace {

struct PluginFolders : ::testing::Test {
    QTemporaryDir root;
    QString path(const QString& name) const { return root.filePath(name); }
    // A library file (its content does not matter here) with these modes
    // for it and its folder.
    QString library(const QString& folder, const QString& name, mode_t fileMode = 0644, mode_t folderMode = 0755)
    {
        QDir().mkpath(path(folder));
        const QString file = path(folder + u'/' + name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("lib");
        out.close();
        ::chmod(QFile::encodeName(file).constData(), fileMode);
        ::chmod(QFile::encodeName(path(folder)).constData(), folderMode);
        return file;
    }
    PluginPlaces places()
    {
        PluginPlaces p;
        p.programFolder = path(QStringLiteral("program"));
        p.userFolder = path(QStringLiteral("user"));
        p.installedFolder = path(QStringLiteral("installed"));
        return p;
    }
};

// Each place is searched in turn: the program's plugins folder, a packed
// program's own files, the user's folder, the installed folder; Name.so
// before libName.so in each.
TEST_F(PluginFolders, APluginIsFoundInThePlacesInTheirOrder)
{
    PluginPlaces p = places();
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Clock"), p), QString());
    const QString installed = library(QStringLiteral("installed"), QStringLiteral("libClock.so"));
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Clock"), p), installed);
    const QString user = library(QStringLiteral("user"), QStringLiteral("libClock.so"));
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Clock"), p), user);
    const QString extracted = library(QStringLiteral("extracted"), QStringLiteral("Clock.so"));
    // Another file of the extraction folder is no attachment of the program.
    library(QStringLiteral("extracted"), QStringLiteral("Other.so"));
    p.extractedFiles = {extracted};
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Clock"), p), extracted);
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Other"), p), QString());
    const QString lib = library(QStringLiteral("program/plugins"), QStringLiteral("libClock.so"));
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Clock"), p), lib);
    const QString plain = library(QStringLiteral("program/plugins"), QStringLiteral("Clock.so"));
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("Clock"), p), plain);
    // A project name is no path.
    EXPECT_EQ(FindProjectLibrary(QStringLiteral("../program/plugins/Clock"), p), QString());
}

TEST_F(PluginFolders, ANamedFileIsTheProgramsWhenRelative)
{
    const PluginPlaces p = places();
    EXPECT_EQ(NamedLibrary(QStringLiteral("lib/a.so"), p), path(QStringLiteral("program/lib/a.so")));
    EXPECT_EQ(NamedLibrary(QStringLiteral("lib\\a.so"), p), path(QStringLiteral("program/lib/a.so")));
    EXPECT_EQ(NamedLibrary(QStringLiteral("/opt/x/a.so"), p), QStringLiteral("/opt/x/a.so"));
}

// What other users could change is never loaded, whichever way it is
// reached.
TEST_F(PluginFolders, OnlyFilesNoOtherUserMayChangeAreLoaded)
{
    struct Case {
        const char* what;
        mode_t file;
        mode_t folder;
        bool loads;
    };
    const Case cases[] = {
        {"the user's own file and folder", 0644, 0755, true},
        {"read-only for all", 0444, 0555, true},
        {"a file everyone may write", 0666, 0755, false},
        {"a folder everyone may write", 0644, 0777, false},
        {"a shared temporary folder (sticky, everyone may write)", 0644, 01777, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = library(QStringLiteral("case%1").arg(++n), QStringLiteral("a.so"), c.file, c.folder);
        EXPECT_EQ(MayLoad(file), c.loads) << c.what;
    }
    EXPECT_FALSE(MayLoad(path(QStringLiteral("nothing.so"))));
    EXPECT_FALSE(MayLoad(root.path()));  // a folder is no library

    // A link from a safe folder to a file in an unsafe one is the file it
    // leads to.
    const QString unsafe = library(QStringLiteral("open"), QStringLiteral("b.so"), 0644, 0777);
    QDir().mkpath(path(QStringLiteral("safe")));
    ASSERT_TRUE(QFile::link(unsafe, path(QStringLiteral("safe/b.so"))));
    EXPECT_FALSE(MayLoad(path(QStringLiteral("safe/b.so"))));
}

// A folder whose group may write is safe only when the group is the user's
// own; another group's members are other users.
TEST_F(PluginFolders, AGroupThatMayWriteMustBeTheUsersOwn)
{
    const QString file = library(QStringLiteral("group"), QStringLiteral("a.so"), 0664, 0775);
    const gid_t other = getegid() == 0 ? 1 : 0;
    if (::chown(QFile::encodeName(file).constData(), geteuid(), other) != 0)
        GTEST_SKIP() << "the file's group cannot be changed here";
    EXPECT_FALSE(MayLoad(file));
    ::chmod(QFile::encodeName(file).constData(), 0644);
    EXPECT_TRUE(MayLoad(file));
}

}  // namespace
