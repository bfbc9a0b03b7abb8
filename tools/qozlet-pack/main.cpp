// qozlet-pack: packs a Qozlet program (and files it needs) into a copy of
// the run time, and writes and reads scrambled program files (.qzx).

#include "container/packed_format.h"
#include "container/program_file.h"
#include "text/codepage932.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cstdio>

namespace {

namespace container = qoz::container;

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Prints the message to standard error with the tool's prefix and returns ExitFailed, so a caller
// can report an error and end with the failing exit code in a single "return fail(...)".
int fail(const QString& message)
{
    std::fprintf(stderr, "qozlet-pack: %s\n", qPrintable(message));
    return ExitFailed;
}

// Reads the program text into text through readProgramFile. On any result other than Read it fills
// error and returns false. TooLarge reports the limit in MiB by shifting MaxProgramFileSize right
// by 20, so a limit of 16777216 bytes prints as 16.
bool readProgram(const QString& path, QString& text, QString& error)
{
    switch (qoz::container::readProgramFile(path, text)) {
    case container::ProgramFileRead::Read:
        return true;
    case container::ProgramFileRead::TooLarge:
        error =
            QStringLiteral("the program %1 is larger than %2 MiB").arg(path).arg(container::MaxProgramFileSize >> 20);
        return false;
    default:
        error = QStringLiteral("cannot read the program %1").arg(path);
        return false;
    }
    return true;
}

// Builds a "path:line:" message from the first character the container check rejected. Character
// and reason fill %3 and %4 in one multi-argument arg call.
QString describeProblem(const QString& path, const container::Unpackable& problem)
{
    return QStringLiteral("%1:%2: cannot pack the character \"%3\": %4.")
        .arg(path)
        .arg(problem.line)
        .arg(problem.character, problem.reason);
}

// Tries three places in order: an executable qozlet in this tool's own folder, then one under
// ../../src (returned as its canonical path), then the PATH. An empty result means none was found,
// and pack turns that into an error asking for --runtime.
QString defaultRunTime()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/qozlet");
    if (QFileInfo(beside).isExecutable()) return beside;
    const QString besideBuild = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/qozlet");
    if (QFileInfo(besideBuild).isExecutable()) return QFileInfo(besideBuild).canonicalFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("qozlet"));
}

// Copies exactly size bytes in 64 KiB blocks. It returns false if a read yields nothing or fails,
// or if a write takes fewer bytes than given. A size of 0 copies nothing and returns true.
bool copyInto(QIODevice& out, QIODevice& in, qint64 size)
{
    char block[64 * 1024];
    while (size > 0) {
        const qint64 got = in.read(block, std::min<qint64>(size, qint64(sizeof block)));
        if (got <= 0 || out.write(block, got) != got) return false;
        size -= got;
    }
    return true;
}

