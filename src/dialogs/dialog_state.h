#pragma once

#include <QPageLayout>
#include <QString>

#include <array>

// What the common dialogs keep from one to the next, read and preset by the
// program as the properties of 選択ウィンドウ: the last choice (a file name
// doubles as the next dialog's default), the presets of the next dialog and
// whether the last one was cancelled.
namespace qoz::dialogs {

struct DialogState {
    QString fileName;  // the chosen file, files (a list) or folder
    QString filter;    // "name|patterns|name|patterns|", as the program wrote it
    QString title;     // the file dialogs' caption
    qint32 flags = 0;  // the next dialog's options; 選択 sets them back to 0
    QString colour;    // the colour value in decimal; empty before any
    std::array<quint32, 16> customColours = whiteColours();
    QString fontName;
    qint16 fontSize = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool cancelled = false;
    std::array<int, 4> margins = {10, 10, 10, 10};  // left, top, right, bottom in millimetres
    // What the printer and page setup dialogs chose, for printing. Names are
    // kept whole, however long.
    QString printerName;
    QString printerFile;  // the PDF printer's file, when the dialog named one
    int copies = 1;
    bool duplex = false;
    QPageLayout pageLayout{
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter};

    static constexpr std::array<quint32, 16> whiteColours()
    {
        std::array<quint32, 16> colours{};
        colours.fill(0xFFFFFF);
        return colours;
    }
};

}  // namespace qoz::dialogs
