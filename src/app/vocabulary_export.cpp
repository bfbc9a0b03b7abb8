/*
 * Builds a JSON description of the language's vocabulary from the same tables a run time binds,
 * and prints it. VocabularyAsJson builds a console platform, a window side and a run time only to
 * read the run time's handler bindings. With those it marks each command, function and setting row
 * as implemented or not. It then lists object kind words, property rows, the property names each
 * kind accepts, event phrases and the phrases each window or control kind raises, and assembles
 * them under eight keys. printVocabulary serialises that object, indented, to standard output.
 */
#include "app/vocabulary_export.h"

#include "engine/run_time.h"
#include "events/event_phrases.h"
#include "interpreter/property_table.h"
#include "interpreter/vocabulary.h"
#include "objects/object_kinds.h"
#include "ui/console_platform.h"
#include "ui/window_side.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <map>

namespace qoz::app {

namespace {

QJsonArray arrayOf(const QStringList& texts)
{
    return QJsonArray::fromStringList(texts);
}

// The name and aliases of a row.
QJsonObject named(const QStringList& names)
{
    // The first name is the row's name and the rest are aliases, so {"A","B","C"} gives name "A"
    // and aliases ["B","C"]; an empty list gives an empty name and no aliases.
    return {{QStringLiteral("name"), names.value(0)}, {QStringLiteral("aliases"), arrayOf(names.mid(1))}};
}

QString namingWord(events::PhraseNaming naming)
{
    switch (naming) {
    case events::PhraseNaming::Object:
        return QStringLiteral("object");
    case events::PhraseNaming::Alone:
        return QStringLiteral("alone");
    case events::PhraseNaming::Window:
        return QStringLiteral("window");
    }
    // Reached only when the value is none of the three enumerators; the naming is then written as
    // an empty string.
    return QString();
}

}  // namespace

QJsonObject VocabularyAsJson()
{
    // The rows a run time binds (the same in console and window runs): a
    // name without one is in the language but reports 知らない命令です。
    // when used.
    ui::ConsolePlatform platform;
    ui::WindowSide windowSide(true);
    const engine::RunTime runTime(platform, &windowSide);
    const interpreter::HandlerBindings& bindings = runTime.bindings();

    QJsonArray commands;
    for (const interpreter::VocabularyRow& row : interpreter::CommandVocabularyRows()) {
        QJsonObject command = named(row.names);
        command.insert(QStringLiteral("readings"), arrayOf(row.readings));
        command.insert(QStringLiteral("particles"), arrayOf(row.particles));
        // Only the first name is looked up in the bindings; aliases share its answer.
        command.insert(QStringLiteral("implemented"), bindings.bindsCommand(row.names.value(0)));
        commands.append(command);
    }
    QJsonArray functions;
    for (const interpreter::VocabularyRow& row : interpreter::FunctionVocabularyRows()) {
        QJsonObject function = named(row.names);
        function.insert(QStringLiteral("particles"), arrayOf(row.particles));
        function.insert(QStringLiteral("arguments"), row.count);
        function.insert(QStringLiteral("group"), row.group);
        function.insert(QStringLiteral("implemented"), bindings.bindsFunction(row.names.value(0)));
        functions.append(function);
    }
    QJsonArray settings;
    for (const interpreter::VocabularyRow& row : interpreter::SettingVocabularyRows()) {
        QJsonObject setting = named(row.names);
        setting.insert(QStringLiteral("implemented"), bindings.bindsSetting(row.names.value(0)));
        settings.append(setting);
    }

    // The words an object's name begins with (ボタン1, ウィンドウ２ …).
    QJsonArray kinds;
    // Window kinds are always both window and makeable. Default name words are tested instead: a
    // word counts as a window if it names a window kind, and as makeable if it names a window kind
    // or a control kind.
    for (const objects::WindowKind& kind : objects::WindowKindList())
        kinds.append(QJsonObject{{QStringLiteral("word"), kind.word.toString()},
                                 {QStringLiteral("window"), true},
                                 {QStringLiteral("makeable"), true}});
    for (QStringView word : objects::DefaultNameWords()) {
        const bool window = objects::WindowKindOfName(word) != nullptr;
        const bool makeable = window || objects::ControlKindOfName(word) != nullptr;
        kinds.append(QJsonObject{{QStringLiteral("word"), word.toString()},
                                 {QStringLiteral("window"), window},
                                 {QStringLiteral("makeable"), makeable}});
    }

    // Each kind's properties: its own rows, the rows of every window and
    // control ("*") for the words of windows and controls, and the rows of
    // any window (ウィンドウ) for the window words.
    const QString every = QStringLiteral("*");
    const QString anyWindow = QStringLiteral("ウィンドウ");
    QStringList objectWords;
    for (const objects::WindowKind& kind : objects::WindowKindList()) objectWords.append(kind.word.toString());
    for (QStringView word : objects::DefaultNameWords()) objectWords.append(word.toString());
    QJsonArray properties;
    // operator[] default-inserts an empty list, so this loop only creates keys. Kinds named by a
    // property row that are neither "*" nor object words get a key here and later collect just the
    // rows naming them directly.
    std::map<QString, QStringList> byKind;
    const auto& rows = interpreter::PropertyVocabulary::get().rows();
    for (const interpreter::PropertyDescription& row : rows) {
        QJsonObject property = named(row.names);
        property.insert(QStringLiteral("kinds"), arrayOf(row.kinds));
        property.insert(QStringLiteral("readable"), (row.access & interpreter::Readable) != 0);
        property.insert(QStringLiteral("assignable"), (row.access & interpreter::Assignable) != 0);
        properties.append(property);
        for (const QString& kind : row.kinds)
            if (kind != every && !objectWords.contains(kind)) byKind[kind];
    }
    // Every object word gets a key, so it appears in propertiesByKind even when no row matches it;
    // its array is then empty.
    for (const QString& word : objectWords) byKind[word];
    // For each kind, rows are scanned in table order and all names of each matching row are
    // appended, aliases included. A row with kinds ["*"] joins every object word's list. A row
    // naming ウィンドウ joins only the words that WindowKindOfName recognises.
    for (auto& [kind, names] : byKind) {
        const bool object = objectWords.contains(kind);
        const bool window = objects::WindowKindOfName(kind) != nullptr;
        for (const interpreter::PropertyDescription& row : rows)
            if (row.kinds.contains(kind) || (object && row.kinds.contains(every))
                || (window && row.kinds.contains(anyWindow)))
                names.append(row.names);
    }
    QJsonObject propertiesByKind;
    for (const auto& [kind, names] : byKind) propertiesByKind.insert(kind, arrayOf(names));

    // The phrases event procedures are named by, and the ones each kind of
    // window and control raises itself.
    QJsonArray events;
    for (const events::PhraseRow& row : events::PhraseRows())
        events.append(QJsonObject{{QStringLiteral("phrase"), row.text.toString()},
                                  {QStringLiteral("naming"), namingWord(row.naming)}});
    // Converts each phrase that PhrasesOf gives for a kind into its text, in that order.
    const auto phrasesOf = [](objects::ObjectKind kind) {
        QStringList texts;
        for (events::Phrase phrase : events::PhrasesOf(kind)) texts.append(events::PhraseText(phrase));
        return arrayOf(texts);
    };
    QJsonObject eventsByKind;
    // Every window kind shares the phrases of ObjectKind::Window, while each control kind uses its
    // own kind's phrases.
    for (const objects::WindowKind& kind : objects::WindowKindList())
        eventsByKind.insert(kind.word.toString(), phrasesOf(objects::ObjectKind::Window));
    for (const objects::ControlKind& kind : objects::ControlKindList())
        eventsByKind.insert(kind.word.toString(), phrasesOf(kind.kind));

    return {{QStringLiteral("commands"), commands},
            {QStringLiteral("functions"), functions},
            {QStringLiteral("settings"), settings},
            {QStringLiteral("kinds"), kinds},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("propertiesByKind"), propertiesByKind},
            {QStringLiteral("events"), events},
            {QStringLiteral("eventsByKind"), eventsByKind}};
}

int printVocabulary()
{
    const QByteArray json = QJsonDocument(VocabularyAsJson()).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    // Flushes so the whole document reaches standard output before the caller exits with the
    // returned status.
    std::fflush(stdout);
    return 0;
}

}  // namespace qoz::app
