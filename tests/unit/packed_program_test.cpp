/*
 * Unit tests for packed program containers: the encoded program field, the scrambled file format,
 * attached-name cleaning, finding where an ELF image ends, and extracting attached files from an
 * executable. Small helpers build 64-bit ELF headers in memory so ElfImageEnd can be checked
 * through a QBuffer. The fixture writes such a header followed by a container to a file and points
 * TMPDIR at a throwaway folder, so extraction never touches the real temporary folder. Each
 * extraction test loads through LoadPackedProgram on a TestEngine, inspects the extracted folder
 * and the recorded messages, then calls RemoveExtractedFiles.
 */
#include "test_platform.h"

#include "container/packed_format.h"
#include "engine/packed_program.h"
#include "interpreter/program_loading.h"
#include "text/codepage932.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace qoz::testing {
namespace {

namespace packed = container;

// --- The program field and scrambled files ------------------------------

const QString sample = QStringLiteral("手順は　挨拶\r\n　　「こんにちは、世界」を表示\r\n終わり\r\n"
                                      "もし　Ａ＝1　なら　挨拶\r\n\t「a~\\b」から繰り返\r\n");

TEST(ProgramField, RoundTrip)
{
    // The inputs cover a mixed sample, the empty string, a text of line breaks only and full-width
    // characters; each must pass the packability check before it is encoded.
    for (const QString& text : {sample, QString(), QStringLiteral("\r\n\r\n"), QStringLiteral("ｘ１")}) {
        ASSERT_FALSE(container::FindUnpackableForProgramField(text).has_value());
        const QByteArray field = container::EncodeProgramField(text);
        ASSERT_TRUE(field.startsWith("INFO:"));
        // The five bytes of the "INFO:" prefix are sliced off because DecodeProgramField takes
        // only the digits after it.
        EXPECT_EQ(container::DecodeProgramField(QByteArrayView(field).sliced(5)), text);
    }
}

// Codes are written as hex and concatenated, giving 41 82A0 1F 42, and then the whole string is
// reversed into 24F10A2814.
TEST(ProgramField, DigitsAreReversedCodes)
{
    // "A" is 41, "あ" is 82A0, a line break the reserved 1F; reversed whole.
    EXPECT_EQ(container::EncodeProgramField(QStringLiteral("Aあ\r\nB")), QByteArray("INFO:24F10A2814"));
}

TEST(ProgramField, UnpackableCharactersAreNamedWithTheirLine)
{
    struct Case {
        QString text;
        int line;
        QString character;
    };
    const QList<Case> cases = {
        {QStringLiteral("「a」を表示\r\n「ｱ」を表示"), 2, QStringLiteral("ｱ")},
        {QStringLiteral("x\r\n\r\n😀"), 3, QStringLiteral("😀")},
        {QStringLiteral("「한」"), 1, QStringLiteral("한")},
        {QStringLiteral("a") + QChar(container::ProgramLineBreak), 1, QString(QChar(container::ProgramLineBreak))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        const auto problem = container::FindUnpackableForProgramField(c.text);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->line, c.line);
        EXPECT_EQ(problem->character, c.character);
        EXPECT_FALSE(problem->reason.isEmpty());
    }
    // A scrambled file keeps half-width katakana, but not what code page 932 lacks.
    EXPECT_FALSE(container::FindUnpackableForScrambled(QStringLiteral("「ｱ」を表示")).has_value());
    EXPECT_TRUE(container::FindUnpackableForScrambled(QStringLiteral("😀")).has_value());
}

TEST(ScrambledFile, RoundTripHidesTheText)
{
    // Half-width katakana is appended because the scrambled format accepts it.
    const QString text = sample + QStringLiteral("「ﾊﾝｶｸ」とで");
    const QByteArray bytes = container::EncodeScrambledProgram(text);
    // Scrambled output always comes in whole four-byte groups.
    EXPECT_EQ(bytes.size() % 4, 0);
    // The code page 932 bytes of a phrase from the sample must not appear in the output.
    EXPECT_FALSE(bytes.contains(text::toCodePage932(QStringLiteral("こんにちは"))));
    EXPECT_EQ(container::DecodeScrambledProgram(bytes), text);
    // Bytes past a multiple of four are ignored.
    EXPECT_EQ(container::DecodeScrambledProgram(bytes + "xy"), text);
}

// All 256 byte values must map to distinct images, and unscrambling each image must give back the
// original byte.
TEST(ScrambledFile, ByteMappingIsABijection)
{
    QSet<int> images;
    for (int b = 0; b < 256; ++b) {
        images.insert(container::ScrambleByte(quint8(b)));
        EXPECT_EQ(container::UnscrambleByte(container::ScrambleByte(quint8(b))), b);
    }
    EXPECT_EQ(images.size(), 256);
}

TEST(AttachedNames, FolderPartsAreDroppedAndEscapesRefused)
{
    // The last component after either slash or backslash is kept. An empty result means refused:
    // "." or "..", a trailing separator, the empty string, or an embedded NUL.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("x.dat"), QStringLiteral("x.dat")},
        {QStringLiteral("sub\\x.dat"), QStringLiteral("x.dat")},
        {QStringLiteral("../x"), QStringLiteral("x")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("a/b\\..\\c"), QStringLiteral("c")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("sub\\.."), QString()},
        {QStringLiteral("."), QString()},
        {QStringLiteral("dir/"), QString()},
        {QString(), QString()},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QString()},
    };
    for (const auto& [name, cleaned] : cases)
        EXPECT_EQ(container::CleanAttachedName(name), cleaned) << qPrintable(name);
}