// Every check on the program, the run time, the output name and the attached names runs before the
// output is opened. The output is then written in this order: the run time's image up to imageEnd,
// the encoded program field, and for each attached file a header, its bytes and FileEndMarker.
// QSaveFile replaces the output only on commit, so any early return leaves an existing output file
// as it was.
int pack(const QString& programPath, const QStringList& attached, QString output, QString runTime)
{
    QString text, error;
    if (!readProgram(programPath, text, error)) return fail(error);
    if (const auto problem = container::FindUnpackableForProgramField(text))
        return fail(describeProblem(programPath, *problem));

    if (runTime.isEmpty()) runTime = defaultRunTime();
    if (runTime.isEmpty()) return fail(QStringLiteral("no run time found; name it with --runtime"));
    QFile runTimeFile(runTime);
    if (!runTimeFile.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read the run time %1").arg(runTime));
    // A result of 0 or less is taken to mean the file is not an ELF executable.
    const qint64 imageEnd = container::ElfImageEnd(runTimeFile);
    if (imageEnd <= 0) return fail(QStringLiteral("%1 is no ELF executable").arg(runTime));
    // Bytes past the image mean the run time already carries a packed program, so it is refused
    // rather than packed a second time.
    if (imageEnd < runTimeFile.size())
        return fail(QStringLiteral("%1 is itself a packed program (it has data after its image); pack with the "
                                   "plain run time")
                        .arg(runTime));

    // By default the output goes beside the program, named without its last suffix:
    // "games/tetris.qoz" gives "games/tetris", and "a.b.qoz" gives "a.b".
    if (output.isEmpty()) output = QFileInfo(programPath).path() + u'/' + QFileInfo(programPath).completeBaseName();
    // The base name is upper-cased before comparing, so "Qozlet", "QOZLET" and "qozlet.bin" are
    // all refused.
    if (QFileInfo(output).completeBaseName().toUpper() == u"QOZLET")
        return fail(QStringLiteral("%1: an executable named qozlet is the plain run time and would not run its "
                                   "packed program; choose another name")
                        .arg(output));
    // The absolute paths are compared as strings; symbolic links are not resolved.
    if (QFileInfo(output).absoluteFilePath() == QFileInfo(runTime).absoluteFilePath())
        return fail(QStringLiteral("the output would overwrite the run time"));

    // Attached names are checked before anything is written.
    QSet<QString> names;
    // encodedNames stays parallel to attached, so index i in the write loop below picks the code
    // page 932 name of attached[i].
    QList<QByteArray> encodedNames;
    for (const QString& path : attached) {
        // Only the file name is kept and its folder is dropped. For example, "a/x.dat" and
        // "b/x.dat" both become "x.dat", and the duplicate check rejects the second one.
        const QString name = QFileInfo(path).fileName();
        const QByteArray encoded = qoz::text::toCodePage932(name);
        // A name passes only if CleanAttachedName leaves it unchanged, it has no comma, and
        // converting it to code page 932 and back gives the same text.
        if (container::CleanAttachedName(name) != name || name.contains(u',')
            || qoz::text::fromCodePage932(encoded) != name)
            return fail(QStringLiteral("%1: the attached file's name cannot be kept (no \",\", \"\\\", \".\" or "
                                       "\"..\", and only characters of code page 932)")
                            .arg(path));
        // The comparison is exact, so names that differ only in case count as different.
        if (names.contains(name)) return fail(QStringLiteral("two attached files are named %1").arg(name));
        // isFile is false for a missing path and for a folder.
        if (!QFileInfo(path).isFile()) return fail(QStringLiteral("cannot read the attached file %1").arg(path));
        names.insert(name);
        encodedNames.append(encoded);
    }

    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write %1").arg(output));
    // The copy starts at the file's current position, so the position goes back to 0 after
    // ElfImageEnd has been given the file.
    runTimeFile.seek(0);
    if (!copyInto(out, runTimeFile, imageEnd)) return fail(QStringLiteral("cannot copy the run time"));
    out.write(container::EncodeProgramField(text));
    for (qsizetype i = 0; i < attached.size(); ++i) {
        QFile in(attached[i]);
        if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(attached[i]));
        // The header records in.size(), and copyInto then copies exactly that many bytes after it.
        out.write(container::AttachedFileHeader(encodedNames[i], in.size()));
        if (!copyInto(out, in, in.size())) return fail(QStringLiteral("cannot copy %1").arg(attached[i]));
        out.write(container::FileEndMarker.data(), container::FileEndMarker.size());
    }
    if (!out.commit()) return fail(QStringLiteral("cannot write %1").arg(output));
    // Execute bits are added on top of the permissions the file already has after commit.
    QFile::setPermissions(
        output, QFile::permissions(output) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser);
    // The success note goes to standard error, like every other message except help and unscramble
    // output.
    std::fprintf(stderr,
                 "qozlet-pack: wrote %s. Do not strip it (strip, install -s): stripping drops the packed "
                 "program.\n",
                 qPrintable(output));
    return ExitOk;
}

// Checks the text with FindUnpackableForScrambled, which is a separate check from the one pack
// uses. main always supplies an output, because scrambling has no default name.
int scramble(const QString& programPath, const QString& output)
{
    QString text, error;
    if (!readProgram(programPath, text, error)) return fail(error);
    if (const auto problem = container::FindUnpackableForScrambled(text))
        return fail(describeProblem(programPath, *problem));
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write %1").arg(output));
    out.write(container::EncodeScrambledProgram(text));
    if (!out.commit()) return fail(QStringLiteral("cannot write %1").arg(output));
    return ExitOk;
}

