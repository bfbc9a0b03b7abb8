/*
 * Checks the preparation of program text: splitting at CR LF, dropping comments, joining continued
 * lines, trimming, checking brackets, classifying each statement, matching もし blocks and
 * collecting procedure headers. RecordingServices supplies the lookup and report callbacks the
 * preparation functions call, and keeps the names looked up and the problems reported so a test
 * can inspect them afterwards. Most tests run a table of cases, each with a fresh recorder, and
 * label each failure with its input. Block matching and procedure collection work on a
 * ProgramEntry built straight from raw lines, so those tests do not depend on classification.
 */
#include <gtest/gtest.h>

#include <optional>

#include "interpreter/command_data.h"
#include "interpreter/procedures.h"
#include "language/procedure_collection.h"
#include "language/source_preparation.h"
#include "platform/message_box_style.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

// Gives gtest a readable form of QString and QStringList in failure output: each text converted to
// standard UTF-8 and wrapped in double quotes.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    // Writes the separator before every item except the first, so "{"a", "b"}" has no trailing
    // comma.
    for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << '}';
}

namespace {

using namespace qoz::language;
using qoz::interpreter::CollectProcedures;
using qoz::interpreter::NameTable;
using qoz::interpreter::xxCmdData;

// What the recording services keep in a setting's record.
struct FoundSetting {
    // The name the lookup was asked about, so a test can check which setting a record's memo
    // refers to.
    QString name;
};

// Services whose calls are recorded: "色" and "ペンの色" are settings.
struct RecordingServices {
    // One call of report for any problem other than IfEndMissing, with the count and line it was
    // given.
    struct Report {
        PreparationProblem problem;
        int count;
        int line;
    };

    // Both callbacks capture this, so a recorder must stay where it was built; a copy would keep
    // callbacks that still write into the original.
    RecordingServices()
    {
        // Each name is recorded before the check, so lookups also holds names that are not
        // settings; only the two exact names succeed, and they leave a FoundSetting in the
        // record's memo.
        services.lookupSetting = [this](const QString& name, StatementRecord& record) {
            lookups.append(name);
            if (name != u"色" && name != u"ペンの色") return false;
            record.memo.put(std::make_shared<const FoundSetting>(FoundSetting{name}));
            return true;
        };
        // Missing もし ends are kept apart with only their line; every other problem keeps its count
        // and line, and the message text is ignored.
        services.report = [this](PreparationProblem problem, int count, int line, const QString&) {
            if (problem == PreparationProblem::IfEndMissing)
                missingEnds.push_back(line);
            else
                messages.push_back({problem, count, line});
        };
    }