// --- The end of an ELF image --------------------------------------------

void put(QByteArray& bytes, qsizetype offset, quint64 value, int size)
{
    // The array grows with zero bytes when the field lies past its end, so callers can write
    // fields in any order.
    if (bytes.size() < offset + size) bytes.resize(offset + size, '\0');
    // Bytes are written least significant first, which gives the little-endian layout the header
    // declares.
    for (int i = 0; i < size; ++i) bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// A 64-bit little-endian ELF header with the given tables.
QByteArray elfHeader(quint64 phoff, quint16 phnum, quint64 shoff, quint16 shnum)
{
    QByteArray bytes(64, '\0');
    // The ELF magic is followed by the class (64-bit), the data encoding (little-endian) and the
    // version.
    bytes.replace(0,
                  7,
                  QByteArray("\x7F"
                             "ELF\x02\x01\x01",
                             7));
    // The offsets follow the ELF64 header layout: program and section table offsets, header size
    // 64, program entry size 56, program count, section entry size 64 and section count.
    put(bytes, 0x20, phoff, 8);
    put(bytes, 0x28, shoff, 8);
    put(bytes, 0x34, 64, 2);
    put(bytes, 0x36, 56, 2);
    put(bytes, 0x38, phnum, 2);
    put(bytes, 0x3A, 64, 2);
    put(bytes, 0x3C, shnum, 2);
    return bytes;
}

// The array is taken by value because QBuffer needs a non-const pointer to the data it reads.
qint64 imageEndOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return container::ElfImageEnd(buffer);
}

