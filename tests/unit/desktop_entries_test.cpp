// 関連づけ, the association form of 削除 and the shortcut form of 作れ: the
// registry keys and the desktop's own files they make, run as programs on
// private per-user folders.

#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "platform/message_box_style.h"
#include "platform/registry_store.h"
#include "text/codepage932.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;
using platform::RegistryStore;

// Registry root that every association key in these tests is read from or seeded under.
const QString Classes = u"HKEY_CLASSES_ROOT"_s;

// Returns the marker "(missing)" instead of empty bytes when the file cannot be opened, so a file
// the command did not write fails a byte comparison visibly.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll();
}

// Creates the parent folders first, so a test can seed files under XDG folders that do not exist
// yet. Because the ASSERT sits in a void helper, a failed open returns only from this helper and
// the test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below a folder as "path=content", sorted: what a command left.
QStringList listing(const QString& folder)
{
    QStringList entries;
    // Hidden files are included so dotfiles a command leaves are counted too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Paths are made relative to the folder so that snapshots compare alike whatever temporary
        // path the folder got.
        entries.append(QDir(folder).relativeFilePath(path) + u'=' + QString::fromUtf8(fileBytes(path)));
    }
    // Sorted because the iterator's order is not fixed; before/after snapshots compare as plain
    // lists.
    entries.sort();
    return entries;
}

// The value with an empty name under the key, read through a fresh store; "(missing)" when the
// store reports no such value.
QString defaultValue(const QString& key)
{
    RegistryStore::Value value;
    if (!RegistryStore().value(Classes, key, QString(), value)) return u"(missing)"_s;
    return value.text;
}

// The value of a key of a desktop entry's group, as written.
QString entryKey(const QString& path, const QString& key)
{
    // Splits on '\n' and takes the first line starting with "key=", whatever its group: with key
    // "Exec", the line "Exec=a %f" gives mid(5) = "a %f".
    for (const QString& line : QString::fromUtf8(fileBytes(path)).split(u'\n'))
        if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
    return u"(missing)"_s;
}

// Members are built in declaration order (user folders, then the temporary folder, then the
// engine), so all of them exist when the constructor body runs.
struct Fixture {
    // Relative names in the programs (a.ini, note.txt, shortcut names, "sub") resolve into this
    // temporary folder.
    Fixture() { t.engine->launch.workingFolder = folder.path(); }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString data(const QString& name) const { return user.folder.filePath(u"XDG_DATA_HOME/"_s + name); }
    QString config(const QString& name) const { return user.folder.filePath(u"XDG_CONFIG_HOME/"_s + name); }
    // The desktop entry an association writes: extension "qzt" gives
    // XDG_DATA_HOME/applications/qozlet-qzt.desktop.
    QString entry(const QString& extension) const
    {
        return data(u"applications/qozlet-"_s + extension + u".desktop"_s);
    }
    // The MIME package of the same extension, e.g. mime/packages/qozlet-qzt.xml.
    QString package(const QString& extension) const { return data(u"mime/packages/qozlet-"_s + extension + u".xml"_s); }

    PrivateUserFolders user;
    QTemporaryDir folder;
    TestEngine t;
};

// The user's own defaults and a group after them.
const QByteArray otherDefaults = "[Default Applications]\ntext/plain=gedit.desktop;\n\n[Added Associations]\n"
                                 "image/png=eog.desktop;\n";

