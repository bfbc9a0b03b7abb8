/*
 * Keeps a setting file as a list of lines, each with its decoded text, its stored bytes and its
 * own line end, so save writes every untouched line back byte for byte. read fills that list and
 * picks one encoding, UTF-8 or code page 932, for the whole file. Lookups scan the list afresh on
 * each call. Edits go through replaceLine and insertLine, which encode only the new text; holdText
 * first turns the whole file to UTF-8 when code page 932 cannot hold that text. The static update
 * holds a lock beside the file across read, change and save.
 */
#include "platform/ini_file.h"

#include "text/codepage932.h"
#include "platform/update_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace qoz::platform {

namespace {

// Only spaces and tabs are trimmed, not other whitespace: "\t a b " gives "a b".
QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    return text.mid(begin, end - begin).toString();
}

bool beyondAscii(const QByteArray& bytes)
{
    // A file of pure ASCII is also valid UTF-8; this test keeps such a file in code page 932.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The section name of a header line ("[name]"), or a null text.
QString headerName(const QString& line)
{
    const QString trimmed = trimBlanks(line);
    // Blanks may come before "[", and only the first "]" closes the name, so "[main] x" is section
    // "main".
    if (!trimmed.startsWith(u'[')) return QString();
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0) return QString();
    QString name = trimBlanks(QStringView(trimmed).mid(1, close - 1));
    // "[]" or "[ ]" must still count as a header, and callers take a null text to mean "no
    // header".
    if (name.isNull()) name = QStringLiteral("");
    return name;
}

bool isComment(const QString& line)
{
    const QString trimmed = trimBlanks(line);
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The key of an entry line, or a null text when the line is no entry.
QString entryKey(const QString& line)
{
    // Comments are ruled out first, so "; a=b" is not read as the key "; a".
    if (isComment(line)) return QString();
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return QString();
    QString key = trimBlanks(QStringView(line).left(equals));
    if (key.isNull()) key = QStringLiteral("");
    return key;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// A name that reads back as itself: the reader trims blanks and tabs.
bool keepsItsBlanks(const QString& name)
{
    return trimBlanks(name) == name;
}

bool holdsInCodePage932(const QString& text)
{
    // The text holds when it survives the round trip; a character without a code comes back
    // changed and fails the comparison.
    return text::fromCodePage932(text::toCodePage932(text)) == text;
}

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile::EntryProblem IniFile::entryProblem(const QString& section, const QString& key, const QString& value)
{
    if (hasLineBreak(section) || section.contains(u']') || !keepsItsBlanks(section)) return EntryProblem::SectionName;
    // An empty key gives an empty start, which passes all three start tests below.
    const QString start = key.left(1);
    if (hasLineBreak(key) || key.contains(u'=') || !keepsItsBlanks(key) || start == u"[" || start == u";"
        || start == u"#")
        return EntryProblem::KeyName;
    if (hasLineBreak(value)) return EntryProblem::ValueLineBreak;
    return EntryProblem::None;
}

bool IniFile::load()
{
    const text::FileReading result = read();
    // A missing file counts as loaded, so readValue falls back to its default; an unreadable or
    // refused one does not.
    return result == text::FileReading::Read || result == text::FileReading::NotFound;
}

text::FileReading IniFile::read()
{
    // Reset first, so a failed read leaves an empty code page 932 file with CR LF and none of the
    // earlier lines.
    lines_.clear();
    byteOrderMark_.clear();
    utf8_ = false;
    lineEnd_ = "\r\n";
    QByteArray bytes;
    const text::FileReading result = text::readWholeFile(path_, bytes);
    // A directory is reported as unreadable rather than missing, so update does not treat it as an
    // empty file.
    if (result == text::FileReading::NotFound && QFileInfo(path_).isDir()) return text::FileReading::Unreadable;
    if (result != text::FileReading::Read) return result;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The mark is kept apart, and save writes it back in front of the lines.
        byteOrderMark_ = bytes.left(3);
        bytes.remove(0, 3);
        utf8_ = true;
    } else {
        utf8_ = beyondAscii(bytes) && text::isValidUtf8(bytes);
    }

    // CR and LF never occur inside a character of either encoding, so the
    // bytes are cut into lines before they are decoded.
    bool styleSeen = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        // CR LF is one end, and a lone CR or LF is an end of its own: "a\r\nb\rc" gives "a" (CR
        // LF), "b" (CR), and "c" with no end.
        const QByteArray end = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? QByteArray("\r\n")
                                                                                         : QByteArray(1, c);
        const QByteArray line = bytes.mid(start, i - start);
        lines_.append({decode(line), line, end});
        // The first end found sets the style for inserted lines; a file with no line end keeps CR
        // LF.
        if (!styleSeen) lineEnd_ = end;
        styleSeen = true;
        // Steps over the LF of a CR LF, so that LF does not end an empty line.
        i += end.size() - 1;
        start = i + 1;
    }
    // Trailing text is kept with an empty end, so save adds none.
    if (start < bytes.size()) {
        const QByteArray line = bytes.mid(start);
        lines_.append({decode(line), line, QByteArray()});
    }
    return text::FileReading::Read;
}

