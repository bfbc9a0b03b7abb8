#include "graphics/canvas.h"
#include "graphics/flood_fill.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "interpreter/colours.h"
#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "objects/image_control.h"

#include <QFontMetricsF>

#include <optional>

// The drawing commands: 円, 線, 四角形, 点, 書け, 塗れ, スタンプ and
// 大きくスタンプ. Each draws on the drawing target from its pen, in the pen
// colour, into the target's persistent image.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ProgramObject;

namespace {

const QString FilledWord = QStringLiteral("塗りつぶ");

// Two numbers of a list argument (x and y, or width and height), evaluated;
// an item that is no number leaves its 0.
QPoint pairOf(HandlerContext& context, const QString& text)
{
    qint32 x = 0, y = 0;
    interpreter::SplitValueList(context, text, true, {&x, &y});
    return {x, y};
}

// A pair when the argument was given at all.
std::optional<QPoint> optionalPairOf(HandlerContext& context, const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    return pairOf(context, text);
}

QPointF floatPairOf(HandlerContext& context, const QString& text)
{
    float x = 0, y = 0;
    interpreter::SplitValueList(context, text, true, {&x, &y});
    return {x, y};
}

// What every drawing command works on: the graphics side, the target, its
// pen and its image. Empty (false) when there is nothing to draw on. Made
// after every argument is evaluated: evaluating may run the program's
// procedures, and they may take the target away.
struct Drawing {
    explicit Drawing(HandlerContext& context) : side(GraphicsOf(context))
    {
        if (!side) return;
        if ((printer = side->printerTarget())) {
            // Opening the document may fail; that is reported once here.
            page = printer->page(context);
            if (page) pen = &printer->pen();
            return;
        }
        target = &side->target();
        pen = PenOf(*target);
        surface = SurfaceOfObject(*target);
    }
    explicit operator bool() const { return side && pen && (surface || page); }
    Canvas canvas(HandlerContext& context) const
    {
        if (page) return Canvas(*page, side->printerSettings(), context.settings().penColour);
        side->registry().drawnOn(*target);
        return Canvas(*surface, context.settings().penColour, side->registry().redrawLock());
    }
    // The font 書け writes in.
    QFont font() const { return printer ? printer->pageFont() : target->widget->font(); }

