#include "ui/input_script_player.h"

#include "events/event_phrases.h"
#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "objects/object_registry.h"
#include "ui/console_platform.h"
#include "ui/input_delivery.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace qoz::ui {

namespace {

// How often a step that found the program busy looks again. Steps only
// come when something runs the event loop, so this costs nothing while the
// program runs its statements.
constexpr int LookAgainMs = 10;

}  // namespace

// A pass of the event loop made from inside the program's statements. The
// run's own pass before the first statement is no such pass.
class InputScriptPlayer::ProgramPass {
public:
    explicit ProgramPass(InputScriptPlayer& player)
        : player_(player), counted_(player.run_ && player.run_->insideStatements())
    {
        if (counted_) ++player_.programPasses_;
    }
    ~ProgramPass()
    {
        if (counted_) --player_.programPasses_;
    }
    ProgramPass(const ProgramPass&) = delete;
    ProgramPass& operator=(const ProgramPass&) = delete;

private:
    InputScriptPlayer& player_;
    bool counted_;
};

InputScriptPlayer::InputScriptPlayer(platform::Platform& platform, QList<ScriptAction> actions, QString folder,
                                     objects::ObjectRegistry& registry, std::FILE* out, std::FILE* err)
    : platform_(platform),
      actions_(std::move(actions)),
      folder_(std::move(folder)),
      registry_(registry),
      out_(out),
      err_(err)
{}

void InputScriptPlayer::attach(interpreter::HandlerContext* run)
{
    run_ = run;
    if (run_ && !stepPending_) schedule(0);
}

int InputScriptPlayer::messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source)
{
    return platform_.messageBox(text, caption, style, source);
}

bool InputScriptPlayer::inputBox(const QString& prompt, const QString& title, QString& text)
{
    return platform_.inputBox(prompt, title, text);
}

void InputScriptPlayer::processEvents()
{
    ProgramPass pass(*this);
    platform_.processEvents();
}

void InputScriptPlayer::waitForEvents(int milliseconds)
{
    ProgramPass pass(*this);
    platform_.waitForEvents(milliseconds);
}

// Only 待機 asks this.
bool InputScriptPlayer::hasEventSources()
{
    if (!run_) return platform_.hasEventSources();
    if (!ranOut_) return true;
    if (programWindowOpen()) {
        if (run_->running()) run_->requestStop();
        return false;
    }
    return platform_.hasEventSources();
}

// Shown to the program, that is: a console run's windows count, though no
// screen shows them.
bool InputScriptPlayer::programWindowOpen()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) continue;
        const objects::ProgramObject* object = registry_.objectOfWidget(widget);
        if (object && object->isWindow()) return true;
    }
    return false;
}

void InputScriptPlayer::reportUnplayed()
{
    if (next_ >= actions_.size()) return;
    const QString text = QStringLiteral("inject: the run ended before line %1").arg(actions_[next_].line);
    writeConsoleText(err_, text);
}

void InputScriptPlayer::schedule(int milliseconds)
{
    stepPending_ = true;
    QTimer::singleShot(milliseconds, &steps_, [this] { step(); });
}

// Whether the program has a procedure that a key, a typed character or a
// change of a box could run: its name ends as one of those phrases does
// (を押す, を離す, を入力, に入力, が変化), whatever object or key it names.
bool InputScriptPlayer::keysHeard() const
{
    if (!run_) return true;
    using events::Phrase;
    QStringList endings;
    for (const events::PhraseRow& row : events::PhraseRows()) {
        switch (row.phrase) {
        case Phrase::KeyDown:
        case Phrase::KeyUp:
        case Phrase::NamedKeyDown:
        case Phrase::KeyboardKeyDown:
        case Phrase::NamedKeyUp:
        case Phrase::KeyDownAlone:
        case Phrase::KeyUpAlone:
        case Phrase::KeyboardKeyUp:
        case Phrase::TypedKey:
        case Phrase::Typed:
        case Phrase::Change: {
            const qsizetype brace = row.text.lastIndexOf(u'}');
            endings << (brace >= 0 ? row.text.mid(brace + 1) : row.text.right(3)).toString();
            break;
        }
        default:
            break;
        }
    }
    for (const auto& entry : run_->procedures().entries())
        for (const QString& ending : std::as_const(endings))
            if (entry->Name.endsWith(ending)) return true;
    return false;
}

