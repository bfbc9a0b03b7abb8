#include "fuzz_engine.h"
#include "fuzz_target.h"
#include "targets.h"

#include "platform/ini_file.h"
#include "text/codepage932.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace qoz::fuzz::targets {

namespace {

struct Entry {
    QString section;
    QString key;
    QString value;
};

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool encodable(const QString& line)
{
    return text::fromCodePage932(text::toCodePage932(line)) == line;
}

// Writes one key and checks that it reads back and that every other key
// reads as before; `entries` then holds the new value.
void writeAndCheck(platform::IniFile& file, std::vector<Entry>& entries, const QString& section, const QString& key,
                   const QString& value)
{
    file.setValue(section, key, value);
    bool found = false;
    expect(file.value(section, key, &found) == value && found, "a key that was written reads back");
    bool listed = false;
    for (Entry& entry : entries) {
        if (sameName(entry.section, section) && sameName(entry.key, key)) {
            entry.value = value;
            listed = true;
            continue;
        }
        expect(file.value(entry.section, entry.key) == entry.value, "writing one key leaves the others as they were");
    }
    if (!listed) entries.push_back({section, key, value});
}

}  // namespace

void settingFile(QByteArrayView input)
{
    const QString path = sandboxFolder() + QStringLiteral("/work/setting.ini");
    {
        QFile out(path);
        expect(out.open(QIODevice::WriteOnly | QIODevice::Truncate)
                   && out.write(input.data(), input.size()) == input.size(),
               "the setting file can be written to the private folder");
    }
    platform::IniFile file(path);
    expect(file.load(), "a setting file that exists can be read");

    std::vector<Entry> entries;
    for (const QString& section : file.sections()) {
        for (const QString& key : file.keys(section)) {
            bool found = false;
            const QString value = file.value(section, key, &found);
            expect(found, "a key the file lists is found");
            entries.push_back({section, key, value});
        }
    }

    // An existing key, a new key in an existing section, a new section;
    // values that need no quoting.
    if (!entries.empty()) {
        const Entry first = entries.front();
        writeAndCheck(file, entries, first.section, first.key, QStringLiteral("値1"));
    }
    const QStringList sections = file.sections();
    if (!sections.isEmpty())
        writeAndCheck(file, entries, sections.front(), QStringLiteral("新キー"), QStringLiteral("値2"));
    writeAndCheck(file, entries, QStringLiteral("新節"), QStringLiteral("キー"), QStringLiteral("値3"));

    // Names and a value of the input's choosing ("section|key|value" on its
    // first line; a CR before the LF stays in the value): written and found
    // again when they are accepted, adding at most a section line and a key
    // line; the value holds a character code page 932 has not, so the file
    // turns to UTF-8.
    const QByteArrayView start = input.first(std::min<qsizetype>(input.size(), 96));
    const qsizetype lineEnd = start.indexOf('\n');
    const QStringList chosen = QString::fromUtf8(lineEnd < 0 ? start : start.first(lineEnd)).split(u'|');
    const QString section = chosen.value(0);
    const QString key = chosen.value(1);
    const QString value = QStringLiteral("😀") + chosen.value(2) + QStringLiteral("😀");
    const bool accepted = platform::IniFile::entryProblem(section, key, value) == platform::IniFile::EntryProblem::None;
    if (accepted) {
        const qsizetype before = file.lines().size();
        writeAndCheck(file, entries, section, key, value);
        expect(file.lines().size() <= before + 2, "a write adds at most a section and a key");
    }

    // What is written is read back line for line, when every line has its
    // code page 932 form or the file has turned to UTF-8.
    expect(file.save(), "the setting file can be saved");
    platform::IniFile again(path);
    expect(again.load(), "a saved setting file can be read");
    QFile saved(path);
    expect(saved.open(QIODevice::ReadOnly), "a saved setting file can be opened");
    const QByteArray bytes = saved.readAll();
    bool allEncodable = true;
    for (const QString& line : file.lines()) allEncodable = allEncodable && encodable(line);
    if (allEncodable || bytes.startsWith("\xEF\xBB\xBF"))
        expect(again.lines() == file.lines(), "a saved setting file reads back line for line");
    if (accepted) {
        bool found = false;
        expect(again.value(section, key, &found) == value && found, "an accepted entry reads back from the file");
    }

    // A refused entry leaves the file as it was, byte for byte.
    if (!accepted) {
        expect(!platform::IniFile::writeValue(path, section, key, value), "a refused entry is not written");
        QFile after(path);
        expect(after.open(QIODevice::ReadOnly) && after.readAll() == bytes,
               "a refused entry leaves the file as it was");
    }
}

}  // namespace qoz::fuzz::targets