    // Passed to each preparation function under test.
    PreparationServices services;
    QStringList lookups;
    std::vector<Report> messages;  // bracket and nesting problems
    std::vector<int> missingEnds;  // lines of もし blocks without their end
};

// Takes the lines by value because PrepareLines rewrites the list in place; the case's own input
// stays unchanged and the rewritten copy is returned.
QStringList prepared(QStringList lines, RecordingServices& recorder)
{
    PrepareLines(lines, recorder.services);
    return lines;
}

// --- Splitting -------------------------------------------------------------

TEST(SourcePreparationSplit, SplitsOnlyAtCrLfAndDeletesTabs)
{
    // A final CR LF still starts a line, so "a\r\nb\r\n" gives three items, the last empty.
    EXPECT_EQ(splitProgramLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b", ""}));
    // A bare LF or CR does not end a line.
    EXPECT_EQ(splitProgramLines(QStringLiteral("a\nb\rc")), (QStringList{"a\nb\rc"}));
    // Only the CR right before LF belongs to the line end; the one before it stays in "a\r".
    EXPECT_EQ(splitProgramLines(QStringLiteral("a\r\r\nb")), (QStringList{"a\r", "b"}));
    // Tabs are deleted, not turned into spaces.
    EXPECT_EQ(splitProgramLines(QStringLiteral("\tA\tを表示\r\n\t\t終わり")), (QStringList{"Aを表示", "終わり"}));
    // An empty text still gives one empty line.
    EXPECT_EQ(splitProgramLines(QString()), (QStringList{""}));
}

// --- Comments, continuation and trimming ----------------------------------

struct LinesCase {
    const char* name;
    QStringList input;
    QStringList expected;
    // Defaults to zero so only cases that expect a bracket message need to set it.
    size_t messages = 0;  // bracket messages
};

TEST(SourcePreparationLines, CommentsContinuationAndTrimming)
{
    // Joined lines leave an empty string in place of each continued line, so the list keeps its
    // length and later lines keep their numbers: the group "Aを、", "Bに、", "送信" becomes the joined
    // text plus two empty lines before "次". In the half-width case the comment starts at ’,
    // leaving "(It" with one unclosed bracket.
    const LinesCase cases[] = {
        {"comment with ’", {"「a」を表示’説明"}, {"「a」を表示"}},
        {"comment with '", {"「a」を表示'説明"}, {"「a」を表示"}},
        {"’ inside 「」 is text", {"「It’s」を表示"}, {"「It’s」を表示"}},
        {"’ inside （） is text", {"（It’s）を表示"}, {"（It’s）を表示"}},
        // Half-width parentheses do not protect; what is left is then unbalanced.
        {"half-width parentheses do not protect", {"(It’s)を表示"}, {"(It"}, 1},
        {"’ is looked for before '", {"A'B’C"}, {"A'B"}},
        {"' inside quotes, ’ outside", {"「a'b」を表示’c'd"}, {"「a'b」を表示"}},
        {"whole-line comment", {"'全部説明", "表示"}, {"", "表示"}},
        {"trimmed after the comment goes", {"　A＝1 　’ 説明"}, {"A＝1"}},
        {"both kinds of space trimmed", {"　 「a」を表示 　"}, {"「a」を表示"}},
        {"、 joins without a line break", {"Aを、", "表示"}, {"Aを、表示", ""}},
        {"_ joins with a line break", {"「一行目_", "二行目」を表示"}, {"「一行目\r\n二行目」を表示", ""}},
        {"a group of three", {"Aを、", "Bに、", "送信", "次"}, {"Aを、Bに、送信", "", "", "次"}},
        {"both marks in one group", {"「a_", "b」を、", "表示"}, {"「a\r\nb」を、表示", "", ""}},
        {"comment removed before the mark is seen", {"Aを、’続く", "表示"}, {"Aを、表示", ""}},
        {"a space after the mark stops the join", {"Aを、 ", "表示"}, {"Aを、", "表示"}},
        {"pieces joined as they stand", {"　Aを、", "　表示　"}, {"　Aを、　表示　", ""}},
        {"groups after a group", {"Aを、", "表示", "Bを_", "表示"}, {"Aを、表示", "", "Bを\r\n表示", ""}},
    };
    for (const LinesCase& c : cases) {
        RecordingServices recorder;
        EXPECT_EQ(prepared(c.input, recorder), c.expected) << c.name;
        // Only the number of bracket messages is compared here; their content is checked in the
        // bracket tests.
        EXPECT_EQ(recorder.messages.size(), c.messages) << c.name;
    }
}

// --- Bracket check ---------------------------------------------------------

constexpr auto Closing = PreparationProblem::ClosingBracketsMissing;
// Short names for the two bracket problems in the table below.
constexpr auto Opening = PreparationProblem::OpeningBracketsMissing;

struct BracketCase {
    const char16_t* line;
    std::optional<PreparationProblem> problem;  // none: balanced
    // How many brackets are left without a partner; zero when balanced.
    int count = 0;
};

TEST(SourcePreparationBrackets, CountsFullWidthFirstAndIgnoresQuotes)
{
    // "A))" has two closers and no opener, so two openers are missing; in "「（」を表示（" the quoted
    // bracket is skipped and the last one is left open, count 1.
    const BracketCase cases[] = {
        {u"（(A)", Closing, 1},
        {u"（（A）", Closing, 1},
        {u"(A", Closing, 1},
        {u"A))", Opening, 2},
        {u"A）)", Opening, 2},
        {u"「（」を表示（", Closing, 1},
        // The "(" before the first "（" is never reached by the search.
        {u"(A（B）", std::nullopt},
        {u"（A）(B)", std::nullopt},
        {u"「（」を表示", std::nullopt},
        {u"「a」を表示’(", std::nullopt},  // the comment has gone before the check
        {u"「a」を表示", std::nullopt},
    };
    for (const BracketCase& c : cases) {
        RecordingServices recorder;
        prepared({"X", QString::fromUtf16(c.line)}, recorder);
        const std::string label = QString::fromUtf16(c.line).toStdString();
        if (!c.problem) {
            EXPECT_TRUE(recorder.messages.empty()) << label;
            continue;
        }
        // Stops the case before messages[0] is read when nothing was reported.
        ASSERT_EQ(recorder.messages.size(), 1u) << label;
        EXPECT_EQ(recorder.messages[0].problem, *c.problem) << label;
        EXPECT_EQ(recorder.messages[0].count, c.count) << label;
        EXPECT_EQ(recorder.messages[0].line, 2) << label;
    }
}

TEST(SourcePreparationBrackets, LongLinesAreCheckedInOneReading)
{
    // Thirty thousand brackets on one line, with quoted ones among them:
    // checking each against the whole line took minutes.
    const QString line = QString(30000, u'（') + QStringLiteral("「（）)」") + QString(29999, u'）');
    RecordingServices recorder;
    prepared({"X", line}, recorder);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].problem, Closing);
    EXPECT_EQ(recorder.messages[0].count, 1);
}

