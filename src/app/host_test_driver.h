#pragma once

#include <QString>
#include <QStringList>

// `qozlet --host-test`: the engine serves a host made of standard input and
// output, so that everything a host does can be tried from a shell script.
//
// Each line of input is one call, its fields separated by TAB; inside a field
// \t, \r, \n, \\ and \uXXXX stand for their characters. A call that returns a
// value prints "=" and the value; the engine's events print "?item" (a
// question, answered by Reply), ">item|value as written" (a setting) and
// "!item|text" (a notice), both handled unless Unhandled named the item.
// Messages are written as in console mode; a box that asks takes the answer
// given by the last Answer call, once, and otherwise its default.
namespace qoz::app {

int runHostTest();

// The field escapes of the input, undone.
QString decodeHostTestField(const QString& field);
// A text as the driver prints it: \, TAB, CR and LF escaped, other control
// characters as \uXXXX.
QString encodeHostTestText(const QString& text);

}  // namespace qoz::app
