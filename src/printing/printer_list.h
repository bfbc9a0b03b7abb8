#pragma once

#include "dialogs/dialog_answers.h"

#include <QString>
#include <QStringList>

#include <functional>

// The printers a program can choose: the system's print queues (CUPS), in
// the order the system gives them, and after them the run time's own
// printer, which writes each document it is given as a PDF file.
namespace qoz::printing {

inline const QString BuiltInPrinterName = dialogs::PdfPrinterName;

// The system's queues and its default one (empty when it has none).
struct PrintQueues {
    QStringList names;
    QString defaultName;
};

// Asks the system (through Qt's CUPS support).
PrintQueues SystemPrintQueues();

// The queues followed by the built-in printer.
QStringList PrinterNames(const PrintQueues& queues);

// Where the built-in printer writes its next document: the file
// QOZLET_PDF_OUTPUT names, or else a new file Qozlet-PDF-n.pdf in the user's
// documents folder, made empty here so that no later document takes its name.
// Empty, with `problem` said, when no such file can be made.
QString PdfOutputFile(QString& problem);

}  // namespace qoz::printing