TEST(SourcePreparationBrackets, JoinedStatementsAreNotChecked)
{
    // Both calls share one recorder: "（Aを、表示" and "(b」" are each unbalanced, so an empty message
    // list shows neither joined statement was checked.
    RecordingServices recorder;
    EXPECT_EQ(prepared({"（Aを、", "表示"}, recorder), (QStringList{"（Aを、表示", ""}));
    EXPECT_EQ(prepared({"「a_", "(b」を表示"}, recorder), (QStringList{"「a\r\n(b」を表示", ""}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(SourcePreparationBrackets, ReportedOnceAndTheRestIsStillPrepared)
{
    RecordingServices recorder;
    const QStringList lines = prepared(
        {"「a」を表示", "（(A)", "「b」を表示’説明", "Bを、", "表示", "(C", "　　終わり　"}, recorder);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].problem, Closing);
    EXPECT_EQ(recorder.messages[0].count, 1);
    EXPECT_EQ(recorder.messages[0].line, 2);
    EXPECT_EQ(lines, (QStringList{"「a」を表示", "（(A)", "「b」を表示", "Bを、表示", "", "(C", "終わり"}));
}

// --- Whole preparation -----------------------------------------------------

TEST(SourcePreparationProgram, OneRecordPerLineWithJoinsKeepingLineNumbers)
{
    RecordingServices recorder;
    // Five lines give five records; the tab goes at the split and the full-width spaces at
    // trimming.
    const StatementList records = PrepareProgram(QStringLiteral("A＝1\r\n\r\nAを、\r\n表示\r\n\t　　終わり"),
                                                 recorder.services);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, StatementKind::Assignment);
    // A blank line still gets a record, classified as a command with empty text.
    EXPECT_EQ(records[1].text, QString());
    EXPECT_EQ(records[1].kind, StatementKind::Command);
    // The joined statement sits at the index of its first line.
    EXPECT_EQ(records[2].text, QStringLiteral("Aを、表示"));
    EXPECT_EQ(records[2].verb, QStringLiteral("表示"));
    EXPECT_EQ(records[2].object, QStringLiteral("A"));
    EXPECT_EQ(records[3].text, QString());
    EXPECT_EQ(records[3].kind, StatementKind::Command);
    // An indented line is classified after trimming.
    EXPECT_EQ(records[4].kind, StatementKind::ProcedureEnd);
}

// --- Classification --------------------------------------------------------

struct ClassifyCase {
    const char16_t* line;
    StatementKind kind;
    const char16_t* verb;
    const char16_t* object;
};

