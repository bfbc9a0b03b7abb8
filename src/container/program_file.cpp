#include "container/program_file.h"

#include "platform/codepage932.h"

#include <QFile>
#include <QFileInfo>

namespace qoz::container {

QString decodeProgramText(const QByteArray& bytes)
{
    QString text;
    if (platform::isValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    } else {
        text = platform::fromCodePage932(bytes);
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

bool readProgramFile(const QString& fileName, QString& text)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) return false;
    text = decodeProgramText(file.readAll());
    return true;
}

}  // namespace qoz::container
