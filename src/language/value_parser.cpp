#include "language/value_parser.h"

#include "language/bracket_index.h"
#include "language/name_key.h"
#include "language/number_text.h"
#include "language/text_hash.h"

namespace qoz::language {

namespace {

// The pairs a value's parts are judged by, as bits of one BracketIndex:
// "＆" is found outside all three, "［" outside round brackets and an
// operator outside "「」" and "（）".
constexpr QStringView Openers{u"（(「"};
constexpr QStringView Closers{u"）)」"};
constexpr unsigned FullWidthRound = 1;
constexpr unsigned HalfWidthRound = 2;
constexpr unsigned Quotes = 4;
constexpr unsigned JoinPairs = FullWidthRound | HalfWidthRound | Quotes;
constexpr unsigned TemplatePairs = FullWidthRound | HalfWidthRound;
constexpr unsigned OperatorPairs = Quotes | FullWidthRound;
constexpr QStringView OperatorCharacters{u"＋－＊×／÷＾％￥+-*/^%\\"};

// Thrown when a value nests too deeply to be worked out; the whole value
// then stays as written.
struct TooDeep {};

// What working out one value may cost. Parts, holes and values in brackets
// are stretches of the text already read, but an arithmetic operand is a
// text of its own, read again: where arithmetic holds a join that holds
// arithmetic again, every level reads the rest of the text anew. Each such
// reading is charged; a value that needs many readings of its own length
// nests too deeply to be worked out, so no value costs more than a bounded
// number of readings.
class Work {
public:
    explicit Work(qsizetype length) : left_(64 * length + 65536) {}
    void charge(qsizetype length)
    {
        left_ -= length;
        if (left_ < 0) throw TooDeep();
    }

private:
    qsizetype left_;
};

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

int operatorCode(QChar c)
{
    switch (c.unicode()) {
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

// One token of an expression: an operand (a number, a name, a function call
// with its brackets), an operator, or a bracket.
struct Token {
    enum Kind { Operand, Operator, Open, Close };
    Kind kind = Operand;
    int code = ArithmeticToken::Operand;  // Operator: its code
    QString text;                         // Operand; a bracket's own character
};

struct Tokens {
    std::vector<Token> list;
    std::vector<qsizetype> unclosed;  // function brackets never closed
};

// Splits an expression (operators already half-width) into tokens. A "("
// right after a name opens a function's argument brackets, written "（" "）",
// so that the whole call stays one operand; brackets inside 「」 are
// characters of the quoted text, so they neither open nor close anything.
// A "(" listed in `plain` is an ordinary bracket even after a name.
Tokens tokenise(const QString& expression, const std::vector<bool>& plain)
{
    Tokens tokens;
    std::vector<Token>& list = tokens.list;
    QString current;
    std::vector<qsizetype> opened;
    const qsizetype lastQuoteClose = expression.lastIndexOf(u'」');
    qsizetype quoteClose = -1;  // the end of the quoted text being read
    auto flush = [&] {
        if (current.isEmpty()) return;
        list.push_back({Token::Operand, ArithmeticToken::Operand, current});
        current.clear();
    };
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression[i];
        if (c == u'「' && i > quoteClose && i < lastQuoteClose) quoteClose = expression.indexOf(u'」', i + 1);
        if (i < quoteClose && (c == u'(' || c == u')')) {
            current += c;  // a bracket in a quoted text is a character of the text
            continue;
        }
        if (c == u' ') {
            flush();
            continue;
        }
        if (!isOperatorOrBracket(c)) {
            current += c;
            continue;
        }
        if ((c == u'-' || c == u'+') && current.isEmpty() && opened.empty()) {
            // A sign. At the start or after "(" a "-" binds like a
            // multiplication (-2^2 is -4); after another operator it is the
            // sign of what follows (3*-2 is -6, 2^-1 is 0.5). A "+" there
            // changes nothing.
            if (list.empty() || list.back().kind == Token::Open) {
                if (c == u'-') {
                    list.push_back({Token::Operand, ArithmeticToken::Operand, QStringLiteral("-1")});
                    list.push_back({Token::Operator, ArithmeticToken::Multiply, QString()});
                }
                continue;
            }
            if (list.back().kind == Token::Operator) {
                if (c == u'-') list.push_back({Token::Operator, ArithmeticToken::Negate, QString()});
                continue;
            }
        }
        if (c == u'(' && !current.isEmpty() && !(i < qsizetype(plain.size()) && plain[size_t(i)])) {
            current += u'（';
            opened.push_back(i);
            continue;
        }
        if (c == u')' && !opened.empty()) {
            current += u'）';
            opened.pop_back();
            continue;
        }
        if (!opened.empty()) {
            current += c;  // part of a function's argument text
            continue;
        }
        flush();
        if (c == u'(')
            list.push_back({Token::Open, ArithmeticToken::Operand, QString(c)});
        else if (c == u')')
            list.push_back({Token::Close, ArithmeticToken::Operand, QString(c)});
        else
            list.push_back({Token::Operator, operatorCode(c), QString()});
    }
    flush();
    tokens.unclosed = std::move(opened);
    return tokens;
}

// The tokens of an expression. A function bracket that is never closed would
// take the rest of the expression into one operand; it is read as an
// ordinary, unmatched bracket instead.
std::vector<Token> tokensOf(const QString& text, Work& work)
{
    work.charge(text.size());
    const QString expression = halfWidthOperators(text);
    std::vector<bool> plain;
    Tokens tokens = tokenise(expression, plain);
    for (int pass = 0; pass < 3 && !tokens.unclosed.empty(); ++pass) {
        work.charge(text.size());
        plain.resize(size_t(expression.size()));
        for (const qsizetype at : tokens.unclosed) plain[size_t(at)] = true;
        tokens = tokenise(expression, plain);
    }
    return std::move(tokens.list);
}

int precedence(const Token& token)
{
    if (token.kind != Token::Operator) return 5;
    switch (token.code) {
    case ArithmeticToken::Add:
    case ArithmeticToken::Subtract:
        return 1;
    case ArithmeticToken::Negate:
        return 3;
    case ArithmeticToken::Power:
        return 4;
    default:
        return 2;
    }
}

// Postfix order: every token waits among the pending ones; a new token moves
// the pending tokens back to the nearest "(" whose precedence is at least its
// own (operands have the highest). All operators associate to the left. A
// sign after an operator takes nothing before it, and waits for what follows
// it up to the next operator weaker than "^" (2*-3^2 is -18).
std::vector<Token> toPostfix(std::vector<Token> tokens)
{
    std::vector<Token> output;
    std::vector<Token> pending;
    output.reserve(tokens.size());
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (k == 0 || (t.kind == Token::Operator && t.code == ArithmeticToken::Negate)) {
            pending.push_back(std::move(t));
            continue;
        }
        if (t.kind == Token::Close) {
            while (!pending.empty()) {
                Token top = std::move(pending.back());
                pending.pop_back();
                if (top.kind == Token::Open) break;
                output.push_back(std::move(top));
            }
            continue;
        }
        const int p = precedence(t);
        while (!pending.empty() && pending.back().kind != Token::Open && precedence(pending.back()) >= p) {
            output.push_back(std::move(pending.back()));
            pending.pop_back();
        }
        pending.push_back(std::move(t));
    }
    // An unmatched "(" is passed on as an operand.
    while (!pending.empty()) {
        output.push_back(std::move(pending.back()));
        pending.pop_back();
    }
    return output;
}

std::shared_ptr<ParsedValue> parseText(const QString& text, int depth, Work& work);

std::vector<ArithmeticToken> postfixList(std::vector<Token> tokens, int depth, Work& work)
{
    std::vector<ArithmeticToken> list;
    const std::vector<Token> postfix = toPostfix(std::move(tokens));
    list.reserve(postfix.size());
    for (const Token& token : postfix) {
        ArithmeticToken t;
        if (token.kind == Token::Operator) {
            t.code = token.code;
        } else if (IsNumericText(token.text)) {
            t.number = TextToNumber(token.text);
        } else {
            t.parsed = parseText(token.text, depth + 1, work);
        }
        list.push_back(std::move(t));
    }
    return list;
}

// Reads the parts of one text. Every part is a stretch of the same text, so
// the brackets are counted once for all of them; a value in brackets is
// unwrapped in a loop, so brackets nest without limit.
class Parser {
public:
    Parser(const QString& text, int depth, Work& work)
        : text_(text), index_(text_, Openers, Closers), depth_(depth), work_(work)
    {
        work.charge(text.size());
    }