TEST(SourcePreparationClassify, KindVerbAndObjectOfEachLineForm)
{
    using K = StatementKind;
    // "終わりです" is not the exact end word and becomes a command; "もしA＝1なら" has no separator after もし
    // and falls back to an assignment at ＝; "表示（A=B）" shows a bracketed = makes no assignment; "。"
    // inside 「」 does not split sentences.
    const ClassifyCase cases[] = {
        {u"", K::Command, u"", u""},
        {u"手順は　計算", K::ProcedureHeader, u"", u""},
        {u"手順は　計算。「a」を表示", K::ProcedureHeader, u"", u""},
        {u"手順は 計算", K::Assignment, u"手順", u"計算"},  // only the full-width space makes a header
        {u"終わり", K::ProcedureEnd, u"", u""},
        {u"終わりです", K::Command, u"終わりです", u""},
        {u"ラベル：", K::Label, u"", u""},
        {u"ラベル。：", K::Label, u"", u""},
        {u"もし　A＝1　なら", K::Condition, u"もし", u"A＝1　なら"},
        {u"もし A＝1なら", K::Condition, u"もし", u"A＝1なら"},
        {u"もし、A＝1なら「a」を表示。「b」を表示", K::Condition, u"もし", u"A＝1なら「a」を表示。「b」を表示"},
        {u"もしA＝1なら", K::Assignment, u"もしA", u"1なら"},
        {u"「a」を表示。「b」を表示", K::MultiSentence, u"", u""},
        {u"「a。」を表示", K::Command, u"表示", u"「a。」"},
        {u"A＝5", K::Assignment, u"A", u"5"},
        {u"A=5", K::Assignment, u"A", u"5"},
        {u"A は 5", K::Assignment, u"A", u"5"},
        {u"Aは　 5 ", K::Assignment, u"A", u"5"},
        {u"A＝B＝C", K::Assignment, u"A", u"B＝C"},
        {u"A＝Bは、C", K::Assignment, u"A＝B", u"C"},  // "は" is tried before "＝"
        {u"はい＝1", K::Assignment, u"はい", u"1"},    // "は" needs a separator after it
        {u"配列（Aは、B）＝5", K::Assignment, u"配列（Aは、B）", u"5"},
        {u"Aは、「Bを」", K::Assignment, u"A", u"「Bを」"},
        {u"Aは、Bを表示", K::Command, u"表示", u"Aは、B"},  // a "を" outside brackets wins
        {u"表示（A=B）", K::Command, u"表示（A=B）", u""},
        {u"色は、赤", K::Setting, u"色", u"赤"},
        {u"ペンの色は、赤", K::Setting, u"ペンの色", u"赤"},
        {u"ボタン1の文字は、「OK」", K::PropertyAssignment, u"ボタン1の文字", u"「OK」"},
        {u"「こんにちは」を表示", K::Command, u"表示", u"「こんにちは」"},
        {u"右へ　90", K::Command, u"右へ", u"90"},
        {u"右へ 90", K::Command, u"右へ", u"90"},
        {u"右へ90", K::Command, u"90", u""},
        {u"表示", K::Command, u"表示", u""},
        {u"待機　5 秒", K::Command, u"待機", u"5 秒"},
        {u"待機 5　秒", K::Command, u"待機 5", u"秒"},  // the full-width space is looked for first
        {u"AをBへ送る", K::Command, u"送る", u"A"},
        {u"BへAを 送る", K::Command, u"送る", u"A"},
    };
    for (const ClassifyCase& c : cases) {
        RecordingServices recorder;
        const QString line = QString::fromUtf16(c.line);
        const StatementRecord record = ClassifyStatement(line, recorder.services);
        const std::string label = line.toStdString();
        // The kinds are compared as int so a failure prints their numbers.
        EXPECT_EQ(int(record.kind), int(c.kind)) << label;
        EXPECT_EQ(record.verb, QString::fromUtf16(c.verb)) << label;
        EXPECT_EQ(record.object, QString::fromUtf16(c.object)) << label;
        // Classification keeps the line's text unchanged in every case.
        EXPECT_EQ(record.text, line) << label;
    }
}

TEST(SourcePreparationClassify, SettingsKeepWhatTheLookupFoundAndAreLookedUpByTrimmedLeftSide)
{
    RecordingServices recorder;
    // The left side "色 " is trimmed before the lookup, so the only name asked for is "色".
    const StatementRecord colour = ClassifyStatement(QStringLiteral("色 ＝ 赤"), recorder.services);
    EXPECT_EQ(colour.kind, StatementKind::Setting);
    ASSERT_NE(colour.memo.get<FoundSetting>(), nullptr);
    EXPECT_EQ(colour.memo.get<FoundSetting>()->name, QStringLiteral("色"));
    EXPECT_EQ(recorder.lookups, (QStringList{"色"}));

    const StatementRecord pen = ClassifyStatement(QStringLiteral("ペンの色は、青"), recorder.services);
    EXPECT_EQ(pen.kind, StatementKind::Setting);
    ASSERT_NE(pen.memo.get<FoundSetting>(), nullptr);
    EXPECT_EQ(pen.memo.get<FoundSetting>()->name, QStringLiteral("ペンの色"));

    const StatementRecord property = ClassifyStatement(QStringLiteral("ボタン1の色は、赤"), recorder.services);
    EXPECT_EQ(property.kind, StatementKind::PropertyAssignment);
    // When the lookup fails nothing is put in the memo.
    EXPECT_EQ(property.memo.get<FoundSetting>(), nullptr);
    const StatementRecord variable = ClassifyStatement(QStringLiteral("A＝1"), recorder.services);
    EXPECT_EQ(variable.kind, StatementKind::Assignment);
    EXPECT_EQ(variable.memo.get<FoundSetting>(), nullptr);
}

