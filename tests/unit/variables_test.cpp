/*
 * Tests how the interpreter reads, writes, scopes and computes variables, and how it turns
 * dictionary text into packed memory for native calls. Every test builds its own TestEngine, which
 * runs statements and records the texts shown and the error boxes raised in `t.platform`. The
 * helpers go around program text: `set` and `variable` store and read a variable directly, and
 * `errorNumbers` pulls each box's message number out of its text. Indexed reads and writes on
 * comma, row and key text come first, then multi-statement sequences, scope, the arithmetic and
 * dictionary commands, and structure layout. Native calls use a test library opened with `dlopen`,
 * and the last tests cover how library files are looked up.
 */
#include "test_platform.h"

#include "commands/library_lookup.h"
#include "interpreter/native_call.h"
#include "interpreter/structures.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/dictionary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstring>

#include <memory>

namespace qoz::testing {
namespace {

using interpreter::AssignVariable;
using interpreter::ResolveValue;
using language::DictionaryGet;
using language::DictionaryKeys;
using language::DictionarySet;

// Turns a zero-terminated UTF-16 literal into a QString, so the case tables can keep plain
// `char16_t*` fields.
QString u16(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The value of a variable after a run, or "<none>".
QString variable(TestEngine& t, const QString& name)
{
    QString value;
    if (!interpreter::ReadVariable(t.engine->context(), name, QString(), value)) return QStringLiteral("<none>");
    return value;
}

void set(TestEngine& t, const QString& name, const QString& value)
{
    // Stores the text under the name exactly as given, without parsing indexes, so names such as
    // "*c", "@R" or "#b" can be set for the native-call tests.
    interpreter::StoreVariable(t.engine->context(), name, value);
}

// Message numbers of the error routine's boxes, from their position suffix.
QList<int> errorNumbers(const TestEngine& t)
{
    // One entry per recorded error box, in the order the boxes were raised.
    QList<int> numbers;
    for (const QString& text : t.platform.errors()) {
        // The number follows the five-character marker "エラー番号". `mid(at + 5)` takes the text after
        // it, and `chopped(1)` drops the one character that closes the box. A box ending "エラー番号37"
        // plus that closing character yields 37. A box without the marker yields -1.
        const qsizetype at = text.lastIndexOf(QStringLiteral("エラー番号"));
        numbers.append(at < 0 ? -1 : text.mid(at + 5).chopped(1).toInt());
    }
    return numbers;
}

// --- reading with indexes -------------------------------------------------

struct ReadCase {
    const char16_t* value;  // of X
    const char16_t* read;   // the expression
    const char16_t* result;
    // The expected message number, which `errorNumbers` must return as the only entry.
    int message;  // 0: none
};

TEST(VariablesRead, ColumnsRowsAndKeys)
{
    // Column 0 returns the whole value with its separators folded to ASCII commas, so "a、b，c"
    // reads as "a,b,c". A column past the end reads as empty with no message, and a negative index
    // raises 37. Row 0 with a column also reads as empty. Both full-width and ASCII parentheses
    // open an index.
    const ReadCase cases[] = {
        {u"a,b,c", u"X（3）", u"c", 0},
        {u"a,b,c", u"X（1）", u"a", 0},
        {u"a,b,c", u"X(2)", u"b", 0},
        {u"a,b,c", u"X（0）", u"a,b,c", 0},
        {u"a、b，c", u"X（0）", u"a,b,c", 0},  // separators fold
        {u"a、b，c", u"X（2）", u"b", 0},
        {u"a,b,c", u"X（4）", u"", 0},
        {u"a,b,c", u"X（-1）", u"", 37},
        {u"a,b,c", u"X（1+1）", u"b", 0},  // the index is evaluated
        {u"1,2\r\n3,4", u"X（2,1）", u"3", 0},
        {u"1,2\r\n3,4", u"X（1,2）", u"2", 0},
        {u"1,2\r\n3,4", u"X（2,0）", u"3,4", 0},
        {u"1,2\r\n3,4", u"X（3,1）", u"", 0},
        {u"1,2\r\n3,4", u"X（0,1）", u"", 0},
        {u"1,2\r\n3,4", u"X（-1,1）", u"", 37},
        {u"1,2\r\n3,4", u"X（1,-1）", u"", 37},
        {u"a{**}b,c", u"X（1）", u"a,b", 0},  // a text cell is unescaped
        {u"x{*n}y,c", u"X（1）", u"x\r\ny", 0},
        {u"色=赤\r\n形=丸", u"X（「色」）", u"赤", 0},
        {u"色=赤\r\n形=丸", u"X（「形」）", u"丸", 0},
        {u"色=赤\r\n形=丸", u"X（「味」）", u"", 0},
        {u"Name=a\r\nname=b", u"X（「name」）", u"b", 0},  // keys are exact
        {u"a=1{/n}2", u"X（「a」）", u"1\r\n2", 0},
    };
    // Each case gets a fresh engine, so its error list holds only that case's boxes.
    for (const ReadCase& c : cases) {
        TestEngine t;
        set(t, QStringLiteral("X"), u16(c.value));
        // ResolveValue evaluates the index expression as a program would, so any escape inside a
        // cell is undone before the value is returned.
        EXPECT_EQ(ResolveValue(t.engine->context(), u16(c.read)), u16(c.result))
            << QString::fromUtf16(c.read).toStdString();
        EXPECT_EQ(errorNumbers(t), c.message ? QList<int>{c.message} : QList<int>{})
            << QString::fromUtf16(c.read).toStdString();
    }
}

TEST(VariablesRead, AVariableHidesAFunctionAndAnAbsentNameIsNoVariable)
{
    TestEngine t;
    QString value = QStringLiteral("untouched");
    // Reading a name that was never stored returns false. An empty name does the same, and neither
    // call writes to `value`.
    EXPECT_FALSE(interpreter::ReadVariable(t.engine->context(), QStringLiteral("Y"), QString(), value));
    EXPECT_FALSE(interpreter::ReadVariable(t.engine->context(), QString(), QString(), value));
    EXPECT_EQ(value, QStringLiteral("untouched"));
    set(t, QStringLiteral("応答"), QStringLiteral("mine"));
    // The result register is given a distinct text: had the name resolved to the built-in instead
    // of the variable, the read would return "register".
    t.engine->values.ResultRegister = QStringLiteral("register");
    EXPECT_EQ(ResolveValue(t.engine->context(), QStringLiteral("応答")), QStringLiteral("mine"));
    set(t, QStringLiteral("abc"), QStringLiteral("1"));
    // Lookup ignores letter case: "ABC" finds the variable stored as "abc".
    EXPECT_EQ(ResolveValue(t.engine->context(), QStringLiteral("ABC")), QStringLiteral("1"));  // letter case ignored
}

// --- assigning with indexes -----------------------------------------------

struct AssignCase {
    // When this is null, X is never set before the assignment.
    const char16_t* before;  // nullptr: X does not exist
    const char16_t* target;
    const char16_t* value;
    const char16_t* after;  // nullptr: X still does not exist
    int message;
};

TEST(VariablesAssign, ColumnsRowsKeysAndMessages)
{
    const AssignCase cases[] = {
        {u"a,b", u"X（5）", u"9", u"a,b,,,9", 0},
        {u"a,b,c", u"X（2）", u"9", u"a,9,c", 0},
        {u"a,b,c", u"X（1）", u"9", u"9,b,c", 0},
        {u"abc", u"X（1）", u"9", u"9", 0},
        {u"a、b，c", u"X（3）", u"9", u"a,b,9", 0},
        {u"a,b", u"X（0）", u"p,q", u"p,q", 0},  // column 0: the whole value, unescaped
        {u"a,b", u"X（2）", u"p,q", u"a,p{**}q", 0},
        {u"a,b", u"X（2）", u"p、q，r", u"a,p{//}q{*/}r", 0},
        {u"a,b", u"X（2）", u"1\r\n2", u"a,1{*n}2", 0},
        {nullptr, u"X（2）", u"9", u",9", 0},
        {u"1,2", u"X（3,2）", u"9", u"1,2\r\n\r\n,9", 0},
        {u"1,2\r\n3,4", u"X（2,2）", u"9", u"1,2\r\n3,9", 0},
        {u"1,2\r\n3,4", u"X（1,0）", u"z", u"z\r\n3,4", 0},
        {u"1,2\r\n3,4", u"X（0,1）", u"9", u"1,2\r\n3,4", 0},  // row 0 leaves it
        {u"", u"X（0,1）", u"9", u"9", 0},                     // ... unless empty
        {u"a,b", u"X（-1）", u"9", u"a,b", 37},
        {u"1,2", u"X（-1,1）", u"9", u"1,2", 37},
        {u"1,2", u"X（1,-1）", u"9", u"1,2", 37},
        {u"a,b", u"X（1", u"9", u"a,b", 23},
        {u"a,b", u"X(1", u"9", u"a,b", 23},
        {u"色=赤", u"X（「色」）", u"青", u"色=青", 0},
        {u"色=赤", u"X（「形」）", u"丸", u"色=赤\r\n形=丸", 0},
        {nullptr, u"X（「形」）", u"丸", u"形=丸", 0},
        {u"Name=a", u"X（「name」）", u"b", u"Name=a\r\nname=b", 0},
        {u"k=v", u"X（「k」）", u"1\r\n2", u"k=1{/n}2", 0},
        // A key its line could not hold is refused and nothing is stored.
        {u"k=v", u"X（「a=b」）", u"1", u"k=v", 90},
        {nullptr, u"X（「a=b」）", u"1", nullptr, 90},
        {u"k=v", u"X（「a」＆改行＆「b」）", u"1", u"k=v", 90},
        // Extending beyond a million rows or cells is refused with message 11.
        {u"1,2", u"X（100000000,1）", u"1", u"1,2", 11},
        {u"1,2", u"X（100000000）", u"1", u"1,2", 11},
        {u"1,2", u"X（5000000000,1）", u"1", u"1,2", 11},
    };
    // Every case starts from a fresh engine. X is set only when `before` is given.
    for (const AssignCase& c : cases) {
        TestEngine t;
        if (c.before) set(t, QStringLiteral("X"), u16(c.before));
        // AssignVariable takes the whole target text, index included, and the value as plain text
        // that is not evaluated.
        AssignVariable(t.engine->context(), u16(c.target), u16(c.value));
        const std::string label = QString::fromUtf16(c.target).toStdString();
        EXPECT_EQ(variable(t, QStringLiteral("X")), c.after ? u16(c.after) : QStringLiteral("<none>")) << label;
        EXPECT_EQ(errorNumbers(t), c.message ? QList<int>{c.message} : QList<int>{}) << label;
    }
}

TEST(VariablesAssign, EscapedCellReadsBackAsWritten)
{
    TestEngine t;
    // The assignment stores "p{**}q" in column 2. Reading that cell undoes the escape, while
    // showing the whole variable shows the stored escaped text.
    t.run(u16(u"X＝「a,b,c」\r\nX（2）＝「p,q」\r\nX（2）を表示\r\nX（3）を表示\r\nXを表示"));
    EXPECT_EQ(t.platform.shown(),
              (QStringList{QStringLiteral("p,q"), QStringLiteral("c"), QStringLiteral("a,p{**}q,c")}));
}

TEST(VariablesAssign, ARowWithinAMillionIsMadeAndLastCellLands)
{
    TestEngine t;
    // This is the boundary beside the refused 100000000-row case: exactly a million rows must
    // still be built.
    AssignVariable(t.engine->context(), QStringLiteral("X（1000000,1）"), QStringLiteral("z"));
    const QString value = variable(t, QStringLiteral("X"));
    // A million rows joined by line breaks contain 999999 of them. Every new row is empty except
    // the last, which holds "z".
    EXPECT_EQ(value.count(QStringLiteral("\r\n")), 999999);
    EXPECT_TRUE(value.endsWith(QStringLiteral("\r\nz")));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// --- values used by index over several statements ----------------------------

// A value used by index keeps a structured form beside its text; whatever
// mix of indexed writes, appends, plain assignments and reads a program
// makes, the text it ends with is the one the steps give one by one.
struct SequenceCase {
    const char16_t* program;  // lines separated by "\n"
    const char16_t* x;        // X at the end
    const char16_t* shown;    // what was shown, joined by "|"
    int message;
};

TEST(VariablesStructured, SequencesEndWithTheTextOfTheirSteps)
{
    // Tracing the first case: X（3）＝「a,b」 gives ",,a{**}b". X（5,2） adds three empty rows and then
    // ",c". X（1,3） reads the escaped cell back as "a,b". In the second case, X（3）＝3 rewrites "1、2"
    // as "1,2,3". The "，4" appended afterwards stays as written, yet still separates column 4 when
    // read.
    const SequenceCase cases[] = {
        // Escapes, empty cells and grown rows, then the whole text.
        {u"X（3）＝「a,b」\nX（5,2）＝「c」\nX（1,3）を表示", u",,a{**}b\r\n\r\n\r\n\r\n,c", u"a,b", 0},
        // A write folds the separators before it; text appended later
        // keeps its own.
        {u"X（1）＝1\nX＝X＆「、2」\nX（3）＝3\nX＝X＆「，4」\nX（4）を表示", u"1,2,3，4", u"4", 0},
        // A text assigned over a structured value replaces it whole.
        {u"X（2）＝「q」\nX＝「1、2、3」\nX（2）を表示\nX（2）＝9", u"1,9,3", u"2", 0},
        // A row written whole with a line break in it becomes two rows.
        {u"X（1,1）＝1\nX（2,0）＝「a」＆改行＆「b」\nX（3,1）を表示\nX（4,2）＝「q」", u"1\r\na\r\nb\r\n,q", u"b", 0},
        // A CR and an LF appended one at a time make a line break.
        {u"X（1,1）＝「a」\nX＝X＆キャラクタ（13）\nX＝X＆キャラクタ（10）＆「b」\nX（2,1）を表示", u"a\r\nb", u"b", 0},
        // Dictionary keys: replaced in place, appended, refused, and a line
        // added as text found by its key.
        {u"X（「a」）＝1\nX（「b」）＝「x」＆改行＆「y」\nX（「a」）＝2\nX（「b」）を表示\nX（「a=1」）＝5\n"
         u"X＝X＆改行＆「c=3」\nX（「c」）を表示\nX（「c」）＝4",
         u"a=2\r\nb=x{/n}y\r\nc=4",
         u"x\r\ny|3",
         90},
        // The last row gets its key as text is appended to it.
        {u"X（「a」）＝1\nX（「cd」）を表示\nX＝X＆改行＆「c」\nX＝X＆「d=2」\nX（「cd」）を表示",
         u"a=1\r\ncd=2",
         u"|2",
         0},
        // Keys with "=" are looked for in the text.
        {u"X＝「a=b=c」\nX（「a」）を表示\nX（「a=b」）を表示", u"a=b=c", u"b=c|c", 0},
        // Rows used as a dictionary and as a table in turn.
        {u"X（「k」）＝1\nX（2,1）＝「k=2」\nX（「k」）を表示\nX（1,1）＝「j=0」\nX（「k」）を表示",
         u"j=0\r\nk=2",
         u"1|2",
         0},
        // Cells and rows in turn.
        {u"X（2）＝「b」\nX（2,1）＝「c」\nX（3）を表示\nX（1）＝「z」", u"z,b\r\nc", u"", 0},
    };
    // Every sequence runs on its own engine, so the shown texts and error boxes belong to that
    // program alone.
    for (const SequenceCase& c : cases) {
        TestEngine t;
        QString program = u16(c.program);
        // The engine's programs separate lines with CRLF, as every other test here does.
        program.replace(u'\n', QStringLiteral("\r\n"));
        t.run(program);
        const std::string label = program.toStdString();
        EXPECT_EQ(variable(t, QStringLiteral("X")), u16(c.x)) << label;
        // Joining with "|" lets an empty shown text remain visible, as in the "|2" expectation.
        EXPECT_EQ(t.platform.shown().join(u'|'), u16(c.shown)) << label;
        EXPECT_EQ(errorNumbers(t), c.message ? QList<int>{c.message} : QList<int>{}) << label;
    }
}

TEST(VariablesStructured, ACopyKeepsItsValueWhenTheOriginalChanges)
{
    TestEngine t;
    // Tracing the program: X goes ",q" → ",q,z". Y copies ",q" and becomes "w,q", then Z copies
    // that. Appending ",v" to Y gives "w,q,v" and leaves Z alone. E copies "k=1" before D's key is
    // overwritten.
    t.run(u16(u"X（2）＝「q」\r\nY＝X\r\nX（3）＝「z」\r\nY（1）＝「w」\r\nZ＝Y\r\nY＝Y＆「,v」\r\n"
              u"D（「k」）＝1\r\nE＝D\r\nD（「k」）＝2"));
    EXPECT_EQ(variable(t, QStringLiteral("X")), QStringLiteral(",q,z"));
    EXPECT_EQ(variable(t, QStringLiteral("Y")), QStringLiteral("w,q,v"));
    EXPECT_EQ(variable(t, QStringLiteral("Z")), QStringLiteral("w,q"));
    EXPECT_EQ(variable(t, QStringLiteral("E")), QStringLiteral("k=1"));
    EXPECT_EQ(variable(t, QStringLiteral("D")), QStringLiteral("k=2"));
}

// A procedure called while an index is worked out may change the variable:
// the read sees, and the write changes, the value from before the call.
TEST(VariablesStructured, AnIndexThatRunsAProcedureWorksOnTheValueFromBefore)
{
    TestEngine t;
    // X is "a,B,c" before Y＝X（F）. F appends ",n" and leaves with 1, yet the read takes column 1 of
    // the old value, "a". For X（F）＝「q」, F appends again, but the write replaces column 1 of the
    // value from before the call, "a,B,c,n". The result is "q,B,c,n" and the second append is
    // lost.
    t.run(u16(u"X＝「a,b,c」\r\nX（2）＝「B」\r\nY＝X（F）\r\nX（F）＝「q」\r\n"
              u"手順は　F\r\n　X＝X＆「,n」\r\n　1で抜ける\r\n終わり"));
    EXPECT_EQ(variable(t, QStringLiteral("Y")), QStringLiteral("a"));
    EXPECT_EQ(variable(t, QStringLiteral("X")), QStringLiteral("q,B,c,n"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// S＝S＆… appends in place; a part that runs a procedure changing S leaves
// S as the value from before joined with the parts.
TEST(VariablesStructured, AnAppendWhosePartChangesTheVariableStoresTheValueFromBefore)
{
    TestEngine t;
    // G sets S to "zz" and yields "-". The append still starts from the old "ab", giving "ab-!". H
    // writes L（2）, but L is rebuilt from its old "1" as "1,7".
    t.run(u16(u"S＝「ab」\r\nS＝S＆G＆「!」\r\nL（1）＝1\r\nL＝L＆「,」＆H\r\n"
              u"手順は　G\r\n　S＝「zz」\r\n　「-」で抜ける\r\n終わり\r\n"
              u"手順は　H\r\n　L（2）＝5\r\n　7で抜ける\r\n終わり"));
    EXPECT_EQ(variable(t, QStringLiteral("S")), QStringLiteral("ab-!"));
    EXPECT_EQ(variable(t, QStringLiteral("L")), QStringLiteral("1,7"));
}

// --- scope ------------------------------------------------------------------

TEST(VariablesScope, LocalTableFirstUndeclaredNamesAreGlobal)
{
    TestEngine t;
    // Inside 試す, A is declared local, so the procedure shows 中 while the outer A stays 外. B and C
    // were not declared, so the procedure's assignments reach the global table: B becomes 中 and C
    // is created as 新.
    t.run(u16(
        u"A＝「外」\r\nB＝「外」\r\n試す\r\nAを表示\r\nBを表示\r\nCを表示\r\n"
        u"手順は　試す\r\n　ここだけの変数は、A\r\n　A＝「中」\r\n　B＝「中」\r\n　C＝「新」\r\n　Aを表示\r\n終わり"));
    EXPECT_EQ(t.platform.shown(), (QStringList{u16(u"中"), u16(u"外"), u16(u"中"), u16(u"新")}));
}

TEST(VariablesScope, TopLevelDeclarationCreatesTheLocalTable)
{
    TestEngine t;
    set(t, QStringLiteral("A"), QStringLiteral("global"));
    // No local table exists until something declares one.
    ASSERT_EQ(t.engine->values.localVariables, nullptr);
    // RunComnd runs a single statement. Here a declaration at top level creates the local table
    // and adds both names to it.
    t.engine->RunComnd(u16(u"ここだけの変数は、A、B"));
    ASSERT_NE(t.engine->values.localVariables, nullptr);
    EXPECT_EQ(t.engine->values.localVariables->size(), 2);
    EXPECT_EQ(variable(t, QStringLiteral("A")), QString());  // the empty local hides the global
    // The assignment goes to the local A, so the global A keeps "global".
    AssignVariable(t.engine->context(), QStringLiteral("A"), QStringLiteral("local"));
    EXPECT_EQ(t.engine->values.globalVariables.find(QStringLiteral("A"))->value(), QStringLiteral("global"));
    // Declaring again starts the name afresh.
    t.engine->RunComnd(u16(u"ここだけの変数は、A"));
    EXPECT_EQ(variable(t, QStringLiteral("A")), QString());
}

// --- commands ---------------------------------------------------------------

struct CommandCase {
    const char16_t* program;
    const char16_t* name;
    const char16_t* value;  // nullptr: the variable does not exist
};

void expectCommandCases(std::initializer_list<CommandCase> cases)
{
    // Each program runs on a fresh engine and must raise no error box, so every refusal in these
    // tables is silent.
    for (const CommandCase& c : cases) {
        TestEngine t;
        t.run(u16(c.program));
        EXPECT_EQ(variable(t, u16(c.name)), c.value ? u16(c.value) : QStringLiteral("<none>"))
            << QString::fromUtf16(c.program).toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty()) << QString::fromUtf16(c.program).toStdString();
    }
}

TEST(VariablesCommands, AddAndSubtractIn16Bits)
{
    // Amounts are rounded with halves going to even: 0.5 rounds to 0 and 1.5 rounds to 2. When the
    // value, the amount or the sum of an addition falls outside 16 bits, the variable is left as
    // it was. Subtraction accepts a 32-bit amount and result: 5 minus 40000 gives -39995.
    // Non-numeric text on either side leaves the variable unchanged, and a missing variable is not
    // created.
    expectCommandCases({
        {u"A＝5\r\nAに2を足せ", u"A", u"7"},
        {u"A＝5\r\nAに足せ", u"A", u"6"},       // no amount adds 1
        {u"A＝5\r\nAに0.5を足せ", u"A", u"5"},  // 0.5 rounds to 0
        {u"A＝5\r\nAに1.5を足せ", u"A", u"7"},  // 1.5 rounds to 2
        {u"A＝5\r\nAに-7を足せ", u"A", u"-2"},
        {u"A＝32767\r\nAに1を足せ", u"A", u"32767"},  // the sum leaves 16 bits
        {u"A＝40000\r\nAに1を足せ", u"A", u"40000"},  // the value is beyond 16 bits
        {u"A＝5\r\nAに40000を足せ", u"A", u"5"},
        {u"A＝「abc」\r\nAに1を足せ", u"A", u"abc"},
        {u"A＝5\r\nAに「x」を足せ", u"A", u"5"},
        {u"Bに1を足せ", u"B", nullptr},  // no such variable: nothing
        {u"A＝5\r\nAに2を引け", u"A", u"3"},
        {u"A＝5\r\nAに引け", u"A", u"4"},
        {u"A＝5\r\nAに40000を引け", u"A", u"-39995"},   // the amount has 32 bits
        {u"A＝-32768\r\nAに1を引け", u"A", u"-32769"},  // the difference has 32 bits
        {u"A＝40000\r\nAに1を引け", u"A", u"40000"},
        {u"A＝5\r\nAから2を引け", u"A", u"3"},
    });
}

TEST(VariablesCommands, PutAndCalculate)
{
    // 計算 leaves its result in the register read by 応答. Dividing by zero leaves 5 there, with no
    // error box.
    expectCommandCases({
        {u"「x」をAに入れ", u"A", u"x"},
        {u"1+2をAに入れ", u"A", u"3"},
        {u"A＝「a,b」\r\n「z」をA（2）に入れ", u"A", u"a,z"},
        {u"1+2を計算\r\nR＝応答", u"R", u"3"},
        {u"「1+2」を計算\r\nR＝応答", u"R", u"2"},  // not unquoted: 「1 counts 0, 2」 counts 2
        {u"E＝「2*(3+4)」\r\nEを計算\r\nR＝応答", u"R", u"14"},
        {u"5/0を計算\r\nR＝応答", u"R", u"5"},
    });
}

TEST(VariablesCommands, PutIntoASettingNameReportsTwelve)
{
    TestEngine t;
    // エラー is the name of a command, so putting a value into it is refused with message 12, and no
    // variable of that name is made.
    t.run(u16(u"「x」をエラーに入れ"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(u16(u"エラーは、命令ですので文字や数字を代入できません")))
        << t.platform.errors()[0].toStdString();
    EXPECT_EQ(errorNumbers(t), QList<int>{12});
    EXPECT_EQ(variable(t, u16(u"エラー")), QStringLiteral("<none>"));
}

// --- dictionaries -----------------------------------------------------------

TEST(DictionaryText, GetSetAndKeys)
{
    struct GetCase {
        const char16_t* dictionary;
        const char16_t* key;
        const char16_t* value;
    };
    // Keys match whole and with exact letter case: "b" does not match "ab=1", and "name" finds
    // only "name". Only the first "=" splits a line, so "a=x=y" gives "x=y". "{/n}" in a value
    // reads back as a line break. When a key appears twice, the first line wins.
    const GetCase gets[] = {
        {u"a=1\r\nb=2", u"a", u"1"},
        {u"a=1\r\nb=2", u"b", u"2"},
        {u"a=1\r\nb=2", u"c", u""},
        {u"ab=1\r\nb=2", u"b", u"2"},  // a key never matches inside another
        {u"xa=1\r\na=2", u"a", u"2"},
        {u"Name=1\r\nname=2", u"name", u"2"},
        {u"a=x=y", u"a", u"x=y"},
        {u"a=1{/n}2", u"a", u"1\r\n2"},
        {u"a=1\r\na=2", u"a", u"1"},  // the first line counts
        {u"", u"a", u""},
    };
    for (const GetCase& c : gets)
        EXPECT_EQ(DictionaryGet(u16(c.dictionary), u16(c.key)), u16(c.value))
            << QString::fromUtf16(c.key).toStdString();

    struct SetCase {
        const char16_t* dictionary;
        const char16_t* key;
        const char16_t* value;
        const char16_t* result;
    };
    // Setting an existing key replaces its line where it stands. A new key is appended after a
    // CRLF. A line break in the value is stored as "{/n}". Lines without "=" are kept as they are.
    const SetCase sets[] = {
        {u"", u"a", u"1", u"a=1"},
        {u"a=1", u"b", u"2", u"a=1\r\nb=2"},
        {u"a=1\r\nb=2\r\nc=3", u"b", u"9", u"a=1\r\nb=9\r\nc=3"},
        {u"a=1\r\nb=2", u"a", u"", u"a=\r\nb=2"},
        {u"Name=1", u"name", u"2", u"Name=1\r\nname=2"},
        {u"a=1", u"a", u"x\r\ny", u"a=x{/n}y"},
        {u"junk\r\na=1", u"a", u"2", u"junk\r\na=2"},
    };
    for (const SetCase& c : sets)
        EXPECT_EQ(DictionarySet(u16(c.dictionary), u16(c.key), u16(c.value)), u16(c.result))
            << QString::fromUtf16(c.key).toStdString();

    EXPECT_EQ(DictionaryKeys(u16(u"a=1\r\nb=2")), QStringLiteral("a,b"));
    // A line without "=" gives an empty key, and a comma inside a key is escaped as "{**}" so the
    // list stays comma-separated.
    EXPECT_EQ(DictionaryKeys(u16(u"a,b=1\r\njunk\r\n5=x")), QStringLiteral("a{**}b,,5"));
    EXPECT_EQ(DictionaryKeys(u16(u"色=赤\r\n__Total=4")), u16(u"色,__Total"));
}

TEST(DictionaryCommands, StoreFunctionsAndInitialise)
{
    TestEngine t;
    // Storing to りんご a second time replaces its line in place, so the order stays りんご then バナナ.
    // The last line reads a key by indexing the variable directly.
    t.run(u16(u"「赤」を色辞書の「りんご」に辞書保存\r\n"
              u"「黄」を色辞書の「バナナ」に辞書保存\r\n"
              u"「緑」を色辞書の「りんご」に辞書保存\r\n"
              u"辞書（色辞書,「りんご」）を表示\r\n"
              u"辞書一覧（色辞書）を表示\r\n"
              u"色辞書（「バナナ」）を表示"));
    EXPECT_EQ(variable(t, u16(u"色辞書")), u16(u"りんご=緑\r\nバナナ=黄"));
    EXPECT_EQ(t.platform.shown(), (QStringList{u16(u"緑"), u16(u"りんご,バナナ"), u16(u"黄")}));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(DictionaryCommands, StoreWithoutNameOrKeyReportsThirtyFive)
{
    for (const char16_t* program :
         {u"「x」を色辞書に辞書保存", u"「x」を色辞書のに辞書保存", u"「x」をの色に辞書保存"}) {
        TestEngine t;
        t.run(u16(program));
        EXPECT_EQ(errorNumbers(t), QList<int>{35}) << QString::fromUtf16(program).toStdString();
        EXPECT_EQ(t.engine->values.globalVariables.size(), 0) << QString::fromUtf16(program).toStdString();
    }
}

TEST(DictionaryCommands, KeysWithEqualsOrLineBreaksAreRefused)
{
    const struct {
        const char16_t* key;  // the value of K
        const char16_t* program;
    } cases[] = {
        {u"a=b", u"「x」をDのKに辞書保存"},
        {u"a\r\nb", u"「x」をDのKに辞書保存"},
        {u"a\nb", u"「x」をDのKに辞書保存"},
        {u"a\rb", u"「x」をDのKに辞書保存"},
        {u"a\nb", u"D（K）＝「x」"},
        {u"a\r\nb=long", u"DをKで辞書初期化"},
        {u"x=long,a\nb=int", u"DをKで辞書初期化"},
    };
    for (const auto& c : cases) {
        const std::string label = QString::fromUtf16(c.program).toStdString() + " "
                                  + QString::fromUtf16(c.key).toStdString();
        TestEngine t;
        set(t, QStringLiteral("K"), u16(c.key));
        // The same statement is run twice: first with no D, which must not be created, then with D
        // already holding "a=1", which must not change.
        t.engine->RunComnd(u16(c.program));
        EXPECT_EQ(errorNumbers(t), QList<int>{90}) << label;
        EXPECT_EQ(variable(t, QStringLiteral("D")), QStringLiteral("<none>")) << label;

        // An existing dictionary keeps its lines.
        set(t, QStringLiteral("D"), QStringLiteral("a=1"));
        t.engine->RunComnd(u16(c.program));
        EXPECT_EQ(variable(t, QStringLiteral("D")), QStringLiteral("a=1")) << label;
    }
}

TEST(DictionaryCommands, InitialiseDeclaresNaturalSizes)
{
    struct InitCase {
        const char16_t* definition;
        const char16_t* keys;
        const char16_t* sizes;
        const char16_t* types;
        const char16_t* total;
    };
    // The sizes follow from the type names: long, double, lparam, string and "@" members take 8
    // bytes, int, dword, float and single take 4, and integer takes 2. A number given as the type
    // is used as the size itself. Only float members get a __Type entry, either "Double" or
    // "Single". An unknown type gets size 0, and an item without "=" gives an empty key and size.
    const InitCase cases[] = {
        {u"a=long,b=int,c=double", u"a,b,c", u"8,4,8", u",,Double", u"20"},
        {u"a=dword,b=integer,c=float,d=single", u"a,b,c,d", u"4,2,4,4", u",,Single,Single", u"14"},
        {u"p=lparam,s=string", u"p,s", u"8,8", u",", u"16"},
        {u"$name=260,#raw=3", u"$name,#raw", u"260,3", u",", u"263"},
        {u" a = LONG ,b=Int", u"a,b", u"8,4", u",", u"12"},     // trimmed, any letter case
        {u"@inner=long,x=1", u"@inner,x", u"8,1", u",", u"9"},  // "@" is pointer-sized
        {u"a=long,junk,b=int", u"a,,b", u"8,,4", u",,", u"12"},
        {u"a=what", u"a", u"0", u"", u"0"},
        // A total beyond 64 bits stays at the largest instead of wrapping.
        {u"#a=9223372036854774784,#b=9223372036854774784",
         u"#a,#b",
         u"9223372036854774784,9223372036854774784",
         u",",
         u"9223372036854775807"},
    };
    for (const InitCase& c : cases) {
        TestEngine t;
        set(t, QStringLiteral("D"), QStringLiteral("前=1"));
        set(t, QStringLiteral("Def"), u16(c.definition));
        t.engine->RunComnd(u16(u"DをDefで辞書初期化"));
        const QString d = variable(t, QStringLiteral("D"));
        const std::string label = QString::fromUtf16(c.definition).toStdString();
        EXPECT_EQ(DictionaryGet(d, QStringLiteral("__Keys")), u16(c.keys)) << label;
        EXPECT_EQ(DictionaryGet(d, QStringLiteral("__Size")), u16(c.sizes)) << label;
        EXPECT_EQ(DictionaryGet(d, QStringLiteral("__Type")), u16(c.types)) << label;
        EXPECT_EQ(DictionaryGet(d, QStringLiteral("__Total")), u16(c.total)) << label;
        // After the old lines come the __Keys, __Size, __Type and __Total lines, and then one
        // empty "key=" line for each member.
        EXPECT_TRUE(d.startsWith(u16(u"前=1\r\n"))) << label;  // the old lines stay
        for (const QString& key : u16(c.keys).split(u',')) {
            if (key.isEmpty()) continue;
            EXPECT_TRUE(d.contains(QStringLiteral("\r\n") + key + QStringLiteral("=\r\n"))) << label;
        }
    }
}

// --- structures -------------------------------------------------------------

// A structure dictionary made by 辞書初期化 and then filled.
QString structure(TestEngine& t, const char16_t* definition,
                  std::initializer_list<std::pair<const char16_t*, const char16_t*>> values)
{
    set(t, QStringLiteral("Def"), u16(definition));
    t.engine->RunComnd(u16(u"SをDefで辞書初期化"));
    QString s = variable(t, QStringLiteral("S"));
    for (const auto& [key, value] : values) s = DictionarySet(s, u16(key), u16(value));
    return s;
}

TEST(StructureMemory, MembersAreLaidOutPackedAndReadBack)
{
    TestEngine t;
    // Members are packed with no padding, in declaration order. With sizes 4, 2, 1, 8, 4, 6, 2 and
    // 8, the offsets are 0, 4, 6, 7, 15, 19, 25 and 27, which makes 35 bytes. These offsets are
    // the ones the writes below use.
    const QString s = structure(t,
                                u"a=int,b=integer,c=1,%d=double,!e=single,$f=6,#g=2,h=long",
                                {{u"a", u"-2"},
                                 {u"b", u"-3"},
                                 {u"c", u"258"},
                                 {u"%d", u"2.25"},
                                 {u"!e", u"0.5"},
                                 {u"$f", u"ab"},
                                 {u"h", u"5000000000"}});
    // BuildStructure returns a BuiltStructure whose `address` points to a newly allocated block
    // that mirrors the dictionary.
    auto* block = static_cast<unsigned char*>(interpreter::BuildStructure(t.engine->context(), s).address);
    ASSERT_NE(block, nullptr);
    const unsigned char expected[] = {
        0xFE, 0xFF, 0xFF, 0xFF,                       // a: int -2
        0xFD, 0xFF,                                   // b: 16 bits -3
        0x02,                                         // c: the low byte of 258
        0,    0,    0,    0,    0,    0, 0x02, 0x40,  // %d: 2.25
        0,    0,    0,    0x3F,                       // !e: 0.5
        'a',  'b',  0,    0,    0,    0,              // $f
        0,    0,                                      // #g
        0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0,    0,     // h: 5000000000
    };
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(block), sizeof expected),
              QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));

    // Change the memory as a library would, then read it back.
    block[0] = 7;
    block[1] = 0;
    block[2] = 0;
    block[3] = 0;
    block[6] = 200;
    std::memcpy(block + 19, "xyz\0w\0", 6);
    block[25] = 9;
    block[26] = 255;
    QString read = s;
    // ReadStructure writes each member back into the dictionary text and releases the block.
    // Members that were not touched, such as b and h, read back as they were built.
    interpreter::ReadStructure(t.engine->context(), read, block);
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("a")), QStringLiteral("7"));
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("b")), QStringLiteral("-3"));   // signed
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("c")), QStringLiteral("200"));  // one byte: unsigned
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("%d")), QStringLiteral("2.25"));
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("!e")), QStringLiteral("0.5"));
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("$f")),
              QStringLiteral("xyz w"));  // zeros become spaces, trailing ones go
    // A byte area reads back as its bytes in decimal, separated by commas.
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("#g")), QStringLiteral("9,255"));
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("h")), QStringLiteral("5000000000"));
    // Every block built above has been released by ReadStructure, so a build and a read always
    // come as a pair.
    EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 0);
}

