/*
 * Turns an input script's text into ScriptAction values without touching any window.
 * ParseInputScript splits the text into lines and skips blank and # lines. It hands every other
 * line to parseLine, which reads the verb with a Words cursor and looks it up in the Verbs table.
 * It then takes the object's name when the verb needs one and reads the remaining words according
 * to the kind. A line that cannot be read still yields an action, of kind Malformed, carrying its
 * line number and the reason.
 */
#include "ui/input_script.h"

#include <QKeySequence>

namespace qoz::ui {

namespace {

// Only a space or a tab separates words; other whitespace stays inside a word.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The words of a line, read from the left; what follows the words taken so
// far stays available whole for actions whose last part may hold spaces.
class Words {
public:
    explicit Words(QStringView line) : line_(line) {}

    // At the end of the line this returns an empty string, which callers take as a missing word.
    QString next()
    {
        skipSpace();
        const qsizetype start = at_;
        while (at_ < line_.size() && !isSpace(line_[at_])) ++at_;
        return line_.mid(start, at_ - start).toString();
    }
    // Everything after the words taken, without the spaces in front.
    QString rest()
    {
        // Trailing spaces are kept, so type sends them as written, while print and grab trim them
        // afterwards.
        skipSpace();
        const QString text = line_.mid(at_).toString();
        at_ = line_.size();
        return text;
    }
    bool atEnd()
    {
        skipSpace();
        return at_ == line_.size();
    }

private:
    void skipSpace()
    {
        while (at_ < line_.size() && isSpace(line_[at_])) ++at_;
    }

