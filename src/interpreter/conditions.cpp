/*
 * Decides the conditions of もし lines and similar statements. A condition text is split at the
 * first full-width comparison operator, or else at the earliest は/が split word. Its sides are
 * parsed once into a ParsedCondition, which the engine's text memo keeps per text and preset. A
 * quoted right side becomes a type test or a pattern match. evaluateParsed resolves the values at
 * run time and compares them as whole numbers, normalised numbers or text. Text with ［］ groups is
 * split into one parsed condition per group, and the groups are combined as all-of or any-of.
 */
#include "interpreter/conditions.h"

#include "interpreter/engine.h"
#include "interpreter/extensions.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variable_keys.h"
#include "interpreter/variables.h"
#include "language/number_text.h"
#include "language/pattern.h"
#include "language/text_hash.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "platform/message_box_style.h"
#include "text/codepage932.h"

#include <QDir>
#include <QFileInfo>

#include <unordered_map>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

using namespace ComparisonCodes;

struct Operator {
    QStringView text;
    int code;
};

// Searched in this order; the first that occurs anywhere wins.
constexpr Operator Operators[] = {
    {u"＞＝", GreaterOrEqual},
    {u"＜＝", LessOrEqual},
    {u"＜＞", NotEqual},
    {u"！＝", NotEqual},
    {u"＞", Greater},
    {u"＜", Less},
    {u"＝", Equal},
};

// Used only when no operator was found; the earliest occurrence in the text wins, not the first
// word in this list.
constexpr QStringView SplitWords[] = {u"は、", u"は ", u"が ", u"が、"};

struct TypeWord {
    QStringView word;
    int code;
};

// Words written in double quotes on the right side; a quoted word not in this list is matched as a
// pattern.
constexpr TypeWord TypeWords[] = {
    {u"存在する", Exists},
    {u"ファイル", ExistsAsFile},
    {u"フォルダ", NoOrdinaryFile},
    {u"大文字", UpperCase},
    {u"小文字", LowerCase},
    {u"ひらがな", Hiragana},
    {u"カタカナ", Katakana},
    {u"半角", HalfWidth},
    {u"全角", FullWidth},
    {u"数字", Number},
    {u"文字", NotNumber},
    {u"オブジェクト", Object},
};

// Characters that the full-width conversion would change.
bool hasHalfWidthCharacter(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII and half-width katakana (U+FF61 to U+FF9F).
        if ((u >= 0x20 && u <= 0x7E) || (u >= 0xFF61 && u <= 0xFF9F)) return true;
    }
    return false;
}

// Characters that the half-width conversion would change: full-width forms
// of ASCII, the ideographic space, ￥, and katakana with its marks.
bool hasFullWidthCharacter(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xFF01 && u <= 0xFF5E) || u == 0x3000 || u == 0xFFE5 || (u >= 0x30A1 && u <= 0x30F4) || u == 0x30FB
            || u == 0x30FC || u == 0x3001 || u == 0x3002 || u == 0x300C || u == 0x300D || u == 0x309B || u == 0x309C)
            return true;
    }
    return false;
}

// Every character's code page 932 code lies within [low, high].
bool allInCodeRange(const QString& text, int low, int high)
{
    for (const QChar c : text) {
        // Each character is converted alone. One that does not take two bytes, such as ASCII,
        // fails the test, and an empty text passes because the loop never runs.
        const QByteArray bytes = text::toCodePage932(QString(c));
        if (bytes.size() != 2) return false;
        const int code = (uchar(bytes[0]) << 8) | uchar(bytes[1]);
        if (code < low || code > high) return false;
    }
    return true;
}

bool patternMatches(HandlerContext& context, const QString& word, const QString& text)
{
    QString pattern = word;
    QString variable;
    // A word that names a variable uses that variable's text as the pattern; otherwise the word
    // itself is the pattern.
    if (ReadVariable(context, word, QString(), variable)) pattern = variable;
    const language::Pattern expression(pattern);
    // An invalid pattern is reported and counts as no match.
    if (!expression.isValid()) {
        reportInvalidPattern(EngineOf(context), expression);
        return false;
    }
    return expression.expression().match(text).hasMatch();
}