    GraphicsSide* side = nullptr;
    ProgramObject* target = nullptr;
    QPointF* pen = nullptr;
    objects::DrawingSurface* surface = nullptr;  // none on the printer
    PrinterPage* printer = nullptr;
    QPainter* page = nullptr;
};

// 円: the ellipse inside the rectangle from the pen, width × height; the
// pen stays.
void ellipse(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で"), from = QStringLiteral("から"), how = QStringLiteral("して");
    language::QueryParticles(record, {&with, &from, &how});
    const QPoint size = pairOf(context, with);
    const std::optional<QPoint> start = optionalPairOf(context, from);
    const Drawing drawing(context);
    if (!drawing) return;
    if (start) *drawing.pen = *start;
    const QRectF box(*drawing.pen, QSizeF(size.x(), size.y()));
    Canvas canvas = drawing.canvas(context);
    // Only this figure is filled: the fill goes with the canvas.
    if (how.trimmed() == FilledWord) canvas.painter().setBrush(PaintColour(context.settings().penColour));
    canvas.painter().drawEllipse(box);
    canvas.touched(box);
}

// 線: from the pen (or the から point) to the で point, where the pen ends.
void line(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で"), from = QStringLiteral("から");
    language::QueryParticles(record, {&with, &from});
    const QPointF end = pairOf(context, with);
    const std::optional<QPoint> start = optionalPairOf(context, from);
    const Drawing drawing(context);
    if (!drawing) return;
    if (start) *drawing.pen = *start;
    {
        Canvas canvas = drawing.canvas(context);
        canvas.painter().drawLine(*drawing.pen, end);
        canvas.touched(QRectF(*drawing.pen, end));
    }
    *drawing.pen = end;
}

// 四角形: from the pen to the に corner, or to the pen plus the で size; the
// pen ends at that corner.
void rectangle(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で"), from = QStringLiteral("から"), how = QStringLiteral("して");
    language::QueryParticles(record, {&with, &from, &how});
    const QString to = record.target;
    const QPoint size = pairOf(context, with);
    const std::optional<QPoint> start = optionalPairOf(context, from);
    const std::optional<QPoint> opposite = optionalPairOf(context, to);
    const Drawing drawing(context);
    if (!drawing) return;
    if (start) *drawing.pen = *start;
    const QPointF corner = opposite ? QPointF(*opposite) : *drawing.pen + QPointF(size);
    const QRectF box = QRectF(*drawing.pen, corner).normalized();
    {
        Canvas canvas = drawing.canvas(context);
        if (how.trimmed() == FilledWord) canvas.painter().setBrush(PaintColour(context.settings().penColour));
        canvas.painter().drawRect(box);
        canvas.touched(box);
    }
    *drawing.pen = corner;
}

// 点: the pixel at the に point (the で value then a colour), or at the で
// point, or at the pen.
void point(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString at = record.target;
    std::optional<QPointF> place;
    if (!at.isEmpty()) {
        if (!with.isEmpty()) context.settings().penColour = interpreter::ParseColour(context, with);
        place = floatPairOf(context, at);
    } else if (!with.isEmpty()) {
        place = floatPairOf(context, with);
    }
    const Drawing drawing(context);
    if (!drawing) return;
    if (place) drawing.side->placePen(context, *place);
    Canvas canvas = drawing.canvas(context);
    canvas.painter().drawPoint(*drawing.pen);
    canvas.touched(QRectF(*drawing.pen, QSizeF(1, 1)));
}

// 書け: the text at the pen in the target's font. A carriage return starts
// a line at the left edge; after one line the pen stands at its end.
void write(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString at = record.target;
    const QString written = record.object;
    if (!with.isEmpty()) context.settings().penColour = interpreter::ParseColour(context, with);
    const bool centre = at.trimmed() == u"中央";
    const std::optional<QPointF> place = at.isEmpty() || centre ? std::nullopt
                                                                : std::optional<QPointF>(floatPairOf(context, at));
    QString text = interpreter::ResolveValue(context, written);
    text.remove(u'\n');
    // Every argument is evaluated before the target is looked at: the
    // procedures evaluation may run can take a target away.
    const Drawing drawing(context);
    if (!drawing) return;
    if (centre) drawing.side->placePen(context, drawing.side->targetCentre());
    if (place) drawing.side->placePen(context, *place);
    QFont font = drawing.font();
    font.setStyleStrategy(QFont::NoAntialias);
    const QPointF start = *drawing.pen;
    QPointF end = start;
    {
        Canvas canvas = drawing.canvas(context);
        QPainter& painter = canvas.painter();
        painter.setFont(font);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QFontMetricsF metrics(font, canvas.device());
        const QStringList lines = text.split(u'\r');
        QPointF at = start;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) at = QPointF(0, at.y() + metrics.height());
            const double width = metrics.horizontalAdvance(lines[i]);
            painter.drawText(at + QPointF(0, metrics.ascent()), lines[i]);
            canvas.touched(QRectF(at, QSizeF(width, metrics.height())));
            end = at + QPointF(width, 0);
        }
    }
    *drawing.pen = end;
    // A turtle already made goes with the pen to the end of the text; one
    // made later starts at the pen anyway.
    if (drawing.target && drawing.target->isWindow() && drawing.side->registry().currentTurtle())
        drawing.side->moveIcon(context, end);
    context.processEvents();
}