TEST(StructureMemory, LongTextIsCutWithATerminatingZero)
{
    TestEngine t;
    // $t has 4 bytes, so only three characters fit before the terminating zero. x then follows at
    // offset 4 and holds 7.
    const QString s = structure(t, u"$t=4,x=1", {{u"$t", u"abcdef"}, {u"x", u"7"}});
    auto* block = static_cast<unsigned char*>(interpreter::BuildStructure(t.engine->context(), s).address);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(block), 5), QByteArray("abc\0\x07", 5));
    QString read = s;
    interpreter::ReadStructure(t.engine->context(), read, block);
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("$t")), QStringLiteral("abc"));

    // A character is never cut in half: "あ" takes three bytes.
    const QString j = structure(t, u"$t=5", {{u"$t", u"aあい"}});
    block = static_cast<unsigned char*>(interpreter::BuildStructure(t.engine->context(), j).address);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(block), 5), QByteArray("a\xE3\x81\x82\0", 5));
    read = j;
    interpreter::ReadStructure(t.engine->context(), read, block);
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("$t")), u16(u"aあ"));
}

TEST(StructureMemory, NestedStructuresAreBuiltReadAndFreed)
{
    TestEngine t;
    const QString inner = structure(t, u"v=int", {{u"v", u"41"}});
    // The outer layout holds a pointer-sized "@in" at offset 0 and the int n at offset 8. "@in"
    // receives the inner dictionary's text on the next line.
    const QString outer = structure(t, u"@in=long,n=int", {{u"@in", nullptr}, {u"n", u"1"}});
    const QString withInner = DictionarySet(outer, QStringLiteral("@in"), inner);
    // Building the outer structure builds the inner one as a separate block and stores its address
    // in the first eight bytes of the outer block, so two blocks are live.
    auto* block = static_cast<unsigned char*>(interpreter::BuildStructure(t.engine->context(), withInner).address);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 2);
    int* nested = nullptr;
    std::memcpy(&nested, block, sizeof nested);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(*nested, 41);
    *nested = 42;
    block[8] = 5;
    QString read = withInner;
    // Reading back follows the stored pointer: the inner block's 42 reaches the nested dictionary
    // text, and both blocks are released.
    interpreter::ReadStructure(t.engine->context(), read, block);
    EXPECT_EQ(DictionaryGet(DictionaryGet(read, QStringLiteral("@in")), QStringLiteral("v")), QStringLiteral("42"));
    EXPECT_EQ(DictionaryGet(read, QStringLiteral("n")), QStringLiteral("5"));
    EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 0);
}