bool typeTest(HandlerContext& context, int code, const QString& value, const QString& word)
{
    switch (code) {
    case Exists:
        // The engine makes each path absolute first. Exists accepts a file or a folder, and
        // ExistsAsFile accepts a file only.
        return PathExists(EngineOf(context).absolutePath(value), true, true);
    case ExistsAsFile:
        return PathExists(EngineOf(context).absolutePath(value), true, false);
    case NoOrdinaryFile:
        // Holds whenever no file matches the path, including when nothing exists there.
        return !PathExists(EngineOf(context).absolutePath(value), true, false);
    case UpperCase:
        // Needs a nonempty, non-numeric text that toUpper leaves unchanged and that has an ASCII
        // or half-width katakana character. "ABC" holds, while "abc", "123" and "あ" fail.
        return !value.isEmpty() && value == value.toUpper() && hasHalfWidthCharacter(value) && !IsNumericText(value);
    case LowerCase:
        return !value.isEmpty() && value == value.toLower() && hasHalfWidthCharacter(value) && !IsNumericText(value);
    case Hiragana:
        return allInCodeRange(value, 0x829F, 0x82F1);
    case Katakana:
        return allInCodeRange(value, 0x8340, 0x8396);
    case HalfWidth:
        // Holds for a nonempty text with none of the characters listed in hasFullWidthCharacter,
        // so a text of hiragana alone also holds.
        return !value.isEmpty() && !hasFullWidthCharacter(value);
    case FullWidth:
        return !value.isEmpty() && !hasHalfWidthCharacter(value);
    case Number:
        return !value.isEmpty() && IsNumericText(value);
    case NotNumber:
        return !IsNumericText(value);
    case Pattern:
        return patternMatches(context, word, value);
    case Object: {
        ObjectPropertyAccess* objects = EngineOf(context).extensions().objects();
        // Without an object-property extension, no value counts as an object.
        return objects && objects->isObject(context, value);
    }
    default:
        return false;
    }
}

bool isEmptyOrNumeric(const QString& text)
{
    return text.isEmpty() || IsNumericText(text);
}

// An ordering comparison (Greater, Less, GreaterOrEqual, LessOrEqual) of two numbers.
bool ordered(int code, double a, double b)
{
    switch (code) {
    case Greater:
        return a > b;
    case Less:
        return a < b;
    case GreaterOrEqual:
        return a >= b;
    // Any other code compares as LessOrEqual.
    default:
        return a <= b;
    }
}

bool toDouble(const QString& text, double& value)
{
    if (!IsNumericText(text)) return false;
    value = TextToNumber(text);
    return true;
}

}  // namespace

bool PathExists(const QString& path, bool files, bool folders)
{
    // An empty path never exists, and an existing path counts by whether it is a file or a folder.
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (info.exists()) return (files && info.isFile()) || (folders && info.isDir());
    // A missing path is tried as a wildcard only if it contains * or ?. Its last component is the
    // pattern, matched against the listing of its folder.
    if (!path.contains(u'*') && !path.contains(u'?')) return false;
    // Hidden and system entries are listed too; . and .. never match as folders.
    QDir::Filters filters = QDir::Hidden | QDir::System;
    if (files) filters |= QDir::Files;
    if (folders) filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    return !QDir(info.absolutePath()).entryList({info.fileName()}, filters).isEmpty();
}

