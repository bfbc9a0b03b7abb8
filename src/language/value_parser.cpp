#include "language/value_parser.h"

#include "language/name_key.h"
#include "language/number_text.h"
#include "language/text_helpers.h"

namespace qoz::language {

namespace {

constexpr QStringView JoinOpeners{u"（(「"};
constexpr QStringView JoinClosers{u"）)」"};
constexpr QStringView TemplateOpeners{u"（("};
constexpr QStringView TemplateClosers{u"）)"};
constexpr QStringView OperatorOpeners{u"「（"};
constexpr QStringView OperatorClosers{u"」）"};
constexpr QStringView OperatorCharacters{u"＋－＊×／÷＾％￥+-*/^%\\"};

QString trimHalfWidthSpaces(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

int findJoin(const QString& text)
{
    for (qsizetype at = text.indexOf(u'＆'); at >= 0; at = text.indexOf(u'＆', at + 1))
        if (!IsInsideBrackets(text, int(at) + 1, JoinOpeners, JoinClosers)) return int(at) + 1;
    return 0;
}

bool hasArithmeticOperator(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (OperatorCharacters.contains(text[i])
            && !IsInsideBrackets(text, int(i) + 1, OperatorOpeners, OperatorClosers))
            return true;
    return false;
}

std::vector<TemplatePiece> templatePieces(const QString& text)
{
    std::vector<TemplatePiece> pieces;
    qsizetype cursor = 0;
    qsizetype search = text.indexOf(u'［');
    while (true) {
        const qsizetype open = text.indexOf(u'［', search);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'］', open + 1);
        if (close < 0) break;
        const QString expression = text.mid(open + 1, close - open - 1);
        pieces.push_back({text.mid(cursor, open - cursor), expression, true, ParseValue(expression)});
        cursor = close + 1;
        search = close + 1;
    }
    pieces.push_back({text.mid(cursor), QString(), false, nullptr});
    return pieces;
}

// Full-width operators and brackets become their half-width forms.
QString halfWidthOperators(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case u'＋':
            c = u'+';
            break;
        case u'－':
            c = u'-';
            break;
        case u'＊':
        case u'×':
            c = u'*';
            break;
        case u'／':
        case u'÷':
            c = u'/';
            break;
        case u'＾':
            c = u'^';
            break;
        case u'（':
            c = u'(';
            break;
        case u'）':
            c = u')';
            break;
        case u'￥':
            c = u'\\';
            break;
        case u'％':
            c = u'%';
            break;
        default:
            break;
        }
    }
    return out;
}

bool isOperatorOrBracket(QChar c)
{
    return QStringView(u"+-*/^%()\\").contains(c);
}

// The expression with spaces around every operator at the top level; a "("
// right after a name opens a function's argument brackets, written "（" "）"
// so that the whole call stays one token.
QStringList tokenise(const QString& expression)
{
    QString out;
    out.reserve(expression.size() * 2);
    int depth = 0;
    auto appendOperator = [&out](QStringView op) {
        if (!out.isEmpty() && !out.endsWith(u' ')) out += u' ';
        out += op;
        out += u' ';
    };
    for (const QChar c : expression) {
        if (!isOperatorOrBracket(c)) {
            out += c;
            continue;
        }
        if (c == u'-' && (out.isEmpty() || out.endsWith(u"( "))) {
            // A sign binds like a multiplication: -2^2 is -4.
            appendOperator(u"-1 *");
            continue;
        }
        if (c == u'(' && !out.isEmpty() && !out.endsWith(u' ')) {
            out += u'（';
            ++depth;
            continue;
        }
        if (c == u')' && depth >= 1) {
            out += u'）';
            --depth;
            continue;
        }
        if (depth > 0) {
            out += c;
        } else {
            appendOperator(QStringView(&c, 1));
        }
    }
    QStringList tokens;
    for (const QString& token : out.trimmed().split(u' '))
        if (!token.isEmpty()) tokens.append(token);
    return tokens;
}

int precedence(const QString& token)
{
    if (token.size() == 1) {
        switch (token[0].unicode()) {
        case u'+':
        case u'-':
            return 1;
        case u'*':
        case u'/':
        case u'\\':
        case u'%':
            return 2;
        case u'^':
            return 3;
        default:
            break;
        }
    }
    return 4;
}

