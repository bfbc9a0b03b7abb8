/*
 * Converts whole texts between the box's one-character breaks and the program's CR LF, and maps
 * lengths and caret positions across. The position functions count breaks instead of building
 * strings. For example, box "a\nb" is program "a\r\nb": box length 3, program length 4.
 */
#include "objects/line_breaks.h"

namespace qoz::objects {

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString ToProgramText(QStringView boxText)
{
    QString text;
    text.reserve(boxText.size() + boxText.size() / 16);
    for (QChar c : boxText) {
        if (isBreak(c))
            text += QStringLiteral("\r\n");
        else
            text += c;
    }
    return text;
}

QString ToBoxText(QStringView programText)
{
    QString text;
    text.reserve(programText.size());
    for (qsizetype i = 0; i < programText.size(); ++i) {
        const QChar c = programText[i];
        if (c == u'\r') {
            // A lone CR also makes one break: "a\rb" becomes "a\nb".
            if (i + 1 < programText.size() && programText[i + 1] == u'\n') ++i;
            text += u'\n';
        } else {
            text += c;
        }
    }
    return text;
}

int ProgramLength(QStringView boxText)
{
    // The program length is the program position of the box's end.
    return ProgramPosition(boxText, int(boxText.size()));
}

QString FittingBoxText(QStringView programText, int room)
{
    const QString box = ToBoxText(programText);
    if (room < 0) return box;
    int length = 0;
    qsizetype taken = 0;
    for (; taken < box.size(); ++taken) {
        // A break costs two, so it is taken whole or not at all. For "ab\r\ncd", room 3 gives "ab"
        // and room 4 gives "ab\n".
        const int size = box[taken] == u'\n' ? 2 : 1;
        if (length + size > room) break;
        length += size;
    }
    return box.left(taken);
}

int ProgramPosition(QStringView boxText, int boxPosition)
{
    // An out-of-range position is clamped to the start or end of the text.
    const int end = std::clamp(boxPosition, 0, int(boxText.size()));
    int position = end;
    for (int i = 0; i < end; ++i)
        if (isBreak(boxText[i])) ++position;
    return position;
}

int BoxPosition(QStringView programText, int programPosition)
{
    const int end = std::clamp(programPosition, 0, int(programText.size()));
    int position = 0;
    for (int i = 0; i < end; ++i) {
        // A CR LF is one character of the box; a position inside it is the
        // position of the break.
        if (programText[i] == u'\r' && i + 1 < programText.size() && programText[i + 1] == u'\n') {
            // For "a\r\nb", program position 2 (between CR and LF) returns 1. Position 3 skips the
            // LF and gives 2.
            if (i + 1 == end) return position;
            ++i;
        }
        ++position;
    }
    return position;
}

}  // namespace qoz::objects
