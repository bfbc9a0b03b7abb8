/*
 * Turns the keystroke notation into a list of KeyStroke values, and maps a named key back to its X
 * keysym name. A Parser walks the text once, keeping a single read position; it recurses for
 * modifier prefixes and bracketed groups and stops at the first malformed piece, so
 * ParseKeystrokes returns either every stroke or nullopt. One name table serves both directions:
 * the parser reads it from name to Qt key, and KeysymNameOf reads it from Qt key to keysym. F1 to
 * F16 are computed rather than listed.
 */
#include "ui/keystroke_text.h"

#include <algorithm>

namespace qoz::ui {

namespace {

// Rows that share a key (BS, BKSP, BACKSPACE) carry the same keysym, because KeysymNameOf stops at
// the first row with that key.
struct NamedKey {
    QStringView name;
    int key;
    QStringView keysym;
};

// The names inside braces, with the X keysym each key is sent as.
constexpr NamedKey NamedKeys[] = {
    {u"BACKSPACE", Qt::Key_Backspace, u"BackSpace"},
    {u"BS", Qt::Key_Backspace, u"BackSpace"},
    {u"BKSP", Qt::Key_Backspace, u"BackSpace"},
    {u"BREAK", Qt::Key_Pause, u"Break"},
    {u"CAPSLOCK", Qt::Key_CapsLock, u"Caps_Lock"},
    {u"DELETE", Qt::Key_Delete, u"Delete"},
    {u"DEL", Qt::Key_Delete, u"Delete"},
    {u"DOWN", Qt::Key_Down, u"Down"},
    {u"END", Qt::Key_End, u"End"},
    {u"ENTER", Qt::Key_Return, u"Return"},
    {u"ESC", Qt::Key_Escape, u"Escape"},
    {u"HELP", Qt::Key_Help, u"Help"},
    {u"HOME", Qt::Key_Home, u"Home"},
    {u"INSERT", Qt::Key_Insert, u"Insert"},
    {u"INS", Qt::Key_Insert, u"Insert"},
    {u"LEFT", Qt::Key_Left, u"Left"},
    {u"NUMLOCK", Qt::Key_NumLock, u"Num_Lock"},
    {u"PGDN", Qt::Key_PageDown, u"Next"},
    {u"PGUP", Qt::Key_PageUp, u"Prior"},
    {u"PRTSC", Qt::Key_Print, u"Print"},
    {u"RIGHT", Qt::Key_Right, u"Right"},
    {u"SCROLLLOCK", Qt::Key_ScrollLock, u"Scroll_Lock"},
    {u"TAB", Qt::Key_Tab, u"Tab"},
    {u"UP", Qt::Key_Up, u"Up"},
    {u"ADD", Qt::Key_Plus, u"KP_Add"},
    {u"SUBTRACT", Qt::Key_Minus, u"KP_Subtract"},
    {u"MULTIPLY", Qt::Key_Asterisk, u"KP_Multiply"},
    {u"DIVIDE", Qt::Key_Slash, u"KP_Divide"},
};

constexpr int FunctionKeyCount = 16;
// A repeat beyond this is a mistake rather than a wish.
constexpr int RepeatLimit = 10000;

// Compares the upper-cased name with the table, then tries F followed by a number from 1 to 16.
// For example "f5" becomes "F5", giving n = 5 and Key_F1 + 4 = Key_F5. "F", "F0" and "F17" all
// give nullopt.
std::optional<int> keyOfName(const QString& name)
{
    const QString upper = name.toUpper();
    for (const NamedKey& named : NamedKeys)
        if (upper == named.name) return named.key;
    if (upper.size() >= 2 && upper.front() == u'F') {
        bool ok = false;
        const int n = upper.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= FunctionKeyCount) return Qt::Key_F1 + n - 1;
    }
    return std::nullopt;
}

// Only these three characters are prefixes; next() takes NoModifier to mean that the character is
// not one.
Qt::KeyboardModifier modifierOf(QChar c)
{
    switch (c.unicode()) {
    case u'+':
        return Qt::ShiftModifier;
    case u'^':
        return Qt::ControlModifier;
    case u'%':
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

// The character must not be empty. Only a single ASCII letter or digit gets a key; it is
// upper-cased so that 'a' and 'A' both give 0x41, Key_A. A surrogate pair (size 2) or a character
// such as 'é' keeps Key_unknown.
KeyStroke characterStroke(const QString& character, Qt::KeyboardModifiers modifiers)
{
    KeyStroke stroke;
    stroke.text = character;
    stroke.modifiers = modifiers;
    const QChar c = character.front();
    if (character.size() == 1 && c.unicode() < 128 && c.isLetterOrNumber())
        stroke.key = c.toUpper().unicode();  // Qt::Key_A … Key_Z, Key_0 … Key_9
    return stroke;
}

// Holds only a view of the text, so the text must outlive the parser. The read position at_ is its
// whole state, and both next() and braced() move it past what they consume.
class Parser {
public:
    explicit Parser(QStringView text) : text_(text) {}

    // Each top-level piece starts with no modifiers held. The empty text skips the loop and yields
    // an empty list. On failure the strokes already appended stay in the list, but ParseKeystrokes
    // throws them away.
    bool run(QList<KeyStroke>& strokes)
    {
        while (at_ < text_.size())
            if (!next(strokes, Qt::NoModifier)) return false;
        return true;
    }

private:
    // One key, a key with its modifiers, or a bracketed group.
    bool next(QList<KeyStroke>& strokes, Qt::KeyboardModifiers held)
    {
        // at_ is in range here: both loops that call next() check it first, and the modifier
        // branch checks it before recursing.
        const QChar c = text_[at_];
        if (const Qt::KeyboardModifier modifier = modifierOf(c); modifier != Qt::NoModifier) {
            ++at_;
            // A modifier at the very end, as in "abc+", has nothing to apply to and fails the
            // parse.
            if (at_ >= text_.size()) return false;
            // Modifiers build up through the recursion, so "+^a" gives a with Shift and Control.
            // Because held is passed by value, the prefix covers only this one piece.
            return next(strokes, held | modifier);
        }
        switch (c.unicode()) {
        // Each piece inside the brackets inherits held, so "^(ac)" yields two strokes, each with
        // Control. Nested groups recurse through next().
        case u'(': {
            ++at_;
            while (at_ < text_.size() && text_[at_] != u')')
                if (!next(strokes, held)) return false;
            // A "(" that is never closed runs off the end and fails.
            if (at_ >= text_.size()) return false;
            ++at_;
            return true;
        }
        // A closing bracket or brace with nothing open before it is an error. The literal
        // characters have to be written as {)} and {}}.
        case u')':
        case u'}':
            return false;
        case u'{':
            return braced(strokes, held);
        case u'~':
            ++at_;
            strokes.append({Qt::Key_Return, QString(), held});
            return true;
        default: {
            // A character beyond the basic plane is one keystroke.
            const qsizetype length = c.isHighSurrogate() && at_ + 1 < text_.size() ? 2 : 1;
            strokes.append(characterStroke(text_.mid(at_, length).toString(), held));
            at_ += length;
            return true;
        }
        }
    }

    // {NAME}, {NAME n}, {c}, {c n}; the character may itself be a brace ({}}).
    bool braced(QList<KeyStroke>& strokes, Qt::KeyboardModifiers held)
    {
        // The closing brace is looked for from the second character on, so
        // that {}} is the character "}".
        const qsizetype close = text_.indexOf(u'}', at_ + 2);
        // A "{" with no "}" after it fails. So does "{}" at the end of the text, because the
        // search starts past the end.
        if (close < 0) return false;
        // For "{LEFT 3}" at position 0, close is 7 and inside is "LEFT 3", without either brace.
        const QStringView inside = text_.mid(at_ + 1, close - at_ - 1);
        at_ = close + 1;
        QStringView what = inside;
        int count = 1;
        // The last space splits off the count, and a space at index 0 is not taken as a separator.
        // So "{ }" is the space character, and "{  3}" is a space three times.
        if (const qsizetype space = inside.lastIndexOf(u' '); space > 0) {
            bool ok = false;
            count = inside.mid(space + 1).toInt(&ok);
            // A text after the space that is not a number, as in "{A B}", fails the whole parse. A
            // count of 0 is allowed and adds nothing.
            if (!ok || count < 0 || count > RepeatLimit) return false;
            what = inside.left(space);
        }
        KeyStroke stroke;
        // One character, or one surrogate pair, is always taken as a character even when it is a
        // letter: "{F}" types F rather than naming a key. Names need at least two characters.
        if (what.size() == 1 || (what.size() == 2 && what.front().isHighSurrogate())) {
            stroke = characterStroke(what.toString(), held);
        } else if (const std::optional<int> key = keyOfName(what.toString())) {
            stroke = KeyStroke{*key, QString(), held};
        } else {
            return false;
        }
        for (int i = 0; i < count; ++i) strokes.append(stroke);
        return true;
    }

    QStringView text_;
    qsizetype at_ = 0;
};

}  // namespace

// Returns nullopt as soon as the parser reports a failure; otherwise returns every stroke in the
// order written.
std::optional<QList<KeyStroke>> ParseKeystrokes(QStringView text)
{
    QList<KeyStroke> strokes;
    if (!Parser(text).run(strokes)) return std::nullopt;
    return strokes;
}

// Searches the table for the first row with this Qt key. Function keys are built as "F" plus their
// number, so Key_F5 gives "F5". A character's key such as Key_A is not in the table and gives an
// empty string.
QString KeysymNameOf(int key)
{
    const auto named = std::find_if(
        std::begin(NamedKeys), std::end(NamedKeys), [key](const NamedKey& n) { return n.key == key; });
    if (named != std::end(NamedKeys)) return named->keysym.toString();
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + FunctionKeyCount)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    return QString();
}

}  // namespace qoz::ui
