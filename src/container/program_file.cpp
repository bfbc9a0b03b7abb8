/*
 * Reads a program file from disk and turns its bytes into program text with CR LF line ends.
 * readProgramFile first calls readProgramBytes, which limits the read to MaxProgramFileSize and
 * maps the text layer's result onto ProgramFileRead. It applies decodeProgramText only when the
 * read succeeded.
 */
#include "container/program_file.h"

#include "text/codepage932.h"
#include "text/program_files.h"

namespace qoz::container {

QString decodeProgramText(const QByteArray& bytes)
{
    QString text;
    // Valid UTF-8 is preferred; a leading byte-order mark is cut so it does not become the text's
    // first character.
    if (text::isValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    } else {
        text = text::fromCodePage932(bytes);
    }
    QString normalised;
    normalised.reserve(text.size() + text.size() / 16);
    // Example: "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd". The CR of a CR LF consumes its LF, so
    // the pair is not doubled.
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
    switch (text::readWholeFile(fileName, bytes, MaxProgramFileSize)) {
    case text::FileReading::Read:
        return ProgramFileRead::Read;
    case text::FileReading::NotFound:
        return ProgramFileRead::NotFound;
    case text::FileReading::Unreadable:
        return ProgramFileRead::Unreadable;
    case text::FileReading::NotRegular:
        return ProgramFileRead::NotRegular;
    case text::FileReading::TooLarge:
        return ProgramFileRead::TooLarge;
    }
    // Reached only by a value outside the listed cases, which is reported as unreadable.
    return ProgramFileRead::Unreadable;
}

ProgramFileRead readProgramFile(const QString& fileName, QString& text)
{
    QByteArray bytes;
    const ProgramFileRead read = readProgramBytes(fileName, bytes);
    // On any failure text keeps whatever the caller passed in.
    if (read == ProgramFileRead::Read) text = decodeProgramText(bytes);
    return read;
}

}  // namespace qoz::container
