/*
 * Reads the tab-separated vocabulary resources into rows and turns them into the command, function
 * and setting name tables. buildVocabulary looks up each row's handler and side in the
 * HandlerBindings by the row's first name, and Register adds one entry per alias, each carrying
 * the same flags, particles, handler and side. Command readings go in a second pass after every
 * written name, with flags 0 and no particles. A name with no binding gets the default Bound of
 * QHash::value, so a null handler and an empty side.
 */
#include "interpreter/vocabulary.h"

#include "runtime/resources.h"

namespace qoz::interpreter {

namespace {

// Lines of a tab-separated vocabulary file, without comments and blank lines.
QList<QStringList> readRows(const QString& resource)
{
    QList<QStringList> rows;
    const QString text = runtime::readResourceText(resource);
    // Lines may end in CRLF or LF; the '\r' is chopped so the last field of a row carries no stray
    // character.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Fields are not trimmed, and a row with fewer fields than expected still goes in: the
        // callers read absent fields through value(), which gives an empty string.
        rows.append(line.toString().split(u'\t'));
    }
    return rows;
}

QStringList listOf(const QString& field)
{
    // Empty pieces are dropped, so "a,,b" gives two names and an empty field gives none.
    return field.split(u',', Qt::SkipEmptyParts);
}

// Particles are separated by "," or a space.
QStringList particlesOf(const QString& field)
{
    // Spaces become commas before splitting, so "A B,C" gives A, B and C.
    return QString(field).replace(u' ', u',').split(u',', Qt::SkipEmptyParts);
}

}  // namespace

QList<VocabularyRow> CommandVocabularyRows()
{
    // names, readings, particles, flags
    QList<VocabularyRow> rows;
    // Field 2 goes in twice: split into particles, and as written into particleText, which
    // Register recounts commas in when the flags are 0.
    for (const QStringList& fields : readRows(QStringLiteral(":/vocabulary/commands.txt")))
        rows.append({listOf(fields.value(0)),
                     listOf(fields.value(1)),
                     particlesOf(fields.value(2)),
                     fields.value(3).toInt(),
                     QString(),
                     fields.value(2)});
    return rows;
}

QList<VocabularyRow> FunctionVocabularyRows()
{
    // names, particles, argument count, group
    QList<VocabularyRow> rows;
    // A function row has no readings; its field 2 is the argument count, kept in the same count
    // member as a command's flags.
    for (const QStringList& fields : readRows(QStringLiteral(":/vocabulary/functions.txt")))
        rows.append({listOf(fields.value(0)),
                     {},
                     particlesOf(fields.value(1)),
                     fields.value(2).toInt(),
                     fields.value(3),
                     fields.value(1)});
    return rows;
}

QList<VocabularyRow> SettingVocabularyRows()
{
    QList<VocabularyRow> rows;
    // Only the names are read; a setting gets no particles and a count of 0.
    for (const QStringList& fields : readRows(QStringLiteral(":/vocabulary/settings.txt")))
        rows.append({listOf(fields.value(0)), {}, {}, 0, QString(), QString()});
    return rows;
}

void Register(NameTable& table, CommandHandler handler, FunctionHandler function, const QString& names, int flags,
              const QString& particles, BoundSide side)
{
    // A nonzero flags value is kept; with 0, the particle text "A,B,C" gives 2, and an empty text
    // leaves 0.
    if (flags == 0 && !particles.isEmpty()) flags = int(particles.count(u','));
    QStringList joshi;
    // The particle list is split the same way as particlesOf, spaces counting as separators.
    for (const QString& piece : QString(particles).replace(u' ', u',').split(u',', Qt::SkipEmptyParts))
        joshi.append(piece);
    for (const QString& alias : names.split(u',', Qt::SkipEmptyParts)) {
        // Each alias gets its own complete entry, so a lookup by any alias finds the same handler,
        // flags and particles.
        xxCmdData entry;
        entry.Name = alias;
        entry.Flags = qint16(flags);
        entry.Joshi = joshi;
        entry.handler = handler;
        entry.function = function;
        entry.side = side;
        table.add(std::move(entry));
    }
}

Vocabulary buildVocabulary(const HandlerBindings& bindings)
{
    Vocabulary vocabulary;

    // Commands: every written name first, then the readings, so that the
    // substring search meets the written names before any reading.
    const QList<VocabularyRow> commandRows = CommandVocabularyRows();
    for (const VocabularyRow& row : commandRows) {
        const auto bound = bindings.commandFor(row.names.value(0));
        Register(vocabulary.CommandTable, bound.handler, nullptr, row.names.join(u','), row.count, row.particleText,
                 bound.side);
    }
    for (const VocabularyRow& row : commandRows) {
        if (row.readings.isEmpty()) continue;
        const auto bound = bindings.commandFor(row.names.value(0));
        // Readings pass flags 0 and no particle text, so their entries keep flags 0 and an empty
        // particle list.
        Register(vocabulary.CommandTable, bound.handler, nullptr, row.readings.join(u','), 0, QString(), bound.side);
    }

    for (const VocabularyRow& row : FunctionVocabularyRows()) {
        const auto bound = bindings.functionFor(row.names.value(0));
        Register(vocabulary.FunctionTable, nullptr, bound.handler, row.names.join(u','), row.count, row.particleText,
                 bound.side);
    }

    for (const VocabularyRow& row : SettingVocabularyRows()) {
        const auto bound = bindings.settingFor(row.names.value(0));
        // Settings are registered with neither flags nor particles.
        Register(vocabulary.SettingTable, bound.handler, nullptr, row.names.join(u','), 0, QString(), bound.side);
    }

    return vocabulary;
}

}  // namespace qoz::interpreter
