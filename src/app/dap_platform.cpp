#include "app/dap_platform.h"

#include "platform/message_box_style.h"

#include <QApplication>
#include <QDialog>

namespace qoz::app {

DapPlatform::DapPlatform(std::unique_ptr<platform::Platform> inner, Output output,
                         std::function<void(const QString&)> onError)
    : inner_(std::move(inner)), output_(std::move(output)), onError_(std::move(onError))
{}

int DapPlatform::messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool error = source == platform::BoxSource::ErrorRoutine;
    output_(error ? QStringLiteral("stderr") : QStringLiteral("stdout"), line + u'\n');
    if (error) onError_(line);
    if (inner_->isConsole() || closing_) return platform::defaultButtonOfStyle(style);
    return inner_->messageBox(text, caption, style, source);
}

bool DapPlatform::inputBox(const QString& prompt, const QString& title, QString& text)
{
    output_(QStringLiteral("console"), prompt + u'\n');
    if (inner_->isConsole() || closing_) {
        text.clear();
        return false;
    }
    return inner_->inputBox(prompt, title, text);
}

void DapPlatform::closeBoxes()
{
    closing_ = true;
    // A box waits in an event loop of its own; rejected, it returns as if
    // cancelled, and the run goes on to see that it was stopped.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
}

}  // namespace qoz::app
