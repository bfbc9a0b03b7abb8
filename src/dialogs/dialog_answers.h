#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Who answers the common dialogs: a person through Qt's dialogs, or, in a
// console run, one line of standard input each. The answers come back as
// plain values; what they do to the dialogs' state is decided above.
namespace qoz::dialogs {

struct FileQuestion {
    QString caption;
    QString filter;    // in Qt's form: "Text (*.txt);;All (*)"
    QString folder;    // where the dialog opens
    QString selected;  // the file name shown first
    bool multiple = false;
    bool mustExist = false;
    bool confirmOverwrite = false;
};

// The printer that writes PDF files: in Qt's printer dialog, printing to a
// file.
inline const QString PdfPrinterName = QStringLiteral("Qozlet-PDF");

struct PrinterChoice {
    QString name;  // empty: the system's default printer
    // The PDF printer's file, when the person named one in the dialog.
    QString file;
    int copies = 1;
    bool duplex = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

class DialogAnswers {
public:
    virtual ~DialogAnswers() = default;
    // The chosen files with their folders; empty when cancelled.
    virtual QStringList openFiles(QWidget* owner, const FileQuestion& question) = 0;
    // The chosen file; empty when cancelled.
    virtual QString saveFile(QWidget* owner, const FileQuestion& question) = 0;
    // The chosen folder; empty when cancelled.
    virtual QString folder(QWidget* owner, const QString& caption, const QString& start) = 0;
    // The chosen colour value (0x00BBGGRR); the custom colours are read and
    // written back. Nothing when cancelled.
    virtual std::optional<quint32> colour(QWidget* owner, quint32 start, std::array<quint32, 16>& custom) = 0;
    virtual std::optional<QFont> font(QWidget* owner, const QFont& start) = 0;
    // The printer to print on with its copies, two-sided printing and
    // orientation; `printer` names the one shown first. False when cancelled.
    virtual bool printer(QWidget* owner, PrinterChoice& choice) = 0;
    // Page size, orientation and margins; `printer` names the printer chosen
    // (empty: the default). False when cancelled.
    virtual bool pageSetup(QWidget* owner, QPageLayout& layout, QString& printer) = 0;
};

// Qt's own dialogs, modal to the owner.
std::unique_ptr<DialogAnswers> WidgetDialogAnswers();

// Console answers: each dialog writes nothing and reads one line with
// `readLine` (false at the end of input); an empty line or the end of input
// is a cancel. The line is the file name (with multiple selection, names
// separated as a list row), the folder, a colour as the program writes one,
// a font's face name, a printer's name, or any text to confirm the page setup.
std::unique_ptr<DialogAnswers> ConsoleDialogAnswers(std::function<bool(QString&)> readLine);

}  // namespace qoz::dialogs
