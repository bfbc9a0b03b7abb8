#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPrinter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QTextDocument;

// The current printer: its settings as the program reads and sets them
// (the platform's numbers: orientation 1 portrait, 2 landscape; colour mode
// 1 monochrome, 2 colour; paper 9 A4 …) and the document being built on it,
// a QPainter on a QPrinter with the page number, the drawing unit, the
// current position, the font and the text colour. Settings take effect when
// a document begins.
namespace qoz::printing {

enum class PrintUnit { Pixels, Points, Millimetres };

struct PrinterSettings {
    int orientation = 1;
    int paperSize = 9;
    int colourMode = 2;
    int duplex = 1;  // 1 one-sided, 2 and 3 two-sided
    int copies = 1;
    int quality = 600;  // dots per inch; negative numbers are quality levels
    int zoom = 100;
};

class Printer {
public:
    // `builtIn`: the run time's own printer, which writes a PDF file.
    Printer(const QString& name, bool builtIn);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const QString& name() const { return name_; }
    bool builtIn() const { return builtIn_; }
    // The file the built-in printer writes, as a person chose it in the
    // printer dialog; empty: QOZLET_PDF_OUTPUT or a new file in the documents.
    void setChosenFile(const QString& file) { chosenFile_ = file; }
    // The system's name of where the printer prints.
    QString port() const;
    PrinterSettings settings;

    // Whether a document is open.
    bool open() const { return painter_.isActive(); }
    // Opens a document when none is; false, with `problem()` said, when the
    // printer or its file cannot be opened.
    bool begin();
    // Ends the open document, which sends it to the printer (or writes the
    // file); false, with `problem()` said, when that failed. Nothing open is
    // nothing to end.
    bool end();
    // A new page of the open document (opened first when none is), the
    // position at its top-left.
    bool newPage();
    int page() const { return page_; }
    // What failed last since forgetProblem (empty when nothing did).
    QString problem() const { return problem_; }
    void forgetProblem() { problem_.clear(); }

    PrintUnit unit() const { return unit_; }
    // The position stays where it is on paper.
    void setUnit(PrintUnit unit);
    QPointF& position() { return position_; }
    // Units of the current unit in a pixel of the screen.
    double perPixel() const;
    QFont font;
    QColor textColour = Qt::black;

    // The painter of the open document with the unit's transform, its
    // origin at the printable area's top-left; nullptr when no document is open.
    QPainter* painter();
    // The printable area in the unit (of the page a document would have).
    QSizeF pageSize();
    // `font` sized so that, drawn under the unit's transform, it has its
    // size in points; measured on the printer it gives sizes in the unit.
    QFont unitFont(const QFont& font);
    QSizeF textSize(const QString& text);

    // Prints a line at the position in the font and text colour; the
    // position goes to the start of the next line.
    void printLine(const QString& text);
    void fillBox(const QRectF& box, const QColor& colour);
    void outlineBox(const QRectF& box, const QColor& colour);
    // At its natural size (a pixel of the screen's 96 to the inch), its
    // top-left at `at`, scaled down to fit the page from there.
    void drawPicture(const QImage& picture, const QPointF& at);
    // A rich text as a document of its own, paginated by Qt; an open
    // document is ended first.
    bool printTextDocument(const QTextDocument& document);

private:
    // A QPrinter set up from the settings, writing to `output` when built in.
    // The file the built-in printer writes next (the one chosen in the
    // dialog, else QOZLET_PDF_OUTPUT or a new one); false, with the problem
    // said, when there is none. Other printers need none.
    bool chooseOutput();
    std::unique_ptr<QPrinter> makeDevice(const QString& output);
    double unitScale() const;  // device dots per unit
    void applyTransform();

    QString name_;
    bool builtIn_;
    QString chosenFile_;
    std::unique_ptr<QPrinter> device_;
    QPainter painter_;
    QString output_;
    QString problem_;
    int page_ = 0;
    PrintUnit unit_ = PrintUnit::Pixels;
    QPointF position_;
};

}  // namespace qoz::printing
