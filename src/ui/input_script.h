#pragma once

#include <QKeyCombination>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// An input script (`qozlet --inject=SCRIPT`): one action a line, naming the
// program's windows and controls as the program names them. Reading it is
// kept apart from carrying it out (ui/input_script_player), so that what a
// line means can be checked without a window.
namespace qoz::ui {

enum class ScriptActionKind {
    Click,        // click NAME [left|right|middle] [X,Y]
    DoubleClick,  // dblclick NAME [left|right|middle] [X,Y]
    Move,         // move NAME X,Y
    Key,          // key NAME SEQ
    Type,         // type NAME TEXT
    Drop,         // drop NAME PATH[,PATH...]
    Close,        // close NAME
    Select,       // select NAME N
    Print,        // print EXPR
    Wait,         // wait MS
    Grab,         // grab NAME FILE.png
    Menu,         // menu NAME CAPTION [CAPTION...]: the entry reached through the captions of the window's menu bar
    Malformed,    // a line that says nothing this reader knows; `text` tells why
};

struct ScriptAction {
    ScriptActionKind kind = ScriptActionKind::Malformed;
    int line = 0;  // from 1, counting blank lines and comments
    QString name;  // the object, as the program names it
    Qt::MouseButton button = Qt::LeftButton;
    std::optional<QPoint> at;  // where in the object; none: a spot the reader of the action chooses
    QKeyCombination key;
    // Type: the characters; Print: the expression; Grab: the file;
    // Malformed: what is wrong with the line.
    QString text;
    QStringList paths;  // Drop, as written; Menu: the captions from the bar down
    int number = 0;     // Select: the mark or value; Wait: milliseconds
};

// The actions of a script's text, in order. Blank lines and lines starting
// with # are left out; every other line gives one action, a malformed one
// included, so that it is told about when its turn comes.
QList<ScriptAction> ParseInputScript(const QString& text);

}  // namespace qoz::ui
