// 削除 of registry keys and setting-file entries, the function 設定 and the
// registry lists, run as programs on private per-user folders.

#include "private_user_folders.h"
#include "test_platform.h"

#include "platform/message_box_style.h"
#include "platform/registry_store.h"
#include "text/codepage932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;
using platform::RegistryStore;

// The program's own settings are read through QSettings, which finds its
// folder once per process: the whole process keeps private folders, and
// each test has its own on top of them.
const PrivateUserFolders processUserFolders;

// Root name used both in the programs' key texts and as the store's root.
const QString User = u"HKEY_CURRENT_USER"_s;

QString located(const QString& message, int number, int line = 1)
{
    // Builds a whole error box text: the message, CR LF, then the file name, line number and error
    // number in brackets; line defaults to 1 for one-line programs.
    return message + u"\r\n［test.qoz "_s + QString::number(line) + u"行目 エラー番号"_s + QString::number(number)
           + u'］';
}

int iconOf(const RecordingPlatform& platform, qsizetype box)
{
    // Keeps only the bits under 0xF0 of the style of box number box, the part the tests compare
    // with the platform's icon constants.
    return platform.boxes.value(box).style & 0xF0;
}

// Every key below a root as "path", sorted: what a deletion left.
QStringList keysBelow(const RegistryStore& store, const QString& root, const QString& key = QString())
{
    // Recurses depth first, joining names with a backslash, and sorts each level's list, so the
    // result does not depend on the store's enumeration order.
    QStringList keys;
    for (const QString& name : store.subkeys(root, key)) {
        const QString path = key.isEmpty() ? name : key + u'\\' + name;
        keys.append(path);
        keys.append(keysBelow(store, root, path));
    }
    keys.sort();
    return keys;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the text "(missing)", so it shows as a mismatch instead
    // of as empty bytes.
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT failure here only returns from this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Fixture {
    Fixture()
    {
        // Relative file names in the programs, such as "設定.ini", are then read and written in this
        // test's temporary folder.
        t.engine->launch.workingFolder = folder.path();
        store.setText(User, u"Software\\Qoz\\A"_s, u"値"_s, u"a"_s);
        store.setText(User, u"Software\\Qoz\\A\\Sub"_s, QString(), u"s"_s);
        store.setText(User, u"Software\\Qoz\\B"_s, QString(), u"b"_s);
        store.setText(User, u"Software\\Other"_s, QString(), u"o"_s);
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Members are built in declaration order, so these private folders exist before the engine and
    // the store are created.
    PrivateUserFolders user;
    QTemporaryDir folder;
    TestEngine t;
    RegistryStore store;
};

// Everything keysBelow gives before any deletion, in sorted order; each case removes from it the
// keys it expects to be gone.
const QStringList allKeys = {
    u"Software"_s,
    u"Software\\Other"_s,
    u"Software\\Qoz"_s,
    u"Software\\Qoz\\A"_s,
    u"Software\\Qoz\\A\\Sub"_s,
    u"Software\\Qoz\\B"_s,
};

TEST(StoreRemovals, RegistryKeysGoOnlyAsFarAsAsked)
{
    struct Case {
        const char16_t* program;
        QStringList gone;
        QString message;  // "" for none
        int number;
        int icon;
    };
    const QString failed = u"レジストリの項目を削除できませんでした。\r\nキーが不正です。\r\n"_s;
    const QString protectedKey = u"このキーはシステムに影響を及ぼすため削除できません。\r\n"_s;
    const QString invalid = u"キーが正しくありません。\r\nキーを指定するときは「 」をつける必要があります。\r\n"_s;
    // Only a key with no subkeys goes with a plain deletion; the subtree right under the root is
    // refused with the error icon; an unknown root gives error 32 naming only the root, while
    // other failures give error 30 with the warning icon.
    const Case cases[] = {
        {u"レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\B」を削除", {u"Software\\Qoz\\B"_s}, {}, 0, 0},
        // A key with a subkey needs 完全.
        {u"レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\A」を削除",
         {},
         failed + u"HKEY_CURRENT_USER\\Software\\Qoz\\A"_s,
         30,
         platform::IconWarning},
        {u"レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\A」を完全に削除",
         {u"Software\\Qoz\\A"_s, u"Software\\Qoz\\A\\Sub"_s},
         {},
         0,
         0},
        // Root and key in any letter case; the word 完全 quoted or not.
        {u"K＝「hkey_current_user\\software\\qoz」\r\nレジストリのKを「完全」に削除",
         {u"Software\\Qoz"_s, u"Software\\Qoz\\A"_s, u"Software\\Qoz\\A\\Sub"_s, u"Software\\Qoz\\B"_s},
         {},
         0,
         0},
        // Right under the root, the whole subtree is refused; a plain
        // deletion is not, and fails here for the subkeys.
        {u"レジストリの「HKEY_CURRENT_USER\\Software」を完全に削除",
         {},
         protectedKey + u"HKEY_CURRENT_USER\\Software"_s,
         30,
         platform::IconError},
        {u"レジストリの「HKEY_CURRENT_USER\\Software\\」を完全に削除",
         {},
         protectedKey + u"HKEY_CURRENT_USER\\Software\\"_s,
         30,
         platform::IconError},
        {u"レジストリの「HKEY_CURRENT_USER\\Software」を削除",
         {},
         failed + u"HKEY_CURRENT_USER\\Software"_s,
         30,
         platform::IconWarning},
        {u"レジストリの「HKEY_CURRENT_USER」を削除", {}, failed + u"HKEY_CURRENT_USER"_s, 30, platform::IconWarning},
        {u"レジストリの「HKEY_NOWHERE\\Software\\Qoz」を完全に削除",
         {},
         invalid + u"HKEY_NOWHERE"_s,
         32,
         platform::IconError},
        {u"レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\無い」を削除",
         {},
         failed + u"HKEY_CURRENT_USER\\Software\\Qoz\\無い"_s,
         30,
         platform::IconWarning},
    };
    for (const Case& c : cases) {
        const QString program = QString::fromUtf16(c.program);
        SCOPED_TRACE(program.toStdString());
        // A fresh fixture per case, so each deletion starts from all six keys.
        Fixture f;
        f.t.run(program);
        QStringList expected = allKeys;
        for (const QString& key : c.gone) expected.removeOne(key);
        EXPECT_EQ(keysBelow(f.store, User), expected);
        if (c.message.isEmpty()) {
            EXPECT_EQ(f.t.platform.errors(), QStringList());
        } else {
            // The error must name the program's last line: one more than its count of "\n".
            EXPECT_EQ(f.t.platform.errors(), QStringList{located(c.message, c.number, int(program.count(u'\n')) + 1)});
            EXPECT_EQ(iconOf(f.t.platform, 0), c.icon);
        }
    }
}

TEST(StoreRemovals, SettingFileEntriesGoAndEveryOtherByteStays)
{
    // Code page 932 with CR LF, a blank line, and a last line without a
    // line end.
    const QByteArray original = text::toCodePage932(u"; 説明\r\n[窓]\r\nLeft=10\r\n右=20\r\n\r\n[他]\r\nx=1\r\ny=2"_s);
    struct Case {
        const char16_t* program;
        const char16_t* after;  // what remains, as text in code page 932
    };
    // Entry names match in any letter case ("LEFT" removes "Left"); removing the last entry "y=2"
    // keeps the line end before it; removing [他] keeps the blank line above its header.
    const Case cases[] = {
        {u"設定ファイルの窓のLEFTを削除", u"; 説明\r\n[窓]\r\n右=20\r\n\r\n[他]\r\nx=1\r\ny=2"},
        // Both parts are evaluated.
        {u"S＝「窓」\r\nK＝「右」\r\n設定ファイルのSのKを削除", u"; 説明\r\n[窓]\r\nLeft=10\r\n\r\n[他]\r\nx=1\r\ny=2"},
        {u"設定ファイルの「他」の「y」を削除", u"; 説明\r\n[窓]\r\nLeft=10\r\n右=20\r\n\r\n[他]\r\nx=1\r\n"},
        // A section goes with its header and every line up to the next one.
        {u"設定ファイルの「窓」を削除", u"; 説明\r\n[他]\r\nx=1\r\ny=2"},
        {u"設定ファイルの他を削除", u"; 説明\r\n[窓]\r\nLeft=10\r\n右=20\r\n\r\n"},
        // What is not there is already gone.
        {u"設定ファイルの窓の無いを削除", u"; 説明\r\n[窓]\r\nLeft=10\r\n右=20\r\n\r\n[他]\r\nx=1\r\ny=2"},
        {u"設定ファイルの無い節を削除", u"; 説明\r\n[窓]\r\nLeft=10\r\n右=20\r\n\r\n[他]\r\nx=1\r\ny=2"},
    };
    for (const Case& c : cases) {
        const QString program = QString::fromUtf16(c.program);
        SCOPED_TRACE(program.toStdString());
        Fixture f;
        writeBytes(f.path(u"設定.ini"_s), original);
        f.t.run(u"設定ファイル＝「設定.ini」\r\n"_s + program);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        // Compared byte for byte, so code page 932, CR LF, the blank line and the missing last
        // line end must all survive.
        EXPECT_EQ(fileBytes(f.path(u"設定.ini"_s)), text::toCodePage932(QString::fromUtf16(c.after)));
    }
}

TEST(StoreRemovals, SettingFileThatCannotBeChangedIsErrorThirtyNine)
{
    const QString message = located(u"設定ファイルへの書き込みが失敗しました。"_s, 39, 2);
    // No setting file named, and a setting file that is a folder.
    for (const QString& setting : {u"設定ファイル＝「」"_s, u"設定ファイル＝「folder」"_s}) {
        SCOPED_TRACE(setting.toStdString());
        Fixture f;
        QDir(f.folder.path()).mkdir(u"folder"_s);
        f.t.run(setting + u"\r\n設定ファイルの窓のLeftを削除"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList{message});
        EXPECT_EQ(iconOf(f.t.platform, 0), platform::IconError);
        // The failed write leaves the folder in place as a folder.
        EXPECT_TRUE(QFileInfo(f.path(u"folder"_s)).isDir());
    }
}

// The registry holds every kind of value under HKEY_CURRENT_USER\Software\Qoz.
struct SettingFixture : Fixture {
    SettingFixture()
    {
        const QString key = u"Software\\Qoz"_s;
        store.setText(User, key, u"文字"_s, u"あいう"_s);
        // A value with a zero character inside: reading it gives only the part before the zero.
        store.setText(User, key, u"途中"_s, u"前"_s + QChar(0) + u"後"_s);
        store.setText(User, key, QString(), u"既定値"_s);
        // 300 characters do not fit the buffer read by 設定, while 255 still do.
        store.setText(User, key, u"長い"_s, QString(300, u'x'));
        store.setText(User, key, u"ぎりぎり"_s, QString(255, u'y'));
        RegistryStore::Value value;
        value.name = u"数"_s;
        value.type = RegistryStore::ValueType::Number;
        // Read back as eight upper-case hexadecimal digits, "0001A2BF".
        value.number = 0x1A2BFu;
        store.setValue(User, key, value);
        value.name = u"展開"_s;
        value.type = RegistryStore::ValueType::ExpandableText;
        value.text = u"%HOME%/x"_s;
        store.setValue(User, key, value);
        value.name = u"バイト"_s;
        value.type = RegistryStore::ValueType::Binary;
        // Read back as hexadecimal bytes joined with commas; the expected "01,AB,7F" ends before
        // the zero byte.
        value.bytes = bytes({0x01, 0xAB, 0x7F, 0x00, 0x05});
        store.setValue(User, key, value);
        // "Quoted" is stored in double quotes, and 設定 returns it without them but with its inner
        // spaces.
        writeBytes(path(u"a.ini"_s), "[Window]\r\nLeft=10\r\nQuoted=\"  q  \"\r\n");
    }
};

TEST(StoredSettingFunction, ReadsTheRegistryTheSettingFileAndTheProgramsSettings)
{
    struct Case {
        const char16_t* text;
        const char16_t* value;
        const char16_t* error;  // the message, or nullptr for none
        int icon;
    };
    const char16_t* invalidKey = u"キーが正しくありません。\r\nキーを指定するときは「 」をつける必要があります。\r\n";
    const Case cases[] = {
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\文字」,「無し」）", u"あいう", nullptr, 0},
        {u"設定（レジストリの「hkey_current_user\\software\\qoz\\文字」）", u"あいう", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\途中」）", u"前", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\展開」）", u"%HOME%/x", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\数」）", u"0001A2BF", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\バイト」）", u"01,AB,7F", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\」,「無し」）", u"既定値", nullptr, 0},
        // 255 characters and the final zero fill the buffer; 300 do not fit.
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\長い」,「無し」）", u"無し", nullptr, 0},
        {u"文字数（設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\ぎりぎり」,「無し」））", u"255", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\Qoz\\無い」,「無し」）", u"無し", nullptr, 0},
        {u"設定（レジストリの「HKEY_CURRENT_USER\\Software\\無い\\文字」,「無し」）", u"無し", nullptr, 0},
        {u"設定（レジストリの「hkey_nowhere\\Software\\x」,「無し」）", u"無し", u"HKEY_NOWHERE", platform::IconError},
        {u"設定（レジストリの「HKEY_CURRENT_USER」,「無し」）", u"", u"", platform::IconWarning},
        {u"設定（設定ファイルのwindowのleft,「0」）", u"10", nullptr, 0},
        {u"設定（設定ファイルの「Window」の「Quoted」）", u"  q  ", nullptr, 0},
        {u"設定（設定ファイルのWindowのTop,「0」）", u"0", nullptr, 0},
        {u"設定（アプリの項目,「無し」）", u"保存した値", nullptr, 0},
        {u"設定（「アプリ」の「別」,「無し」）", u"無し", nullptr, 0},
    };
    // One fixture serves every case, so each case clears the recorded boxes before running.
    SettingFixture f;
    // Stores a value under アプリの項目 first, so the program's own settings can be read back in the
    // cases.
    f.t.run(u"設定ファイル＝「a.ini」\r\n「保存した値」をアプリの項目に設定"_s);
    ASSERT_EQ(f.t.platform.errors(), QStringList());
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        f.t.platform.boxes.clear();
        EXPECT_EQ(valueOf(f.t, QString::fromUtf16(c.text)), QString::fromUtf16(c.value));
        if (!c.error) {
            EXPECT_EQ(f.t.platform.errors(), QStringList());
            continue;
        }
        ASSERT_EQ(f.t.platform.errors().size(), 1);
        // An invalid key message starts with the fixed text, then the part of the key it names,
        // then CR LF; a root alone names an empty part and uses the warning icon.
        EXPECT_TRUE(f.t.platform.errors()[0].startsWith(QString::fromUtf16(invalidKey) + QString::fromUtf16(c.error)
                                                        + u"\r\n"_s))
            << f.t.platform.errors()[0].toStdString();
        EXPECT_TRUE(f.t.platform.errors()[0].contains(u"エラー番号32"_s));
        EXPECT_EQ(iconOf(f.t.platform, 0), c.icon);
    }

    // A target that names no store is message 35.
    f.t.platform.boxes.clear();
    // A target that names no store returns an empty text along with error 35.
    EXPECT_EQ(valueOf(f.t, u"設定（アプリ,「無し」）"_s), QString());
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_TRUE(f.t.platform.errors()[0].startsWith(u"命令に必要な情報（助詞・引数）が不足しています。\r\n"_s));
    EXPECT_TRUE(f.t.platform.errors()[0].contains(u"エラー番号35"_s));
    EXPECT_EQ(iconOf(f.t.platform, 0), platform::IconError);
}

TEST(RegistryLists, SubkeysAndValueNamesEscapedWithTheUnnamedValueAsDefault)
{
    Fixture f;
    const QString key = u"Software\\一覧"_s;
    // Subkeys whose names hold "," or are digits, and value names holding "、", check how list
    // items are escaped.
    f.store.setText(User, key + u"\\b,c"_s, u"v"_s, QString());
    f.store.setText(User, key + u"\\A"_s, u"v"_s, QString());
    f.store.setText(User, key + u"\\123"_s, u"v"_s, QString());
    f.store.setText(User, key, u"名前"_s, u"1"_s);
    f.store.setText(User, key, QString(), u"既定"_s);
    f.store.setText(User, key, u"x、y"_s, u"2"_s);
    f.t.run(u"レジストリのサブキー一覧（「HKEY_CURRENT_USER\\Software\\一覧」）を表示\r\n"
            u"レジストリの値一覧（「hkey_current_user\\software\\一覧」）を表示\r\n"
            u"レジストリの値一覧（「HKEY_CURRENT_USER\\Software\\一覧\\A」）を表示\r\n"
            u"レジストリのサブキー一覧（「HKEY_CURRENT_USER\\」）を表示"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    // Items are joined with ","; a "," inside a name shows as {**}, a "、" as {//}, and the unnamed
    // value as (既定); listing the root gives only Software, the one key the fixture puts under it.
    EXPECT_EQ(f.t.platform.shown(), (QStringList{u"123,A,b{**}c"_s, u"名前,(既定),x{//}y"_s, u"v"_s, u"Software"_s}));

    struct Case {
        const char16_t* argument;
        const char16_t* about;
        int icon;
    };
    // Each argument must fail the same way for both functions: a root alone names nothing with the
    // warning icon, an unknown root is named in upper case with the error icon, and a missing key
    // is named in full with the warning icon.
    const Case cases[] = {
        {u"HKEY_CURRENT_USER", u"", platform::IconWarning},
        {u"hkey_nowhere\\Software", u"HKEY_NOWHERE", platform::IconError},
        {u"HKEY_CURRENT_USER\\Software\\無い", u"HKEY_CURRENT_USER\\Software\\無い", platform::IconWarning},
    };
    for (const Case& c : cases) {
        for (const QString& function : {u"レジストリのサブキー一覧"_s, u"レジストリの値一覧"_s}) {
            const QString text = function + u"（「"_s + QString::fromUtf16(c.argument) + u"」）"_s;
            SCOPED_TRACE(text.toStdString());
            f.t.platform.boxes.clear();
            EXPECT_EQ(valueOf(f.t, text), QString());
            ASSERT_EQ(f.t.platform.errors().size(), 1);
            EXPECT_TRUE(f.t.platform.errors()[0].startsWith(
                u"キーが正しくありません。\r\nキーを指定するときは「 」をつける必要があります。\r\n"_s
                + QString::fromUtf16(c.about) + u"\r\n"_s))
                << f.t.platform.errors()[0].toStdString();
            EXPECT_EQ(iconOf(f.t.platform, 0), c.icon);
        }
    }
}

}  // namespace
}  // namespace qoz::testing
