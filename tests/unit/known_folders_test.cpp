/*
 * Tests the values a program reads for known folders, drives, the system version and running
 * instances, each through a TestEngine and valueOf. The folder cases rely on a user-dirs.dirs file
 * written beforehand and on a registry entry written partway through, so the order of steps
 * matters. Instance detection is checked directly on InstanceMarker objects that share a temporary
 * folder, and then through the engine's 起動中 value.
 */
#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "platform/instance_marker.h"
#include "platform/registry_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(KnownFolders, FollowTheUsersFoldersAndEndWithASlash)
{
    // Constructed before anything else, so the XDG variables read next and the desktop and
    // documents paths all follow it; the two folder paths lie inside its folder.
    PrivateUserFolders folders;
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString desktop = folders.folder.filePath(u"机の上"_s);
    const QString documents = folders.folder.filePath(u"書類"_s);
    // The file holds two KEY="path" lines; every expected desktop and documents value is one of
    // those paths with a slash added.
    QFile dirs(config + u"/user-dirs.dirs"_s);
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write((u"XDG_DESKTOP_DIR=\""_s + desktop + u"\"\nXDG_DOCUMENTS_DIR=\""_s + documents + u"\"\n"_s).toUtf8());
    dirs.close();

    TestEngine t;
    const struct {
        const char16_t* name;
        QString folder;
    } cases[] = {
        {u"デスクトップフォルダ", desktop + u'/'},
        {u"デスクトップ", desktop + u'/'},
        {u"マイドキュメントフォルダ", documents + u'/'},
        {u"マイドキュメント", documents + u'/'},
        {u"スタートメニューフォルダ", data + u"/applications/"_s},
        {u"プログラムフォルダ", data + u"/applications/"_s},
        {u"スタートアップフォルダ", config + u"/autostart/"_s},
        {u"ウィンドウズフォルダ", QString()},
        {u"システムフォルダ", QString()},
        {u"お気に入りフォルダ", QString()},
        {u"送るフォルダ", QString()},
        {u"プログラムファイルフォルダ", u"/opt/"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(t, QString::fromUtf16(c.name)), c.folder) << QString::fromUtf16(c.name).toStdString();
    // The temporary folder's path differs from run to run, so only its trailing slash and its
    // existence are checked.
    const QString temporary = valueOf(t, u"テンポラリフォルダ"_s);
    EXPECT_TRUE(temporary.endsWith(u'/'));
    EXPECT_TRUE(QDir(temporary).exists());

    // A program that stored where its programs go finds it again.
    platform::RegistryStore().setText(u"HKEY_LOCAL_MACHINE"_s,
                                      u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s,
                                      u"ProgramFilesDir"_s,
                                      u"/srv/programs"_s);
    // Once ProgramFilesDir is stored under that key, it replaces the /opt/ expected above and
    // gains a trailing slash.
    EXPECT_EQ(valueOf(t, u"プログラムファイルフォルダ"_s), u"/srv/programs/"_s);
}

TEST(KnownFolders, TheStartUpFolderPassesTheProtectionOfSystemActions)
{
    PrivateUserFolders folders;
    TestEngine t;
    // The startup folder read under this protection text must come back empty and leave error
    // number 99 set, while the run still reaches 表示.
    interpreter::ApplyProtectionText(u"220"_s, t.engine->launch.ProtectionFlags);
    t.run(u"A＝スタートアップフォルダ\r\n「[」＆A＆「]」を表示"_s);
    EXPECT_EQ(t.platform.shown(), QStringList{u"[]"_s});
    EXPECT_EQ(t.engine->reports.errorState.number, 99);
}

TEST(Drives, TheRootComesFirstAndEveryDriveEndsWithASlash)
{
    TestEngine t;
    // Index 0 is the root, and an index past the end or below zero gives an empty text rather than
    // an error.
    EXPECT_EQ(valueOf(t, u"ドライブ検索（0）"_s), u"/"_s);
    EXPECT_EQ(valueOf(t, u"ドライブ検索（1000）"_s), QString());
    EXPECT_EQ(valueOf(t, u"ドライブ検索（-1）"_s), QString());
    // The list is comma separated, and kernel file systems under /proc and /sys must not appear in
    // it.
    const QStringList drives = valueOf(t, u"ドライブ一覧"_s).split(u',');
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), u"/"_s);
    for (const QString& drive : drives) {
        EXPECT_TRUE(drive.endsWith(u'/')) << drive.toStdString();
        EXPECT_FALSE(drive.startsWith(u"/proc"_s)) << drive.toStdString();
        EXPECT_FALSE(drive.startsWith(u"/sys"_s)) << drive.toStdString();
    }
}