TEST(StructureMemory, ADictionaryWithoutTotalIsNoStructure)
{
    TestEngine t;
    // A dictionary without __Total is no structure: nothing is allocated, and message 90 explains
    // why.
    EXPECT_EQ(interpreter::BuildStructure(t.engine->context(), QStringLiteral("a=1")).address, nullptr);
    EXPECT_EQ(errorNumbers(t), QList<int>{90});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(u16(u"この辞書は、構造体として利用できません。\r\n")));
    // An address that no structure was built at is left alone.
    int other = 3;
    QString d = QStringLiteral("__Keys=x\r\n__Size=4\r\n__Total=4\r\nx=9");
    // ReadStructure changes memory and text only at addresses it built. Here both the dictionary
    // and the int keep their values.
    interpreter::ReadStructure(t.engine->context(), d, &other);
    EXPECT_EQ(DictionaryGet(d, QStringLiteral("x")), QStringLiteral("9"));
    EXPECT_EQ(other, 3);
}

TEST(StructureMemory, ImpossibleLayoutsAreRefusedBeforeAnythingIsWritten)
{
    struct LayoutCase {
        const char16_t* dictionary;
        const char16_t* fault;  // the key the message names
    };
    // In the first case, c's offset is twice 9223372036854774784, which is 2048 below 2^64. Adding
    // c's size of 2056 wraps to 8, exactly __Total, so only the check on #a's size can catch it.
    // In the second case, two 40000000-byte members together pass the largest block, and the
    // message names #b, the member where the excess ends.
    const LayoutCase cases[] = {
        // Offsets that wrap past 2^64 back into the block.
        {u"__Keys=#a,#b,c\r\n__Size=9223372036854774784,9223372036854774784,2056\r\n__Total=8\r\nc=12345", u"#a"},
        // Members that together end beyond the largest block.
        {u"__Keys=#a,#b\r\n__Size=40000000,40000000\r\n__Total=8", u"#b"},
        // A size beyond 64 bits is no size at all.
        {u"__Keys=#a\r\n__Size=1E30\r\n__Total=8", u"#a"},
        // A total no block can have.
        {u"__Keys=a\r\n__Size=4\r\n__Total=9223372036854775000\r\na=1", u"__Total"},
        // A nested structure that is impossible makes its parent so.
        {u"__Keys=@in,n\r\n__Size=8,4\r\n__Total=12\r\n"
         u"@in=__Keys=#x{/n}__Size=99999999999{/n}__Total=8\r\nn=1",
         u"#x"},
    };
    for (const LayoutCase& c : cases) {
        const QString dictionary = u16(c.dictionary);
        SCOPED_TRACE(dictionary.toStdString());
        TestEngine t;
        // Every refusal must leave no blocks live and produce exactly one 90 box. The box names
        // the faulty key and quotes MaximumStructureSize.
        const interpreter::BuiltStructure built = interpreter::BuildStructure(t.engine->context(), dictionary);
        EXPECT_FALSE(built.possible);
        EXPECT_EQ(built.address, nullptr);
        EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 0);
        EXPECT_EQ(errorNumbers(t), QList<int>{90});
        ASSERT_EQ(t.platform.errors().size(), 1);
        EXPECT_TRUE(t.platform.errors()[0].startsWith(u16(u"この辞書は、構造体として利用できません。\r\n「")
                                                      + u16(c.fault)
                                                      + u16(u"」の大きさが正しくないか、大きすぎます（構造体は全部で")
                                                      + QString::number(interpreter::MaximumStructureSize)))
            << t.platform.errors()[0].toStdString();
    }
}

