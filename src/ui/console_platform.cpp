#include "ui/console_platform.h"

#include "objects/simple_controls.h"

#include "platform/message_box_style.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

namespace qoz::ui {

using namespace platform;

void writeConsoleText(std::FILE* stream, const QString& text)
{
    QString copy = text;
    copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = copy.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

ConsolePlatform::ConsolePlatform(std::FILE* out, std::FILE* err, std::FILE* in) : out_(out), err_(err), in_(in) {}

bool ConsolePlatform::readLine(QString& line)
{
    QByteArray bytes;
    int c;
    while ((c = std::fgetc(in_)) != EOF) {
        if (c == '\n') break;
        bytes.append(char(c));
    }
    if (c == EOF && bytes.isEmpty()) return false;
    if (bytes.endsWith('\r')) bytes.chop(1);
    line = QString::fromUtf8(bytes);
    return true;
}

int ConsolePlatform::messageBox(const QString& text, const QString& caption, int style, BoxSource source)
{
    Q_UNUSED(caption);
    writeConsoleText(source == BoxSource::Program ? out_ : err_, text);
    const QList<int> buttons = buttonsOfStyle(style);
    if (buttons.size() < 2) return buttons.first();

    const bool interactive = ::isatty(fileno(in_));
    while (true) {
        if (interactive) {
            QStringList choices;
            for (int b : buttons) choices.append(QStringLiteral("%1 %2").arg(b).arg(buttonCaption(b)));
            const QByteArray prompt =
                (QStringLiteral("[") + choices.join(QStringLiteral(" / ")) + QStringLiteral("] ")).toUtf8();
            std::fwrite(prompt.constData(), 1, size_t(prompt.size()), err_);
            std::fflush(err_);
        }
        QString answer;
        if (!readLine(answer)) return defaultButtonOfStyle(style);
        const int chosen = buttonFromAnswer(answer, buttons);
        if (chosen != 0) return chosen;
        // A person at a terminal is asked again; piped input that names no
        // button takes the first one, so a script never stalls.
        if (!interactive) return defaultButtonOfStyle(style);
    }
}

bool ConsolePlatform::inputBox(const QString& prompt, const QString& title, QString& text)
{
    Q_UNUSED(title);
    writeConsoleText(out_, prompt);
    if (::isatty(fileno(in_)) && !text.isEmpty()) {
        const QByteArray hint = (QStringLiteral("[") + text + QStringLiteral("] ")).toUtf8();
        std::fwrite(hint.constData(), 1, size_t(hint.size()), err_);
        std::fflush(err_);
    }
    QString line;
    if (!readLine(line)) {
        text.clear();
        return false;
    }
    text = line;
    return true;
}

void ConsolePlatform::processEvents()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void ConsolePlatform::waitForEvents(int milliseconds)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ConsolePlatform::hasEventSources()
{
    // Offscreen windows still receive their timers and events.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) return true;
    // A console run's windows never reach a screen, so nobody clicks them;
    // a running timer of the program still brings events.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* timer = dynamic_cast<objects::ProgramTimer*>(widget); timer && timer->running()) return true;
    return false;
}

}  // namespace qoz::ui