// The whole file is decoded and then converted to UTF-8. An empty output or "-" sends the text to
// standard output.
int unscramble(const QString& path, const QString& output)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(path));
    const QByteArray text = container::DecodeScrambledProgram(in.readAll()).toUtf8();
    if (output.isEmpty() || output == u"-") {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return ExitOk;
    }
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write %1").arg(output));
    out.write(text);
    if (!out.commit()) return fail(QStringLiteral("cannot write %1").arg(output));
    return ExitOk;
}

}  // namespace

// Parses the command line and runs one of three modes: scramble, unscramble, or pack by default.
// Usage errors exit with ExitUsage.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qozlet-pack"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Packs a Qozlet program into a copy of the run time, so that it runs by itself:\n"
        "  qozlet-pack [--runtime QOZLET] [-o OUTPUT] PROGRAM.qoz [FILE...]\n"
        "The FILEs are attached: when the packed program starts, they are extracted into a private\n"
        "temporary folder (TMPDIR points at it while the program runs) and removed afterwards.\n"
        "The output may have any name except qozlet. Do not strip it: stripping drops the packed program.\n"
        "A program holding half-width katakana or characters outside code page 932 cannot be packed.\n"
        "\n"
        "Writes and reads scrambled program files:\n"
        "  qozlet-pack --scramble PROGRAM.qoz -o PROGRAM.qzx\n"
        "  qozlet-pack --unscramble PROGRAM.qzx [-o PROGRAM.qoz]   (UTF-8; to stdout without -o)"));
    parser.addHelpOption();
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("The file to write."),
                                          QStringLiteral("OUTPUT"));
    const QCommandLineOption runTimeOption(
        QStringLiteral("runtime"),
        QStringLiteral("The run time to copy (default: qozlet beside this tool, else on PATH)."),
        QStringLiteral("QOZLET"));
    const QCommandLineOption scrambleOption(QStringLiteral("scramble"),
                                            QStringLiteral("Write PROGRAM as a scrambled program file."));
    const QCommandLineOption unscrambleOption(QStringLiteral("unscramble"),
                                              QStringLiteral("Read a scrambled program file back as text."));
    parser.addOptions({outputOption, runTimeOption, scrambleOption, unscrambleOption});
    parser.addPositionalArgument(QStringLiteral("PROGRAM"),
                                 QStringLiteral("The program file (.qoz, or .qzx to "
                                                "unscramble)."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("Files to attach."), QStringLiteral("[FILE...]"));

    // parse, unlike process, does not exit on its own. That lets the tool print its own hint and
    // return ExitUsage, and print help to standard output with ExitOk.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "qozlet-pack: %s\nTry 'qozlet-pack --help'.\n", qPrintable(parser.errorText()));
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return ExitOk;
    }
    const QStringList positional = parser.positionalArguments();
    const auto usage = [](const char* what) {
        std::fprintf(stderr, "qozlet-pack: %s\nTry 'qozlet-pack --help'.\n", what);
        return ExitUsage;
    };
    if (positional.isEmpty()) return usage("no program given.");
    // The two flags are checked together first, so --unscramble is never silently ignored in
    // favour of --scramble.
    if (parser.isSet(scrambleOption) && parser.isSet(unscrambleOption))
        return usage("--scramble and --unscramble exclude each other.");
    if (parser.isSet(scrambleOption)) {
        // Scrambling needs exactly one program and an explicit -o; extra FILE arguments are
        // rejected here and not attached.
        if (positional.size() != 1 || !parser.isSet(outputOption))
            return usage("--scramble takes one program and -o OUTPUT.");
        return scramble(positional.first(), parser.value(outputOption));
    }
    if (parser.isSet(unscrambleOption)) {
        // An empty -o value is passed through, and unscramble treats it as standard output.
        if (positional.size() != 1) return usage("--unscramble takes one file.");
        return unscramble(positional.first(), parser.value(outputOption));
    }
    // The first positional argument is the program, and the rest are files to attach. An empty -o
    // or --runtime value is passed through, and pack fills in its defaults.
    return pack(positional.first(), positional.mid(1), parser.value(outputOption), parser.value(runTimeOption));
}
