/*
 * Turns the results of reading program files, and whole files a program reads, into reported
 * messages, and reads program text for a run. Plain files go through the container reader; ".qzx"
 * files are read as bytes and decoded to text. ReadProgramText picks the reader by suffix, reports
 * any failure itself and tells the debugger of each file it read, so callers only test the
 * returned flag. Reading a scrambled file that this process extracted also deletes the file and
 * drops it from the engine's list of extracted paths.
 */
#include "interpreter/program_loading.h"

#include "container/packed_format.h"
#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "platform/message_box_style.h"

#include <QFile>
#include <QFileInfo>

namespace qoz::interpreter {

using container::ProgramFileRead;
using runtime::Message;

namespace {

void reportTooLarge(Engine& engine, Message message, qint64 limit, const QString& fileName)
{
    // The limit in bytes shifted right by 20 gives whole mebibytes with the fraction dropped, so
    // 8388608 gives "8MB". That text replaces the "%2" in the message's text, and the message's
    // own number is still reported.
    const QString limitText = QStringLiteral("%1MB").arg(limit >> 20);
    ReportMessage(engine,
                  QString(engine.messages().text(message)).replace(QStringLiteral("%2"), limitText),
                  runtime::ErrorMessageTable::number(message),
                  platform::IconError,
                  fileName);
}

}  // namespace

void ReportFileReadingProblem(Engine& engine, text::FileReading read, const QString& fileName, Message notFound,
                              Message unreadable)
{
    // A missing or unopenable file gets the caller's own message with a warning icon; the other
    // problems get fixed messages with an error icon.
    switch (read) {
    case text::FileReading::Read:
        return;
    case text::FileReading::NotFound:
        ReportError(engine, notFound, platform::IconWarning, fileName);
        return;
    case text::FileReading::Unreadable:
        ReportError(engine, unreadable, platform::IconWarning, fileName);
        return;
    case text::FileReading::NotRegular:
        ReportError(engine, Message::FileNotRegular, platform::IconError, fileName);
        return;
    case text::FileReading::TooLarge:
        reportTooLarge(engine, Message::FileTooLarge, text::MaxWholeFileSize, fileName);
        return;
    }
}

void reportProgramFileProblem(Engine& engine, ProgramFileRead read, const QString& fileName)
{
    switch (read) {
    case ProgramFileRead::Read:
        return;
    case ProgramFileRead::NotFound:
        ReportError(engine, Message::NotFound, platform::IconError, fileName);
        return;
    case ProgramFileRead::Unreadable:
        ReportError(engine, Message::ProgramFileUnreadable, platform::IconError, fileName);
        return;
    case ProgramFileRead::NotRegular:
        ReportError(engine, Message::FileNotRegular, platform::IconError, fileName);
        return;
    case ProgramFileRead::TooLarge:
        reportTooLarge(engine, Message::ProgramFileTooLarge, container::MaxProgramFileSize, fileName);
        return;
    }
}

namespace {

// On a reading problem it reports the problem and returns false, leaving `text` untouched; on
// success `text` is overwritten with the decoded program.
bool readScrambled(Engine& engine, const QString& path, QString& text)
{
    QByteArray bytes;
    const container::ProgramFileRead read = container::readProgramBytes(path, bytes);
    if (read != container::ProgramFileRead::Read) {
        reportProgramFileProblem(engine, read, path);
        return false;
    }
    text = container::DecodeScrambledProgram(bytes);
    // Only a file this process extracted is consumed by reading it.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QStringList& paths = engine.launch.extractedFiles.paths;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (QFileInfo(paths[i]).canonicalFilePath() != canonical) continue;
        QFile::remove(paths[i]);
        paths.removeAt(i);
        break;
    }
    return true;
}

}  // namespace

QString ReadScrambledProgram(Engine& engine, const QString& path)
{
    QString text;
    readScrambled(engine, path, text);
    return text;
}

bool ReadProgramText(Engine& engine, const QString& path, QString& text)
{
    bool read = false;
    // The suffix test ignores letter case, so "prog.QZX" is also read as scrambled.
    if (QFileInfo(path).suffix().compare(u"qzx", Qt::CaseInsensitive) == 0) {
        read = readScrambled(engine, path, text);
    } else {
        const container::ProgramFileRead result = container::readProgramFile(path, text);
        // This is called on success too; it reports nothing for Read.
        reportProgramFileProblem(engine, result, path);
        read = result == container::ProgramFileRead::Read;
    }
    // A debugger lists the files whose lines may run.
    if (read) engine.debugging.programRead(path);
    return read;
}

void ReportFileReadingProblem(HandlerContext& context, text::FileReading read, const QString& fileName,
                              Message notFound, Message unreadable)
{
    ReportFileReadingProblem(EngineOf(context), read, fileName, notFound, unreadable);
}

}  // namespace qoz::interpreter