TEST(FileAssociation, TypeIsInTheRegistryAndTheDesktopOpensItsFilesWithTheCommand)
{
    Fixture f;
    // Seeded so the test can check that the command adds its default without touching the user's
    // existing lines or group.
    writeBytes(f.config(u"mimeapps.list"_s), otherDefaults);
    f.t.run(
        u"「qzt」を「\"/opt/my app/run\" --title \"50% off\" \"%1\"」に「/icons/q.png」で「Qozテスト形式」として関連づけ"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());

    // The type name is built from the extension upper-cased plus "File": "qzt" gives "QZTFile".
    EXPECT_EQ(defaultValue(u".qzt"_s), u"QZTFile"_s);
    EXPECT_EQ(defaultValue(u"QZTFile"_s), u"Qozテスト形式"_s);
    EXPECT_EQ(defaultValue(u"QZTFile\\shell\\open\\command"_s), u"\"/opt/my app/run\" --title \"50% off\" \"%1\""_s);
    EXPECT_EQ(defaultValue(u"QZTFile\\DefaultIcon"_s), u"/icons/q.png"_s);

    // In Exec the bare word "%1" becomes %f and the lone "%" in "50% off" is doubled to "50%%
    // off"; NoDisplay keeps the entry out of menus.
    EXPECT_EQ(fileBytes(f.entry(u"qzt"_s)),
              QString(u"[Desktop Entry]\n"
                      u"Type=Application\n"
                      u"Name=Qozテスト形式\n"
                      u"Exec=\"/opt/my app/run\" --title \"50%% off\" %f\n"
                      u"MimeType=application/x-qozlet-qzt;\n"
                      u"NoDisplay=true\n"
                      u"Icon=/icons/q.png\n"
                      u"X-Qozlet-Association=qzt\n"_s)
                  .toUtf8());

    // The type as the desktop's MIME database reads it.
    QXmlStreamReader xml(fileBytes(f.package(u"qzt"_s)));
    QStringList read;
    // readNextStartElement descends into mime-info and mime-type because those branches continue
    // without skipping; comment is consumed by readElementText, and every other element, glob
    // included, is skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"mime-info") continue;
        if (xml.name() == u"mime-type") {
            EXPECT_EQ(xml.namespaceUri(), u"http://www.freedesktop.org/standards/shared-mime-info"_s);
            read.append(u"type "_s + xml.attributes().value(u"type"_s).toString());
            continue;
        }
        if (xml.name() == u"comment") {
            read.append(u"comment "_s + xml.readElementText());
            continue;
        }
        if (xml.name() == u"glob") read.append(u"glob "_s + xml.attributes().value(u"pattern"_s).toString());
        xml.skipCurrentElement();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(read, (QStringList{u"type application/x-qozlet-qzt"_s, u"comment Qozテスト形式"_s, u"glob *.qzt"_s}));

    // The user's other defaults keep their bytes.
    EXPECT_EQ(fileBytes(f.config(u"mimeapps.list"_s)),
              "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-qozlet-qzt=qozlet-qzt.desktop;\n\n"
              "[Added Associations]\nimage/png=eog.desktop;\n");

    // globs2 is only built by update-mime-database, so it is checked only where that tool is
    // installed.
    if (!QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty()) {
        EXPECT_TRUE(fileBytes(f.data(u"mime/globs2"_s)).contains("application/x-qozlet-qzt:*.qzt\n"));
    }
}