TEST(SourcePreparationClassify, CommandSentencesCarryTheirParticles)
{
    RecordingServices recorder;
    const StatementRecord record = ClassifyStatement(QStringLiteral("Aを、Bに、送信"), recorder.services);
    EXPECT_EQ(record.kind, StatementKind::Command);
    EXPECT_EQ(record.object, QStringLiteral("A"));
    EXPECT_EQ(record.target, QStringLiteral("B"));
    EXPECT_EQ(record.verb, QStringLiteral("送信"));
    EXPECT_EQ(record.text, QStringLiteral("Aを、Bに、送信"));
    // The working copy separates noun, particle and verb with U+0003 and drops each "、":
    // "Aを、Bに、送信" becomes A, を, B, に, 送信.
    EXPECT_EQ(record.workText, QStringLiteral("A\u0003を\u0003B\u0003に\u0003送信"));
    // Other kinds keep the working copy equal to the text.
    const StatementRecord condition = ClassifyStatement(QStringLiteral("もし　Aを見たなら"), recorder.services);
    EXPECT_EQ(condition.workText, condition.text);
}

// --- Block matching --------------------------------------------------------

ProgramEntry entryOf(const QStringList& lines)
{
    // Records get only text and a working copy equal to it, with no kind set, so block matching
    // and procedure collection here see raw lines.
    ProgramEntry entry;
    for (const QString& line : lines) {
        StatementRecord record;
        record.text = line;
        record.workText = line;
        entry.statements->push_back(record);
    }
    return entry;
}

struct BlockCase {
    const char* name;
    QStringList lines;
    // Expected depth and matched flag for each line, in line order.
    QVector<qint32> depth;
    QVector<bool> matched;
};

TEST(SourcePreparationIfBlocks, DepthsOfBlocks)
{
    const BlockCase cases[] = {
        {"one block",
         {"もし　A＝1　なら", "X", "他なら", "Y", "もし終わり", "Z"},
         {0, 1, 1, 1, 1, 0},
         {false, true, true, true, true, false}},
        {"nested blocks",
         {"もし　A　なら", "もし　B　なら", "X", "もし終わり", "Y", "もし終わり", "Z"},
         {0, 1, 2, 2, 1, 1, 0},
         {false, true, true, true, true, true, false}},
        {"blocks one after the other",
         {"もし　A　なら", "X", "もし終わり", "もし　B　なら", "Y", "もし終わり"},
         {0, 1, 1, 0, 1, 1},
         {false, true, true, false, true, true}},
        {"single-line conditions open nothing",
         {"もし　A　なら「a」を表示", "X", "もし　B　なら「b」を表示"},
         {0, 0, 0},
         {false, false, false}},
        {"a stray end stops the scan",
         {"もし終わり", "もし　A　なら", "X", "もし終わり"},
         {1, 0, 0, 0},
         {true, false, false, false}},
        {"nothing to match", {}, {}, {}},
    };
    for (const BlockCase& c : cases) {
        RecordingServices recorder;
        ProgramEntry entry = entryOf(c.lines);
        // Success is expected even for an empty entry and for a stray end.
        EXPECT_EQ(MatchIfBlocks(entry, recorder.services), BlockMatching::Matched) << c.name;
        EXPECT_EQ(entry.ifDepth, c.depth) << c.name;
        EXPECT_EQ(entry.ifMatched, c.matched) << c.name;
        EXPECT_TRUE(recorder.missingEnds.empty()) << c.name;
    }
}