    std::shared_ptr<ParsedValue> parse() { return parse(0, text_.size()); }

private:
    std::shared_ptr<ParsedValue> parse(qsizetype begin, qsizetype end);
    // A join's part or a template's hole: one level deeper.
    std::shared_ptr<ParsedValue> nested(qsizetype begin, qsizetype end);
    std::shared_ptr<ParsedValue> join(qsizetype begin, qsizetype end, qsizetype first);
    std::shared_ptr<ParsedValue> fill(qsizetype begin, qsizetype end, bool quoted);
    std::shared_ptr<ParsedValue> arithmetic(qsizetype begin, qsizetype end);
    void trim(qsizetype& begin, qsizetype& end) const
    {
        while (begin < end && text_[begin] == u' ') ++begin;
        while (end > begin && text_[end - 1] == u' ') --end;
    }
    QStringView view(qsizetype begin, qsizetype end) const { return QStringView(text_).sliced(begin, end - begin); }

    const QString text_;
    BracketIndex index_;
    int depth_;
    Work& work_;
};

std::shared_ptr<ParsedValue> Parser::nested(qsizetype begin, qsizetype end)
{
    if (depth_ >= ValueNestingLimit) throw TooDeep();
    ++depth_;
    std::shared_ptr<ParsedValue> parsed = parse(begin, end);
    --depth_;
    return parsed;
}

std::shared_ptr<ParsedValue> Parser::parse(qsizetype begin, qsizetype end)
{
    auto parsed = std::make_shared<ParsedValue>();
    while (true) {
        if (IsNumericText(view(begin, end))) {
            parsed->literal = view(begin, end).toString();  // a number is returned as written: 1.0 stays 1.0
            return parsed;
        }
        qsizetype b = begin;
        qsizetype e = end;
        trim(b, e);
        if (b == e) return parsed;

        if (const qsizetype first = index_.findOutside(u"＆", b, e, b, e, JoinPairs); first >= 0)
            return join(b, e, first);

        const bool quoted = e - b >= 2 && text_[b] == u'「' && text_[e - 1] == u'」';
        const qsizetype firstTemplate = index_.find(u'［', b, e);
        if (firstTemplate >= 0 && (quoted || !index_.inside(b, e, firstTemplate, TemplatePairs)))
            return fill(b, e, quoted);
        if (quoted) {
            parsed->literal = text_.mid(b + 1, e - b - 2);  // the inside is not evaluated
            return parsed;
        }

        // An operator anywhere but at the end makes arithmetic.
        if (index_.findOutside(OperatorCharacters, b, e, b, e - 1, OperatorPairs) >= 0)
            if (std::shared_ptr<ParsedValue> computed = arithmetic(b, e)) return computed;

        if (text_[e - 1] == u'）' || text_[e - 1] == u')') {
            qsizetype open = index_.find(u'（', b, e);
            if (open < 0) open = index_.find(u'(', b, e);
            if (open == b) {
                // A value in brackets is the value of its inside.
                begin = b + 1;
                end = e - 1;
                continue;
            }
            if (open > b) {
                parsed->name = text_.mid(b, open - b);
                parsed->arguments = text_.mid(open + 1, e - open - 2);
                parsed->bracketed = true;
            }
        }
        parsed->form = ParsedValue::Form::Name;
        parsed->literal = text_.mid(b, e - b);
        if (!parsed->bracketed) parsed->name = parsed->literal;
        parsed->nameKey = NameKey(parsed->name);
        parsed->nameHash = TextHash{}(parsed->nameKey);
        parsed->literalHash = TextHash{}(parsed->literal);
        return parsed;
    }
}

// The parts between the "＆" that lie outside brackets, read one after the
// other: what follows a "＆" is judged as a value of its own (its own
// brackets, a number as written), as if the rest of the text were joined on.
std::shared_ptr<ParsedValue> Parser::join(qsizetype begin, qsizetype end, qsizetype first)
{
    auto parsed = std::make_shared<ParsedValue>();
    parsed->form = ParsedValue::Form::Join;
    qsizetype start = begin;
    qsizetype split = first;
    while (true) {
        parsed->parts.push_back(nested(start, split));
        start = split + 1;
        if (IsNumericText(view(start, end))) break;
        qsizetype b = start;
        qsizetype e = end;
        trim(b, e);
        if (b == e) break;
        split = index_.findOutside(u"＆", b, e, b, e, JoinPairs);
        if (split < 0) break;
        start = b;
    }
    parsed->parts.push_back(nested(start, end));
    return parsed;
}

// A template: the text between each "［" and the first "］" after it is a
// value of its own; a filled hole is never searched again.
std::shared_ptr<ParsedValue> Parser::fill(qsizetype begin, qsizetype end, bool quoted)
{
    auto parsed = std::make_shared<ParsedValue>();
    parsed->form = ParsedValue::Form::Template;
    parsed->quoted = quoted;
    qsizetype cursor = begin;
    while (true) {
        const qsizetype open = index_.find(u'［', cursor, end);
        if (open < 0) break;
        const qsizetype close = index_.find(u'］', open + 1, end);
        if (close < 0) break;
        parsed->pieces.push_back(
            {text_.mid(cursor, open - cursor), text_.mid(open + 1, close - open - 1), true, nested(open + 1, close)});
        cursor = close + 1;
    }
    parsed->pieces.push_back({text_.mid(cursor, end - cursor), QString(), false, nullptr});
    return parsed;
}

// Arithmetic, or nullptr when the expression is one operand standing for the
// whole text: read as arithmetic again it would give itself back for ever.
std::shared_ptr<ParsedValue> Parser::arithmetic(qsizetype begin, qsizetype end)
{
    const QString expression = text_.mid(begin, end - begin);
    std::vector<Token> tokens = tokensOf(expression, work_);
    if (tokens.size() == 1 && tokens.front().kind == Token::Operand && tokens.front().text == expression)
        return nullptr;
    auto parsed = std::make_shared<ParsedValue>();
    parsed->form = ParsedValue::Form::Arithmetic;
    parsed->postfix = postfixList(std::move(tokens), depth_, work_);
    return parsed;
}

std::shared_ptr<ParsedValue> parseText(const QString& text, int depth, Work& work)
{
    if (depth > ValueNestingLimit) throw TooDeep();
    return Parser(text, depth, work).parse();
}

std::shared_ptr<ParsedValue> tooDeep(const QString& text)
{
    auto parsed = std::make_shared<ParsedValue>();
    parsed->form = ParsedValue::Form::TooDeep;
    parsed->literal = text;
    return parsed;
}

}  // namespace

std::vector<ArithmeticToken> ParseArithmetic(const QString& text)
{
    try {
        Work work(text.size());
        return postfixList(tokensOf(text, work), 0, work);
    } catch (const TooDeep&) {
        ArithmeticToken whole;
        whole.parsed = tooDeep(text);
        return {whole};
    }
}

std::shared_ptr<const ParsedValue> ParseValue(const QString& text)
{
    try {
        Work work(text.size());
        return parseText(text, 0, work);
    } catch (const TooDeep&) {
        return tooDeep(text);
    }
}

}  // namespace qoz::language
