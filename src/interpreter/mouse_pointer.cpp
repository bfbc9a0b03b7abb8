/*
 * Reads a mouse pointer setting. A non-negative number from pointer table 207 wins. Otherwise the
 * text must convert to a 16-bit number, or the choice stays Invalid. A 0 from a text longer than
 * three characters becomes pointer 99 with that text as its file; "0" itself stays pointer 0.
 */
#include "interpreter/mouse_pointer.h"

#include "language/number_text.h"
#include "runtime/resource_table.h"

namespace qoz::interpreter {

namespace {

// 標準=0 … サイズ変更=15
constexpr int PointerWords = 207;

}  // namespace

MousePointerChoice ReadMousePointer(const QString& value)
{
    MousePointerChoice choice;
    const QString text = value.trimmed();
    const double word = runtime::ResourceTable::get(PointerWords).lookupNumber(text);
    if (word >= 0) {
        choice.kind = MousePointerChoice::Number;
        choice.number = qint32(word);
        return choice;
    }
    qint16 number = 0;
    if (!language::ToInt16(language::TextToNumber(text), number)) return choice;
    if (number == 0 && text.size() > 3) {
        choice.kind = MousePointerChoice::File;
        choice.number = CustomMousePointer;
        choice.file = text;
        return choice;
    }
    choice.kind = MousePointerChoice::Number;
    choice.number = number;
    return choice;
}

}  // namespace qoz::interpreter
