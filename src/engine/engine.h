#pragma once

#include "engine/engine_settings.h"
#include "engine/extracted_files.h"
#include "engine/handler_context.h"
#include "engine/protection.h"
#include "interpreter/command_data.h"
#include "interpreter/messages.h"
#include "interpreter/vocabulary.h"
#include "language/source_preparation.h"
#include "language/value_parser.h"
#include "language/variable_table.h"
#include "language/statement_record.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QString>

#include <memory>
#include <vector>

namespace qoz::platform {
class Platform;
}

namespace qoz::language {
class ObjectPropertyAccess;
}

namespace qoz::engine {

class HostInterface;

// Ending the Windows session (終了 with ウィンドウズ): supplied by the system
// commands; without it the command has nothing to end.
class SessionControl {
public:
    virtual ~SessionControl() = default;
    virtual void shutDown() = 0;
};

// Values of EngineState.
namespace EngineStates {
inline constexpr qint16 Running = 0;
inline constexpr qint16 Idle = 1;
inline constexpr qint16 Paused = 2;
inline constexpr qint16 Cancelled = 3;  // the user chose Cancel in a message
}

// Values of LaunchMode.
namespace LaunchModes {
inline constexpr qint32 None = 0;
inline constexpr qint32 Hosted = 1;
inline constexpr qint32 File = 2;
inline constexpr qint32 Packed = 3;
}

// The one object that owns a run: its state, its programs and procedures,
// the vocabulary and the way to the user. Handlers reach it through their
// HandlerContext; nothing of a run lives in globals.
class Engine {
public:
    Engine(platform::Platform& platform, const interpreter::HandlerBindings& bindings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs a program text: prepares it, runs its top-level statements and
    // ends the run. With `preserve`, the run is nested inside the current one.
    void Run(const QString& program, qint32 flag, const QString& fileName, bool preserve);
    // Runs one statement text, classified afresh.
    void RunComnd(const QString& statement);
    void DoStop();
    void DoPause();
    qint16 GetStatus() const { return EngineState; }

    void RunStatements(const std::shared_ptr<language::StatementList>& statements);
    void ExecuteStatement(language::StatementRecord& record);
    void InitialiseRun();
    void EndRun();

    // Runs window messages once (between statements only where a command asks).
    void processEvents();
    // The same from a loop's pass: at most every few milliseconds, so that
    // event procedures still run while a loop spins without the cost of the
    // window system on every pass.
    void processEventsFromLoop();

    // The services preparation needs: setting names and message reports.
    const language::PreparationServices& preparationServices() const { return preparation_; }
    // The current program entry (CurrentProgram), or entry 0.
    language::ProgramEntry& currentEntry();

    HandlerContext& context() { return context_; }
    platform::Platform& platform() { return platform_; }
    const interpreter::Vocabulary& vocabulary() const { return vocabulary_; }
    interpreter::Vocabulary& vocabulary() { return vocabulary_; }

    // This engine's serial number, never 0 and never reused in a process.
    const quint64 serial;

    // A host such as an editor, or nullptr.
    HostInterface* host = nullptr;
    SessionControl* session = nullptr;

    // Run state.
    qint16 EngineState = EngineStates::Idle;
    bool StopFlag = false;
    qint32 CurrentProgram = 0;
    qint32 CurrentLine = 0;
    bool JumpFlag = false;
    bool ExitProcedureFlag = false;
    bool ExitLoopFlag = false;
    bool ExitIfFlag = false;
    bool ConditionResult = false;  // the last もし condition's value
    language::StatementRecord CurrentStatement;
    QString MainFileName;
    QString CommandLineValue;
    qint32 LaunchMode = LaunchModes::None;
    bool HostedMode = false;
    // The user's protection flags: read at every run, only ever switched on
    // during a process (engine/protection).
    ProtectionFlagSet ProtectionFlags{};
    // What a packed program extracted from its container (engine/packed_program).
    ExtractedFiles extractedFiles;
    QString windowTitle = QStringLiteral("Qozita");
    QString ResultRegister;
    // The generator behind 乱数, seeded from the clock when a run starts.
    QRandomGenerator random;
    language::VariableTable globalVariables;
    // The current procedure call's variables, or none. A call sets the
    // caller's table aside by pointer and restores it afterwards.
    std::unique_ptr<language::VariableTable> localVariables;
    // Emptied local tables kept for the next calls, so a call does not build
    // its table from nothing.
    std::vector<std::unique_ptr<language::VariableTable>> spareLocalTables;
    // Parsed forms of value texts; what a text alone decides is kept here.
    language::ValueCache valueCache;
    // Names that stand for constants while ResolveWithConstants runs (folded keys).
    const QHash<QString, QString>* constantScope = nullptr;
    // The object registry, once windows and controls are part of the run time.
    language::ObjectPropertyAccess* objects = nullptr;
    // The values setting statements change, and the window and graphics side
    // of those settings once it is part of the run time.
    EngineSettings settings;
    GraphicsSettings* graphics = nullptr;

    language::ProgramTable programTable;
    interpreter::NameTable ProcedureTable;
    interpreter::ErrorState errorState;
    interpreter::ErrorMessageTable messages;

    // Procedure calls nested at this moment, and the most allowed.
    int nestingDepth = 0;
    static constexpr int NestingLimit = 2000;
    // Reports a runaway recursion and abandons the top-level statement.
    [[noreturn]] void reportRunawayNesting();

    // How many messages the error routine has shown or handed on in this
    // process; the executable's exit status reports whether any were.
    int reportedMessageCount = 0;

private:
    void executeByKind(language::StatementRecord& record);
    void runAssignment(language::StatementRecord& record);
    bool appendInPlace(const language::ParsedValue& value, const QString& key);
    void runMultipleSentences(const QString& text);

    platform::Platform& platform_;
    QElapsedTimer eventClock_;
    interpreter::Vocabulary vocabulary_;
    language::PreparationServices preparation_;
    HandlerContext context_;
};

}  // namespace qoz::engine