// 塗れ: the region of the seed pixel's colour, in the で colour or the pen's.
void fill(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString at = record.target;
    std::optional<QPoint> place;
    if (!at.isEmpty()) {
        qint16 x = 0, y = 0;
        interpreter::SplitValueList(context, at, true, {&x, &y});
        place = QPoint(x, y);
    }
    const quint32 colour = with.isEmpty() ? context.settings().penColour : interpreter::ParseColour(context, with);
    const Drawing drawing(context);
    if (!drawing || !drawing.surface) return;  // the printer's page is not read back
    const QPoint seed = place ? *place : drawing.pen->toPoint();
    QImage& image = drawing.surface->image();
    const QRect painted = FloodFill(image, drawing.surface->clientRect(), seed, PaintColour(colour).rgb());
    if (!painted.isEmpty() && !drawing.side->registry().redrawLock()) drawing.surface->markDirty(painted);
}

// The turtle's picture on the target: at the top-left `at` when given,
// else centred on the pen as the unscaled picture would be, scaled by
// (sx, sy). The scale is a transform of the painter, clipped to the image,
// so a huge factor costs no memory.
void stampWith(HandlerContext& context, const QString& at, double sx, double sy)
{
    const std::optional<QPointF> place = at.isEmpty() ? std::nullopt : std::optional<QPointF>(floatPairOf(context, at));
    const Drawing drawing(context);
    if (!drawing) return;
    ProgramObject* turtle = drawing.side->icon(context);
    auto* image = turtle ? dynamic_cast<objects::ImageControl*>(turtle->widget.data()) : nullptr;
    if (!image || image->picture().isNull()) return;
    const QSize size = turtle->widget->size();
    const QPointF corner = place ? *place : *drawing.pen - QPointF(size.width() / 2.0, size.height() / 2.0);
    Canvas canvas = drawing.canvas(context);
    QPainter& painter = canvas.painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(corner);
    painter.scale(sx, sy);
    const QRectF drawn(QPointF(0, 0), QSizeF(size));
    painter.drawImage(drawn, image->picture());
    canvas.touched(painter.transform().mapRect(drawn));
}

void stamp(StatementRecord& record, HandlerContext& context)
{
    stampWith(context, record.target, 1, 1);
}

void scaledStamp(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    float sx = 0, sy = 0;
    interpreter::SplitValueList(context, with, true, {&sx, &sy});
    if (sx == 0 || sy == 0) return;
    stampWith(context, record.target, sx, sy);
}

// 色 with a point (x, y) or at the pen: the colour of the target's pixel
// there, &hFFFFFFFF outside its client area. The turtle is a control above
// the image, never in it, so nothing needs hiding to read the drawing.
void pixelColour(HandlerContext& context, const QString& arguments, QString& result)
{
    const std::optional<QPoint> place = optionalPairOf(context, arguments);
    const Drawing drawing(context);
    if (!drawing || !drawing.surface) return;
    const QPoint at = place ? *place : drawing.pen->toPoint();
    const QImage& image = drawing.surface->image();
    if (!drawing.surface->clientRect().contains(at)) {
        result = interpreter::ColourToText(0xFFFFFFFFu);
        return;
    }
    const QRgb pixel = image.pixel(at);
    result = interpreter::ColourToText(interpreter::RgbColour(qRed(pixel), qGreen(pixel), qBlue(pixel)));
}

// 場所: the name of the drawing target.
void targetName(HandlerContext& context, const QString&, QString& result)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side) return;
    if (PrinterPage* printer = side->printerTarget())
        result = printer->targetName();
    else
        result = side->registry().objectName(side->target());
}

}  // namespace

void registerDrawingCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"円", &ellipse},
        {u"線", &line},
        {u"四角形", &rectangle},
        {u"点", &point},
        {u"書け", &write},
        {u"塗れ", &fill},
        {u"スタンプ", &stamp},
        {u"大きくスタンプ", &scaledStamp},
    };
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"色", &pixelColour},
        {u"場所", &targetName},
    };
    bindings.addWithSide(Commands, &side);
    bindings.addWithSide(Functions, &side);
}

}  // namespace qoz::graphics