int operatorCode(const QString& token)
{
    if (token.size() != 1) return ArithmeticToken::Operand;
    switch (token[0].unicode()) {
    case u'+':
        return ArithmeticToken::Add;
    case u'-':
        return ArithmeticToken::Subtract;
    case u'*':
        return ArithmeticToken::Multiply;
    case u'/':
        return ArithmeticToken::Divide;
    case u'^':
        return ArithmeticToken::Power;
    case u'%':
        return ArithmeticToken::Modulo;
    case u'\\':
        return ArithmeticToken::IntegerDivide;
    default:
        return ArithmeticToken::Operand;
    }
}

// Postfix order: every token waits among the pending ones; a new token moves
// the pending tokens back to the nearest "(" whose precedence is at least its
// own (operands have the highest). All operators associate to the left.
QStringList toPostfix(const QStringList& tokens)
{
    QStringList output;
    QStringList pending;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const QString& t = tokens[k];
        if (k == 0) {
            pending.append(t);
            continue;
        }
        if (t == u")") {
            while (!pending.isEmpty()) {
                const QString top = pending.takeLast();
                if (top == u"(") break;
                output.append(top);
            }
            continue;
        }
        const int p = precedence(t);
        for (qsizetype i = pending.size() - 1; i >= 0 && pending[i] != u"("; --i) {
            if (precedence(pending[i]) >= p) output.append(pending.takeAt(i));
        }
        pending.append(t);
    }
    // An unmatched "(" is passed on as an operand.
    while (!pending.isEmpty()) output.append(pending.takeLast());
    return output;
}

}  // namespace

std::vector<ArithmeticToken> ParseArithmetic(const QString& text)
{
    std::vector<ArithmeticToken> list;
    const QStringList postfix = toPostfix(tokenise(halfWidthOperators(text)));
    list.reserve(size_t(postfix.size()));
    for (const QString& token : postfix) {
        ArithmeticToken t;
        t.code = operatorCode(token);
        if (t.code == ArithmeticToken::Operand) {
            if (IsNumericText(token)) {
                t.number = TextToNumber(token);
            } else {
                t.text = token;
                t.parsed = ParseValue(token);
            }
        }
        list.push_back(std::move(t));
    }
    return list;
}

std::shared_ptr<const ParsedValue> ParseValue(const QString& text)
{
    auto parsed = std::make_shared<ParsedValue>();
    if (IsNumericText(text)) {
        parsed->literal = text;  // a number is returned as written: 1.0 stays 1.0
        return parsed;
    }
    const QString trimmed = trimHalfWidthSpaces(text);
    if (trimmed.isEmpty()) return parsed;

    if (const int join = findJoin(trimmed)) {
        parsed->form = ParsedValue::Form::Join;
        parsed->left = trimmed.left(join - 1);
        parsed->right = trimmed.mid(join);
        parsed->leftParsed = ParseValue(parsed->left);
        parsed->rightParsed = ParseValue(parsed->right);
        return parsed;
    }

    const bool quoted = trimmed.size() >= 2 && trimmed.startsWith(u'「') && trimmed.endsWith(u'」');
    const qsizetype firstTemplate = trimmed.indexOf(u'［');
    if (firstTemplate >= 0
        && (quoted || !IsInsideBrackets(trimmed, int(firstTemplate) + 1, TemplateOpeners, TemplateClosers))) {
        parsed->form = ParsedValue::Form::Template;
        parsed->quoted = quoted;
        parsed->pieces = templatePieces(trimmed);
        return parsed;
    }
    if (quoted) {
        parsed->literal = trimmed.mid(1, trimmed.size() - 2);  // the inside is not evaluated
        return parsed;
    }

    if (hasArithmeticOperator(trimmed)) {
        parsed->form = ParsedValue::Form::Arithmetic;
        parsed->postfix = ParseArithmetic(trimmed);
        return parsed;
    }

    parsed->form = ParsedValue::Form::Name;
    parsed->literal = trimmed;
    if (trimmed.endsWith(u'）') || trimmed.endsWith(u')')) {
        qsizetype open = trimmed.indexOf(u'（');
        if (open < 0) open = trimmed.indexOf(u'(');
        if (open == 0) {
            parsed->form = ParsedValue::Form::BracketedInner;
            parsed->inner = trimmed.mid(1, trimmed.size() - 2);
            parsed->innerParsed = ParseValue(parsed->inner);
            return parsed;
        }
        if (open > 0) {
            parsed->name = trimmed.left(open);
            parsed->arguments = trimmed.mid(open + 1, trimmed.size() - open - 2);
            parsed->bracketed = true;
        }
    }
    if (!parsed->bracketed) parsed->name = trimmed;
    parsed->nameKey = NameKey(parsed->name);
    return parsed;
}

}  // namespace qoz::language
