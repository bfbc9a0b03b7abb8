// The common dialogs a person answers: Qt's own, modal to the program's
// current window.

#include "dialogs/dialog_answers.h"

#include "interpreter/colours.h"
#include "objects/system_colours.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qoz::dialogs {

namespace {

quint32 valueOf(const QColor& colour)
{
    // Packs the red, green and blue channels into the program's colour value with
    // interpreter::RgbColour; alpha is dropped.
    return interpreter::RgbColour(quint32(colour.red()), quint32(colour.green()), quint32(colour.blue()));
}

// A dialog shown modally and deleted afterwards. A procedure run while it is
// open may close the owner window, which takes its child dialog along: that
// is a cancel, and nothing of the dialog is read any more.
template <class Dialog>
class Shown {
public:
    explicit Shown(Dialog* dialog) : dialog_(dialog) {}
    // If the dialog went down with its owner, the QPointer is null and the delete does nothing;
    // otherwise the dialog is deleted here.
    ~Shown() { delete dialog_.data(); }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

    Dialog* operator->() const { return dialog_.data(); }
    // The pointer is tested after exec returns, so an Accepted result from a dialog that no longer
    // exists still counts as a cancel.
    bool run() { return dialog_->exec() == QDialog::Accepted && dialog_; }

private:
    QPointer<Dialog> dialog_;
};

class WidgetAnswers : public DialogAnswers {
public:
    QStringList openFiles(QWidget* owner, const FileQuestion& question) override
    {
        // The filter is passed unchanged, so it must already be in Qt's form.
        Shown<QFileDialog> dialog(new QFileDialog(owner, question.caption, question.folder, question.filter));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Multiple selection takes precedence over mustExist; with neither set, any name may be
        // typed, whether it exists or not.
        dialog->setFileMode(question.multiple    ? QFileDialog::ExistingFiles
                            : question.mustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
        if (!question.selected.isEmpty()) dialog->selectFile(question.selected);
        return dialog.run() ? dialog->selectedFiles() : QStringList();
    }

    QString saveFile(QWidget* owner, const FileQuestion& question) override
    {
        Shown<QFileDialog> dialog(new QFileDialog(owner, question.caption, question.folder, question.filter));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Qt asks before an overwrite by default, so the option turns that off unless the question
        // asks for it.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !question.confirmOverwrite);
        if (!question.selected.isEmpty()) dialog->selectFile(question.selected);
        // Only the first selected name is returned, and value(0) gives empty text when there is
        // none.
        return dialog.run() ? dialog->selectedFiles().value(0) : QString();
    }

    QString folder(QWidget* owner, const QString& caption, const QString& start) override
    {
        Shown<QFileDialog> dialog(new QFileDialog(owner, caption, start));
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        return dialog.run() ? dialog->selectedFiles().value(0) : QString();
    }

    std::optional<quint32> colour(QWidget* owner, quint32 start, std::array<quint32, 16>& custom) override
    {
        // QColorDialog's custom colours are shared by all its dialogs, so the state's sixteen
        // colours are loaded before the dialog is shown.
        for (int i = 0; i < int(custom.size()); ++i)
            QColorDialog::setCustomColor(i, objects::colourFromValue(custom[size_t(i)]));
        Shown<QColorDialog> dialog(new QColorDialog(objects::colourFromValue(start), owner));
        const bool chosen = dialog.run();
        // They are read back before the answer is checked, so custom colours edited in a cancelled
        // dialog are still kept.
        for (int i = 0; i < int(custom.size()); ++i) custom[size_t(i)] = valueOf(QColorDialog::customColor(i));
        if (!chosen) return std::nullopt;
        return valueOf(dialog->selectedColor());
    }

    std::optional<QFont> font(QWidget* owner, const QFont& start) override
    {
        Shown<QFontDialog> dialog(new QFontDialog(start, owner));
        if (!dialog.run()) return std::nullopt;
        return dialog->selectedFont();
    }

    bool printer(QWidget* owner, PrinterChoice& choice) override
    {
        QPrinter printer;
        // The PDF printer is Qt's printing to a file.
        if (choice.name == PdfPrinterName) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            if (!choice.file.isEmpty()) printer.setOutputFileName(choice.file);
        } else if (!choice.name.isEmpty()) {
            // An empty name leaves QPrinter on the system default.
            printer.setPrinterName(choice.name);
        }
        printer.setCopyCount(choice.copies);
        printer.setDuplex(choice.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
        printer.setPageOrientation(choice.orientation);
        Shown<QPrintDialog> dialog(new QPrintDialog(&printer, owner));
        // The dialog offers no page range.
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (!dialog.run()) return false;
        // Printing to a file counts as the PDF printer, whether Qt reports it through the PDF
        // format or only through an output file name.
        const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
        choice.name = toFile ? PdfPrinterName : printer.printerName();
        choice.file = toFile ? printer.outputFileName() : QString();
        choice.copies = printer.copyCount();
        choice.duplex = printer.duplex() != QPrinter::DuplexNone;
        choice.orientation = printer.pageLayout().orientation();
        return true;
    }

    bool pageSetup(QWidget* owner, QPageLayout& layout, QString& printerName) override
    {
        QPrinter printer;
        if (!printerName.isEmpty()) printer.setPrinterName(printerName);
        printer.setPageLayout(layout);
        Shown<QPageSetupDialog> dialog(new QPageSetupDialog(&printer, owner));
        if (!dialog.run()) return false;
        // The layout and the printer name are written back only when the dialog is accepted; a
        // cancel leaves both as they came.
        layout = printer.pageLayout();
        printerName = printer.printerName();
        return true;
    }
};

}  // namespace

std::unique_ptr<DialogAnswers> WidgetDialogAnswers()
{
    return std::make_unique<WidgetAnswers>();
}

}  // namespace qoz::dialogs
