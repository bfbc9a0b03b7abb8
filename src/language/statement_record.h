#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace qoz::engine {
struct HandlerContext;
}

namespace qoz::language {

// Inserted on both sides of each recognised particle in a record's WorkText.
inline constexpr QChar ParticleMark = QChar(0x0003);

enum class StatementKind : int {
    Command = 0,             // verb with particle-marked arguments
    Assignment = 1,          // name は、 value / name＝value
    Setting = 2,             // as Assignment, left side is a setting name
    PropertyAssignment = 3,  // as Assignment, left side holds "の"
    Condition = 4,           // もし ...
    MultiSentence = 5,       // several sentences separated by "。"
    ProcedureHeader = 6,     // 手順は　name
    ProcedureEnd = 7,        // 終わり
    Label = 8,               // name：
    ProcedureCall = 9,       // the whole line names a user procedure
    ProcedureCallWithArgs = 10,  // the verb names a user procedure
};

struct StatementRecord;

// A command or setting handler. Handlers ask for their particles themselves,
// evaluate them and report what the user must see; they never throw.
using CommandHandler = void (*)(StatementRecord&, engine::HandlerContext&);

// Data that a handler derives from a statement's text alone, kept with the
// record so that later executions skip the work. Each handler owns its kind.
struct StatementCache {
    virtual ~StatementCache() = default;
};

struct StatementRecord {
    StatementKind kind = StatementKind::Command;
    CommandHandler handler = nullptr;
    QString text;      // the prepared line as written
    QString workText;  // text with particle marks
    QStringList args;  // values of the last extraction, in its list order
    QString verb;
    QString object;    // argument of を, or right side of an assignment
    QString target;    // argument of へ / に
    QString extra;     // one more particle a handler asks for
    std::shared_ptr<StatementCache> cache;
    // Whether the line ends a block loop (繰り返し終わり): -1 until known.
    mutable qint8 loopEnd = -1;
};

using StatementList = std::vector<StatementRecord>;

struct ProgramEntry {
    // Shared so that a loop running these statements keeps them alive even
    // when the entry is replaced by a nested run.
    std::shared_ptr<StatementList> statements = std::make_shared<StatementList>();
    QString name;  // file name without folder for a referenced program
    QVector<qint16> ifDepth;
    QVector<bool> ifMatched;
};

using ProgramTable = std::vector<ProgramEntry>;

}  // namespace qoz::language