TEST(FileAssociation, WithoutDescriptionIconOrDefaultsFileTheTypeNameStandsIn)
{
    Fixture f;
    // A type name already registered for the extension is kept.
    RegistryStore().setText(Classes, u".qzd"_s, QString(), u"既存の型"_s);
    // ".QZD" is given with a dot and upper case yet lands under ".qzd" and entry "qzd"; the second
    // line uses the other spelling of the command.
    f.t.run(u"「.QZD」を「/usr/bin/viewer」に関連づけ\r\n「dat2」を「/usr/bin/viewer」に関連付け"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(defaultValue(u".qzd"_s), u"既存の型"_s);
    EXPECT_EQ(defaultValue(u"既存の型\\shell\\open\\command"_s), u"/usr/bin/viewer"_s);
    // With no icon given, the registry's DefaultIcon takes the command, while the dat2 entry below
    // gets no Icon line.
    EXPECT_EQ(defaultValue(u"既存の型\\DefaultIcon"_s), u"/usr/bin/viewer"_s);
    EXPECT_EQ(defaultValue(u".dat2"_s), u"DAT2File"_s);
    EXPECT_EQ(entryKey(f.entry(u"dat2"_s), u"Name"_s), u"DAT2File"_s);
    EXPECT_EQ(entryKey(f.entry(u"dat2"_s), u"Icon"_s), u"(missing)"_s);
    EXPECT_EQ(entryKey(f.entry(u"qzd"_s), u"Name"_s), u"既存の型"_s);
    EXPECT_EQ(entryKey(f.entry(u"qzd"_s), u"MimeType"_s), u"application/x-qozlet-qzd;"_s);
    // No mimeapps.list existed, so one is made holding only the Default Applications group, its
    // lines in the order the commands ran.
    EXPECT_EQ(fileBytes(f.config(u"mimeapps.list"_s)),
              "[Default Applications]\napplication/x-qozlet-qzd=qozlet-qzd.desktop;\n"
              "application/x-qozlet-dat2=qozlet-dat2.desktop;\n");
}

// Whatever the command line holds, the desktop starts the program it names
// with exactly its words: quoting by the entry's rules, "%" doubled, and
// the string value's own backslash escape on top (four for one).
TEST(FileAssociation, ExecLinesGiveTheProgramExactlyItsWords)
{
    struct Case {
        const char16_t* commandLine;
        const char16_t* exec;
    };
    // A command with no file placeholder gets " %f" appended at its end.
    const Case cases[] = {
        {u"/usr/bin/viewer", u"/usr/bin/viewer %f"},
        {u"\"/opt/my app/run\" \"%1\"", u"\"/opt/my app/run\" %f"},
        {u"\"C:\\Tools\\app.exe\" %L", u"\"C:\\\\\\\\Tools\\\\\\\\app.exe\" %f"},
        {u"sh -c \"echo $HOME; rm x\" %1", u"sh -c \"echo \\\\$HOME; rm x\" %f"},
        // Only a whole word is the file's place; '%1' in other marks is text.
        {u"prog \"a \\\"quoted\\\" word\" '%1'", u"prog \"a \\\\\"quoted\\\\\" word\" \"'%%1'\" %f"},
        {u"prog \"\" 100% `id` %1 --x", u"prog \"\" 100%% \"\\\\`id\\\\`\" %f --x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.commandLine).toStdString());
        // A fresh fixture per case, so each entry is written into empty folders.
        Fixture f;
        f.t.run(u"「qzt」を「"_s + QString::fromUtf16(c.commandLine) + u"」に関連づけ"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        EXPECT_EQ(entryKey(f.entry(u"qzt"_s), u"Exec"_s), QString::fromUtf16(c.exec));
    }
}

TEST(FileAssociation, ExtensionsOfAnyCharactersGetNamesOfTheirOwn)
{
    Fixture f;
    f.t.run(u"「テキ」を「a」に関連づけ\r\n「A_b」を「b」に関連づけ\r\n「a/b」を「c」に関連づけ"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    // Characters other than letters and digits become "_" plus two hex digits per UTF-8 byte;
    // upper case is folded, as "A_b" gives "a_5Fb".
    EXPECT_EQ(entryKey(f.entry(u"_E3_83_86_E3_82_AD"_s), u"Exec"_s), u"a %f"_s);
    // The underscore is itself escaped as _5F, so an escaped name cannot collide with one typed
    // literally.
    EXPECT_EQ(entryKey(f.entry(u"a_5Fb"_s), u"Exec"_s), u"b %f"_s);
    EXPECT_EQ(entryKey(f.entry(u"a_2Fb"_s), u"MimeType"_s), u"application/x-qozlet-a_2Fb;"_s);
}

TEST(FileAssociation, DeletingRemovesOnlyWhatItMade)
{
    Fixture f;
    // Beside ours: another program's entry and type, a file of our name
    // pattern that we did not write, named as the default of its type, and
    // a default of another program for a type of our name pattern.
    const QByteArray listBefore =
        "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-qozlet-zzz=qozlet-zzz.desktop;\n"
        "application/x-qozlet-qzt2=other.desktop;\n\n[Added Associations]\nimage/png=eog.desktop;\n";
    writeBytes(f.config(u"mimeapps.list"_s), listBefore);
    writeBytes(f.data(u"applications/foreign.desktop"_s), "[Desktop Entry]\nType=Application\nExec=foreign %f\n");
    writeBytes(f.data(u"mime/packages/foreign.xml"_s),
               "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
               "<mime-type type=\"application/x-foreign\"><glob pattern=\"*.frn\"/></mime-type></mime-info>\n");
    // Written like ours but with no X-Qozlet-Association key, unlike the entries the command
    // writes.
    writeBytes(f.entry(u"zzz"_s), "[Desktop Entry]\nType=Application\nExec=mine %f\n");
    f.t.run(u"「qzt」を「/usr/bin/viewer」に関連づけ"_s);
    ASSERT_TRUE(QFile::exists(f.entry(u"qzt"_s)));
    // Checks the association did change the list, so the equality after deletion shows the added
    // line was removed again.
    ASSERT_NE(fileBytes(f.config(u"mimeapps.list"_s)), listBefore);

    // Deletes the real association, one named like ours whose entry the command did not write, and
    // one whose default points at another program.
    f.t.run(u"「qzt」の関連付けを削除\r\n「zzz」の関連づけを削除\r\n「qzt2」の関連付けを削除"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_FALSE(QFile::exists(f.entry(u"qzt"_s)));
    EXPECT_FALSE(QFile::exists(f.package(u"qzt"_s)));
    EXPECT_TRUE(QFile::exists(f.data(u"applications/foreign.desktop"_s)));
    EXPECT_TRUE(QFile::exists(f.data(u"mime/packages/foreign.xml"_s)));
    EXPECT_EQ(fileBytes(f.entry(u"zzz"_s)), "[Desktop Entry]\nType=Application\nExec=mine %f\n");
    // Only our line goes.
    EXPECT_EQ(fileBytes(f.config(u"mimeapps.list"_s)), listBefore);
    // The type's keys go; the extension's own key stays.
    EXPECT_FALSE(RegistryStore().keyExists(Classes, u"QZTFile"_s));
    // Only the type's keys are removed; the ".qzt" key still names QZTFile.
    EXPECT_EQ(defaultValue(u".qzt"_s), u"QZTFile"_s);
    if (!QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty()) {
        // The database is built again without our type.
        const QByteArray globs = fileBytes(f.data(u"mime/globs2"_s));
        EXPECT_TRUE(globs.contains("application/x-foreign:*.frn\n"));
        EXPECT_FALSE(globs.contains("x-qozlet-qzt"));
    }
}

TEST(FileAssociation, DeletingKeepsTypeKeysThatHoldMoreThanItsOwn)
{
    Fixture f;
    f.t.run(u"「qzt」を「/usr/bin/viewer」に関連づけ"_s);
    // Adds a verb the command did not make beside its open verb.
    RegistryStore().setText(Classes, u"QZTFile\\shell\\print\\command"_s, QString(), u"lp"_s);
    f.t.run(u"「qzt」の関連付けを削除"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    const RegistryStore store;
    // The open command and DefaultIcon are gone, but QZTFile and shell stay because print still
    // hangs below them.
    EXPECT_EQ(store.subkeys(Classes, u"QZTFile"_s), QStringList{u"shell"_s});
    EXPECT_EQ(store.subkeys(Classes, u"QZTFile\\shell"_s), QStringList{u"print"_s});
    EXPECT_EQ(defaultValue(u"QZTFile\\shell\\print\\command"_s), u"lp"_s);
    EXPECT_FALSE(QFile::exists(f.entry(u"qzt"_s)));
}

TEST(Shortcut, NamesBecomeDesktopEntriesThatStartTheTarget)
{
    struct Case {
        const char16_t* program;
        const char16_t* file;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"ショートカット「メモ」を「/bin/sh」の「-c \"echo $HOME\"」で作れ", u"メモ.desktop", u"メモ"},
        {u"ショートカット　「a.LNK」を「/bin/sh」の「-c \"echo $HOME\"」で作れ", u"a.desktop", u"a"},
        {u"ショートカット「b.Desktop」を「/bin/sh」の「-c \"echo $HOME\"」で作", u"b.desktop", u"b"},
        {u"ショートカット「sub\\c.d.lnk」を「/bin/sh」の「-c \"echo $HOME\"」で作れ", u"sub/c.d.desktop", u"c.d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        Fixture f;
        // The folder is made beforehand; a shortcut into a missing folder is error 212 below.
        QDir(f.folder.path()).mkdir(u"sub"_s);
        f.t.run(QString::fromUtf16(c.program));
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        const QString path = f.path(QString::fromUtf16(c.file));
        // Exec gets the target and its arguments with "$" escaped, Path is the shortcut's own
        // folder and Icon is the target.
        EXPECT_EQ(QString::fromUtf8(fileBytes(path)),
                  u"[Desktop Entry]\n"
                  u"Type=Application\n"
                  u"Name="_s
                      + QString::fromUtf16(c.name)
                      + u"\nExec=/bin/sh -c \"echo \\\\$HOME\"\n"
                        u"Path="_s
                      + QFileInfo(path).absolutePath() + u"\nIcon=/bin/sh\n"_s);
        // rwxr-xr-x (the bits of the user running the test say nothing).
        EXPECT_EQ(int(QFile::permissions(path) & 0x7077), 0x7055);
        // Nothing else is left in the folder.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(path).fileName()});
    }
}

TEST(Shortcut, FoldersAndDocumentsAreOpenedAndProgramsStarted)
{
    Fixture f;
    QDir(f.folder.path()).mkdir(u"my docs"_s);
    writeBytes(f.path(u"note.txt"_s), "text");
    writeBytes(f.path(u"run it.sh"_s), "#!/bin/sh\n");
    // Executable by its owner, so the shortcut starts it as a program, while the plain document
    // note.txt is opened through a Link.
    QFile::setPermissions(f.path(u"run it.sh"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f.t.run(u"ショートカット「docs」を「my docs」の「」で作れ\r\n"
            u"ショートカット「note」を「note.txt」の「--x」で作れ\r\n"
            u"ショートカット「run」を「run it.sh」の「a%b」で作れ"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    const QString url = u"file://"_s + f.folder.path();
    // A folder or document becomes a Type=Link with a file URL (the space percent-encoded as %20),
    // and its arguments, such as "--x", are dropped.
    EXPECT_EQ(fileBytes(f.path(u"docs.desktop"_s)),
              (u"[Desktop Entry]\nType=Link\nName=docs\nURL="_s + url + u"/my%20docs\n"_s).toUtf8());
    EXPECT_EQ(fileBytes(f.path(u"note.desktop"_s)),
              (u"[Desktop Entry]\nType=Link\nName=note\nURL="_s + url + u"/note.txt\n"_s).toUtf8());
    EXPECT_EQ(entryKey(f.path(u"run.desktop"_s), u"Type"_s), u"Application"_s);
    // The target path is quoted for its space and the "%" in the arguments is doubled.
    EXPECT_EQ(entryKey(f.path(u"run.desktop"_s), u"Exec"_s), u"\""_s + f.path(u"run it.sh"_s) + u"\" a%%b"_s);
    EXPECT_EQ(entryKey(f.path(u"run.desktop"_s), u"Icon"_s), f.path(u"run it.sh"_s));
}

TEST(Shortcut, WhatCannotBeMadeIsErrorTwoHundredTwelve)
{
    const QString message =
        u"ショートカットを作成できませんでした。\r\nファイル名が「 」で囲まれているか確認してください。"
        u"\r\n［test.qoz 1行目 エラー番号212］"_s;
    // An empty name, an empty target and a name in a missing folder each fail with the same
    // message.
    for (const QString& program : {
             u"ショートカット「」を「/bin/sh」の「」で作れ"_s,
             u"ショートカット「x」を「」の「」で作れ"_s,
             u"ショートカット「no/such/x」を「/bin/sh」の「」で作れ"_s,
         }) {
        SCOPED_TRACE(program.toStdString());
        Fixture f;
        f.t.run(program);
        EXPECT_EQ(f.t.platform.errors(), QStringList{message});
        // Only the icon bits of the box's style are compared.
        EXPECT_EQ(f.t.platform.boxes.value(0).style & 0xF0, platform::IconError);
        // A failed shortcut leaves no file behind.
        EXPECT_EQ(listing(f.folder.path()), QStringList());
    }

    // A self-extracting archive is not made here, and is no unknown command.
    Fixture f;
    f.t.run(u"自己解凍書庫「x」を作れ"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(listing(f.folder.path()), QStringList());
}

// Each protection category refuses its own commands, and those leave every
// file as it was.
TEST(StoreProtection, EachCategoryRefusesItsCommandsAndNothingIsWritten)
{
    struct Command {
        const char16_t* program;
        int category;
    };
    const Command commands[] = {
        {u"「qzt」を「/usr/bin/viewer」に関連づけ", interpreter::ProtectionCategories::Registry},
        {u"「old」の関連付けを削除", interpreter::ProtectionCategories::System},
        {u"レジストリの「HKEY_CURRENT_USER\\Software\\Qoz」を削除", interpreter::ProtectionCategories::System},
        {u"設定ファイルの窓のLeftを削除", interpreter::ProtectionCategories::Files},
        {u"ショートカット「s」を「/bin/sh」の「」で作れ", interpreter::ProtectionCategories::Files},
    };
    // Every category is tried against every command, so each must refuse only its own and let the
    // others through.
    for (const int category : {0, 1, 2}) {
        for (const Command& c : commands) {
            const QString program = QString::fromUtf16(c.program);
            SCOPED_TRACE(program.toStdString() + " under " + std::to_string(category));
            Fixture f;
            // Seeded for the settings-file delete command, which needs the Left key in section 窓.
            writeBytes(f.path(u"a.ini"_s), "[窓]\r\nLeft=1\r\n");
            // Made unprotected so the association delete has something to remove.
            f.t.run(u"「old」を「/usr/bin/old」に関連づけ"_s);
            RegistryStore().setText(u"HKEY_CURRENT_USER"_s, u"Software\\Qoz"_s, QString(), u"q"_s);
            // The snapshot covers both the private user folders and the working folder, so a write
            // into either shows up.
            const QStringList before = listing(f.user.folder.path()) + listing(f.folder.path());

            // Protection is applied only after the setup, so the setup commands above are never
            // refused.
            interpreter::ApplyProtectionText(interpreter::EncodeProtectionSetting({category}),
                                             f.t.engine->launch.ProtectionFlags);
            f.t.run(u"設定ファイル＝「a.ini」\r\n"_s + program);
            const QStringList after = listing(f.user.folder.path()) + listing(f.folder.path());
            // A matching category gives exactly one refusal and leaves both snapshots equal; any
            // other lets the command run without error and change something.
            if (c.category == category) {
                ASSERT_EQ(f.t.platform.errors().size(), 1);
                EXPECT_TRUE(isProtectionRefusal(f.t.platform.errors()[0], program))
                    << f.t.platform.errors()[0].toStdString();
                EXPECT_EQ(after, before);
            } else {
                EXPECT_EQ(f.t.platform.errors(), QStringList());
                EXPECT_NE(after, before);
            }
        }
    }
}

}  // namespace
}  // namespace qoz::testing
