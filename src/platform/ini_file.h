#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Setting files: lines of "[section]" headers and "key=value" entries.
// Section and key names compare without regard to letter case.
//
// A file is the user's as much as the program's, so writing a key changes
// that one line (or adds it, and its section when missing) and nothing else:
// every other line keeps its bytes exactly, whatever characters it holds,
// and its line end. A new or changed line is encoded as the file is (UTF-8
// when it begins with a byte-order mark or its bytes are UTF-8 with
// something beyond ASCII, else code page 932) and ends as the file's first
// line does. A new file is code page 932 with CR LF. The file is replaced
// only when the whole new text has been written (QSaveFile).
namespace qoz::platform {

class IniFile {
public:
    explicit IniFile(QString path);

    // Reads the file. A missing file reads as empty; false when the file
    // exists but cannot be read.
    bool load();
    // Writes the lines back; false when the file cannot be written.
    bool save() const;

    // The value of a key: the text after its first "=", trimmed of spaces
    // and tabs, without one pair of surrounding double or single quotation
    // marks. `found` tells whether the key is there.
    QString value(const QString& section, const QString& key, bool* found = nullptr) const;
    // Replaces the key's value, keeping the key as the file spells it; a
    // missing key is added after the last entry of its section, a missing
    // section at the end of the file.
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

    // load, setValue and save in one.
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
