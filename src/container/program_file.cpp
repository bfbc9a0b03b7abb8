#include "container/program_file.h"

#include "text/codepage932.h"

#include <QFile>
#include <QFileInfo>

namespace qoz::container {

QString decodeProgramText(const QByteArray& bytes)
{
    QString text;
    if (text::isValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    } else {
        text = text::fromCodePage932(bytes);
    }
    QString normalised;
    normalised.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            normalised += QStringLiteral("\r\n");
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            normalised += QStringLiteral("\r\n");
        } else {
            normalised += c;
        }
    }
    return normalised;
}

ProgramFileRead readProgramBytes(const QString& fileName, QByteArray& bytes)
{
    bytes.clear();
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir()) return ProgramFileRead::NotFound;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return ProgramFileRead::Unreadable;
    // A file that tells its size is refused before anything is read.
    if (!file.isSequential() && file.size() > MaxProgramFileSize) return ProgramFileRead::TooLarge;
    constexpr qint64 Block = 64 * 1024;
    if (!file.isSequential()) bytes.reserve(file.size() + Block);
    while (true) {
        const qint64 before = bytes.size();
        bytes.resize(before + Block);
        const qint64 got = file.read(bytes.data() + before, Block);
        if (got < 0) {
            bytes.clear();
            return ProgramFileRead::Unreadable;
        }
        bytes.resize(before + got);
        if (bytes.size() > MaxProgramFileSize) {
            bytes.clear();
            return ProgramFileRead::TooLarge;
        }
        if (got == 0) return ProgramFileRead::Read;
    }
}

ProgramFileRead readProgramFile(const QString& fileName, QString& text)
{
    QByteArray bytes;
    const ProgramFileRead read = readProgramBytes(fileName, bytes);
    if (read == ProgramFileRead::Read) text = decodeProgramText(bytes);
    return read;
}

}  // namespace qoz::container
