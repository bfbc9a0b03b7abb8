// 質問 and 入力: a message box that asks, and an input box.

#include "functions/system_functions.h"

#include "interpreter/handler.h"
#include "interpreter/message_box_words.h"
#include "interpreter/value_resolver.h"
#include "platform/platform.h"

namespace qoz::functions {

namespace {

// An empty title is the window title.
QString boxTitle(interpreter::HandlerContext& context, const QString& written)
{
    const QString title = written.isEmpty() ? QString() : interpreter::ResolveValue(context, written);
    return title.isEmpty() ? context.settings().windowTitle : title;
}

// The button pressed, by the numbers the answer words stand for (はい = 6 …),
// so that 質問（…）＝はい reads as written. The kind's words add up:
// 質問＋はいといいえ is a question mark with yes and no.
void question(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString prompt;
    QString kind;
    QString title;
    interpreter::SplitValueList(context, arguments, false, {&prompt, &kind, &title});
    const QString text = interpreter::ResolveValue(context, prompt);
    const int style = interpreter::MessageBoxStyle(context, kind);
    const int button = context.platform().messageBox(
        text, boxTitle(context, title), style, platform::BoxSource::Program);
    result = QString::number(button);
}

// The text typed, or the empty text when the box was cancelled.
void input(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString prompt;
    QString initial;
    QString title;
    interpreter::SplitValueList(context, arguments, true, {&prompt, &initial, &title});
    QString text = initial;
    if (!context.platform().inputBox(
            prompt, title.isEmpty() ? context.settings().windowTitle : title, text))
        text.clear();
    result = text;
}

}  // namespace

void registerQuestionFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"質問", &question},
        {u"入力", &input},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
