#include "graphics/graphics_commands.h"
#include "graphics/graphics_side.h"
#include "graphics/image_effects.h"
#include "graphics/object_images.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "platform/message_box_style.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

// The timed transitions from what a window or picture box (the に object)
// shows to the picture of the を object: フェードイン, フェードアウト,
// スライドイン, スライドアウト, ランダムドット and ランダムライン. Each frame
// is drawn into the target's persistent image, shown, and the window
// messages run before the next; a stop request ends the transition at its
// last frame. A console run shows only the last frame.
namespace qoz::graphics {

using interpreter::HandlerContext;
using language::StatementRecord;
using objects::ObjectId;
using objects::ProgramObject;

namespace {

constexpr int FrameMilliseconds = 10;

// What a transition goes between, in the target's client coordinates.
struct Ends {
    QImage before;  // the target as it was
    QImage after;   // the target with the source's picture at its top-left
    QRgb background = 0xFFFFFFFFu;
};

// Paints frame `frame` of `frames` (1 to frames) into `image`, whose part
// `area` is shown; the image holds the previous frame.
using FramePainter = std::function<void(int frame, QImage& image, const QRect& area)>;

struct Transition {
    ObjectId target = 0;
    Ends ends;
};

std::optional<Transition> prepare(HandlerContext& context, const QString& sourceName, const QString& targetName)
{
    GraphicsSide* side = GraphicsOf(context);
    if (!side || sourceName.trimmed().isEmpty() || targetName.trimmed().isEmpty()) return std::nullopt;
    objects::ObjectRegistry& registry = side->registry();
    ProgramObject* target = registry.findObject(context, targetName.trimmed(), true, false);
    ProgramObject* source = registry.findObject(context, sourceName.trimmed(), true, false);
    if (!target || !source || !SurfaceOfObject(*target)) return std::nullopt;
    const QImage picture = ObjectImage(*source);
    if (picture.isNull()) return std::nullopt;
    Transition transition;
    transition.target = target->id;
    transition.ends.before = ObjectImage(*target);
    transition.ends.after = transition.ends.before;
    QPainter painter(&transition.ends.after);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    painter.end();
    transition.ends.background = SurfaceOfObject(*target)->background().rgb();
    return transition;
}

// Frames 1 to `frames`, one every few milliseconds, the window messages
// running in between. The target is looked up again for every frame: an
// event may close it. A stop request, or a console run, goes straight to
// the last frame.
void play(HandlerContext& context, ObjectId targetId, int frames, const FramePainter& paint)
{
    objects::ObjectRegistry& registry = GraphicsOf(context)->registry();
    const bool animated = !registry.console();
    QElapsedTimer clock;
    clock.start();
    for (int frame = animated ? 1 : frames; frame <= frames; ++frame) {
        const bool last = frame == frames || context.stopRequested();
        ProgramObject* target = registry.object(targetId);
        if (!target) return;
        {
            EditedImage edited(registry, *target);
            if (!edited) return;
            paint(last ? frames : frame, edited.image(), edited.area());
        }
        if (last) return;
        // The frame shows, and the program's events run, until its time is up.
        const qint64 due = qint64(frame) * FrameMilliseconds;
        do {
            context.processEvents();
            if (context.stopRequested()) break;
            if (clock.elapsed() < due) QThread::msleep(1);
        } while (clock.elapsed() < due);
    }
}

// The speed of a transition: 1 or more.
int speedOf(double value)
{
    return int(std::clamp(std::round(value), 1.0, 32767.0));
}

int framesFor(int distance, int step)
{
    return std::max(1, (distance + step - 1) / step);
}

void copyInto(QImage& image, const QImage& picture, const QPoint& at)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, picture);
}

// フェードイン (the target turns into the picture) and フェードアウト (the
// picture, put on the target, fades to its background). Both need a speed:
// the share of the way (in 255ths) each frame goes.
void fade(StatementRecord& record, HandlerContext& context, bool in)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString sourceName = record.object, targetName = record.target;
    if (with.trimmed().isEmpty()) {
        interpreter::ReportError(
            context, runtime::Message::PleaseSpecify, platform::IconInformation, QStringLiteral("速度"));
        return;
    }
    const int speed = speedOf(interpreter::ToNumber(context, with));
    std::optional<Transition> transition = prepare(context, sourceName, targetName);
    if (!transition) return;
    Ends ends = std::move(transition->ends);
    QImage from = in ? ends.before : ends.after;
    QImage to = in ? ends.after : QImage(ends.after.size(), QImage::Format_RGB32);
    if (!in) to.fill(ends.background);
    const int frames = framesFor(255, speed);
    play(context, transition->target, frames, [&](int frame, QImage& image, const QRect&) {
        Blend(from, to, image, frame >= frames ? 100 : frame * speed * 100 / 255);
    });
}