namespace {

// What a condition's text decides: where it splits, its comparison, and the
// parsed forms of its values. Worked out once per text and comparison word.
struct ParsedCondition {
    bool valid = false;
    int code = 0;
    bool typeTest = false;
    QString word;  // type-test or pattern word
    std::shared_ptr<const ParsedValue> left;
    std::shared_ptr<const ParsedValue> right;
    std::shared_ptr<const ParsedValue> low;
    std::shared_ptr<const ParsedValue> high;
};

std::shared_ptr<const ParsedCondition> parseCondition(int preset, const QString& text)
{
    auto parsed = std::make_shared<ParsedCondition>();
    // With a preset code the operator search is skipped, and the text can split only at a split
    // word.
    int code = preset;
    qsizetype split = -1;
    qsizetype splitLength = 0;
    if (preset == 0) {
        // Order matters: ＞＝ is tried before ＞, so "A＞＝B" splits at ＞＝ with GreaterOrEqual instead
        // of at ＞ with "＝B" on the right.
        for (const Operator& op : Operators) {
            const qsizetype at = text.indexOf(op.text);
            if (at >= 0) {
                split = at;
                splitLength = op.text.size();
                code = op.code;
                break;
            }
        }
    }
    if (split < 0) {
        // The earliest split word wins, so the "は " inside " または " never
        // splits "Xが 1 または 3".
        for (QStringView word : SplitWords) {
            const qsizetype at = text.indexOf(word);
            if (at >= 0 && (split < 0 || at < split)) {
                split = at;
                splitLength = word.size();
            }
        }
    }
    // No operator and no split word: valid stays false, and the error is reported when the
    // condition is evaluated.
    if (split < 0) return parsed;
    parsed->valid = true;
    parsed->left = ParseValue(text.left(split));
    const QString rightText = text.mid(split + splitLength);
    // A right side wholly in double quotes is a type test. Its code is the listed word's code, or
    // Pattern for any other word.
    if (rightText.size() >= 2 && rightText.startsWith(u'"') && rightText.endsWith(u'"')) {
        parsed->typeTest = true;
        parsed->word = rightText.mid(1, rightText.size() - 2);
        parsed->code = Pattern;
        for (const TypeWord& type : TypeWords)
            if (parsed->word == type.word) parsed->code = type.code;
        return parsed;
    }
    // " から " is looked for before " または ", and either one overrides the operator's code. For
    // example, in "Xが 1 から 3" the text splits at "が ", low is "1", high is "3" (skipping the
    // 4-character " から "), and the code is Range.
    const qsizetype range = rightText.indexOf(u" から ");
    const qsizetype either = rightText.indexOf(u" または ");
    if (range >= 0) {
        parsed->low = ParseValue(rightText.left(range));
        parsed->high = ParseValue(rightText.mid(range + 4));
        code = Range;
    } else if (either >= 0) {
        parsed->low = ParseValue(rightText.left(either));
        parsed->high = ParseValue(rightText.mid(either + 5));
        code = EitherOf;
    } else {
        parsed->right = ParseValue(rightText);
    }
    parsed->code = code;
    return parsed;
}

// Text alone decides a parsed condition; the preset (0 to 5) reads the
// same text in different ways.
std::shared_ptr<const ParsedCondition> parsedCondition(Engine& engine, int preset, const QString& text)
{
    // A preset outside 0 to 5 is parsed again on every evaluation instead of being memoised.
    if (preset < 0 || preset > 5) return parseCondition(preset, text);
    // Memoised per text and preset, so the same text read with two presets has two entries.
    return engine.textMemo().obtain<ParsedCondition>(
        text, [preset](const QString& conditionText) { return parseCondition(preset, conditionText); }, preset);
}

bool evaluateParsed(HandlerContext& context, const ParsedCondition& parsed)
{
    Engine& engine = EngineOf(context);
    // An unsplittable condition is reported as ConditionUnreadable and counts as false.
    if (!parsed.valid) {
        ReportError(engine, Message::ConditionUnreadable, platform::IconWarning);
        return false;
    }
    int code = parsed.code;
    // A type test resolves only the left side; the quoted word and its code decide the test.
    if (parsed.typeTest) return typeTest(context, code, ResolveParsed(context, *parsed.left), parsed.word);

    // A value is read where it stands (a plain variable, a text as written)
    // when nothing is worked out after it; anything else is worked out into
    // its holder.
    // A plain variable holding a whole number against a whole number as
    // written: the variable's text would be that number's digits, so they
    // are not written out to be read again.
    if (!parsed.low && code >= Greater && code <= LessOrEqual && parsed.right->form == ParsedValue::Form::AsWritten
        && parsed.left->form == ParsedValue::Form::Name && !parsed.left->bracketed && parsed.left->arguments.isEmpty()
        && !parsed.left->name.isEmpty()) {
        double a = 0;
        double b = 0;
        const Variable* variable = FindVariableByKey(engine, parsed.left->nameKey, parsed.left->nameHash);
        // When either side is not a plain whole number, the general reading below takes over.
        if (variable && variable->plainWholeNumber(a) && ReadPlainWholeNumber(parsed.right->literal, b))
            return ordered(code, a, b);
    }

    QString leftValue;
    QString rightValue;
    QString low;
    QString high;
    const QString* left = &leftValue;
    const QString* right = &rightValue;
    // Range and either-of forms resolve all three values into locals.
    if (parsed.low) {
        leftValue = ResolveParsed(context, *parsed.left);
        low = ResolveParsed(context, *parsed.low);
        high = ResolveParsed(context, *parsed.high);
    } else {
        // Against a value as written, the left side may be read in place without a copy. The right
        // side is always read in place, so left and right may point at held text rather than the
        // locals.
        if (parsed.right->form == ParsedValue::Form::AsWritten)
            left = &ReadParsedInPlace(context, *parsed.left, leftValue);
        else
            leftValue = ResolveParsed(context, *parsed.left);
        right = &ReadParsedInPlace(context, *parsed.right, rightValue);
    }

    if (code >= Greater && code <= LessOrEqual) {
        // Two plain whole numbers compare as they stand: normalising them
        // would give the same numbers.
        double a = 0;
        double b = 0;
        // Ordering codes only; equality still goes through text comparison below.
        if (ReadPlainWholeNumber(*left, a) && ReadPlainWholeNumber(*right, b)) {
            return ordered(code, a, b);
        }
    }

    QString normalLeft;
    QString normalRight;
    // Two sides that are numeric or empty and differ as text are compared in normalised form, so
    // differently written numbers can match. Identical texts skip the normalisation.
    if (isEmptyOrNumeric(*left) && isEmptyOrNumeric(*right) && *left != *right) {
        normalLeft = NormaliseNumber(*left);
        normalRight = NormaliseNumber(*right);
        left = &normalLeft;
        right = &normalRight;
    }

    switch (code) {
    case Equal:
        return *left == *right;
    case NotEqual:
        return *left != *right;
    case Greater:
    case Less:
    case GreaterOrEqual:
    case LessOrEqual: {
        double a = 0;
        double b = 0;
        // A value that is not a number makes the comparison hold.
        if (!toDouble(*left, a) || !toDouble(*right, b)) return true;
        return ordered(code, a, b);
    }
    case Range: {
        // The left side is read as a number whatever its text, and a bound that is not numeric is
        // not checked. For example, with left 5, low "a" and high 10, aboveLow holds by the
        // unchecked bound and belowHigh holds by 5 <= 10.
        const double value = TextToNumber(*left);
        double bound = 0;
        const bool aboveLow = !toDouble(low, bound) || value >= bound;
        const bool belowHigh = !toDouble(high, bound) || value <= bound;
        return aboveLow && belowHigh;
    }
    case EitherOf:
        // Normalising happens only when both alternatives are numeric or empty. In that case the
        // left side is normalised too, whatever its own text.
        if (isEmptyOrNumeric(low) && isEmptyOrNumeric(high)) {
            low = NormaliseNumber(low);
            high = NormaliseNumber(high);
            normalLeft = NormaliseNumber(*left);
            left = &normalLeft;
        }
        return *left == low || *left == high;
    default:
        return false;
    }
}

}  // namespace