TEST(ElfImage, EndIsTheLargestOfHeadersSegmentsAndSections)
{
    // Program header at 64 (to 120) for a segment to 200; section table at
    // 300 with three entries (to 492): null, data to 220, and bss (NOBITS,
    // far past the end of the file, which must not count).
    QByteArray image = elfHeader(64, 1, 300, 3);
    // Program header: file offset 0 and file size 200, so this segment ends at 200.
    put(image, 64 + 0x08, 0, 8);
    put(image, 64 + 0x20, 200, 8);
    // Section 1 is PROGBITS at 120 with size 100 and ends at 220. Section 2 is NOBITS at 400 with
    // size 5000, and it is expected to be skipped.
    put(image, 300 + 64 + 4, 1, 4);
    put(image, 300 + 64 + 0x18, 120, 8);
    put(image, 300 + 64 + 0x20, 100, 8);
    put(image, 300 + 128 + 4, 8, 4);
    put(image, 300 + 128 + 0x18, 400, 8);
    put(image, 300 + 128 + 0x20, 5000, 8);
    // The section table runs from 300 to 300 + 3 × 64 = 492, the largest end, so 492 is expected.
    image.resize(492, '\0');
    EXPECT_EQ(imageEndOf(image), 492);
    // Bytes appended after the image, such as a container, do not move its end.
    EXPECT_EQ(imageEndOf(image + "INFO:0041"), 492);

    // A header with no tables ends at its own 64 bytes, whatever follows it.
    EXPECT_EQ(imageEndOf(elfHeader(0, 0, 0, 0) + "tail"), 64);
    // Tables past the end of the file, a header longer than the file, or no
    // ELF at all.
    EXPECT_EQ(imageEndOf(elfHeader(64, 40, 0, 0)), 0);
    QByteArray longHeader = elfHeader(0, 0, 0, 0);
    put(longHeader, 0x34, 0x1000, 2);
    EXPECT_EQ(imageEndOf(longHeader), 0);
    EXPECT_EQ(imageEndOf(QByteArray("MZ") + QByteArray(100, '\0')), 0);
    EXPECT_EQ(imageEndOf(QByteArray("\x7F"
                                    "ELF")),
              0);
}

TEST(ElfImage, ARealExecutableEndsAtItsFileSize)
{
    // The test binary itself is read through the Linux /proc link; it carries nothing appended, so
    // its image end equals its size.
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    EXPECT_EQ(container::ElfImageEnd(self), self.size());
}

// --- Extraction ------------------------------------------------------------

QByteArray entry(const QByteArray& name, const QByteArray& data)
{
    // Each attached file is its header, then the raw data, then the "/END/" terminator.
    return container::AttachedFileHeader(name, data.size()) + data + "/END/";
}