TEST(SourcePreparationIfBlocks, MissingEndIsReportedOnceAtTheOpeningLine)
{
    struct Case {
        const char* name;
        QStringList lines;
        int line;
    };
    // The line reported is the 1-based line of the もし left open: the outer block at 1 when only
    // the inner is closed, the inner at 3 when it is the one left open.
    const Case cases[] = {
        {"one block", {"Z", "もし　A＝1　なら", "X"}, 2},
        {"outer block left open", {"もし　A　なら", "もし　B　なら", "X", "もし終わり"}, 1},
        {"innermost block left open", {"もし　A　なら", "X", "もし　B　なら", "Y"}, 3},
    };
    for (const Case& c : cases) {
        RecordingServices recorder;
        ProgramEntry entry = entryOf(c.lines);
        EXPECT_EQ(MatchIfBlocks(entry, recorder.services), BlockMatching::IfEndMissing) << c.name;
        EXPECT_EQ(recorder.missingEnds, std::vector<int>{c.line}) << c.name;
        // Depths are filled for every line even when an end is missing.
        EXPECT_EQ(entry.ifDepth.size(), c.lines.size()) << c.name;
    }
}

TEST(SourcePreparationIfBlocks, BlocksAfterAStrayEndAreNotChecked)
{
    RecordingServices recorder;
    ProgramEntry entry = entryOf({"X", "もし終わり", "もし　A　なら", "Y"});
    EXPECT_EQ(MatchIfBlocks(entry, recorder.services), BlockMatching::Matched);
    EXPECT_TRUE(recorder.missingEnds.empty());
}

// `levels` nested blocks around one line, each closed, then one more line.
QStringList nestedBlocks(int levels)
{
    // For levels 2 this gives もし, もし, X, もし終わり, もし終わり, Z: always 2 × levels + 2 lines.
    QStringList lines;
    for (int i = 0; i < levels; ++i) lines.append(QStringLiteral("もし　A＝1　なら"));
    lines.append(QStringLiteral("X"));
    for (int i = 0; i < levels; ++i) lines.append(QStringLiteral("もし終わり"));
    lines.append(QStringLiteral("Z"));
    return lines;
}

TEST(SourcePreparationIfBlocks, DeepNestingUpToTheLimitIsMatchedInOnePass)
{
    // Matching once went over every enclosing block again for each line:
    // this many levels took seconds, and depths past 32,767 wrapped round.
    const int levels = MaxIfNesting;
    RecordingServices recorder;
    ProgramEntry entry = entryOf(nestedBlocks(levels));
    EXPECT_EQ(MatchIfBlocks(entry, recorder.services), BlockMatching::Matched);
    EXPECT_TRUE(recorder.missingEnds.empty());
    EXPECT_TRUE(recorder.messages.empty());
    // Opening lines take indexes 0 to levels − 1, X sits at levels, the ends follow, and Z is
    // last.
    ASSERT_EQ(entry.ifDepth.size(), 2 * levels + 2);
    // Each opening line lies one level deeper than the one before; the line
    // in the middle lies inside all of them.
    for (int i : {0, 1, 2, levels / 2, levels - 1}) EXPECT_EQ(entry.ifDepth[i], i) << i;
    EXPECT_EQ(entry.ifDepth[levels], levels);
    // The first もし終わり closes the innermost block, the last the outermost.
    EXPECT_EQ(entry.ifDepth[levels + 1], levels);
    // The last end closes the outermost block, so it lies one level deep; Z after it lies outside
    // all.
    EXPECT_EQ(entry.ifDepth[2 * levels], 1);
    EXPECT_EQ(entry.ifDepth[2 * levels + 1], 0);
    EXPECT_FALSE(entry.ifMatched[0]);
    EXPECT_TRUE(entry.ifMatched[1]);
    EXPECT_TRUE(entry.ifMatched[2 * levels]);
    EXPECT_FALSE(entry.ifMatched[2 * levels + 1]);
}

TEST(SourcePreparationIfBlocks, NestingBeyondTheLimitIsReportedOnceAtTheBlockThatGoesTooDeep)
{
    // Both one past the limit and past 32,767 must stop at the same block, without wrapping the
    // depth.
    for (const int levels : {MaxIfNesting + 1, 33000}) {
        RecordingServices recorder;
        ProgramEntry entry = entryOf(nestedBlocks(levels));
        EXPECT_EQ(MatchIfBlocks(entry, recorder.services), BlockMatching::TooDeep) << levels;
        ASSERT_EQ(recorder.messages.size(), 1u) << levels;
        EXPECT_EQ(recorder.messages[0].problem, PreparationProblem::IfNestingTooDeep);
        // The count is the limit itself; the line is the 1-based line of the first もし past the
        // limit, which here is line MaxIfNesting + 1.
        EXPECT_EQ(recorder.messages[0].count, MaxIfNesting);
        EXPECT_EQ(recorder.messages[0].line, MaxIfNesting + 1);
        EXPECT_TRUE(recorder.missingEnds.empty()) << levels;
    }
}

