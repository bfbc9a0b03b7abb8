#pragma once

#include "dialogs/dialog_answers.h"
#include "dialogs/dialog_state.h"

#include <QString>

#include <memory>

class QWidget;

// The common dialogs over their shared state: each takes its presets from the
// state, asks whoever answers, and writes the answer back as the program
// reads it (a cancel sets `cancelled` and the results a cancel leaves).
namespace qoz::dialogs {

// The file dialogs' options the program sets (ファイルの詳細設定).
enum FileDialogFlag : qint32 {
    ConfirmOverwrite = 2,
    AllowMultiple = 512,
    PathMustExist = 0x800,
    FileMustExist = 0x1000,
};

class CommonDialogs {
public:
    explicit CommonDialogs(std::unique_ptr<DialogAnswers> answers) : answers_(std::move(answers)) {}

    DialogState& state() { return state_; }

    // The chosen file (several as a list of full names); empty when cancelled.
    QString showOpen(QWidget* owner);
    QString showSave(QWidget* owner);
    // The chosen folder with a "/" at its end; empty when cancelled.
    QString showFolder(QWidget* owner);
    // The chosen colour value; 0 when cancelled.
    quint32 showColour(QWidget* owner);
    // The chosen face name; empty when cancelled.
    QString showFont(QWidget* owner);
    // True when a printer was chosen; its name, copies, two-sided printing
    // and orientation are kept.
    bool showPrinter(QWidget* owner);
    // True when the page setup was confirmed. `useMargins`: the dialog starts
    // from the state's margins.
    bool showPageSetup(QWidget* owner, bool useMargins);

private:
    FileQuestion fileQuestion(bool save);

    DialogState state_;
    std::unique_ptr<DialogAnswers> answers_;
};

// "Text|*.txt;*.text|All|*.*|" in Qt's form: "Text (*.txt *.text);;All (*.*)".
QString QtFilter(const QString& filter);

}  // namespace qoz::dialogs
