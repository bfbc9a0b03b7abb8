#pragma once

#include "language/memo.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace qoz::language {

// Inserted on both sides of each recognised particle in a record's WorkText.
inline constexpr QChar ParticleMark = QChar(0x0003);

enum class StatementKind : int {
    Command = 0,                 // verb with particle-marked arguments
    Assignment = 1,              // name は、 value / name＝value
    Setting = 2,                 // as Assignment, left side is a setting name
    PropertyAssignment = 3,      // as Assignment, left side holds "の"
    Condition = 4,               // もし ...
    MultiSentence = 5,           // several sentences separated by "。"
    ProcedureHeader = 6,         // 手順は　name
    ProcedureEnd = 7,            // 終わり
    Label = 8,                   // name：
    ProcedureCall = 9,           // the whole line names a user procedure
    ProcedureCallWithArgs = 10,  // the verb names a user procedure
};

struct StatementRecord {
    StatementKind kind = StatementKind::Command;
    QString text;      // the prepared line as written
    QString workText;  // text with particle marks
    QStringList args;  // values of the last extraction, in its list order
    QString verb;
    QString object;  // argument of を, or right side of an assignment
    QString target;  // argument of へ / に
    QString extra;   // one more particle a handler asks for
    // What the interpreter worked out from this statement's text.
    StatementMemo memo;
};

using StatementList = std::vector<StatementRecord>;

struct ProgramEntry {
    // Shared so that a loop running these statements keeps them alive even
    // when the entry is replaced by a nested run.
    std::shared_ptr<StatementList> statements = std::make_shared<StatementList>();
    QString name;  // file name without folder for a referenced program
    // The file the statements were read from, in full; empty for a text run
    // as a program (日本語処理), whose lines are no file's.
    QString path;
    QVector<qint32> ifDepth;
    QVector<bool> ifMatched;
};

using ProgramTable = std::vector<ProgramEntry>;

}  // namespace qoz::language
