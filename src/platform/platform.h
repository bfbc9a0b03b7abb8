#pragma once

#include <QString>

// The narrow interface through which the language core reaches the user:
// message boxes, questions and the window system's message queue. The core
// links Qt Core only; the widget and console implementations live outside it.
namespace qoz::platform {

// Who asks for a message box: a program's own 表示, or the error routine.
enum class BoxSource { Program, ErrorRoutine };

class Platform {
public:
    virtual ~Platform() = default;

    // Shows a message box with a style value (buttons plus icon) and returns
    // the button chosen: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
    virtual int messageBox(const QString& text, const QString& caption, int style, BoxSource source) = 0;

    // Shows an input box with a prompt, a title and the text it starts with;
    // returns false when the user cancelled (then `text` is empty).
    virtual bool inputBox(const QString& prompt, const QString& title, QString& text) = 0;

    // Runs the window messages that are waiting, once.
    virtual void processEvents() = 0;

    // Lets window messages run for about `milliseconds`.
    virtual void waitForEvents(int milliseconds) = 0;

    // Whether anything is left that could deliver an event (an open window).
    virtual bool hasEventSources() = 0;

    // True when no window is ever shown to a person (console mode).
    virtual bool isConsole() const = 0;
};

}  // namespace qoz::platform