TEST(StructureMemory, LayoutsUpToTheLargestBlockAreBuilt)
{
    // A structure and its nested one share the largest block size between
    // them. (Whole-number members: reading back a byte area this large would
    // only cost time.)
    const qint64 half = interpreter::MaximumStructureSize / 2;
    const QString inner = QStringLiteral("__Keys=x{/n}__Size=%1{/n}__Total=%1").arg(half);
    // The inner dictionary uses "{/n}" between its lines, so the replacement below matches only
    // the outer __Total line.
    const QString outer = QStringLiteral("__Keys=a,@in\r\n__Size=%1,8\r\n__Total=%2\r\n@in=").arg(half - 8).arg(half)
                          + inner;
    TestEngine t;
    const interpreter::BuiltStructure built = interpreter::BuildStructure(t.engine->context(), outer);
    EXPECT_TRUE(built.possible);
    ASSERT_NE(built.address, nullptr);
    EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 2);
    QString read = outer;
    // Reading back releases both blocks, so a layout at the limit leaves nothing behind.
    interpreter::ReadStructure(t.engine->context(), read, built.address);
    EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 0);
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // One byte more for the outer block leaves one too few for the nested one.
    const QString tooMuch = QString(outer).replace(QStringLiteral("__Total=%1").arg(half) + QStringLiteral("\r\n"),
                                                   QStringLiteral("__Total=%1\r\n").arg(half + 1));
    // The refused outer layout must not leave even its own block allocated while the nested one is
    // refused.
    const interpreter::BuiltStructure refused = interpreter::BuildStructure(t.engine->context(), tooMuch);
    EXPECT_FALSE(refused.possible);
    EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 0);
    EXPECT_EQ(errorNumbers(t), QList<int>{90});
}

