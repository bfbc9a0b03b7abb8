#pragma once

#include <QJsonObject>

// `qozlet --vocabulary`: the language's vocabulary as JSON for editors, made
// from the same tables the run time registers, so completion and
// highlighting never differ from what a program may write.
namespace qoz::app {

// {"commands": [...], "functions": [...], "settings": [...], "kinds": [...],
//  "properties": [...], "propertiesByKind": {...}, "events": [...],
//  "eventsByKind": {...}}; README.md describes it.
QJsonObject VocabularyAsJson();

// Prints it on standard output; returns the exit status.
int printVocabulary();

}  // namespace qoz::app