// Points TMPDIR at a fresh folder for one test and puts it back afterwards.
class PackedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the presence and the value are saved, so TearDown can tell an unset variable from
        // an empty one.
        hadTemporary_ = qEnvironmentVariableIsSet("TMPDIR");
        previous_ = qgetenv("TMPDIR");
        ASSERT_TRUE(root_.isValid());
        temporary_ = root_.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkdir(temporary_));
        // Setting TMPDIR changes what QDir::tempPath returns, so extraction lands under root_.
        qputenv("TMPDIR", QFile::encodeName(temporary_));
    }
    void TearDown() override
    {
        if (hadTemporary_)
            qputenv("TMPDIR", previous_);
        else
            qunsetenv("TMPDIR");
    }
    // Writes a 64-byte ELF header with no tables, then the container, to the same "app" path each
    // time. The image therefore ends at 64 and the container starts right there.
    QString executable(const QByteArray& container)
    {
        const QString path = root_.filePath(QStringLiteral("app"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(elfHeader(0, 0, 0, 0) + container);
        return path;
    }

    QTemporaryDir root_;
    QString temporary_;
    bool hadTemporary_ = false;
    QByteArray previous_;
};

TEST_F(PackedProgramTest, ExtractsIntoAPrivateFolderAndRemovesIt)
{
    const QByteArray big(5000, 'z');  // several copy blocks
    const QString program = QStringLiteral("「展開」を表示\r\n終わり");
    const QString path = executable(container::EncodeProgramField(program) + entry("data.txt", "本文\r\n")
                                    + entry("../x", "escape") + entry("sub\\x.dat", "sub") + entry("lib.so", big)
                                    + entry("empty", ""));
    TestEngine t;
    // The program text comes back unchanged, and no message box is shown, even though two names
    // needed cleaning.
    EXPECT_EQ(engine::LoadPackedProgram(*t.engine, path), program);
    EXPECT_TRUE(t.platform.boxes.isEmpty());

    const interpreter::ExtractedFiles files = t.engine->launch.extractedFiles;
    ASSERT_FALSE(files.folder.isEmpty());
    // The private folder is created directly inside the redirected temporary folder, and only its
    // owner may read, write or enter it.
    EXPECT_EQ(QFileInfo(files.folder).absolutePath(), temporary_);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(files.folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // The program's temporary folder is the private one.
    EXPECT_EQ(QDir::tempPath(), files.folder);

    QDir folder(files.folder);
    // "../x" and "sub\\x.dat" are written under their last components, and an empty attachment
    // still creates an empty file.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("data.txt"),
                           QStringLiteral("empty"),
                           QStringLiteral("lib.so"),
                           QStringLiteral("x"),
                           QStringLiteral("x.dat")}));
    const auto contents = [&](const QString& name) {
        QFile f(folder.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    EXPECT_EQ(contents(QStringLiteral("data.txt")), QStringLiteral("本文\r\n").toUtf8());
    EXPECT_EQ(contents(QStringLiteral("x")), "escape");
    EXPECT_EQ(contents(QStringLiteral("x.dat")), "sub");
    EXPECT_EQ(contents(QStringLiteral("lib.so")), big);
    // Nothing escaped next to the private folder or next to the executable.
    EXPECT_EQ(QDir(temporary_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_EQ(QDir(root_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("app"), QStringLiteral("tmp")}));

    interpreter::RemoveExtractedFiles(*t.engine);
    EXPECT_FALSE(QFileInfo::exists(files.folder));
    // Removal restores the temporary path to the one before extraction.
    EXPECT_EQ(QDir::tempPath(), temporary_);
    EXPECT_TRUE(t.engine->launch.extractedFiles.paths.isEmpty());
    interpreter::RemoveExtractedFiles(*t.engine);  // a second call does nothing
}

TEST_F(PackedProgramTest, RefusedAndRepeatedNamesAreNotWritten)
{
    const QString path = executable(container::EncodeProgramField(QStringLiteral("a")) + entry("..", "up")
                                    + entry("sub\\", "none") + entry("same", "first") + entry("same", "second")
                                    + entry("after", "ok"));
    TestEngine t;
    EXPECT_EQ(engine::LoadPackedProgram(*t.engine, path), QStringLiteral("a"));
    const QStringList messages = t.platform.errors();
    // Three messages are expected: one for "..", one for "sub\\" (which cleans to nothing), and
    // one for the second "same", which cannot be created because the name already exists.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("添付ファイルの名前「..」は使えません。")));
    EXPECT_TRUE(messages[2].endsWith(QStringLiteral("/same") + QStringLiteral("ファイルが作成できませんでした。")));
    QDir folder(t.engine->launch.extractedFiles.folder);
    // An error does not stop extraction: "after" is still written, and the first "same" keeps its
    // contents.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("after"), QStringLiteral("same")}));
    QFile same(folder.filePath(QStringLiteral("same")));
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), "first");
    interpreter::RemoveExtractedFiles(*t.engine);
}

