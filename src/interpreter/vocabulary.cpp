#include "interpreter/vocabulary.h"

#include "runtime/resources.h"

namespace qoz::interpreter {

namespace {

// Lines of a tab-separated vocabulary file, without comments and blank lines.
QList<QStringList> readRows(const QString& resource)
{
    QList<QStringList> rows;
    const QString text = runtime::readResourceText(resource);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        rows.append(line.toString().split(u'\t'));
    }
    return rows;
}

QString firstName(const QString& names)
{
    return names.section(u',', 0, 0);
}

}  // namespace

void Register(NameTable& table, CommandHandler handler, FunctionHandler function, const QString& names, int flags,
              const QString& particles)
{
    if (flags == 0 && !particles.isEmpty()) flags = int(particles.count(u','));
    QStringList joshi;
    for (const QString& piece : QString(particles).replace(u' ', u',').split(u',', Qt::SkipEmptyParts))
        joshi.append(piece);
    for (const QString& alias : names.split(u',', Qt::SkipEmptyParts)) {
        xxCmdData entry;
        entry.Name = alias;
        entry.Flags = qint16(flags);
        entry.Joshi = joshi;
        entry.handler = handler;
        entry.function = function;
        table.add(std::move(entry));
    }
}

Vocabulary buildVocabulary(const HandlerBindings& bindings)
{
    Vocabulary vocabulary;

    // Commands: every written name first, then the readings, so that the
    // substring search meets the written names before any reading.
    const QList<QStringList> commandRows = readRows(QStringLiteral(":/vocabulary/commands.txt"));
    for (const QStringList& row : commandRows) {
        const QString names = row.value(0);
        Register(vocabulary.CommandTable,
                 bindings.commandFor(firstName(names)),
                 nullptr,
                 names,
                 row.value(3).toInt(),
                 row.value(2));
    }
    for (const QStringList& row : commandRows) {
        if (row.value(1).isEmpty()) continue;
        Register(
            vocabulary.CommandTable, bindings.commandFor(firstName(row.value(0))), nullptr, row.value(1), 0, QString());
    }

    for (const QStringList& row : readRows(QStringLiteral(":/vocabulary/functions.txt"))) {
        const QString names = row.value(0);
        Register(vocabulary.FunctionTable,
                 nullptr,
                 bindings.functionFor(firstName(names)),
                 names,
                 row.value(2).toInt(),
                 row.value(1));
    }

    for (const QStringList& row : readRows(QStringLiteral(":/vocabulary/settings.txt"))) {
        const QString names = row.value(0);
        Register(vocabulary.SettingTable, bindings.settingFor(firstName(names)), nullptr, names, 0, QString());
    }

    return vocabulary;
}

}  // namespace qoz::interpreter