void fadeIn(StatementRecord& record, HandlerContext& context)
{
    fade(record, context, true);
}
void fadeOut(StatementRecord& record, HandlerContext& context)
{
    fade(record, context, false);
}

// The two numbers of the で argument of a slide or a random transition.
std::pair<int, int> twoNumbers(HandlerContext& context, const QString& text)
{
    qint32 a = 0, b = 0;
    interpreter::SplitValueList(context, text, true, {&a, &b});
    return {a, b};
}

// Where a picture moving `offset` pixels out of the area in direction
// `direction` (0 left, 1 right, 2 up, 3 down) stands.
QPoint movedOut(int direction, int offset)
{
    switch (direction) {
    case 1:
        return {offset, 0};
    case 2:
        return {0, -offset};
    case 3:
        return {0, offset};
    default:
        return {-offset, 0};
    }
}

int extentAlong(int direction, const QSize& size)
{
    return direction == 2 || direction == 3 ? size.height() : size.width();
}

// スライドイン (the picture comes in from the side: 0 left, 1 right, 2 top,
// 3 bottom) and スライドアウト (what the target showed goes out that way,
// the picture under it); the second number is the pixels a frame.
void slide(StatementRecord& record, HandlerContext& context, bool in)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString sourceName = record.object, targetName = record.target;
    const auto [direction, step] = twoNumbers(context, with);
    std::optional<Transition> transition = prepare(context, sourceName, targetName);
    if (!transition) return;
    const Ends ends = std::move(transition->ends);
    const int pixels = speedOf(step);
    const int extent = extentAlong(direction, ends.after.size());
    const int frames = framesFor(extent, pixels);
    play(context, transition->target, frames, [&](int frame, QImage& image, const QRect&) {
        const int moved = frame >= frames ? extent : frame * pixels;
        if (in) {
            copyInto(image, ends.before, {0, 0});
            copyInto(image, ends.after, movedOut(direction, extent - moved));
        } else {
            copyInto(image, ends.after, {0, 0});
            copyInto(image, ends.before, movedOut(direction, moved));
        }
    });
}

void slideIn(StatementRecord& record, HandlerContext& context)
{
    slide(record, context, true);
}
void slideOut(StatementRecord& record, HandlerContext& context)
{
    slide(record, context, false);
}

// ランダムドット (squares of the first number's side) and ランダムライン
// (rows that high) of the picture appear in a random order; the second
// number is the share of them (in hundredths) each frame brings.
void scatter(StatementRecord& record, HandlerContext& context, bool lines)
{
    QString with = QStringLiteral("で");
    language::QueryParticles(record, {&with});
    const QString sourceName = record.object, targetName = record.target;
    const auto [size, share] = twoNumbers(context, with);
    std::optional<Transition> transition = prepare(context, sourceName, targetName);
    if (!transition) return;
    const Ends ends = std::move(transition->ends);
    const int side = speedOf(size);
    const QSize area = ends.after.size();
    const int columns = lines ? 1 : (area.width() + side - 1) / side;
    const int rows = (area.height() + side - 1) / side;
    std::vector<int> cells(size_t(columns) * size_t(rows));
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), context.random());
    const int percent = std::min(speedOf(share), 100);
    const int frames = framesFor(100, percent);
    size_t shown = 0;
    play(context, transition->target, frames, [&](int frame, QImage& image, const QRect&) {
        const size_t due = frame >= frames ? cells.size() : cells.size() * size_t(frame) * size_t(percent) / 100;
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (; shown < std::min(due, cells.size()); ++shown) {
            const int cell = cells[shown];
            const QRect part = lines ? QRect(0, cell * side, area.width(), side)
                                     : QRect((cell % columns) * side, (cell / columns) * side, side, side);
            painter.drawImage(part.topLeft(), ends.after, part.intersected(ends.after.rect()));
        }
    });
}

void randomDots(StatementRecord& record, HandlerContext& context)
{
    scatter(record, context, false);
}
void randomLines(StatementRecord& record, HandlerContext& context)
{
    scatter(record, context, true);
}

}  // namespace

void registerTransitionCommands(interpreter::HandlerBindings& bindings, GraphicsSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"フェードイン", &fadeIn},
        {u"フェードアウト", &fadeOut},
        {u"スライドイン", &slideIn},
        {u"スライドアウト", &slideOut},
        {u"ランダムドット", &randomDots},
        {u"ランダムライン", &randomLines},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::graphics
