/*
 * Implements Platform with Qt Widgets. Message boxes and input boxes run as modal dialogs, and the
 * event methods drive Qt's event loop. A box style is decoded by the message_box_style helpers
 * into an icon, a button list and a default button. The run time's numeric button codes are
 * translated to QMessageBox standard buttons and back again, and the buttons show buttonCaption
 * text.
 */
#include "ui/widgets_platform.h"

#include "platform/message_box_style.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace qoz::ui {

using namespace platform;

namespace {

// Codes other than these seven get NoButton.
QMessageBox::StandardButton standardButton(int button)
{
    switch (button) {
    case Ok:
        return QMessageBox::Ok;
    case Cancel:
        return QMessageBox::Cancel;
    case Abort:
        return QMessageBox::Abort;
    case Retry:
        return QMessageBox::Retry;
    case Ignore:
        return QMessageBox::Ignore;
    case Yes:
        return QMessageBox::Yes;
    case No:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Any icon kind not listed here gives NoIcon.
QMessageBox::Icon boxIcon(int style)
{
    switch (iconOfStyle(style)) {
    case IconError:
        return QMessageBox::Critical;
    case IconQuestion:
        return QMessageBox::Question;
    case IconWarning:
        return QMessageBox::Warning;
    case IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int WidgetsPlatform::messageBox(const QString& text, const QString& caption, int style, BoxSource)
{
    QMessageBox box;
    box.setWindowTitle(caption);
    QString shown = text;
    // Turns each CRLF line break into a single newline.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    box.setIcon(boxIcon(style));
    const QList<int> buttons = buttonsOfStyle(style);
    for (int button : buttons) {
        QPushButton* pushButton = box.addButton(standardButton(button));
        // The captions are the run time's own, whatever the system language is.
        pushButton->setText(buttonCaption(button));
    }
    box.setDefaultButton(standardButton(defaultButtonOfStyle(style)));
    // Escape is bound to a button only when the style offers Cancel.
    if (buttons.contains(Cancel)) box.setEscapeButton(standardButton(Cancel));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Finds the code whose standard button was clicked. When none matches, for example when the
    // box is closed from its title bar, the result is Cancel if it was offered and otherwise the
    // first listed button.
    for (int button : buttons)
        if (clicked == box.button(standardButton(button))) return button;
    return buttons.contains(Cancel) ? int(Cancel) : buttons.first();
}

// text is both in and out: it comes in as the default answer and goes out as the typed one. A
// cancelled dialog clears it and returns false.
bool WidgetsPlatform::inputBox(const QString& prompt, const QString& title, QString& text)
{
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QInputDialog dialog;
    dialog.setWindowTitle(title);
    dialog.setLabelText(shown);
    dialog.setTextValue(text);
    dialog.setOkButtonText(buttonCaption(Ok));
    dialog.setCancelButtonText(buttonCaption(Cancel));
    if (dialog.exec() != QDialog::Accepted) {
        text.clear();
        return false;
    }
    text = dialog.textValue();
    return true;
}

void WidgetsPlatform::processEvents()
{
    QApplication::processEvents();
}

// Runs a local event loop until the timer fires, so events keep being handled during the wait. The
// timer belongs to the loop.
void WidgetsPlatform::waitForEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// True while any top-level widget is visible; hidden windows do not count.
bool WidgetsPlatform::hasEventSources()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) return true;
    return false;
}

}  // namespace qoz::ui