bool InputScriptPlayer::programLetsMessagesRun() const
{
    if (!run_ || run_->stopRequested() || !run_->running())
        return false;
    if (programPasses_ > 0) return true;
    // A window the program shows modally, which it waits on while it is
    // open. The window's modality is read rather than Qt's list of modal
    // windows, which leaves out a window made modal while already shown. A
    // console run never waits on one.
    if (platform_.isConsole()) return false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowModality() != Qt::NonModal && registry_.objectOfWidget(widget))
            return true;
    return false;
}

void InputScriptPlayer::step()
{
    stepPending_ = false;
    if (!run_ || ranOut_) return;
    if (!programLetsMessagesRun()) {
        schedule(LookAgainMs);
        return;
    }
    if (next_ >= actions_.size()) {
        ranOut_ = true;
        return;
    }
    const ScriptAction action = actions_[next_++];
    // The next step is on its way before this one acts: an action whose
    // procedure lets the event loop run inside it (a nested 待機, a modal
    // window) finds the script going on in there.
    schedule(action.kind == ScriptActionKind::Wait ? action.number : 0);
    // Inside the action only the passes its procedures make count: a message
    // box the program shows there is answered by a person before the script
    // goes on, as a person could not click behind it either.
    const int outerPasses = std::exchange(programPasses_, 0);
    const auto restore = qScopeGuard([this, outerPasses] { programPasses_ = outerPasses; });
    perform(action);
}

void InputScriptPlayer::tell(const ScriptAction& action, const QString& what)
{
    writeConsoleText(err_, QStringLiteral("inject: line %1: %2").arg(action.line).arg(what));
}

QString InputScriptPlayer::pathOf(const QString& written) const
{
    return QDir::cleanPath(QDir(folder_).absoluteFilePath(written));
}

void InputScriptPlayer::perform(const ScriptAction& action)
{
    switch (action.kind) {
    case ScriptActionKind::Malformed:
        tell(action, action.text);
        return;
    case ScriptActionKind::Wait:
        return;
    case ScriptActionKind::Print:
        writeConsoleText(out_, interpreter::ResolveValue(*run_, action.text));
        return;
    default:
        performOnObject(action);
        return;
    }
}

void InputScriptPlayer::performOnObject(const ScriptAction& action)
{
    objects::ProgramObject* object = registry_.findObject(*run_, action.name, true, false);
    QWidget* widget = object ? object->widget.data() : nullptr;
    if (!widget) {
        writeConsoleText(err_, QStringLiteral("inject: no object ") + action.name);
        return;
    }
    if (action.kind == ScriptActionKind::Grab) {
        const QString file = pathOf(action.text);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!widget->grab().save(file, "PNG")) tell(action, QStringLiteral("cannot write ") + file);
        return;
    }
    // A person reaches only what is on the screen and can be used.
    if (!widget->isVisible()) return tell(action, action.name + QStringLiteral(" is not shown"));
    if (!widget->isEnabled()) return tell(action, action.name + QStringLiteral(" is disabled"));
    const QPoint at = action.at.value_or(DefaultSpot(widget));
    switch (action.kind) {
    case ScriptActionKind::Click:
        Click(widget, action.button, at);
        break;
    case ScriptActionKind::DoubleClick:
        DoubleClick(widget, action.button, at);
        break;
    case ScriptActionKind::Move:
        MovePointer(widget, at);
        break;
    case ScriptActionKind::Key:
        PressKey(widget, action.key);
        break;
    case ScriptActionKind::Type:
        // A long line typed key by key costs the box a layout of its whole
        // text per key; a program that could not hear the keys one by one
        // gets the text in one piece, with the same end.
        if (keysHeard() || !TypeTextAtOnce(widget, action.text)) TypeText(widget, action.text);
        break;
    case ScriptActionKind::Drop: {
        QStringList files;
        for (const QString& written : action.paths) {
            files << pathOf(written);
            if (!QFileInfo::exists(files.last())) return tell(action, QStringLiteral("no file ") + written);
        }
        if (!DropFiles(widget, at, files)) tell(action, action.name + QStringLiteral(" does not take the files"));
        break;
    }
    case ScriptActionKind::Close:
        // A close as the user makes it, which 閉じない may refuse.
        if (!object->isWindow()) return tell(action, action.name + QStringLiteral(" is no window"));
        widget->close();
        break;
    case ScriptActionKind::Menu:
        if (const QString refused = ChooseMenuEntry(widget, action.paths); !refused.isEmpty())
            tell(action, action.name + QStringLiteral(": ") + refused);
        break;
    case ScriptActionKind::Select:
        if (const QString refused = SelectByUser(widget, action.number); !refused.isEmpty())
            tell(action, action.name + QStringLiteral(": ") + refused);
        break;
    default:
        break;
    }
}

}  // namespace qoz::ui
