#pragma once

#include "text/program_files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Setting files: lines of "[section]" headers and "key=value" entries.
// Section and key names compare without regard to letter case.
//
// A file is the user's as much as the program's, so writing a key changes
// that one line (or adds it, and its section when missing) and nothing else:
// every other line keeps its bytes exactly, whatever characters it holds,
// and its line end. A new or changed line is encoded as the file is (UTF-8
// when it begins with a byte-order mark or its bytes are UTF-8 with
// something beyond ASCII, else code page 932) and ends as the file's first
// line does. A new file is code page 932 with CR LF. A character code page
// 932 cannot hold is never dropped: the whole file is then written in UTF-8
// with a byte-order mark, every line meaning what it meant. The file is
// replaced only when the whole new text has been written (QSaveFile).
//
// Names that would not read back as written are refused (EntryProblem), and
// a value never holds a line break, so a write can add no line of its own.
// The static helpers hold a lock beside the file (QLockFile, the name with
// ".lock" added) from reading to writing, so two runs that change one file
// at once lose neither change.
namespace qoz::platform {

class IniFile {
public:
    explicit IniFile(QString path);

    // What keeps a section, key and value from being written so that they
    // read back: a line break anywhere; blanks around a name (they are
    // trimmed when read); "]" in a section; "=" in a key, or a key that
    // begins like a section or a comment.
    enum class EntryProblem { None, SectionName, KeyName, ValueLineBreak };
    static EntryProblem entryProblem(const QString& section, const QString& key, const QString& value = QString());

    // Reads the file through the bounded reader: a missing file reads as
    // empty (NotFound); a pipe, a device or a file over the limit is
    // refused and leaves the lines empty.
    text::FileReading read();
    // read, true when the file was read or is missing.
    bool load();
    // Writes the lines back; false when the file cannot be written.
    bool save() const;

    // The value of a key: the text after its first "=", trimmed of spaces
    // and tabs, without one pair of surrounding double or single quotation
    // marks. `found` tells whether the key is there.
    QString value(const QString& section, const QString& key, bool* found = nullptr) const;
    // Replaces the key's value, keeping the key as the file spells it; a
    // missing key is added after the last entry of its section, a missing
    // section at the end of the file. The caller has checked the names
    // (entryProblem); line breaks in the value become blanks.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Removes a key's line, or a whole section with its lines; false when it
    // is not there.
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

    // Names as the file spells them, in file order.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    const QString& path() const { return path_; }
    // The decoded lines, without their line ends.
    QStringList lines() const;

    // How a locked change ended: `read` tells whether the file could be read
    // (a missing file counts as read), `written` whether nothing failed
    // after that.
    struct Update {
        text::FileReading read = text::FileReading::Read;
        bool written = false;
    };
    // Locks the file, reads it, lets `change` change it and writes it back
    // when `change` returns true. Nothing is written when the lock cannot be
    // had within a few seconds or the file cannot be read.
    static Update update(const QString& path, const std::function<bool(IniFile&)>& change);

    // update with setValue; false when a name is refused (entryProblem), the
    // file cannot be read or cannot be written.
    static bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value);
    // load and value in one; `fallback` when the file or the key is missing.
    static QString readValue(const QString& path, const QString& section, const QString& key,
                             const QString& fallback = QString());

private:
    struct Line {
        QString text;      // decoded
        QByteArray bytes;  // as stored, without the line end
        QByteArray end;    // the line end as stored; empty for a last line without one
    };

    QString decode(const QByteArray& bytes) const;
    QByteArray encode(const QString& text) const;
    // Before a line that code page 932 cannot hold is added: the file turns
    // to UTF-8 with a byte-order mark, each line re-encoded from its text.
    void holdText(const QString& text);
    // A line's new text; its line end stays.
    void replaceLine(int index, const QString& text);
    // A new line before `index` (or at the end), ending as the file's lines do.
    void insertLine(int index, const QString& text);

    // Line index of the section's header, or -1.
    int findSection(const QString& section) const;
    // One past the section's last line (the next header, or the end).
    int sectionEnd(int header) const;
    // Line index of the key inside the section that starts at `header`, or -1.
    int findKey(int header, const QString& key) const;

    QString path_;
    QByteArray byteOrderMark_;
    bool utf8_ = false;
    QByteArray lineEnd_ = "\r\n";
    QList<Line> lines_;
};

}  // namespace qoz::platform
