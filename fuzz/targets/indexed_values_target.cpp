/*
 * Drives one variable, X, through a series of steps chosen by the input's bytes: writes by index,
 * by row and column and by key, appends and whole assignments. After each step it may compare
 * reads from the engine with reads from a model that keeps only X's text. The model splits rows on
 * CRLF and cells on commas each time it reads or writes. Bytes turns the input into step kinds,
 * indexes and short texts. Running an empty program first clears whatever an earlier input left on
 * the shared engine.
 */
#include "fuzz_engine.h"
#include "fuzz_target.h"
#include "targets.h"

#include "interpreter/handler_failure.h"
#include "interpreter/variables.h"
#include "language/dictionary.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"

#include <QStringList>

namespace qoz::fuzz::targets {

namespace {

using language::EscapeField;
using language::FoldListSeparators;

const QString LineBreak = QStringLiteral("\r\n");

// What a variable's value becomes, worked out on its text alone: every
// indexed read and write splits and joins the whole text again. The run
// time keeps a structured form instead; both must agree at every step.
QString cellOf(const QString& cell)
{
    // A numeric cell keeps its text as written; any other cell goes through UnescapeField.
    return language::IsNumericText(cell) ? cell : language::UnescapeField(cell);
}

QString readColumn(const QString& text, int column)
{
    // Columns count from 1 and column 0 is the whole folded row, so for "a,b" column 2 is "b",
    // column 3 is empty and column -1 is empty.
    if (column < 0) return QString();
    const QString folded = FoldListSeparators(text);
    if (column == 0) return folded;
    const QStringList cells = folded.split(u',');
    return column > cells.size() ? QString() : cellOf(cells[column - 1]);
}

QString readCell(const QString& text, int row, int column)
{
    if (row < 0) return QString();
    const QStringList rows = text.split(LineBreak);
    // Rows count from 1; row 0 and rows past the end read as an empty row, so for "a\r\nb" row 2
    // column 1 is "b" and row 3 column 1 is empty.
    return readColumn(row == 0 || row > rows.size() ? QString() : rows[row - 1], column);
}

QString writeColumn(const QString& text, int column, const QString& value)
{
    if (column == 0) return value;
    // Short rows are padded with empty cells, so writing v into column 3 of "a" gives "a,,"
    // followed by the escaped v.
    QStringList cells = FoldListSeparators(text).split(u',');
    while (cells.size() < column) cells.append(QString());
    cells[column - 1] = EscapeField(value);
    return cells.join(u',');
}

QString orValue(const QString& composed, const QString& value)
{
    // When the composed text is empty, the written value becomes the whole text.
    return composed.isEmpty() ? value : composed;
}

QString writeCell(const QString& text, int row, int column, const QString& value)
{
    // A negative row or column leaves the text unchanged, and row 0 replaces it only when it is
    // empty.
    if (row < 0) return text;
    if (row == 0) return orValue(text, value);
    if (column < 0) return text;
    // Missing rows are padded, so writing v at row 2, column 1 of an empty text gives "\r\n"
    // followed by the escaped v.
    QStringList rows = text.split(LineBreak);
    while (rows.size() < row) rows.append(QString());
    rows[row - 1] = writeColumn(rows[row - 1], column, value);
    return orValue(rows.join(LineBreak), value);
}

// Reads the input a byte at a time; past its end every byte is 0.
class Bytes {
public:
    explicit Bytes(QByteArrayView input) : input_(input) {}
    bool atEnd() const { return at_ >= input_.size(); }
    // Bytes are read unsigned (0 to 255), which keeps every modulo in the caller non-negative.
    int next() { return at_ < input_.size() ? quint8(input_[at_++]) : 0; }
    // A short text of the characters that matter to lists, tables and
    // dictionaries.
    QString text()
    {
        static const char16_t Alphabet[] = u"a1,、，\r\n={}*/n-";
        QString result;
        // A text has 0 to 4 characters; the -1 leaves out the array's closing null.
        for (int n = next() % 5; n > 0; --n) result += QChar(Alphabet[next() % (std::size(Alphabet) - 1)]);
        return result;
    }
    int index() { return next() % 8 - 1; }  // -1 to 6

private:
    QByteArrayView input_;
    qsizetype at_ = 0;
};

}  // namespace

void indexedValues(QByteArrayView input)
{
    FuzzEngine& fuzz = FuzzEngine::shared();
    fuzz.run(QString());
    interpreter::HandlerContext& context = fuzz.context();
    const QString name = QStringLiteral("X");
    QString expected;
    // X starts empty both in the engine and in the model.
    interpreter::StoreVariable(context, name, expected);

    auto actual = [&] {
        QString value;
        // An empty index reads the whole value.
        interpreter::ReadVariable(context, name, QString(), value);
        return value;
    };
    auto read = [&](const QString& index) {
        QString value;
        interpreter::ReadVariable(context, name, index, value);
        return value;
    };

    Bytes bytes(input);
    while (!bytes.atEnd()) {
        // Kinds 0 to 4 change X and kinds 5 to 7 read it and compare.
        switch (bytes.next() % 8) {
        case 0: {  // X（n）＝…
            const int column = bytes.index();
            const QString value = bytes.text();
            interpreter::AssignVariable(context, QStringLiteral("X（%1）").arg(column), value);
            // A write at a negative column is not modelled, so the engine must leave X as it was.
            if (column >= 0) expected = orValue(writeColumn(expected, column, value), value);
            break;
        }
        case 1: {  // X（r,c）＝…
            const int row = bytes.index();
            const int column = bytes.index();
            const QString value = bytes.text();
            interpreter::AssignVariable(context, QStringLiteral("X（%1,%2）").arg(row).arg(column), value);
            expected = writeCell(expected, row, column, value);
            break;
        }
        case 2: {  // X（「key」）＝…
            const QString key = bytes.text();
            const QString value = bytes.text();
            // Quotes would end the key; a numeric key is an item number.
            if (key.contains(u'」') || key.contains(u'「') || language::IsNumericText(key)) break;
            // The engine may refuse the key with a HandlerFailure; the model changes only for a
            // storable key, so refusing and storing must agree.
            try {
                interpreter::AssignVariable(context, QStringLiteral("X（「%1」）").arg(key), value);
            } catch (const interpreter::HandlerFailure&) {
            }
            // A key a line could not hold is refused.
            if (language::IsDictionaryKeyStorable(key)) expected = language::DictionarySet(expected, key, value);
            break;
        }
        case 3: {  // X＝X＆…
            const QString appended = bytes.text();
            // Appends through the variable object itself rather than through an assignment
            // statement.
            if (language::Variable* variable = interpreter::FindVariable(context, name)) variable->append(appended);
            expected += appended;
            break;
        }
        case 4:  // X＝…
            expected = bytes.text();
            interpreter::StoreVariable(context, name, expected);
            break;
        case 5: {
            const int column = bytes.index();
            // Column -1 is compared too; the model reads it as empty.
            expect(read(QString::number(column)) == readColumn(expected, column),
                   "an item read by index is the item of the value's text");
            break;
        }
        case 6: {
            const int row = bytes.index();
            const int column = bytes.index();
            expect(read(QStringLiteral("%1,%2").arg(row).arg(column)) == readCell(expected, row, column),
                   "a cell read by row and column is the cell of the value's text");
            break;
        }
        default: {
            const QString key = bytes.text();
            if (key.contains(u'」') || key.contains(u'「') || language::IsNumericText(key)) break;
            expect(read(QStringLiteral("「%1」").arg(key)) == language::DictionaryGet(expected, key),
                   "a key read is the key's value in the value's text");
            break;
        }
        }
        // One more byte per step decides: about a quarter of the steps end with a check of the
        // whole value, and the final check always runs.
        if (bytes.next() % 4 == 0) expect(actual() == expected, "the value's text is the text its steps give");
    }
    expect(actual() == expected, "the value's text is the text its steps give");
}

}  // namespace qoz::fuzz::targets
