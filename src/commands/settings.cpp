/*
 * Provides the handlers for the setting statements; each takes the statement's object and stores
 * it in context.settings(), hands it to the graphics extension, or both. When the host has no
 * graphics extension, the graphics step is skipped without a message, but values kept in the
 * engine settings are still stored. registerSettings binds the word table and then adds the 設定
 * command. HeadingOfBearing is the one exported calculation and turns a compass bearing into the
 * stored turtle heading.
 */
#include "commands/settings.h"

#include "interpreter/colours.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/mouse_pointer.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "platform/message_box_style.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace qoz::commands {

using runtime::Message;

using namespace interpreter;

namespace {

using interpreter::HandlerContext;
using language::StatementRecord;

QString evaluated(HandlerContext& context, const StatementRecord& record)
{
    // Resolves the object as a value. penColour, background, turtlePosition and drawingTarget
    // instead hand the raw object on.
    return interpreter::ResolveValue(context, record.object);
}

// The number of a value as a 16-bit integer; false when it does not fit.
bool toInt16(double number, qint16& result)
{
    return language::ToInt16(number, result);
}

void penColour(StatementRecord& record, HandlerContext& context)
{
    context.settings().penColour = ParseColour(context, record.object);
}

bool isBuiltInTurtle(const QString& value)
{
    // Only these three spellings select the built-in turtle. They are compared before resolving,
    // so a variable holding かめ is read as a file name.
    return value == u"かめ" || value == u"亀" || value == u"カメ";
}

void turtleShape(StatementRecord& record, HandlerContext& context)
{
    const QString file = isBuiltInTurtle(record.object) ? QString() : evaluated(context, record);
    if (GraphicsSettings* graphics = context.extensions().graphics()) graphics->setTurtleShape(context, file);
}

void background(StatementRecord& record, HandlerContext& context)
{
    const quint32 colour = ParseColour(context, record.object);
    if (GraphicsSettings* graphics = context.extensions().graphics()) graphics->setBackgroundColour(context, colour);
    // Events are processed right after the background change, so the change can be drawn before
    // the next statement runs.
    context.processEvents();
}

void title(StatementRecord& record, HandlerContext& context)
{
    // The title is kept in the settings even without graphics, and the same stored text is then
    // passed on.
    context.settings().windowTitle = evaluated(context, record);
    if (GraphicsSettings* graphics = context.extensions().graphics())
        graphics->setTitle(context, context.settings().windowTitle);
}

void turtlePosition(StatementRecord& record, HandlerContext& context)
{
    if (GraphicsSettings* graphics = context.extensions().graphics())
        graphics->setTurtlePosition(context, record.object);
}

void drawingTarget(StatementRecord& record, HandlerContext& context)
{
    if (GraphicsSettings* graphics = context.extensions().graphics())
        graphics->setDrawingTarget(context, record.object);
}

void heading(StatementRecord& record, HandlerContext& context)
{
    context.settings().heading = HeadingOfBearing(interpreter::ToNumber(context, record.object));
    if (GraphicsSettings* graphics = context.extensions().graphics()) graphics->headingChanged(context);
}

void lineWidth(StatementRecord& record, HandlerContext& context)
{
    const double width = interpreter::ToNumber(context, record.object);
    if (GraphicsSettings* graphics = context.extensions().graphics()) graphics->setLineWidth(context, width);
}

void progressProcedure(StatementRecord& record, HandlerContext& context)
{
    interpreter::EngineSettings& settings = context.settings();
    // The procedure name is stored unresolved. An empty object turns progress reporting off.
    settings.progressProcedure = record.object;
    settings.progressOn = !record.object.isEmpty();
}

void mouseCursor(StatementRecord& record, HandlerContext& context)
{
    const MousePointerChoice choice = ReadMousePointer(evaluated(context, record));
    // A pointer choice that cannot be read changes nothing, including the stored cursor file.
    if (choice.kind == MousePointerChoice::Invalid) return;
    context.settings().mousePointer = choice.number;
    context.settings().mouseCursorFile = choice.file;
    if (GraphicsSettings* graphics = context.extensions().graphics()) graphics->mousePointerChanged(context);
}

void workingFolder(StatementRecord& record, HandlerContext& context)
{
    const QString path = evaluated(context, record);
    // The program's relative paths are read against this folder; the
    // process's own working folder stays as it is.
    const QString folder = context.absolutePath(path);
    // An empty path, or one that is not an existing folder, is reported as not found, and the
    // working folder stays as it was.
    if (path.isEmpty() || !QFileInfo(folder).isDir()) {
        ReportError(context, Message::NotFound, platform::IconError, path);
        return;
    }
    context.setWorkingFolder(folder);
}

void instrument(StatementRecord& record, HandlerContext& context)
{
    // The success flag is discarded here and in tempo, so a number outside 16 bits is not
    // reported.
    toInt16(interpreter::ToNumber(context, record.object), context.settings().instrument);
}

void tempo(StatementRecord& record, HandlerContext& context)
{
    toInt16(interpreter::ToNumber(context, record.object), context.settings().tempo);
}

void jpegProgressive(StatementRecord& record, HandlerContext& context)
{
    qint32 value = 0;
    // Only a value that converts to the integer 1 turns progressive saving on. Values such as 0,
    // 2, text, or a number outside 32 bits turn it off.
    const bool read = language::ToInt32(language::TextToNumber(evaluated(context, record)), value);
    context.settings().jpegProgressive = read && value == 1;
}

void jpegQuality(StatementRecord& record, HandlerContext& context)
{
    const QString value = evaluated(context, record);
    qint16 quality = 0;
    if (!toInt16(language::TextToNumber(value), quality)) {
        // Beyond a 16-bit number: reported, and the quality stays.
        ReportError(context, Message::InvalidNumber, platform::IconInformation, value);
        return;
    }
    // An out-of-range quality is reported and kept: saving a picture refuses it.
    context.settings().jpegQuality = quality;
    if (quality < 0 || quality > 100) ReportError(context, Message::InvalidNumber, platform::IconInformation, value);
}

void launchSetting(StatementRecord& record, HandlerContext& context)
{
    // Only a hosted launch takes a new command line. In any other launch mode the statement does
    // nothing.
    if (context.launch().LaunchMode == interpreter::LaunchModes::Hosted)
        context.setCommandLine(evaluated(context, record));
}

void settingFile(StatementRecord& record, HandlerContext& context)
{
    // Stored as given, with no check. The 設定 command and the 削除 forms resolve it against the
    // working folder each time they use it.
    context.settings().settingFileName = evaluated(context, record);
}

}  // namespace

