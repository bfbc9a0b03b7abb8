#pragma once

#include "interpreter/handler_context.h"

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// The printer as a drawing target (場所は、プリンタ): the turtle and the
// drawing commands draw on the page of the printer's open document in the
// printer's drawing unit. The printing side fills this seam; without it the
// printer is no drawing target.
namespace qoz::graphics {

class PrinterPage {
public:
    enum class Naming { NotThePrinter, Taken, NoSuchPrinter };

    virtual ~PrinterPage() = default;
    // Whether `name` names the printer (プリンタ, プリンタ2). Naming one makes
    // it the current printer with points as its unit; a number with no
    // printer is reported and gives NoSuchPrinter.
    virtual Naming takeAsTarget(interpreter::HandlerContext& context, const QString& name) = 0;
    // The open page to draw on, its transform set to the printer's unit; a
    // document is opened when none is. nullptr (reported) when the printer
    // cannot be opened.
    virtual QPainter* page(interpreter::HandlerContext& context) = 0;
    // The printer's current position, in its unit.
    virtual QPointF& pen() = 0;
    // The printer's font, sized so that drawing it under the page's
    // transform gives its size in points.
    virtual QFont pageFont() = 0;
    // The printable area in the printer's unit.
    virtual QSizeF pageSize() = 0;
    // What 場所 reads while the printer is the target.
    virtual QString targetName() const = 0;
};

}  // namespace qoz::graphics
