/*
 * Turns shell-style command lines into desktop-entry text and writes the entries. SplitCommandLine
 * breaks a line into words, and ExecOfWords quotes and escapes words for an Exec key;
 * ExecOfFileCommand combines the two and puts the field code %f where the file goes.
 * WriteDesktopEntry escapes every value with DesktopEntryValue and writes the group through
 * QSaveFile, and WriteShortcut chooses Link or Application keys from the target and hands them to
 * it. Exec text is therefore escaped twice, in order: first by the Exec rules, then as a string
 * value.
 */
#include "platform/desktop_entries.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>

namespace qoz::platform {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The characters that make a word of an Exec line need quotation marks.
bool reserved(QChar c)
{
    static const QString characters = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    return characters.contains(c);
}

}  // namespace

QStringList SplitCommandLine(const QString& commandLine)
{
    QStringList words;
    qsizetype i = 0;
    const qsizetype size = commandLine.size();
    while (true) {
        while (i < size && isBlank(commandLine[i])) ++i;
        if (i >= size) break;
        // Only the first word (the program) keeps its backslashes literally; from the second word
        // on, a run of backslashes is counted as a whole.
        const bool first = words.isEmpty();
        QString word;
        bool quoted = false;
        while (i < size && (quoted || !isBlank(commandLine[i]))) {
            const QChar c = commandLine[i];
            if (c == u'\\' && !first) {
                // Example: the word \\\"x (three backslashes, a mark) gives one backslash and a
                // literal mark, then x, so \"x; with two backslashes the mark is left to toggle
                // quoting.
                qsizetype backslashes = 0;
                while (i < size && commandLine[i] == u'\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < size && commandLine[i] == u'"') {
                    word += QString(backslashes / 2, u'\\');
                    if (backslashes % 2 == 1) {
                        word += u'"';
                        ++i;
                    }
                    // An even run leaves the mark to open or close a quotation.
                } else {
                    word += QString(backslashes, u'\\');
                }
                continue;
            }
            // A mark only toggles quoting and is dropped, so a"b c"d is one word, ab cd.
            if (c == u'"')
                quoted = !quoted;
            else
                word += c;
            ++i;
        }
        // A bare "" pair still yields an empty word.
        words.append(word);
    }
    return words;
}

QString ExecOfWords(const QStringList& words)
{
    QStringList written;
    written.reserve(words.size());
    for (const QString& word : words) {
        QString text;
        // An empty word is quoted as "" so it survives as its own word.
        const bool quote = word.isEmpty() || std::any_of(word.begin(), word.end(), reserved);
        if (quote) text += u'"';
        for (const QChar c : word) {
            // Example: a b$ is written "a b\$", while 50% has no reserved character and becomes
            // 50%% unquoted.
            if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) text += u'\\';
            text += c;
            // A literal "%" is never taken for a field code.
            if (c == u'%') text += u'%';
        }
        if (quote) text += u'"';
        written.append(text);
    }
    return written.join(u' ');
}

QString ExecOfFileCommand(const QString& commandLine)
{
    QStringList parts;
    bool placed = false;
    for (const QString& word : SplitCommandLine(commandLine)) {
        // Only a whole word matches, so --file=%1 stays literal as --file=%%1. Quotes are gone
        // after splitting: editor "%1" gives editor %f, and viewer -r gives viewer -r %f.
        if (word == u"%1" || word.compare(u"%L", Qt::CaseInsensitive) == 0) {
            parts.append(QStringLiteral("%f"));
            placed = true;
        } else {
            parts.append(ExecOfWords({word}));
        }
    }
    if (!placed) parts.append(QStringLiteral("%f"));
    return parts.join(u' ');
}

QString DesktopEntryValue(const QString& text)
{
    QString value;
    value.reserve(text.size());
    // Only a space at index 0 becomes \s; later spaces stay as they are.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            // A value's leading blanks would be taken for the space around "=".
            value += QStringLiteral("\\s");
        else
            value += c;
    }
    return value;
}

bool WriteDesktopEntry(const QString& path, const QList<std::pair<QString, QString>>& keys, bool executable)
{
    QByteArray bytes = "[Desktop Entry]\n";
    // Keys are written as given; only values are escaped.
    for (const auto& [key, value] : keys) bytes += (key + u'=' + DesktopEntryValue(value)).toUtf8() + '\n';
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write cancels, leaving any earlier file at the path untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    if (!executable) return true;
    // Set after the commit, so a failure here leaves the entry written but returns false.
    return QFile::setPermissions(path,
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

bool WriteShortcut(const QString& linkPath, const QString& target, const QString& arguments)
{
    if (linkPath.isEmpty() || target.isEmpty()) return false;
    const QFileInfo link(linkPath);
    QString name = link.fileName();
    // The suffix test is case-sensitive: Editor.desktop gives Editor.
    if (name.endsWith(u".desktop")) name.chop(8);

    const QFileInfo targetInfo(target);
    QList<std::pair<QString, QString>> keys;
    // A target that does not exist is neither folder nor file, so it gets an Application entry.
    if (targetInfo.isDir() || (targetInfo.isFile() && !targetInfo.isExecutable())) {
        keys = {
            {QStringLiteral("Type"), QStringLiteral("Link")},
            {QStringLiteral("Name"), name},
            {QStringLiteral("URL"), QUrl::fromLocalFile(targetInfo.absoluteFilePath()).toString(QUrl::FullyEncoded)},
        };
    } else {
        keys = {
            {QStringLiteral("Type"), QStringLiteral("Application")},
            {QStringLiteral("Name"), name},
            {QStringLiteral("Exec"), ExecOfWords(QStringList{target} + SplitCommandLine(arguments))},
            {QStringLiteral("Path"), link.absolutePath()},
            {QStringLiteral("Icon"), target},
        };
    }
    return WriteDesktopEntry(linkPath, keys, true);
}

}  // namespace qoz::platform