// --- native calls -------------------------------------------------------------

class NativeCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library path comes from the build through QOZ_TEST_NATIVE_LIBRARY. RTLD_NOW resolves
        // every symbol at open time, so a broken library fails here and not in a test.
        library = dlopen(QOZ_TEST_NATIVE_LIBRARY, RTLD_NOW);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (library) dlclose(library);
        // Each test must have released every structure block its calls built.
        EXPECT_EQ(interpreter::LiveStructureBlocks(*t.engine), 0);
    }
    // Looks up the exported symbol and hands it to CallNativeFunction together with the argument
    // list text: variable names separated by "," or "、". A missing symbol fails the test, and the
    // call still goes ahead with a null address.
    qint32 call(const char* function, const QString& arguments)
    {
        void* address = dlsym(library, function);
        EXPECT_NE(address, nullptr) << function;
        return interpreter::CallNativeFunction(t.engine->context(), address, arguments);
    }

    TestEngine t;
    void* library = nullptr;
};

TEST_F(NativeCall, WholeNumbersAndCells)
{
    set(t, QStringLiteral("A"), QStringLiteral("40"));
    set(t, QStringLiteral("B"), QStringLiteral("2.5"));  // halves to even: 2
    // Arguments are passed back to the variables: B goes in rounded to 2, and the variable reads
    // "2" afterwards.
    EXPECT_EQ(call("qoz_add", QStringLiteral("A,B")), 42);
    EXPECT_EQ(variable(t, QStringLiteral("B")), QStringLiteral("2"));
    set(t, QStringLiteral("B"), QStringLiteral("-50"));
    EXPECT_EQ(call("qoz_add", QStringLiteral("A、B")), -10);

    set(t, QStringLiteral("*c"), QStringLiteral("7"));
    // Whatever the function stores comes back as the variable's new text. A 64-bit write
    // round-trips 5000000000 whether the cell started at 7 or at -1.
    call("qoz_write_int", QStringLiteral("*c"));
    EXPECT_EQ(variable(t, QStringLiteral("*c")), QStringLiteral("-3"));
    call("qoz_write_long", QStringLiteral("*c"));
    EXPECT_EQ(variable(t, QStringLiteral("*c")), QStringLiteral("5000000000"));
    set(t, QStringLiteral("*c"), QStringLiteral("-1"));
    call("qoz_write_long", QStringLiteral("*c"));
    EXPECT_EQ(variable(t, QStringLiteral("*c")), QStringLiteral("5000000000"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST_F(NativeCall, TextBuffersAreGenerousAndReadBackToTheZero)
{
    set(t, QStringLiteral("T"), QStringLiteral("「ab」"));
    // The stored text is only "「ab」", but the function fills 100 characters: "filled:" plus 93
    // "x". The buffer passed must therefore be larger than the text, and the read-back stops at
    // the zero.
    EXPECT_EQ(call("qoz_fill_text", QStringLiteral("T")), 100);
    EXPECT_EQ(variable(t, QStringLiteral("T")), QStringLiteral("filled:") + QString(93, u'x'));
    set(t, QStringLiteral("T"), u16(u"あいう"));
    // The function reports the byte length of the text as passed, 9 for three three-byte UTF-8
    // characters, and the text comes back unchanged.
    EXPECT_EQ(call("qoz_text_length", QStringLiteral("T")), 9);  // UTF-8
    EXPECT_EQ(variable(t, QStringLiteral("T")), u16(u"あいう"));
}

TEST_F(NativeCall, StructuresAndBytesAreWrittenBack)
{
    set(t,
        QStringLiteral("Def"),
        QStringLiteral("id=int,small=integer,%ratio=double,!part=single,$name=12,#raw=3,@inner=long"));
    // A name with "@" holds a structure dictionary. Its members are filled from the program so
    // that the function sees 21, 1.25 and a nested Inner holding 9.
    t.engine->RunComnd(u16(u"@RをDefで辞書初期化"));
    set(t, QStringLiteral("IDef"), QStringLiteral("value=long"));
    t.engine->RunComnd(u16(u"InnerをIDefで辞書初期化"));
    t.engine->RunComnd(u16(u"Inner（「value」）＝9"));
    t.engine->RunComnd(u16(u"@R（「id」）＝21"));
    t.engine->RunComnd(u16(u"@R（「%ratio」）＝1.25"));
    QString r = variable(t, QStringLiteral("@R"));
    set(t, QStringLiteral("@R"), DictionarySet(r, QStringLiteral("@inner"), variable(t, QStringLiteral("Inner"))));

    // The function receives the built block, and every member it wrote, the nested one included,
    // comes back into @R's text. It returns the size it was given, which must equal __Total.
    const qint32 size = call("qoz_fill_record", QStringLiteral("@R"));
    r = variable(t, QStringLiteral("@R"));
    EXPECT_EQ(QString::number(size), DictionaryGet(r, QStringLiteral("__Total")));
    EXPECT_EQ(DictionaryGet(r, QStringLiteral("id")), QStringLiteral("42"));
    EXPECT_EQ(DictionaryGet(r, QStringLiteral("small")), QStringLiteral("-5"));
    EXPECT_EQ(DictionaryGet(r, QStringLiteral("%ratio")), QStringLiteral("1.75"));
    EXPECT_EQ(DictionaryGet(r, QStringLiteral("!part")), QStringLiteral("1.5"));
    EXPECT_EQ(DictionaryGet(r, QStringLiteral("$name")), QStringLiteral("Taro"));
    EXPECT_EQ(DictionaryGet(r, QStringLiteral("#raw")), QStringLiteral("1,2,255"));
    EXPECT_EQ(DictionaryGet(DictionaryGet(r, QStringLiteral("@inner")), QStringLiteral("value")), QStringLiteral("10"));

    set(t, QStringLiteral("#b"), QStringLiteral("10,x,250"));
    set(t, QStringLiteral("N"), QStringLiteral("3"));
    // The return value is the sum of the bytes written back, 11 + 2 + 253.
    EXPECT_EQ(call("qoz_write_bytes", QStringLiteral("#b,N")), 11 + 2 + 253);
    EXPECT_EQ(variable(t, QStringLiteral("#b")), QStringLiteral("11,2,253"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST_F(NativeCall, MissingVariableOrNoFunctionReportsAndGivesZero)
{
    set(t, QStringLiteral("A"), QStringLiteral("1"));
    // A missing argument variable raises 35 and the call gives 0.
    EXPECT_EQ(call("qoz_add", QStringLiteral("A,Nothing")), 0);
    EXPECT_EQ(errorNumbers(t), QList<int>{35});
    // A null function address raises 604. Error boxes accumulate in order within the engine.
    EXPECT_EQ(interpreter::CallNativeFunction(t.engine->context(), nullptr, QStringLiteral("A")), 0);
    EXPECT_EQ(errorNumbers(t), (QList<int>{35, 604}));
    set(t, QStringLiteral("*big"), QStringLiteral("1E300"));  // no 64-bit cell holds it
    // A value that no 64-bit cell can hold raises 604. The call gives 0, and the variable keeps
    // its text.
    EXPECT_EQ(call("qoz_write_int", QStringLiteral("*big")), 0);
    EXPECT_EQ(errorNumbers(t), (QList<int>{35, 604, 604}));
    EXPECT_EQ(variable(t, QStringLiteral("*big")), QStringLiteral("1E300"));
}

TEST_F(NativeCall, CallCommandLoadsByPathAndReportsMissingParts)
{
    const QString path = QStringLiteral(QOZ_TEST_NATIVE_LIBRARY);
    // The call line names the library by its full path. それ then shows the call's result. A missing
    // library raises 601 and a missing function raises 602, but both failures let the program go
    // on to show 後.
    t.run(u16(u"A＝40\r\nB＝2\r\n") + path + u16(u"のqoz_addで、A,Bを呼び出せ\r\nそれを表示\r\n")
          + u16(u"nowhere_libraryのfで呼び出せ\r\n") + path + u16(u"のno_such_functionで呼び出せ\r\n「後」を表示"));
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("42"), u16(u"後")}));
    EXPECT_EQ(errorNumbers(t), (QList<int>{601, 602}));
    ASSERT_EQ(t.platform.errors().size(), 2);
    EXPECT_TRUE(t.platform.errors()[0].startsWith(u16(u"DLLファイル　nowhere_libraryが見つかりません。")));
    EXPECT_TRUE(t.platform.errors()[1].startsWith(u16(u"DLL関数　no_such_functionが見つかりません。")));
    // The missing library and the missing function are on the fifth and sixth lines of the
    // program, and each message names its own line.
    EXPECT_TRUE(t.platform.errors()[0].contains(u16(u"5行目"))) << t.platform.errors()[0].toStdString();
    EXPECT_TRUE(t.platform.errors()[1].contains(u16(u"6行目"))) << t.platform.errors()[1].toStdString();
}

TEST_F(NativeCall, ImpossibleStructureMakesNoCall)
{
    // The library exports a counter that its counting function increments on each call, so the
    // test can see whether any call was made.
    int* calls = static_cast<int*>(dlsym(library, "qoz_call_count"));
    ASSERT_NE(calls, nullptr);
    const QString path = QStringLiteral(QOZ_TEST_NATIVE_LIBRARY);
    // The layout is the wrapping one from the layout tests. Both calls, to the test library and to
    // abs in libc, are refused with 90 before any call, and each shows 0.
    const QString program =
        u16(u"@S＝「__Keys=#a,#b,c」＆改行＆「__Size=9223372036854774784,9223372036854774784,2056」＆改行＆"
            u"「__Total=8」＆改行＆「c=12345」\r\n")
        + path + u16(u"のqoz_count_callで、@Sを呼び出せ\r\nそれを表示\r\n")
        + u16(u"libc.so.6のabsで、@Sを呼び出せ\r\nそれを表示");
    t.run(program);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(errorNumbers(t), (QList<int>{90, 90}));  // and no 604: the layout said it all
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // @S's text survives a refused call untouched.
    EXPECT_EQ(DictionaryGet(variable(t, QStringLiteral("@S")), QStringLiteral("c")), QStringLiteral("12345"));

    // The same function is called with a structure that can be built.
    t.run(u16(u"@S＝「__Keys=c」＆改行＆「__Size=4」＆改行＆「__Total=4」＆改行＆「c=1」\r\n") + path
          + u16(u"のqoz_count_callで、@Sを呼び出せ\r\nそれを表示"));
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(t.platform.shown().last(), QStringLiteral("1"));
}

TEST_F(NativeCall, SystemLibraryByItsName)
{
    // libc.so.6 is opened by its soname, so no path is needed.
    t.run(u16(u"A＝-7\r\nlibc.so.6のabsで、Aを呼び出せ\r\nそれを表示"));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("7")});
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST_F(NativeCall, SystemLibrariesByTheirShortNames)
{
    // "libm.so" and "libc.so" are linker scripts where development files are
    // installed, and missing where they are not: neither is a library the
    // loader can open. abs is found through libm's own dependency on libc.
    for (const char16_t* library : {u"m", u"libm", u"libm.so", u"c", u"libc"}) {
        TestEngine run;
        run.run(u16(u"A＝-7\r\n") + u16(library) + u16(u"のabsで、Aを呼び出せ\r\nそれを表示"));
        EXPECT_EQ(run.platform.shown(), QStringList{QStringLiteral("7")}) << u16(library).toStdString();
        EXPECT_TRUE(run.platform.errors().isEmpty()) << u16(library).toStdString();
    }
}

TEST(LibraryLookup, TheLibraryALinkerScriptNames)
{
    const struct {
        const char* script;
        const char* library;
    } cases[] = {
        {"/* GNU ld script */\nOUTPUT_FORMAT(elf64-x86-64)\n"
         "GROUP ( /lib/x86_64-linux-gnu/libm.so.6  AS_NEEDED ( /lib/x86_64-linux-gnu/libmvec.so.1 ) )\n",
         "/lib/x86_64-linux-gnu/libm.so.6"},
        {"GROUP ( AS_NEEDED ( /lib/ld.so.2 ) /usr/lib/libc_nonshared.a /lib/libc.so.6 )", "/lib/libc.so.6"},
        {"INPUT(/usr/lib/libfoo.so.1,/usr/lib/libbar.so.2)", "/usr/lib/libfoo.so.1"},
        {"INPUT(libfoo.so)", "libfoo.so"},
        {"GROUP ( -lfoo /usr/lib/libfoo.a )", ""},
        {"GROUP ( AS_NEEDED ( /lib/libonly.so.1 ) )", ""},
        {"OUTPUT_FORMAT(elf64-x86-64)", ""},
        {"\x7F"
         "ELF GROUP ( /lib/libm.so.6 )",
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commands::linkerScriptLibrary(c.script), QString::fromUtf8(c.library)) << c.script;
}

TEST(LibraryLookup, TheHighestVersionInTheFirstFolderThatHasOne)
{
    // Each folder gets empty files with the listed names. Only the names matter to the lookup.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    const QString third = root.filePath(QStringLiteral("third"));
    const auto make = [](const QString& folder, const QStringList& names) {
        QDir().mkpath(folder);
        for (const QString& name : names) {
            QFile file(folder + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    };
    make(first, {QStringLiteral("libqozx.so"), QStringLiteral("libqozx.so.1.2.3"), QStringLiteral("libother.so.1")});
    make(second, {QStringLiteral("libqozx.so.2"), QStringLiteral("libqozx.so.10"), QStringLiteral("libqozx.so.3")});
    make(third, {QStringLiteral("libqozx.so.99")});
    // The folders are searched in order, and a folder that does not exist is skipped. The first
    // folder's libqozx.so and libqozx.so.1.2.3 do not count for "qozx".
    const QStringList folders{root.filePath(QStringLiteral("none")), first, second, third};
    // Versions in the chosen folder compare as numbers, so 10 beats 3 and 2. The third folder's 99
    // is never reached, because the second folder already has one.
    EXPECT_EQ(commands::versionedLibrary(QStringLiteral("qozx"), folders), second + QStringLiteral("/libqozx.so.10"));
    EXPECT_EQ(commands::versionedLibrary(QStringLiteral("other"), folders), first + QStringLiteral("/libother.so.1"));
    // A name with no match in any folder yields an empty path.
    EXPECT_EQ(commands::versionedLibrary(QStringLiteral("missing"), folders), QString());
}

}  // namespace
}  // namespace qoz::testing