    QStringView line_;
    qsizetype at_ = 0;
};

// Accepts exactly two integers, so "10,-3" gives (10,-3), while "10", "10,3,4" and "a,3" give
// none.
std::optional<QPoint> position(const QString& word)
{
    const QStringList parts = word.split(u',');
    if (parts.size() != 2) return std::nullopt;
    bool xOk = false;
    bool yOk = false;
    const int x = parts[0].toInt(&xOk);
    const int y = parts[1].toInt(&yOk);
    if (!xOk || !yOk) return std::nullopt;
    return QPoint(x, y);
}

std::optional<Qt::MouseButton> mouseButton(const QString& word)
{
    if (word == u"left") return Qt::LeftButton;
    if (word == u"right") return Qt::RightButton;
    if (word == u"middle") return Qt::MiddleButton;
    return std::nullopt;
}

// One key with its modifiers in the portable syntax of QKeySequence
// (Ctrl+C, Shift+A, Return, F5); a chord of several keys is no key.
std::optional<QKeyCombination> keyOf(const QString& word)
{
    const QKeySequence sequence = QKeySequence::fromString(word, QKeySequence::PortableText);
    // A sequence of several keys counts above one and is refused, as is one with no key at all.
    if (sequence.count() != 1) return std::nullopt;
    const QKeyCombination combination = sequence[0];
    // A word can parse into a single combination whose key is unknown or zero; neither is a key
    // that can be pressed.
    if (combination.key() == Qt::Key_unknown || combination.key() == Qt::Key(0)) return std::nullopt;
    return combination;
}

// Only kind and text change, so the line number and the fields read so far stay on the malformed
// action.
ScriptAction malformed(ScriptAction action, const QString& why)
{
    action.kind = ScriptActionKind::Malformed;
    action.text = why;
    return action;
}

// The optional button and position of click and dblclick, in either order.
ScriptAction pointer(ScriptAction action, Words& words)
{
    // The button and the position may each appear once. In "click ok left right", the second
    // button fails the button test, is not a position, and makes the line malformed.
    bool buttonGiven = false;
    while (!words.atEnd()) {
        const QString word = words.next();
        if (const auto button = mouseButton(word); button && !buttonGiven) {
            action.button = *button;
            buttonGiven = true;
        } else if (const auto at = position(word); at && !action.at) {
            action.at = at;
        } else {
            return malformed(action,
                             QStringLiteral("%1 is no mouse button (left, right, middle) or position (X,Y)").arg(word));
        }
    }
    // The loop has used up every word, so this returns without the trailing-word check at the end
    // of parseLine.
    return action;
}

ScriptAction parseLine(const QString& line, int number)
{
    ScriptAction action;
    action.line = number;
    Words words(line);
    const QString verb = words.next();
    // named marks the verbs whose second word is the object's name; print and wait take no name.
    static const struct {
        QStringView word;
        ScriptActionKind kind;
        bool named;
    } Verbs[] = {
        {u"click", ScriptActionKind::Click, true},
        {u"dblclick", ScriptActionKind::DoubleClick, true},
        {u"move", ScriptActionKind::Move, true},
        {u"key", ScriptActionKind::Key, true},
        {u"type", ScriptActionKind::Type, true},
        {u"drop", ScriptActionKind::Drop, true},
        {u"close", ScriptActionKind::Close, true},
        {u"select", ScriptActionKind::Select, true},
        {u"print", ScriptActionKind::Print, false},
        {u"wait", ScriptActionKind::Wait, false},
        {u"grab", ScriptActionKind::Grab, true},
        {u"menu", ScriptActionKind::Menu, true},
    };
    // The comparison is exact and case-sensitive, so "Click" is an unknown action.
    const auto* found = std::find_if(std::begin(Verbs), std::end(Verbs), [&](const auto& v) { return v.word == verb; });
    if (found == std::end(Verbs)) return malformed(action, QStringLiteral("unknown action %1").arg(verb));
    action.kind = found->kind;
    if (found->named) {
        action.name = words.next();
        if (action.name.isEmpty()) return malformed(action, QStringLiteral("%1 needs an object's name").arg(verb));
    }

    switch (action.kind) {
    case ScriptActionKind::Click:
    case ScriptActionKind::DoubleClick:
        return pointer(action, words);
    case ScriptActionKind::Move: {
        const QString word = words.next();
        action.at = position(word);
        if (!action.at) return malformed(action, QStringLiteral("move needs a position X,Y"));
        break;
    }
    case ScriptActionKind::Key: {
        const QString word = words.next();
        if (word.isEmpty()) return malformed(action, QStringLiteral("key needs a key, such as Ctrl+C"));
        const auto key = keyOf(word);
        if (!key) return malformed(action, QStringLiteral("%1 is no key").arg(word));
        action.key = *key;
        break;
    }
    case ScriptActionKind::Type:
        action.text = words.rest();
        if (action.text.isEmpty()) return malformed(action, QStringLiteral("type needs a text"));
        return action;
    case ScriptActionKind::Drop:
        // The paths may hold spaces because they are split on commas and trimmed. "drop win a.txt,
        // b c.txt" gives "a.txt" and "b c.txt". An empty piece, from no text or from a doubled or
        // trailing comma, makes the line malformed.
        action.paths = words.rest().split(u',');
        for (QString& path : action.paths) path = path.trimmed();
        if (action.paths.contains(QString())) return malformed(action, QStringLiteral("drop needs files, by commas"));
        return action;
    case ScriptActionKind::Menu:
        // The split is on spaces only, so a caption cannot hold a space. Runs of spaces leave no
        // empty caption.
        action.paths = words.rest().split(u' ', Qt::SkipEmptyParts);
        if (action.paths.isEmpty()) return malformed(action, QStringLiteral("menu needs the captions of an entry"));
        return action;
    case ScriptActionKind::Print:
        action.text = words.rest().trimmed();
        if (action.text.isEmpty()) return malformed(action, QStringLiteral("print needs an expression"));
        return action;
    case ScriptActionKind::Grab:
        action.text = words.rest().trimmed();
        if (action.text.isEmpty()) return malformed(action, QStringLiteral("grab needs a file"));
        return action;
    case ScriptActionKind::Select:
    case ScriptActionKind::Wait: {
        const QString word = words.next();
        bool ok = false;
        action.number = word.toInt(&ok);
        // A negative wait is refused. Select takes any integer here, and SelectByUser judges the
        // value when the line is carried out.
        if (!ok || (action.kind == ScriptActionKind::Wait && action.number < 0))
            return malformed(action, QStringLiteral("%1 needs a number").arg(verb));
        break;
    }
    case ScriptActionKind::Close:
    case ScriptActionKind::Malformed:
        break;
    }
    // Move, Key, Select, Wait and Close end here. Leftover text, as in "close win now", makes the
    // line malformed.
    if (!words.atEnd()) return malformed(action, QStringLiteral("%1 is too much").arg(words.rest()));
    return action;
}

}  // namespace

QList<ScriptAction> ParseInputScript(const QString& text)
{
    QList<ScriptAction> actions;
    // An editor's byte-order mark is no part of the first line.
    const QStringList lines = (text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        // The number counts skipped lines from 1. The untrimmed line is passed because Words skips
        // leading spaces itself.
        actions.append(parseLine(line, int(i) + 1));
    }
    return actions;
}

}  // namespace qoz::ui