TEST_F(PackedProgramTest, ContainersWithoutAttachedFilesOrDamaged)
{
    {
        // No "//FILE:": the program field runs to the end; nothing extracted.
        TestEngine t;
        EXPECT_EQ(engine::LoadPackedProgram(*t.engine, executable(container::EncodeProgramField(sample))), sample);
        EXPECT_TRUE(t.engine->launch.extractedFiles.folder.isEmpty());
        EXPECT_EQ(QDir::tempPath(), temporary_);
    }
    {
        // A size beyond the end of the file.
        TestEngine t;
        const QString path = executable(container::EncodeProgramField(QStringLiteral("b")) + entry("ok", "1")
                                        + "//FILE:big,999999/\\abc");
        EXPECT_EQ(engine::LoadPackedProgram(*t.engine, path), QStringLiteral("b"));
        ASSERT_EQ(t.platform.errors().size(), 1);
        EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("実行ファイルに添付された情報が壊れています。")));
        // Messages during the extraction carry the extraction title; the
        // title is restored afterwards.
        EXPECT_EQ(t.platform.boxes[0].caption, QStringLiteral("ファイルを展開中 - Qozita"));
        EXPECT_EQ(t.engine->settings.windowTitle, QStringLiteral("Qozita"));
        interpreter::RemoveExtractedFiles(*t.engine);
    }
    for (const QByteArray& cut : {QByteArray("//FI"), QByteArray("/"), QByteArray("//FILE")}) {
        // The container ends inside the first attached file's marker: the
        // program is still read, and the damage is reported.
        TestEngine t;
        // Each cut ends the container partway through the "//FILE:" marker.
        const QString path = executable(container::EncodeProgramField(QStringLiteral("b")) + cut);
        EXPECT_EQ(engine::LoadPackedProgram(*t.engine, path), QStringLiteral("b")) << cut.toStdString();
        ASSERT_EQ(t.platform.errors().size(), 1) << cut.toStdString();
        EXPECT_TRUE(t.platform.errors()[0].startsWith(QStringLiteral("実行ファイルに添付された情報が壊れています。")));
        EXPECT_TRUE(t.engine->launch.extractedFiles.folder.isEmpty());
    }
    {
        // No ELF image: nothing can be found.
        TestEngine t;
        const QString path = root_.filePath(QStringLiteral("plain"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // "INFO:" appears in the bytes, but without an ELF image there is no point to search from,
        // so nothing is returned and the message ends with the path.
        file.write("MZ just bytes INFO:14");
        file.close();
        EXPECT_EQ(engine::LoadPackedProgram(*t.engine, path), QString());
        ASSERT_EQ(t.platform.errors().size(), 1);
        EXPECT_EQ(t.platform.errors()[0],
                  QStringLiteral("実行ファイルサイズの取得に失敗しました。\r\n\r\n"
                                 "添付されたファイルを展開できません。\r\n")
                      + path);
    }
}

TEST_F(PackedProgramTest, ScrambledFilesAreConsumedOnlyWhenExtractedHere)
{
    const QByteArray scrambled = container::EncodeScrambledProgram(sample);
    const QString path = executable(container::EncodeProgramField(QStringLiteral("c")) + entry("~data.qzx", scrambled));
    TestEngine t;
    engine::LoadPackedProgram(*t.engine, path);
    // The attachment name starts with "~", and the file is looked up in the private folder that
    // tempPath now returns.
    const QString extracted = QDir(QDir::tempPath()).filePath(QStringLiteral("~data.qzx"));
    ASSERT_TRUE(QFileInfo::exists(extracted));
    // Reading a scrambled file that was extracted here deletes it and drops it from the recorded
    // paths.
    EXPECT_EQ(interpreter::ReadScrambledProgram(*t.engine, extracted), sample);
    EXPECT_FALSE(QFileInfo::exists(extracted));
    EXPECT_TRUE(t.engine->launch.extractedFiles.paths.isEmpty());

    // A user's own file stays as it was.
    const QString own = root_.filePath(QStringLiteral("own.qzx"));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(scrambled);
    file.close();
    // A file outside the extracted set is decoded but left on disk with the same bytes.
    EXPECT_EQ(interpreter::ReadScrambledProgram(*t.engine, own), sample);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), scrambled);

    // A missing file gives an empty string and one message that begins with its path.
    EXPECT_EQ(interpreter::ReadScrambledProgram(*t.engine, root_.filePath(QStringLiteral("none.qzx"))), QString());
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(root_.filePath(QStringLiteral("none.qzx"))
                                                  + QStringLiteral("が見つかりません。")));
    interpreter::RemoveExtractedFiles(*t.engine);
}

}  // namespace
}  // namespace qoz::testing