// What a condition's text decides about its groups in ［］: the parsed
// condition of each group, or of the whole text when it has no complete group.
struct CompoundCondition {
    // When false, there was no complete ［］ pair and conditions holds exactly one entry for the
    // whole text.
    bool grouped = false;
    std::vector<std::shared_ptr<const ParsedCondition>> conditions;
};

std::shared_ptr<const CompoundCondition> ParseCompoundCondition(const QString& text, int preset)
{
    static constexpr QStringView GroupOpeners{u"「（("};
    static constexpr QStringView GroupClosers{u"」）)"};
    // Finds a character that is not inside 「」, （） or () brackets, passing IsInsideBrackets the
    // 1-based position at + 1.
    auto findOutside = [&text](QChar c, qsizetype from) {
        for (qsizetype at = text.indexOf(c, from); at >= 0; at = text.indexOf(c, at + 1))
            if (!IsInsideBrackets(text, int(at) + 1, GroupOpeners, GroupClosers)) return at;
        return qsizetype(-1);
    };
    auto groups = std::make_shared<CompoundCondition>();
    qsizetype open = findOutside(u'［', 0);
    qsizetype close = open >= 0 ? findOutside(u'］', open + 1) : -1;
    if (open < 0 || close < 0) {
        // Without a ［ and a later ］ outside brackets, the whole text, any ［ included, is one
        // condition.
        groups->conditions.push_back(parseCondition(preset, text));
        return groups;
    }
    groups->grouped = true;
    // Text between groups is ignored, and a ［ with no later ］ ends the loop. For example, "［Xが
    // 1］、［Yが 2］" gives the two conditions "Xが 1" and "Yが 2".
    while (open >= 0 && close >= 0) {
        // Groups are parsed directly, not through the per-text memo; EvaluateCompoundCondition
        // memoises the compound as a whole.
        groups->conditions.push_back(parseCondition(preset, text.mid(open + 1, close - open - 1)));
        open = findOutside(u'［', close + 1);
        close = open >= 0 ? findOutside(u'］', open + 1) : -1;
    }
    return groups;
}