bool IniFile::save() const
{
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file as it
    // was.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes = byteOrderMark_;
    for (const Line& line : lines_) bytes += line.bytes + line.end;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString IniFile::decode(const QByteArray& bytes) const
{
    return utf8_ ? QString::fromUtf8(bytes) : text::fromCodePage932(bytes);
}

QByteArray IniFile::encode(const QString& text) const
{
    return utf8_ ? text.toUtf8() : text::toCodePage932(text);
}

void IniFile::holdText(const QString& text)
{
    if (utf8_ || holdsInCodePage932(text)) return;
    // From here on every line is stored as UTF-8, including lines read as code page 932, each
    // rebuilt from its decoded text.
    utf8_ = true;
    byteOrderMark_ = Utf8ByteOrderMark;
    for (Line& line : lines_) line.bytes = line.text.toUtf8();
}

void IniFile::replaceLine(int index, const QString& text)
{
    // holdText runs before encode, so the new line is encoded in the encoding the file ends up
    // with.
    holdText(text);
    Line& line = lines_[index];
    line.text = text;
    line.bytes = encode(text);
}

void IniFile::insertLine(int index, const QString& text)
{
    // A last line without a line end gets one before a line follows it.
    if (index == lines_.size() && !lines_.isEmpty() && lines_.last().end.isEmpty()) lines_.last().end = lineEnd_;
    // A lone CR before an empty line that ends in LF would read back as one
    // CR LF, swallowing that line: the new line ends in CR LF there.
    QByteArray end = lineEnd_;
    if (end == "\r" && index < lines_.size() && lines_[index].bytes.isEmpty() && lines_[index].end.startsWith('\n'))
        end = "\r\n";
    holdText(text);
    lines_.insert(index, {text, encode(text), end});
}

int IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = headerName(lines_[i].text);
        // The first matching header wins, so a second section of the same name is never read or
        // changed.
        if (!name.isNull() && sameName(name, section)) return i;
    }
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < lines_.size() && headerName(lines_[i].text).isNull()) ++i;
    return i;
}

int IniFile::findKey(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString name = entryKey(lines_[i].text);
        // Only the first matching key in the section counts.
        if (!name.isNull() && sameName(name, key)) return i;
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, bool* found) const
{
    if (found) *found = false;
    const int header = findSection(section);
    if (header < 0) return QString();
    const int line = findKey(header, key);
    if (line < 0) return QString();
    if (found) *found = true;
    const QString& text = lines_[line].text;
    // Only the first "=" splits: "url=a=b" gives "a=b".
    QString value = trimBlanks(QStringView(text).mid(text.indexOf(u'=') + 1));
    // "\"x\"" gives x, while "'x\"" and a lone quotation mark stay as they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& givenValue)
{
    QString value = givenValue;
    // Keeps the value on one line, so a write never adds a line of its own.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const int header = findSection(section);
    if (header < 0) {
        // A missing section goes at the end of the file, followed by its entry.
        insertLine(int(lines_.size()), u'[' + section + u']');
        insertLine(int(lines_.size()), key + u'=' + value);
        return;
    }
    const int line = findKey(header, key);
    if (line >= 0) {
        // The line is rebuilt from the key as the file spells it: blanks around "=" and quotation
        // marks around the old value are not kept.
        replaceLine(line, entryKey(lines_[line].text) + u'=' + value);
        return;
    }
    // New keys go after the last entry, not at the section end, so comments and blank lines before
    // the next header stay below. A section with no entries gets the key right after its header.
    int after = header;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (!entryKey(lines_[i].text).isNull()) after = i;
    insertLine(after + 1, key + u'=' + value);
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    const int header = findSection(section);
    if (header < 0) return false;
    const int line = findKey(header, key);
    if (line < 0) return false;
    // Removes only the first matching line.
    lines_.removeAt(line);
    return true;
}

bool IniFile::removeSection(const QString& section)
{
    const int header = findSection(section);
    if (header < 0) return false;
    // Takes the header and every line up to the next header, comments and blank lines too.
    lines_.remove(header, sectionEnd(header) - header);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line& line : lines_) {
        const QString name = headerName(line.text);
        if (!name.isNull()) names.append(name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const int header = findSection(section);
    if (header < 0) return names;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString name = entryKey(lines_[i].text);
        if (!name.isNull()) names.append(name);
    }
    return names;
}

IniFile::Update IniFile::update(const QString& path, const std::function<bool(IniFile&)>& change)
{
    Update result;
    const UpdateLock lock(path + QStringLiteral(".lock"));
    // A lock not had returns read as Read with written false, so callers must check written too.
    if (!lock.held()) return result;
    IniFile file(path);
    result.read = file.read();
    // A missing file reads as empty, so a first write creates it.
    if (result.read == text::FileReading::NotFound) result.read = text::FileReading::Read;
    if (result.read != text::FileReading::Read) return result;
    // When change returns false, nothing is saved and written is still true, since nothing failed.
    result.written = !change(file) || file.save();
    return result;
}

bool IniFile::writeValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    // Names are checked before the lock is taken, so a refused name never locks or reads the file.
    if (entryProblem(section, key, value) != EntryProblem::None) return false;
    const Update result = update(path, [&](IniFile& file) {
        file.setValue(section, key, value);
        return true;
    });
    return result.read == text::FileReading::Read && result.written;
}

QString IniFile::readValue(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    IniFile file(path);
    if (!file.load()) return fallback;
    bool found = false;
    const QString value = file.value(section, key, &found);
    return found ? value : fallback;
}

QStringList IniFile::lines() const
{
    QStringList texts;
    for (const Line& line : lines_) texts.append(line.text);
    return texts;
}

}  // namespace qoz::platform
