// The screen, the pointer, the keyboard, the clipboard and the desktop's
// windows and fonts, as the window side sees them. Without a window side
// (a host that installs none) they give the empty text or 0.

#include "functions/string_arguments.h"
#include "functions/system_functions.h"
#include "language/list_text.h"

#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"

#include <QRegularExpression>

namespace qoz::functions {

namespace {

using interpreter::DesktopAccess;

// The key numbers of the modifier words.
constexpr int ShiftKey = 16;
constexpr int ControlKey = 17;
constexpr int AltKey = 18;
constexpr int EnterKey = 13;

// アクティブウィンドウの名前 gives at most this many characters.
constexpr int ActiveTitleLimit = 255;

DesktopAccess* desktopOf(interpreter::HandlerContext& context)
{
    return context.extensions().desktop();
}

void screenWidth(interpreter::HandlerContext& context, const QString&, QString& result)
{
    DesktopAccess* desktop = desktopOf(context);
    result = QString::number(desktop ? desktop->screenSize().width() : 0);
}

void screenHeight(interpreter::HandlerContext& context, const QString&, QString& result)
{
    DesktopAccess* desktop = desktopOf(context);
    result = QString::number(desktop ? desktop->screenSize().height() : 0);
}

void pointerX(interpreter::HandlerContext& context, const QString&, QString& result)
{
    DesktopAccess* desktop = desktopOf(context);
    result = QString::number(desktop ? desktop->pointerPosition().x() : 0);
}

void pointerY(interpreter::HandlerContext& context, const QString&, QString& result)
{
    DesktopAccess* desktop = desktopOf(context);
    result = QString::number(desktop ? desktop->pointerPosition().y() : 0);
}

// The key's number: a single character stands for its key (a letter in
// either case for the letter's key, as the key numbers have capitals
// only), a line break for Enter, anything else is the number it holds.
int keyNumber(const QString& key)
{
    if (key == u"\r\n" || key == u"\n") return EnterKey;
    if (key.size() == 1) {
        const QChar c = key.front();
        if (c >= u'a' && c <= u'z') return c.unicode() - u'a' + u'A';
        return c.unicode();
    }
    qint32 number = 0;
    language::ToInt32(language::TextToNumber(key), number);
    return number;
}

// "1" while the key and every modifier word's key are held down.
void keyState(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString key;
    QString modifiers;
    interpreter::SplitValueList(context, arguments, true, {&key, &modifiers});
    DesktopAccess* desktop = desktopOf(context);
    bool down = desktop && desktop->isKeyDown(keyNumber(key));
    const QStringList words = modifiers.split(QRegularExpression(QStringLiteral("[ 　]")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (!down) break;
        if (word == u"コントロール")
            down = desktop->isKeyDown(ControlKey);
        else if (word == u"シフト")
            down = desktop->isKeyDown(ShiftKey);
        else if (word == u"オルト")
            down = desktop->isKeyDown(AltKey);
    }
    result = down ? QStringLiteral("1") : QStringLiteral("0");
}

// The pointer the program set for its main window.
void mousePointer(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = QString::number(context.settings().mousePointer);
}

void paste(interpreter::HandlerContext& context, const QString&, QString& result)
{
    if (DesktopAccess* desktop = desktopOf(context)) result = desktop->clipboardText();
}

void activeWindowName(interpreter::HandlerContext& context, const QString&, QString& result)
{
    if (DesktopAccess* desktop = desktopOf(context)) result = desktop->activeWindowTitle().left(ActiveTitleLimit);
}

// A title ends at a zero character, as the window system's titles do.
void runningPrograms(interpreter::HandlerContext& context, const QString&, QString& result)
{
    DesktopAccess* desktop = desktopOf(context);
    if (!desktop) return;
    QStringList titles;
    for (QString title : desktop->windowTitles()) {
        const qsizetype zero = title.indexOf(QChar(0));
        if (zero >= 0) title.truncate(zero);
        if (!title.isEmpty()) titles.append(title);
    }
    result = language::EscapedList(titles);
}

// The vertical-writing families ("@…") are left out.
void fontList(interpreter::HandlerContext& context, const QString&, QString& result)
{
    DesktopAccess* desktop = desktopOf(context);
    if (!desktop) return;
    QStringList families;
    for (const QString& family : desktop->fontFamilies())
        if (!family.startsWith(u'@')) families.append(family);
    result = families.join(u',');
}

}  // namespace

void registerDesktopFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"画面の幅", &screenWidth},
        {u"画面の高さ", &screenHeight},
        {u"画面のマウスの横", &pointerX},
        {u"画面のマウスの縦", &pointerY},
        {u"キー状態", &keyState},
        {u"マウスカーソル", &mousePointer},
        {u"貼り付け", &paste},
        {u"アクティブウィンドウの名前", &activeWindowName},
        {u"起動中プログラム一覧", &runningPrograms},
        {u"フォント一覧", &fontList},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