bool EvaluateCondition(HandlerContext& context, int preset, const QString& text)
{
    // Held while the values are worked out: they may call the program's
    // procedures, which fill the memo.
    const std::shared_ptr<const ParsedCondition> parsed = parsedCondition(EngineOf(context), preset, text);
    return evaluateParsed(context, *parsed);
}

bool EvaluateCompoundCondition(HandlerContext& context, const QString& text, int preset, bool anyOf)
{
    // Text alone decides the groups; the preset (0 to 5) reads the same text
    // in different ways.
    const std::shared_ptr<const CompoundCondition> groups =
        preset < 0 || preset > 5
            ? ParseCompoundCondition(text, preset)
            : EngineOf(context).textMemo().obtain<CompoundCondition>(
                text,
                [preset](const QString& conditionText) { return ParseCompoundCondition(conditionText, preset); },
                preset);
    return EvaluateCompoundCondition(context, *groups, anyOf);
}

bool EvaluateCompoundCondition(HandlerContext& context, const CompoundCondition& condition, bool anyOf)
{
    // Ungrouped conditions hold exactly one entry.
    if (!condition.grouped) return evaluateParsed(context, *condition.conditions.front());
    // Each group once, left to right.
    bool any = false;
    for (const std::shared_ptr<const ParsedCondition>& group : condition.conditions) {
        const bool holds = evaluateParsed(context, *group);
        // All-of stops at the first false group, so later groups are not evaluated; any-of
        // evaluates every group.
        if (!anyOf && !holds) return false;
        any = any || holds;
    }
    // With all-of, reaching the end means every group held.
    return anyOf ? any : true;
}

}  // namespace qoz::interpreter