float HeadingOfBearing(double bearing)
{
    // A positive result is kept unrounded, so bearing 45.5 gives 44.5. Bearing 100 gives -10, then
    // fmod gives -10, and adding 360 gives 350.
    float heading = float(90.0 - bearing);
    if (heading < 0) {
        // Rounding is half-to-even before the modulo: bearing 100.5 gives -10.5, which rounds to
        // -10 and ends as 350.
        const double whole = language::RoundHalfEven(double(heading), 0);
        // fmod keeps the sign of whole, so the sum lies above 0 and at most 360. A multiple of
        // 360, such as bearing 450 giving -360, ends as 360, not 0.
        heading = float(std::fabs(std::fmod(whole, 360.0) + 360.0));
    }
    return heading;
}

void registerSettings(HandlerBindings& bindings)
{
    // Each row binds a setting word to its handler. The handler receives the object as written and
    // decides itself whether to resolve it.
    static constexpr interpreter::SettingRow Settings[] = {
        {u"色", &penColour},
        {u"形", &turtleShape},
        {u"背景", &background},
        {u"タイトル", &title},
        {u"位置", &turtlePosition},
        {u"場所", &drawingTarget},
        {u"向き", &heading},
        {u"太さ", &lineWidth},
        {u"処理状況", &progressProcedure},
        {u"マウスカーソル", &mouseCursor},
        {u"作業フォルダ", &workingFolder},
        {u"音色", &instrument},
        {u"テンポ", &tempo},
        {u"JPEGプログレッシブ", &jpegProgressive},
        {u"JPEG圧縮率", &jpegQuality},
        {u"起動時設定", &launchSetting},
        {u"設定ファイル", &settingFile},
    };
    bindings.add(Settings);
    // The 設定 command is registered along with the settings, so binding this table also brings in
    // that command.
    registerSettingCommand(bindings);
}

}  // namespace qoz::commands
