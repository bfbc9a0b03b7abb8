/*
 * Lists the printers a program can choose and finds the file the built-in PDF printer writes to.
 * SystemPrintQueues takes the queue names and the default from Qt's printer info, and PrinterNames
 * adds the built-in name after them. PdfOutputFile uses the environment variable when it is set,
 * otherwise it claims a numbered file in the documents folder.
 */
#include "printing/printer_list.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace qoz::printing {

PrintQueues SystemPrintQueues()
{
    PrintQueues queues;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) queues.names.append(info.printerName());
    queues.defaultName = QPrinterInfo::defaultPrinterName();
    return queues;
}

QStringList PrinterNames(const PrintQueues& queues)
{
    QStringList names = queues.names;
    names.append(BuiltInPrinterName);
    return names;
}

QString PdfOutputFile(QString& problem)
{
    const QString named = qEnvironmentVariable("QOZLET_PDF_OUTPUT");
    if (!named.isEmpty()) return named;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        problem = QStringLiteral("文書フォルダを作れません。%1").arg(folder);
        return {};
    }
    // A name nobody has: taken by making the file, so that two documents
    // (or two programs) never write the same one.
    for (int number = 1; number < 100000; ++number) {
        const QString path = QDir(folder).filePath(QStringLiteral("Qozlet-PDF-%1.pdf").arg(number));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        // An open error on a path that already exists means that number is taken, so the loop
        // tries the next one. Any other failure ends the search and reports the file's own error
        // as the problem.
        if (file.error() != QFileDevice::OpenError || !QFile::exists(path)) {
            problem = path + QStringLiteral(": ") + file.errorString();
            return {};
        }
    }
    problem = QStringLiteral("%1: no free file name").arg(folder);
    return {};
}

}  // namespace qoz::printing