TEST(SystemVersion, IsTheKernelsReleaseAndNamesNoWindowsEdition)
{
    struct utsname names {};
    ASSERT_EQ(::uname(&names), 0);
    // For a release such as "6.8.0-45-generic" the captures are 6, 8 and 0, giving version "6.8"
    // and build "0"; for "6.8-rc1" the third capture is empty, so the build is also "0".
    const QRegularExpressionMatch release =
        QRegularExpression(u"^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"_s).match(QString::fromLatin1(names.release));
    ASSERT_TRUE(release.hasMatch());
    TestEngine t;
    EXPECT_EQ(valueOf(t, u"ウィンドウズのバージョン"_s), release.captured(1) + u'.' + release.captured(2));
    EXPECT_EQ(valueOf(t, u"ウィンドウズのビルド番号"_s), release.captured(3).isEmpty() ? u"0"_s : release.captured(3));
    EXPECT_EQ(valueOf(t, u"ウィンドウズの種類"_s), QString());
    EXPECT_TRUE(QRegularExpression(u"^1\\.21\\.\\d+$"_s).match(valueOf(t, u"Qozのバージョン"_s)).hasMatch());
}

TEST(RunningInstances, AnotherMarkOfTheSameProgramCountsUntilItEnds)
{
    QTemporaryDir marks;
    // Markers count each other only when their program paths match, so otherProgram sees none and
    // a.qoz sees only its own kind.
    platform::InstanceMarker first(u"/x/a.qoz"_s, marks.path());
    EXPECT_FALSE(first.othersRunning());
    {
        platform::InstanceMarker second(u"/x/a.qoz"_s, marks.path());
        platform::InstanceMarker otherProgram(u"/x/b.qoz"_s, marks.path());
        EXPECT_TRUE(first.othersRunning());
        EXPECT_TRUE(second.othersRunning());
        EXPECT_FALSE(otherProgram.othersRunning());
    }
    // The inner markers were destroyed at the end of their scope, which withdraws their marks, so
    // first is alone again.
    EXPECT_FALSE(first.othersRunning());
}

TEST(RunningInstances, AMarkLeftByAnEndedInstanceIsNoInstance)
{
    QTemporaryDir marks;
    platform::InstanceMarker first(u"/x/a.qoz"_s, marks.path());
    {
        platform::InstanceMarker second(u"/x/a.qoz"_s, marks.path());
        ASSERT_TRUE(first.othersRunning());
    }
    // A process that was killed leaves its file behind, unlocked.
    const QString folder = marks.path();
    QStringList files = QDir(folder).entryList(QDir::Files);
    // Only first's mark file remains after second's scope ends.
    ASSERT_EQ(files.size(), 1);
    // The fake mark keeps the part of that name before its first dot and adds a different suffix;
    // nothing holds a lock on it.
    const QString left = folder + u'/' + files.first().section(u'.', 0, 0) + u".999999-1"_s;
    QFile stale(left);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // The unlocked file is not counted, and checking it also deletes it.
    EXPECT_FALSE(first.othersRunning());
    EXPECT_FALSE(QFile::exists(left));
}

TEST(RunningInstances, RunningIsOneForAHostsFlagOrAnotherInstance)
{
    QTemporaryDir marks;
    TestEngine t;
    // With no marker, and with only the engine's own marker, the value is 0; it becomes 1 with a
    // second marker of the same path, or with runningFlag set.
    EXPECT_EQ(valueOf(t, u"起動中"_s), u"0"_s);
    t.engine->launch.instance = std::make_shared<platform::InstanceMarker>(u"/x/a.qoz"_s, marks.path());
    EXPECT_EQ(valueOf(t, u"起動中"_s), u"0"_s);
    platform::InstanceMarker other(u"/x/a.qoz"_s, marks.path());
    EXPECT_EQ(valueOf(t, u"起動中"_s), u"1"_s);
    t.engine->launch.instance.reset();
    t.engine->launch.runningFlag = true;
    EXPECT_EQ(valueOf(t, u"起動中"_s), u"1"_s);
}

}  // namespace
}  // namespace qoz::testing
