#pragma once

#include "interpreter/run_time_side.h"
#include "platform/platform.h"
#include "ui/input_script.h"

#include <QObject>
#include <QString>

#include <cstdio>

namespace qoz::objects {
class ObjectRegistry;
}

namespace qoz::ui {

// Carries out an input script while the program lets window messages run.
// It stands between the engine and the platform the run was given, so it
// sees each time the program hands the event loop a pass (待機, 待て, the
// turns a loop gives the messages) — and, in window mode, a window the
// program waits on modally. Nothing happens before the first such pass,
// so the statements before it have made the program's windows. Then each
// pass carries out at most one line; `wait MS` holds the next line back
// that long. Inside a line's action only the passes its procedures make
// count, so a message box shown there holds the script until answered.
//
// When the script has run out and the program waits in 待機 with a window
// of its own open, the run ends as it ends when the user closes the
// program's last window (no を閉じる procedure runs: a script that wants
// them closes the windows itself). Only a person could end such a wait, and
// there is none. While lines are left, 待機 waits for them, even in a
// console run, whose windows no one else could send events.
class InputScriptPlayer : public platform::Platform, public interpreter::RunAttachment {
public:
    // `folder`: where the script is; its relative paths are read from there.
    InputScriptPlayer(platform::Platform& platform, QList<ScriptAction> actions, QString folder,
                      objects::ObjectRegistry& registry, std::FILE* out = stdout, std::FILE* err = stderr);

    // The run whose program the script acts on; nullptr: none (nothing
    // is carried out).
    void attach(interpreter::HandlerContext* run) override;

    // After the run: tells which line the run ended before, when it ended
    // before the script did.
    void reportUnplayed();

    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    bool inputBox(const QString& prompt, const QString& title, QString& text) override;
    void processEvents() override;
    void waitForEvents(int milliseconds) override;
    bool hasEventSources() override;
    bool isConsole() const override { return platform_.isConsole(); }

private:
    class ProgramPass;

    void schedule(int milliseconds);
    void step();
    bool programLetsMessagesRun() const;
    bool programWindowOpen();
    bool keysHeard() const;
    void perform(const ScriptAction& action);
    void performOnObject(const ScriptAction& action);
    void tell(const ScriptAction& action, const QString& what);
    QString pathOf(const QString& written) const;

    platform::Platform& platform_;
    QList<ScriptAction> actions_;
    QString folder_;
    objects::ObjectRegistry& registry_;
    std::FILE* out_;
    std::FILE* err_;
    interpreter::HandlerContext* run_ = nullptr;
    qsizetype next_ = 0;
    // Passes of the event loop the program is in, one inside another.
    int programPasses_ = 0;
    // The last line has been carried out, and a pass has gone by since.
    bool ranOut_ = false;
    // One step at a time is on its way; it hangs on `steps_` and goes with
    // the player.
    bool stepPending_ = false;
    QObject steps_;
};

}  // namespace qoz::ui