// --- Procedure collection --------------------------------------------------

TEST(SourcePreparationProcedures, RegistersNameParametersAndBodyStart)
{
    NameTable procedures;
    const ProgramEntry entry = entryOf({"「a」を表示",
                                        "手順は　!計算（［値］を、［先］に，［式］で）",
                                        "X",
                                        "終わり",
                                        "手順は　挨拶",
                                        "Y",
                                        "終わり",
                                        "手順は　名前　（A）",
                                        "手順は 無視"});
    // The 2 passed in is stored as Num on every procedure collected from this entry.
    CollectProcedures(entry, 2, procedures);

    // Only three headers count: "手順は 無視" has a half-width space and is not registered.
    EXPECT_EQ(procedures.size(), 3);
    EXPECT_EQ(procedures.find(QStringLiteral("!計算")), nullptr);
    const xxCmdData* calculate = procedures.find(QStringLiteral("計算"));
    ASSERT_NE(calculate, nullptr);
    // The key drops the leading "!", but Name keeps it.
    EXPECT_EQ(calculate->Name, QStringLiteral("!計算"));
    // The parameter list loses its outer brackets, and both "、" and "，" become ","; the ［］ around
    // each name stay.
    EXPECT_EQ(calculate->Value, QStringLiteral("［値］を,［先］に,［式］で"));
    // FuncPnt is the index of the line after the header: this header is at index 1.
    EXPECT_EQ(calculate->FuncPnt, 2);
    EXPECT_EQ(calculate->Num, 2);

    const xxCmdData* greet = procedures.find(QStringLiteral("挨拶"));
    ASSERT_NE(greet, nullptr);
    EXPECT_EQ(greet->Name, QStringLiteral("挨拶"));
    EXPECT_EQ(greet->Value, QString());
    EXPECT_EQ(greet->FuncPnt, 5);

    // The name before "（" is taken as it stands.
    const xxCmdData* spaced = procedures.find(QStringLiteral("名前　"));
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->Value, QStringLiteral("A"));
    EXPECT_EQ(spaced->FuncPnt, 8);
}

TEST(SourcePreparationProcedures, ParametersWithoutClosingBracketKeepTheirOpener)
{
    NameTable procedures;
    CollectProcedures(entryOf({"手順は　計算（A、B"}), 0, procedures);
    const xxCmdData* calculate = procedures.find(QStringLiteral("計算"));
    ASSERT_NE(calculate, nullptr);
    // Without "）" the opener stays in the value, while "、" is still turned into ",".
    EXPECT_EQ(calculate->Value, QStringLiteral("（A,B"));
}

TEST(SourcePreparationProcedures, ALaterHeaderReplacesASameNamedProcedure)
{
    NameTable procedures;
    CollectProcedures(entryOf({"手順は　計算（A）", "X", "終わり", "手順は　他"}), 0, procedures);
    // Within one program the later header wins; "!" does not make a different key.
    CollectProcedures(entryOf({"Y", "手順は　!計算", "Z", "終わり", "手順は　計算（B）"}), 1, procedures);

    // Only "計算" and "他": the second program's "!計算" and "計算（B）" share one key, the later one
    // replacing the first.
    EXPECT_EQ(procedures.size(), 2);
    const xxCmdData* calculate = procedures.find(QStringLiteral("計算"));
    ASSERT_NE(calculate, nullptr);
    EXPECT_EQ(calculate->Name, QStringLiteral("計算"));
    EXPECT_EQ(calculate->Value, QStringLiteral("B"));
    // Header at index 4 in the second program, so the body starts at 5, and Num is the second
    // program's 1.
    EXPECT_EQ(calculate->FuncPnt, 5);
    EXPECT_EQ(calculate->Num, 1);
    // Procedures of the earlier program stay registered.
    const xxCmdData* other = procedures.find(QStringLiteral("他"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Num, 0);
    EXPECT_EQ(other->FuncPnt, 4);
}

}  // namespace
