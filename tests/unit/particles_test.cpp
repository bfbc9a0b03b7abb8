/*
 * Unit tests for the particle functions. `freshRecord` gives a record whose `workText` equals its
 * text, and `classified` runs full statement classification first. Tests then call
 * `ExtractParticles`, `QueryParticles`, `MatchMarkedParticles` or `ExtractFunctionArguments`, and
 * compare the `args`, `object`, `target`, `verb` and `workText` fields they fill. Extraction
 * writes marks into `workText` that later calls read again, so several tests check that repeated
 * or later calls add new marks without wrapping a particle twice. Table-driven tests print the
 * input text on each failure.
 */
#include <gtest/gtest.h>

#include "language/particles.h"
#include "language/source_preparation.h"

#include <QString>
#include <QStringList>

#include <ostream>

// gtest finds these overloads by argument type and uses them to print QString and QStringList
// values in quotes when an expectation fails.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    // The separator goes before every element but the first, so two items print as {"A", "B"}.
    for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << '}';
}

namespace {

using namespace qoz::language;

// The mark that extraction puts on both sides of a particle.
const QString M(ParticleMark);

// Only `text` and `workText` are set, so `args`, `object`, `target` and `verb` start empty, unlike
// a record from `classified()`.
StatementRecord freshRecord(const QString& text)
{
    StatementRecord record;
    record.text = text;
    record.workText = text;
    return record;
}

// A record as preparation leaves it: "を", "へ" and "に" already marked.
StatementRecord classified(const QString& text)
{
    // The services are default-constructed; the returned record already carries the marks
    // classification wrote into `workText`.
    return ClassifyStatement(text, PreparationServices{});
}

// --- ExtractParticles ------------------------------------------------------

TEST(ParticlesExtract, FillsArgsInListOrderAndObjectTargetVerb)
{
    StatementRecord record = freshRecord(QStringLiteral("Aを1から10まで数える"));
    // `args` follows the list's order, not the sentence's: から gives "1", を gives "A", まで gives
    // "10", and the absent と gives "". That makes four args but a `particleCount` of 3.
    const ParticleExtraction found = ExtractParticles(record, {"から", "を", "まで", "と"});
    EXPECT_EQ(record.args, (QStringList{"1", "A", "10", ""}));
    EXPECT_EQ(record.object, QStringLiteral("A"));
    EXPECT_EQ(record.target, QString());
    EXPECT_EQ(record.verb, QStringLiteral("数える"));
    EXPECT_EQ(found.particleCount, 3);
    EXPECT_FALSE(found.targetFound);
    // Only `workText` gains marks; the original `text` is left as written.
    EXPECT_EQ(record.text, QStringLiteral("Aを1から10まで数える"));
}

TEST(ParticlesExtract, MarksParticlesAndDropsTheCommaAfterThem)
{
    StatementRecord record = freshRecord(QStringLiteral("Aを、Bに、送信"));
    const ParticleExtraction found = ExtractParticles(record, {"を", "に"});
    // The "、" right after each particle disappears as the particle is wrapped in marks.
    EXPECT_EQ(record.workText, "A" + M + "を" + M + "B" + M + "に" + M + "送信");
    EXPECT_EQ(record.args, (QStringList{"A", "B"}));
    EXPECT_EQ(record.object, QStringLiteral("A"));
    EXPECT_EQ(record.target, QStringLiteral("B"));
    EXPECT_EQ(record.verb, QStringLiteral("送信"));
    EXPECT_EQ(found.particleCount, 2);
    EXPECT_TRUE(found.targetFound);

    // Only one "、" goes; a particle at the very start is marked too; the verb
    // is the last piece as it stands.
    StatementRecord start = freshRecord(QStringLiteral("へ、、　行く"));
    ExtractParticles(start, {"へ"});
    // The first of the two commas after へ goes, but the second and the full-width space stay,
    // because the verb is not trimmed.
    EXPECT_EQ(start.workText, M + "へ" + M + "、　行く");
    EXPECT_EQ(start.verb, QStringLiteral("、　行く"));
    EXPECT_EQ(start.target, QString());
}

// One table row: the input text, the particles asked for, and the expected args in the same order
// as those particles.
struct ExtractCase {
    const char16_t* text;
    QStringList particles;
    QStringList args;
};

TEST(ParticlesExtract, TheLastOccurrenceOutsideBracketsIsTheParticle)
{
    // In the third row the outer 「…」 hides the inner を, so the を after the closing 」 is taken; 回
    // gives "3".
    const ExtractCase cases[] = {
        {u"「abc」を「def」へ置き換え", {"を", "へ"}, {"「abc」", "「def」"}},
        {u"「a」を「b」を表示", {"を"}, {"「a」を「b」"}},
        {u"「「a」を表示」を3回繰り返す", {"回", "を"}, {"3", "「「a」を表示」"}},
        // A particle followed by "、" is preferred to a later one without.
        {u"Aを、Bを表示", {"を"}, {"A"}},
        // Order in the sentence is free.
        {u"AをBへ送る", {"を", "へ"}, {"A", "B"}},
        {u"BへAを送る", {"を", "へ"}, {"A", "B"}},
        // Text inside any of the four pairs never yields a particle.
        {u"「Aを」表示", {"を"}, {""}},
        {u"（Aを）表示", {"を"}, {""}},
        {u"(Aを)表示", {"を"}, {""}},
        {u"［Aを］表示", {"を"}, {""}},
        {u"「x」を（Aを）表示", {"を"}, {"「x」"}},
        // An unbalanced quote protects nothing.
        {u"「Aを表示", {"を"}, {"「A"}},
        // Values are trimmed of both kinds of space.
        {u"　A　を 　B　へ　送る", {"を", "へ"}, {"A", "B"}},
        // Two entries naming the same particle both receive it.
        {u"Aに送る", {"に", "へ"}, {"A", "A"}},
        {u"表示", {"を", "へ"}, {"", ""}},
    };
    // Each row starts from a fresh record, so marks from one case never reach the next.
    for (const ExtractCase& c : cases) {
        StatementRecord record = freshRecord(QString::fromUtf16(c.text));
        ExtractParticles(record, c.particles);
        EXPECT_EQ(record.args, c.args) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(ParticlesExtract, ObjectIsTheTextBeforeTheOuterParticle)
{
    // Classification marks only the outer を. The later query for 回 then finds "3" in the remaining
    // text.
    StatementRecord record = classified(QStringLiteral("「「a」を表示」を3回繰り返す"));
    EXPECT_EQ(record.object, QStringLiteral("「「a」を表示」"));
    QString times = QStringLiteral("回");
    QueryParticles(record, {&times});
    EXPECT_EQ(times, QStringLiteral("3"));
    EXPECT_EQ(record.verb, QStringLiteral("繰り返す"));
}

TEST(ParticlesExtract, NiAndHeAreOneParticle)
{
    struct Case {
        const char16_t* text;
        const char16_t* asked;
        const char16_t* value;
    };
    // Rows 1 and 2 ask へ and に of a へ sentence; rows 3 and 4 ask both of a に sentence. The same
    // value comes back either way.
    const Case cases[] = {
        {u"「abc」を「def」へ置き換え", u"へ", u"「def」"},
        {u"「abc」を「def」へ置き換え", u"に", u"「def」"},
        {u"AにBを送る", u"へ", u"A"},
        {u"AにBを送る", u"に", u"A"},
    };
    for (const Case& c : cases) {
        StatementRecord record = classified(QString::fromUtf16(c.text));
        const std::string label = QString::fromUtf16(c.text).toStdString() + " / "
                                  + QString::fromUtf16(c.asked).toStdString();
        EXPECT_EQ(record.target, QString::fromUtf16(c.value)) << label;
        QString particle = QString::fromUtf16(c.asked);
        QueryParticles(record, {&particle});
        EXPECT_EQ(particle, QString::fromUtf16(c.value)) << label;
    }
}

TEST(ParticlesExtract, AskingAgainMarksNothingTwice)
{
    StatementRecord record = classified(QStringLiteral("Aを、Bに、送信"));
    const QString marked = "A" + M + "を" + M + "B" + M + "に" + M + "送信";
    EXPECT_EQ(record.workText, marked);
    // Two rounds of the same query: the second must leave `workText` exactly as the first did.
    for (int round = 0; round < 2; ++round) {
        QString object = QStringLiteral("を");
        QString target = QStringLiteral("に");
        QueryParticles(record, {&object, &target});
        EXPECT_EQ(object, QStringLiteral("A")) << round;
        EXPECT_EQ(target, QStringLiteral("B")) << round;
        EXPECT_EQ(record.workText, marked) << round;
    }

    StatementRecord quoted = freshRecord(QStringLiteral("「a」を表示"));
    ExtractParticles(quoted, {"を"});
    // The second extraction sees を already marked and does not wrap it again.
    ExtractParticles(quoted, {"を"});
    EXPECT_EQ(quoted.workText, "「a」" + M + "を" + M + "表示");
    EXPECT_EQ(quoted.args, (QStringList{"「a」"}));
}

TEST(ParticlesExtract, LaterExtractionsAddToTheMarksOfEarlierOnes)
{
    StatementRecord record = classified(QStringLiteral("AをBで開く"));
    QString means = QStringLiteral("で");
    QueryParticles(record, {&means});
    EXPECT_EQ(means, QStringLiteral("B"));
    EXPECT_EQ(record.workText, "A" + M + "を" + M + "B" + M + "で" + M + "開く");
    EXPECT_EQ(record.object, QStringLiteral("A"));
    EXPECT_EQ(record.verb, QStringLiteral("開く"));
    // `args` holds only the latest query's value "B", while `object` and `verb` reflect the whole
    // marked text.
    EXPECT_EQ(record.args, (QStringList{"B"}));
}

// --- QueryParticles --------------------------------------------------------

TEST(ParticlesQuery, EachVariableReceivesItsArgument)
{
    StatementRecord record = classified(QStringLiteral("Aに1から10まで繰り返す"));
    QString times = QStringLiteral("回");
    QString counter = QStringLiteral("に");
    QString upTo = QStringLiteral("まで");
    QString from = QStringLiteral("から");
    // Each variable holds a particle name and is overwritten with that particle's value; 回 is
    // absent, so `times` becomes empty.
    QueryParticles(record, {&times, &counter, &upTo, &from});
    EXPECT_EQ(times, QString());
    EXPECT_EQ(counter, QStringLiteral("A"));
    EXPECT_EQ(upTo, QStringLiteral("10"));
    EXPECT_EQ(from, QStringLiteral("1"));

    // A handler may ask through the record's own Extra field.
    record.extra = QStringLiteral("から");
    // The variable may be a field of the record itself; it still receives the value found for the
    // particle it named.
    QueryParticles(record, {&record.extra});
    EXPECT_EQ(record.extra, QStringLiteral("1"));
}

// --- MatchMarkedParticles --------------------------------------------------

TEST(ParticlesMatchMarked, OnlyMarkedParticlesGiveUntrimmedValues)
{
    // The full-width spaces around A and before B exist to show that `MatchMarkedParticles` does
    // not trim.
    StatementRecord record = freshRecord(QStringLiteral("　A　を　Bで開く"));
    ExtractParticles(record, {"を"});
    const QString before = record.workText;

    QString object = QStringLiteral("を");
    QString means = QStringLiteral("で");
    MatchMarkedParticles(record, {&object, &means});
    EXPECT_EQ(object, QStringLiteral("　A　"));
    EXPECT_EQ(means, QString());  // present in the text but not marked
    EXPECT_EQ(record.workText, before);

    ExtractParticles(record, {"で"});
    means = QStringLiteral("で");
    MatchMarkedParticles(record, {&means});
    // Once で is marked, its value is the text between the を mark and the で mark, leading space
    // included.
    EXPECT_EQ(means, QStringLiteral("　B"));

    StatementRecord sent = classified(QStringLiteral("Cへ送る"));
    QString target = QStringLiteral("に");
    // Asking に finds the へ that classification marked, since the two match each other.
    MatchMarkedParticles(sent, {&target});
    EXPECT_EQ(target, QStringLiteral("C"));
}

// --- ExtractFunctionArguments ----------------------------------------------

struct FunctionCase {
    const char16_t* text;
    QStringList particles;
    // `flags` decides when the text is cut by position at commas instead of by particles; the rows
    // below give the rules.
    int flags;
    QStringList expected;
};

TEST(ParticlesFunctionArguments, PositionalOrByParticleByFlags)
{
    // Two particle lists used by several rows: `cut` for a string-cutting call, `three` for
    // three-argument calls.
    const QStringList cut{"を", "文字だけ"};
    const QStringList three{"を", "に", "で"};
    // Half-width parentheses protect nothing when cutting by position, so "(1,2)" splits in two,
    // while 「」 and （） keep their commas.
    const FunctionCase cases[] = {
        // The same values either way.
        {u"「abcdef」,3", cut, 2, {"「abcdef」", "3"}},
        {u"「abcdef」を3文字だけ", cut, 2, {"「abcdef」", "3"}},
        {u"「abc」 を、 2 文字だけ", cut, 2, {"「abc」", "2"}},
        // Positional pieces are untrimmed and keep what lies inside brackets.
        {u"A, B", {"を"}, 1, {"A", " B"}},
        {u"A、B，C", {"を"}, 1, {"A", "B", "C"}},
        {u"「a、b」、（1,2）", {"を"}, 2, {"「a、b」", "（1,2）"}},
        {u"(1,2)", {"を"}, 1, {"(1", "2)"}},
        {u"「Aを」,B", {"を"}, 1, {"「Aを」", "B"}},
        // Flags 0 never cut by position; 1 and 2 when no particle was found;
        // 3 and 4 when at most one was.
        {u"A,B", {"を"}, 0, {""}},
        {u"Aを", {"を"}, 1, {"A"}},
        {u"Aを", three, 3, {"Aを"}},
        {u"AをBに", three, 3, {"A", "B", ""}},
        {u"AをBに", three, 4, {"A", "B", ""}},
        // "に" and "へ" match each other.
        {u"Aに", {"に", "へ"}, 1, {"A", "A"}},
        // An occurrence inside an already marked particle is passed over.
        {u"Aだけ3文字だけ", {"文字だけ", "だけ"}, 0, {"3", "A"}},
    };
    for (const FunctionCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Each failure is labelled with its text and flags, because the same text appears under
        // several flag values.
        EXPECT_EQ(ExtractFunctionArguments(text, c.particles, c.flags), c.expected)
            << text.toStdString() << " flags " << c.flags;
    }
}

}  // namespace
