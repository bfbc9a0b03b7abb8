// 印刷: a value, or a text box, an extended text, a window, a picture box or
// image, or a grid, laid out with the page margins.

#include "printing/print_command.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/statement_record.h"
#include "objects/drawing_surface.h"
#include "objects/extended_text.h"
#include "objects/grid_widget.h"
#include "objects/image_control.h"
#include "objects/object_side.h"
#include "objects/system_colours.h"
#include "objects/text_box.h"
#include "platform/message_box_style.h"
#include "printing/printing_side.h"

#include <QTextCursor>

#include <cmath>

namespace qoz::printing {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ObjectKind;
using objects::ProgramObject;
using runtime::Message;

namespace {

// What the layouts take of the page margins: left, top and bottom (the
// right margin is never used), in millimetres.
struct MarginRecord {
    int left = 0;
    int top = 0;
    int bottom = 0;
};

MarginRecord marginsOf(PrintingSide& side)
{
    const std::array<int, 4>& margins = side.margins();
    return {margins[0], margins[1], margins[3]};
}

QColor textColourOf(const ProgramObject& object)
{
    if (object.foreColour) return objects::colourFromValue(*object.foreColour);
    return object.widget->palette().color(QPalette::Text);
}

// A text line by line from the top margin, each line at the left margin; a
// line that would start below the bottom margin starts a new page.
void printTextLines(Printer& printer, const QString& text, const MarginRecord& margins)
{
    printer.setUnit(PrintUnit::Millimetres);
    double y = margins.top;
    const double last = printer.pageSize().height() - margins.bottom;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (y > last) {
            printer.newPage();
            y = margins.top;
        }
        printer.position() = QPointF(margins.left, y);
        printer.printLine(line);
        y = printer.position().y();
    }
    printer.end();
}

// A length of the grid in pixels as whole millimetres, by way of the twips
// its sizes are kept in (15 to a pixel); halves go to the even neighbour.
double gridMillimetres(int pixels)
{
    const double twips = pixels * 15.0;
    return std::nearbyint(twips * 25.4 / 1440);
}

QFont cellFont(const objects::ProgramGrid& grid, const objects::CellLook* look)
{
    QFont font = grid.font();
    if (!look) return font;
    if (!look->fontName.isEmpty()) font.setFamily(look->fontName);
    if (look->fontSize > 0) font.setPointSizeF(look->fontSize);
    font.setBold(look->bold);
    font.setItalic(look->italic);
    font.setUnderline(look->underline);
    return font;
}

// The cells beyond the fixed row and column as boxes: filled with the
// cell's background, the text placed by its alignment, outlined in the
// grid's line colour.
void printGrid(Printer& printer, objects::ProgramGrid& grid, const MarginRecord& margins)
{
    const objects::GridCells& cells = grid.cells();
    printer.setUnit(PrintUnit::Millimetres);
    const double pageHeight = printer.pageSize().height();
    const QColor lines = objects::colourFromValue(grid.lineColour());
    double y = margins.top;
    for (int row = 1; row < cells.rows(); ++row) {
        const double h = gridMillimetres(grid.rowHeightOf(row));
        if (y + h >= pageHeight - margins.bottom - margins.top) {
            printer.newPage();
            y = margins.top;
        }
        double x = margins.left;
        for (int column = 1; column < cells.columns(); ++column) {
            const double w = gridMillimetres(grid.columnWidthOf(column));
            const objects::CellLook* look = cells.look(row, column);
            printer.font = cellFont(grid, look);
            printer.textColour = look && look->foreground >= 0 ? objects::colourFromValue(quint32(look->foreground))
                                                               : grid.palette().color(QPalette::Text);
            QColor background = grid.palette().color(QPalette::Base);
            if (look && look->background >= 0) background = objects::colourFromValue(quint32(look->background));
            if (look && look->background == 0) background = Qt::white;
            const QRectF box(x, y, w, h);
            printer.fillBox(box, background);
            const QString& text = cells.text(row, column);
            int alignment = look ? look->alignment : 9;
            // 左上 and 標準 put a number at the right, centred from top to bottom.
            if ((alignment == 0 || alignment == 9) && language::IsNumericText(text)) alignment = 7;
            const QSizeF size = printer.textSize(text);
            double across = 0, down = 0;
            if (alignment >= 3 && alignment <= 5) across = (w - size.width()) / 2;
            if (alignment >= 6 && alignment <= 8) across = w - size.width();
            if (alignment == 1 || alignment == 4 || alignment == 7) down = (h - size.height()) / 2;
            if (alignment == 2 || alignment == 5 || alignment == 8) down = h - size.height();
            printer.position() = QPointF(x + std::nearbyint(across), y + std::nearbyint(down));
            printer.printLine(text);
            printer.outlineBox(box, lines);
            x += w;
        }
        y += h;
    }
    printer.end();
}

// The current window's widget: the owner of the printer dialog.
QWidget* currentWindow(PrintingSide& side)
{
    return side.objects().registry().currentWindow().widget;
}

// A value, at the current position. With に 次ページ on a new page of the
// open document, without a dialog; otherwise on the printer chosen, ending
// the document.
void printValue(StatementRecord& record, HandlerContext& context, PrintingSide& side, const QString& text)
{
    const QString value = interpreter::ResolveValue(context, text);
    if (record.target.trimmed() == u"次ページ") {
        Printer& printer = side.current();
        if (printer.newPage()) printer.printLine(value);
        return;
    }
    if (side.choosePrinter(currentWindow(side))) return;
    Printer& printer = side.current();
    if (!value.isEmpty()) printer.printLine(value);
    printer.end();
}

void printObject(HandlerContext& context, PrintingSide& side, ProgramObject& object, const QString& name)
{
    QWidget* widget = object.widget;
    switch (object.kind) {
    case ObjectKind::TextBox:
    case ObjectKind::TextArea: {
        if (side.choosePrinter(currentWindow(side))) return;
        Printer& printer = side.current();
        printer.font = widget->font();
        printer.textColour = textColourOf(object);
        printTextLines(printer, objects::TextBoxContent(*widget), marginsOf(side));
        return;
    }
    case ObjectKind::ExtendedText: {
        if (side.choosePrinter(currentWindow(side))) return;
        Printer& printer = side.current();
        printer.setUnit(PrintUnit::Millimetres);
        printer.position().setY(10);
        auto* text = dynamic_cast<objects::ProgramRichText*>(widget);
        if (!text) return;
        QTextCursor caret = text->textCursor();
        caret.setPosition(0);
        text->setTextCursor(caret);
        printer.printTextDocument(*text->document());
        return;
    }
    case ObjectKind::Window: {
        if (side.choosePrinter(widget)) return;
        Printer& printer = side.current();
        // The client area as shown, at the margins, at its size on the screen.
        const QImage image = widget->grab().toImage();
        const PrintUnit unit = printer.unit();
        const MarginRecord margins = marginsOf(side);
        printer.setUnit(PrintUnit::Millimetres);
        printer.drawPicture(image, QPointF(margins.left, margins.top));
        printer.setUnit(unit);
        printer.end();
        return;
    }
    case ObjectKind::PictureBox:
    case ObjectKind::Image:
    case ObjectKind::Turtle: {
        QImage picture;
        if (objects::DrawingSurface* surface = objects::SurfaceOf(widget))
            picture = surface->clientImage();
        else if (auto* image = dynamic_cast<objects::ImageControl*>(widget))
            picture = image->picture();
        if (side.choosePrinter(nullptr)) return;
        Printer& printer = side.current();
        const MarginRecord margins = marginsOf(side);
        printer.setUnit(PrintUnit::Millimetres);
        printer.drawPicture(picture, QPointF(margins.left, margins.top));
        printer.end();
        return;
    }
    case ObjectKind::Grid: {
        auto* grid = dynamic_cast<objects::ProgramGrid*>(widget);
        if (!grid || side.choosePrinter(nullptr)) return;
        printGrid(side.current(), *grid, marginsOf(side));
        return;
    }
    default:
        interpreter::ReportError(context, Message::ObjectCannotPrint, platform::IconWarning, name);
        return;
    }
}

void print(StatementRecord& record, HandlerContext& context)
{
    PrintingSide& side = context.side<PrintingSide>();
    const QString text = record.object.trimmed();
    // An object is named by what comes before the last "の"
    // (ピクチャー1の絵を印刷 prints ピクチャー1); a text that names none
    // prints as the value it is, whole.
    const qsizetype of = text.lastIndexOf(u'の');
    const QString name = of >= 0 ? text.left(of).trimmed() : text;
    ProgramObject* object = name.isEmpty() ? nullptr
                                           : side.objects().registry().findObject(context, name, true, of >= 0);
    side.current().forgetProblem();
    if (object && object->alive())
        printObject(context, side, *object, name);
    else
        printValue(record, context, side, text);
    if (const QString problem = side.current().problem(); !problem.isEmpty()) ReportPrintFailure(context, problem);
}

}  // namespace

void registerPrintCommand(interpreter::HandlerBindings& bindings, PrintingSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"印刷", &print},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::printing
