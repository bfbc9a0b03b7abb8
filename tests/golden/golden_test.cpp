// Whole programs run through `qozlet --console`; their merged stdout and
// stderr and their exit status are compared with the expectation written
// beside the program in a .golden file. See tests/golden/README.md.

#include "text/codepage932.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace {

struct GoldenCase {
    QString path;
    QString name;
    QString program;
    QString expected;
    QString input;
    // The input script of --inject, written beside the program; empty: none.
    QString script;
    QString fileName = QStringLiteral("test.qoz");
    int exitCode = 0;
    QStringList encodings{QStringLiteral("crlf")};
    // Lines NAME=VALUE added to the program's environment.
    QString environment;
    // Further files written beside the program (pages it opens), by name.
    std::vector<std::pair<QString, QString>> files;
};

// Sections start with a line "--- name [value]": program, output, stdin,
// inject, exit N, file NAME, encodings E..., env, data NAME. Lines before
// the first section are a description.
std::optional<GoldenCase> parseGolden(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return std::nullopt;
    }
    GoldenCase c;
    c.path = path;
    c.name = QFileInfo(path).completeBaseName();
    QString* section = nullptr;
    QString description;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("--- "))) {
            const QStringList words = line.mid(4).split(u' ', Qt::SkipEmptyParts);
            const QString key = words.value(0);
            if (key == u"program") {
                section = &c.program;
            } else if (key == u"output") {
                section = &c.expected;
            } else if (key == u"stdin") {
                section = &c.input;
            } else if (key == u"inject") {
                section = &c.script;
            } else if (key == u"exit") {
                c.exitCode = words.value(1).toInt();
                section = nullptr;
            } else if (key == u"file") {
                c.fileName = words.value(1);
                section = nullptr;
            } else if (key == u"encodings") {
                c.encodings = words.mid(1);
                section = nullptr;
            } else if (key == u"env") {
                section = &c.environment;
            } else if (key == u"data") {
                c.files.emplace_back(words.value(1), QString());
                section = &c.files.back().second;
            } else {
                error = QStringLiteral("%1:%2: unknown section %3").arg(path).arg(i + 1).arg(key);
                return std::nullopt;
            }
            continue;
        }
        QString& target = section ? *section : description;
        // The file's last newline ends the last line; it adds no empty line.
        if (i == lines.size() - 1 && line.isEmpty()) break;
        target += line + u'\n';
    }
    if (c.program.isEmpty() && c.expected.isEmpty()) {
        error = path + QStringLiteral(": no program");
        return std::nullopt;
    }
    return c;
}

// The program's bytes in one of the encodings a user may save it in.
QByteArray encodeProgram(const QString& program, const QString& encoding)
{
    QString text = program;
    if (text.endsWith(u'\n')) text.chop(1);
    if (encoding == u"lf") return text.toUtf8();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (encoding == u"sjis") return qoz::text::toCodePage932(text);
    if (encoding == u"cr") return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).toUtf8();
    if (encoding == u"bom") return "\xEF\xBB\xBF" + text.toUtf8();
    return text.toUtf8();  // crlf
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, ProducesExpectedOutput)
{
    QString error;
    const std::optional<GoldenCase> c = parseGolden(QString::fromStdString(GetParam()), error);
    ASSERT_TRUE(c.has_value()) << error.toStdString();

    for (const QString& encoding : c->encodings) {
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(c->path, encoding).toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString programPath = folder.filePath(c->fileName);
        {
            QFile out(programPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(encodeProgram(c->program, encoding));
        }
        QStringList arguments{QStringLiteral("--console")};
        if (!c->script.isEmpty()) {
            QFile script(folder.filePath(QStringLiteral("test.inject")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(c->script.toUtf8());
            arguments << QStringLiteral("--inject=test.inject");
        }
        arguments << c->fileName;

        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral(".config")));
        // The other per-user folders lie outside the program's folder, which
        // a program may list.
        QTemporaryDir userFolders;
        ASSERT_TRUE(userFolders.isValid());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), userFolders.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), userFolders.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), userFolders.filePath(QStringLiteral("state")));
        // The runtime folder must be the user's alone.
        const QString runtime = userFolders.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // One locale whatever the machine's: the texts Qt gives (a file's
        // error) are then Japanese, as for a user without a language set.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        for (const QString& line : c->environment.split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype equals = line.indexOf(u'=');
            // {folder}: the program's folder.
            if (equals > 0)
                environment.insert(line.left(equals),
                                   line.mid(equals + 1).replace(QStringLiteral("{folder}"), folder.path()));
        }
        for (const auto& [name, text] : c->files) {
            QFile data(folder.filePath(name));
            ASSERT_TRUE(data.open(QIODevice::WriteOnly));
            data.write(text.toUtf8());
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QOZLET_EXECUTABLE), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
        process.write(c->input.toUtf8());
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000)) << "the program did not end";

        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(output.toStdString(), c->expected.toStdString());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c->exitCode);
    }
}

std::vector<std::string> goldenFiles()
{
    QStringList files;
    QDirIterator it(
        QStringLiteral(GOLDEN_DIR), {QStringLiteral("*.golden")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(it.next());
    files.sort();
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(file.toStdString());
    return paths;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = QFileInfo(QString::fromStdString(info.param)).completeBaseName().toStdString();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(goldenFiles()), caseName);

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
