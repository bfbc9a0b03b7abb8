#pragma once

#include "interpreter/call_frames.h"
#include "interpreter/command_data.h"
#include "interpreter/extracted_files.h"
#include "interpreter/protection.h"
#include "interpreter/result_text.h"
#include "language/statement_record.h"
#include "language/variable_table.h"
#include "midi/midi_out.h"
#include "platform/instance_marker.h"
#include "runtime/messages.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

// The run state of an engine, in the parts that change together.
namespace qoz::interpreter {

// Values of EngineState.
namespace EngineStates {
inline constexpr qint16 Running = 0;
inline constexpr qint16 Idle = 1;
inline constexpr qint16 Paused = 2;
inline constexpr qint16 Cancelled = 3;  // the user chose Cancel in a message
}  // namespace EngineStates

// Values of LaunchMode.
namespace LaunchModes {
inline constexpr qint32 None = 0;
inline constexpr qint32 Hosted = 1;
inline constexpr qint32 File = 2;
inline constexpr qint32 Packed = 3;
}  // namespace LaunchModes

// Where the run is and where it goes next. A handler that moves execution
// sets CurrentLine to the line before the next one to run and sets JumpFlag;
// 抜ける sets one of the exit flags, which the structure it leaves clears.
struct RunFlow {
    qint16 EngineState = EngineStates::Idle;
    bool StopFlag = false;
    qint32 CurrentProgram = 0;
    qint32 CurrentLine = 0;
    bool JumpFlag = false;
    bool ExitProcedureFlag = false;
    bool ExitLoopFlag = false;
    bool ExitIfFlag = false;
    // Runs of statements in progress: the run itself and the re-entries
    // inside it (interpreter/nesting_guard.h).
    int nestingDepth = 0;
    // Lines of blocks running inside one another at this moment.
    int blockDepth = 0;
    // Calls nested in the arguments of the value being evaluated; a
    // procedure's body starts from none.
    int callNesting = 0;
    // Runs of statements entered so far. When it has not moved while a value
    // was worked out, no statement of the program ran in between, so no
    // variable changed.
    quint64 runsEntered = 0;
    // Statements started so far: two reads inside one statement's work give
    // the same number.
    quint64 statementsStarted = 0;
    // Whether the line runners call the debugging hook before each line
    // (interpreter/debugging.h): set while a debugger is attached, a stop
    // line or breakpoint is set, a step goes on or the host paused. A plain
    // flag of the run's thread; a pause asked from another thread reaches a
    // run that a debugger hooks already.
    bool hooked = false;
    // The procedure body running now, linked to its callers.
    const CallFrameLink* frames = nullptr;

    // Whether 抜ける has asked to leave a procedure, a loop or a もし block.
    bool leaving() const { return ExitProcedureFlag || ExitLoopFlag || ExitIfFlag; }
};

// How the run was started, and what it brought along.
struct LaunchState {
    QString MainFileName;
    QString CommandLineValue;
    qint32 LaunchMode = LaunchModes::None;
    bool HostedMode = false;
    // The user's protection flags: read at every run, only ever switched on
    // during a process (interpreter/protection).
    ProtectionFlagSet ProtectionFlags{};
    // What a packed program extracted from its container.
    ExtractedFiles extractedFiles;
    // The folder relative paths of the program are read against: the
    // program's own folder, or what 作業フォルダ set. The process's own
    // working folder is never changed.
    QString workingFolder;
    // Set by a host that marks the engine as running for it.
    bool runningFlag = false;
    // What a host set up; it stays for the life of the process.
    // Messages go to the host instead of a box (with LaunchMode Hosted).
    bool advancedErrorMessages = false;
    bool eventHandling = false;  // kept for the host; nothing reads it
    QList<bool> stopLines;       // the host's stop lines of the main program, by line index
    // The host's window, when it gave one (HostedMode).
    QPointer<QObject> hostWindow;
    // This process's mark as an instance of its program, when the launcher
    // made one; it tells whether other instances run.
    std::shared_ptr<platform::InstanceMarker> instance;
};

// A block of memory handed to a library function (a structure), with the
// nested blocks built for its "@" members (by member offset).
struct NativeBlock {
    qint64 size = 0;
    std::unordered_map<qint64, void*> nested;
};

// A local table set aside when its call ended. A table that held only the
// parameters of its procedure keeps their entries, their values emptied, so
// the next call with the same parameters binds to them without making them
// anew; any other is emptied.
struct SpareLocalTable {
    std::unique_ptr<language::VariableTable> table;
    std::shared_ptr<const void> parameters;  // the parameter list whose entries it keeps, or none
    qsizetype bound = 0;                     // how many of them
};

// The program's values.
struct ValueState {
    ResultText ResultRegister;
    // The generator behind 乱数, seeded from the clock when a run starts.
    QRandomGenerator random;
    language::VariableTable globalVariables;
    // The current procedure call's variables, or none. A call sets the
    // caller's table aside by pointer and restores it afterwards.
    std::unique_ptr<language::VariableTable> localVariables;
    // Local tables kept for the next calls, so a call does not build its
    // table from nothing.
    std::vector<SpareLocalTable> spareLocalTables;
    // Names that stand for constants while ResolveWithConstants runs (folded keys).
    const QHash<QString, QString>* constantScope = nullptr;
    // Blocks built for library calls and not yet read back.
    std::unordered_map<void*, NativeBlock> nativeBlocks;
};

// The prepared programs and their procedures.
struct ProgramState {
    language::ProgramTable entries;
    NameTable procedures;
    // How many files 実行 runs in entry 0's place, one inside another: while
    // any does, entry 0 is not the main program the host's stop lines index.
    int nestedRuns = 0;
};

// What the error routine keeps between messages.
struct ReportState {
    runtime::ErrorState errorState;
    // How many messages the error routine has shown or handed on in this
    // process; the executable's exit status reports whether any were.
    int reportedMessageCount = 0;
};

// The details of the last window event, which the program's event
// procedures read (押したボタン, 押したキー, マウスの横, マウスの縦,
// ドロップされたファイル). Each keeps its text until the next event of its
// kind; a run starts with the button and the key cleared.
struct EventValues {
    QString pressedButton;  // "1" left, "2" right, "4" middle
    QString pressedKey;     // a key name: "A", "エンター", "コントロール＋C" …
    int mouseX = 0;
    int mouseY = 0;
    QString droppedFiles;  // full paths joined by ","
};

// What the program plays: the MIDI output, opened by the first 演奏 and kept
// open for the later ones; whether a medium started by リピート再生 is to be
// started again when it ends (the media side keeps the rest).
struct MediaState {
    std::unique_ptr<midi::MidiOut> midiOut;
    bool repeating = false;
};

}  // namespace qoz::interpreter
