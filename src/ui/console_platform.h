#pragma once

#include "platform/platform.h"

#include <cstdio>

namespace qoz::ui {

// No window is shown to a person: a program's messages go to stdout, the
// error routine's to stderr, and a box that asks reads its answer (a
// button's caption or number) from a line of stdin; at the end of input the
// box's default button is taken (the first, unless the style names another:
// a protection question defaults to いいえ). An input box shows its prompt
// and takes a line of stdin as the typed text; the end of input cancels it.
class ConsolePlatform : public platform::Platform {
public:
    ConsolePlatform(std::FILE* out = stdout, std::FILE* err = stderr, std::FILE* in = stdin);

    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    bool inputBox(const QString& prompt, const QString& title, QString& text) override;
    void processEvents() override;
    void waitForEvents(int milliseconds) override;
    bool hasEventSources() override;
    bool isConsole() const override { return true; }

    // Reads one line of input; false at the end of input.
    bool readLine(QString& line);

private:
    std::FILE* out_;
    std::FILE* err_;
    std::FILE* in_;
};

// Writes a text as UTF-8 with each CR LF as a newline, one newline after it,
// and flushes at once.
void writeConsoleText(std::FILE* stream, const QString& text);

}  // namespace qoz::ui
