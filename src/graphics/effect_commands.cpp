#include "graphics/canvas.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "graphics/image_effects.h"
#include "graphics/object_images.h"
#include "interpreter/colours.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "platform/message_box_style.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The effects on a picture: the mirrors and the half turn, the colour
// effects over the whole picture or a region of it (から one corner, まで
// the other), 回転, 合成 and グラデーション. They change the persistent
// image of a window or picture box, or an image control's picture.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ProgramObject;

namespace {

ProgramObject* objectNamed(HandlerContext& context, const QString& name)
{
    GraphicsSide* side = GraphicsOf(context);
    const QString trimmed = name.trimmed();
    if (!side || trimmed.isEmpty()) return nullptr;
    return side->registry().findObject(context, trimmed, true, false);
}

// A corner written x, y, evaluated; nothing when the argument is absent.
std::optional<QPoint> cornerOf(HandlerContext& context, const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    qint32 x = 0, y = 0;
    interpreter::SplitValueList(context, text, true, {&x, &y});
    return QPoint(x, y);
}

// The region of the から and まで corners (the まで corner outside it),
// within `area`; the whole area when neither is given.
QRect regionOf(const QRect& area, const std::optional<QPoint>& from, const std::optional<QPoint>& to)
{
    if (!from && !to) return area;
    const QPoint first = from.value_or(area.topLeft());
    const QPoint last = to.value_or(area.bottomRight() + QPoint(1, 1));
    return QRect(first, QSize(last.x() - first.x(), last.y() - first.y())).normalized().intersected(area);
}

// The で strength as a number; a text that is none reports 36.
std::optional<double> strengthOf(HandlerContext& context, const QString& text)
{
    const QString value = interpreter::ResolveValue(context, text.trimmed());
    if (!language::IsNumericText(value.trimmed())) {
        interpreter::ReportError(context, runtime::Message::CommandNumberMissing, platform::IconInformation);
        return std::nullopt;
    }
    return language::TextToNumber(value);
}

// The 16-bit whole number a strength is taken as.
int wholeStrength(double value)
{
    return int(std::clamp(std::round(value), -32768.0, 32767.0));
}

// The で argument once から and まで are marked. The で that ends a まで is
// no particle of its own: without another で there is no strength.
QString strengthText(StatementRecord& record)
{
    const QString& work = record.workText;
    const qsizetype at = work.lastIndexOf(u'で');
    if (at < 0 || (at >= 2 && work[at - 1] == u'ま' && work[at - 2] == language::ParticleMark)) return {};
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    return with;
}

using RegionEffect = void (*)(QImage&, const QRect&);

// An effect over the whole picture of the を object.
void onWholePicture(StatementRecord& record, HandlerContext& context, RegionEffect effect)
{
    ProgramObject* object = objectNamed(context, record.object);
    if (!object) return;
    EditedImage edited(GraphicsOf(context)->registry(), *object);
    if (edited) effect(edited.image(), edited.area());
}

// A colour effect over the region of the statement, with the strength
// of its で when `strengthened`.
void onRegion(StatementRecord& record, HandlerContext& context, void (*effect)(QImage&, const QRect&, int),
              bool strengthened)
{
    QString from = QStringLiteral("から"), to = QStringLiteral("まで");
    language::QueryParticles(record, {&from, &to});
    const QString with = strengthText(record);
    const QString name = record.object;
    const std::optional<QPoint> first = cornerOf(context, from), last = cornerOf(context, to);
    int strength = 0;
    if (strengthened) {
        const std::optional<double> value = strengthOf(context, with);
        if (!value) return;
        strength = wholeStrength(*value);
    }
    ProgramObject* object = objectNamed(context, name);
    if (!object) return;
    EditedImage edited(GraphicsOf(context)->registry(), *object);
    if (!edited) return;
    const QRect region = regionOf(edited.area(), first, last);
    if (region.isEmpty()) return;
    effect(edited.image(), region, strength);
    edited.changed(region);
}

template <RegionEffect Effect>
void regionEffect(StatementRecord& record, HandlerContext& context)
{
    onRegion(
        record, context, [](QImage& image, const QRect& region, int) { Effect(image, region); }, false);
}

void halfTurn(StatementRecord& record, HandlerContext& context)
{
    onWholePicture(record, context, &HalfTurn);
}
void mirrorLeftRight(StatementRecord& record, HandlerContext& context)
{
    onWholePicture(record, context, &MirrorLeftRight);
}
void mirrorTopBottom(StatementRecord& record, HandlerContext& context)
{
    onWholePicture(record, context, &MirrorTopBottom);
}
void negative(StatementRecord& record, HandlerContext& context)
{
    onWholePicture(record, context, &InvertColours);
}

void mosaic(StatementRecord& record, HandlerContext& context)
{
    onRegion(record, context, &Mosaic, true);
}
void contrast(StatementRecord& record, HandlerContext& context)
{
    onRegion(record, context, &Contrast, true);
}

// 回転: the picture turned by the で angle (degrees, clockwise) about its
// centre; what comes in from outside is the background.
void rotate(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString name = record.object;
    const std::optional<double> angle = strengthOf(context, with);
    if (!angle) return;
    ProgramObject* object = objectNamed(context, name);
    if (!object) return;
    EditedImage edited(GraphicsOf(context)->registry(), *object);
    if (!edited || edited.area().isEmpty()) return;
    const QImage part = edited.image().copy(edited.area());
    const QImage turned = Rotated(part, double(float(*angle)), edited.background());
    QPainter painter(&edited.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(edited.area().topLeft(), turned);
}

// 合成: the と picture and the に picture mixed into the を object, the で
// rate (0 to 100) being the share of the に picture.
void blend(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で"), and_ = QStringLiteral("と");
    language::QueryParticles(record, {&with, &and_});
    const QString targetName = record.object, secondName = record.target;
    const std::optional<double> rate = strengthOf(context, with);
    if (!rate) return;
    ProgramObject* first = objectNamed(context, and_);
    ProgramObject* second = objectNamed(context, secondName);
    ProgramObject* target = objectNamed(context, targetName);
    if (!first || !second || !target) return;
    const QImage a = ObjectImage(*first), b = ObjectImage(*second);
    if (a.isNull() || b.isNull()) return;
    EditedImage edited(GraphicsOf(context)->registry(), *target);
    if (!edited) return;
    // Only the target's shown part takes the mix.
    QImage shown = edited.image().copy(edited.area());
    Blend(a, b, shown, int(std::clamp(std::round(*rate), -2147483648.0, 2147483647.0)));
    QPainter painter(&edited.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(edited.area().topLeft(), shown);
}

// グラデーション: from the で colour to the から colour, across (横), down
// (縦, and any other word) or from the top-left corner (斜め左上).
void gradient(StatementRecord& record, HandlerContext& context)
{
    QString with = QStringLiteral("で"), from = QStringLiteral("から");
    language::QueryParticles(record, {&with, &from});
    const QString name = record.object, how = record.target.trimmed();
    const QRgb first = PaintColour(interpreter::ParseColour(context, with)).rgb();
    const QRgb second = PaintColour(interpreter::ParseColour(context, from)).rgb();
    GradientDirection direction = GradientDirection::Vertical;
    if (how == u"横")
        direction = GradientDirection::Horizontal;
    else if (how == u"斜め左上")
        direction = GradientDirection::Diagonal;
    ProgramObject* object = objectNamed(context, name);
    if (!object) return;
    EditedImage edited(GraphicsOf(context)->registry(), *object);
    if (edited) Gradient(edited.image(), edited.area(), first, second, direction);
}

// 色反転, ストライプイン and ストライプアウト are words of the effects that
// choose no effect: they name the object and leave it as it is.
void noEffect(StatementRecord& record, HandlerContext& context)
{
    objectNamed(context, record.object);
}

}  // namespace

void registerEffectCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"右回転", &halfTurn},
        {u"左右回転", &mirrorLeftRight},
        {u"上下回転", &mirrorTopBottom},
        {u"ネガポジ", &negative},
        {u"白黒", &regionEffect<&Greyscale>},
        {u"セピア", &regionEffect<&Sepia>},
        {u"エンボス", &regionEffect<&Emboss>},
        {u"ソラリゼーション", &regionEffect<&Solarise>},
        {u"鮮明化", &regionEffect<&Sharpen>},
        {u"ぼかし", &regionEffect<&Blur>},
        {u"モザイク", &mosaic},
        {u"コントラスト", &contrast},
        {u"回転", &rotate},
        {u"合成", &blend},
        {u"グラデーション", &gradient},
        {u"色反転", &noEffect},
        {u"ストライプイン", &noEffect},
        {u"ストライプアウト", &noEffect},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::graphics
