#pragma once

#include <QString>
#include <QStringList>

// The procedure names an event looks for, in the order they are tried: the
// first that the program has runs, the others are not tried.
namespace qoz::events {

// Who raised the event, as its window names it.
struct ControlEventSource {
    QString windowTag;   // the window's own name; empty for the main window
    QString windowType;  // the window's kind word; empty for the main window
    QString name;        // the control's first registered name; empty when it has none
    QString kindWord;    // ボタン, テキスト …
    int index = 0;       // the element of its control array
};

// A control's event: its own name, its kind's name, the kind of window's.
// Element 0 of an array answers to its kind's name only.
QStringList ControlEventNames(const ControlEventSource& source, const QString& phrase);

// A window's event: its own name, then its kind word. The main window's
// procedures are named by the phrase alone.
QStringList WindowEventNames(const QString& windowTag, const QString& windowType, const QString& phrase);

}  // namespace qoz::events
