#include "test_platform.h"

#include "interpreter/extensions.h"
#include "interpreter/variables.h"
#include "language/particles.h"
#include "platform/reading_service.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// Variables are given directly, since a program builds tables with 改行, and
// each statement runs on its own after them.
struct CommandEngine : TestEngine {
    CommandEngine() { run(QString()); }
    void set(const QString& name, const QString& value) { interpreter::AssignVariable(engine->context(), name, value); }
    void command(const QString& statement) { engine->RunComnd(statement); }
    QString value(const QString& name)
    {
        QString text;
        EXPECT_TRUE(interpreter::ReadVariable(engine->context(), name, QString(), text)) << name.toStdString();
        return text;
    }
    QString result() const { return engine->values.ResultRegister; }
    int errorNumber() const { return engine->reports.errorState.number; }
};

TEST(SortCommand, OrderWordsOnListsAndTables)
{
    struct Case {
        QString value;
        QString target;  // what stands before を
        QString word;
        QString sorted;
    };
    const Case cases[] = {
        {u"3,1,2"_s, u"A"_s, u"小さい順"_s, u"1,2,3"_s},
        {u"3,1,2"_s, u"A"_s, u"大きい順"_s, u"3,2,1"_s},
        {u"3,1,2"_s, u"A"_s, u"逆"_s, u"2,1,3"_s},
        {u"b,a,c"_s, u"A"_s, u"名前順"_s, u"a,b,c"_s},
        // 降順 sorts: reversing a,c,b would give b,c,a.
        {u"a,c,b"_s, u"A"_s, u"降順"_s, u"c,b,a"_s},
        {u"B,a,b,A"_s, u"A"_s, u"名前順"_s, u"A,B,a,b"_s},  // code order: capitals first
        // Numbers by value, not as text; what is no number follows them, in
        // its order, whichever way the numbers go.
        {u"10,x,9,,2"_s, u"A"_s, u"小さい順"_s, u"2,9,10,x,"_s},
        {u"10,x,9,,2"_s, u"A"_s, u"大きい順"_s, u"10,9,2,x,"_s},
        {u"1.5,-3,1E2,&H10"_s, u"A"_s, u"小さい順"_s, u"-3,1.5,&H10,1E2"_s},
        {u"2024/03/01,2023/12/31,いつか,2024年1月5日,2024/1/5 9:00"_s,
         u"A"_s,
         u"日付順"_s,
         u"2023/12/31,2024年1月5日,2024/1/5 9:00,2024/03/01,いつか"_s},
        // "、" and "，" separate too, and the list comes back with ",".
        {u"3、1，2"_s, u"A"_s, u"小さい順"_s, u"1,2,3"_s},
        {u"3、1，2"_s, u"A"_s, u"いつもの順"_s, u"3,1,2"_s},  // a word that names no order
        // Items holding a separator are compared unescaped and written back
        // escaped.
        {u"b{**}x,a{//}y,a{**}z"_s, u"A"_s, u"名前順"_s, u"a{**}z,a{//}y,b{**}x"_s},
        // Whole rows move by the column's cells.
        {u"x,2,a\r\ny,9,b\r\nz,5,c"_s, u"Aの2列目"_s, u"大きい順"_s, u"y,9,b\r\nz,5,c\r\nx,2,a"_s},
        {u"x,2,a\r\ny,9,b\r\nz,5,c"_s, u"Aの3列目"_s, u"降順"_s, u"z,5,c\r\ny,9,b\r\nx,2,a"_s},
        // Of equal keys the first stays first, in either direction.
        {u"p,1\r\nq,0\r\nr,1"_s, u"Aの2列目"_s, u"小さい順"_s, u"q,0\r\np,1\r\nr,1"_s},
        {u"p,1\r\nq,0\r\nr,1"_s, u"Aの2列目"_s, u"大きい順"_s, u"p,1\r\nr,1\r\nq,0"_s},
        {u"p,1\r\nq,0\r\nr,1"_s, u"Aの2列目"_s, u"降順"_s, u"p,1\r\nr,1\r\nq,0"_s},
        // A table without a column sorts by its first; the final line break
        // goes; an empty line has an empty key.
        {u"b,1\r\na,2\r\n\r\nc,3\r\n"_s, u"A"_s, u"名前順"_s, u"\r\na,2\r\nb,1\r\nc,3"_s},
        {u"b,1\r\na,2\r\nc,3"_s, u"A"_s, u"逆"_s, u"c,3\r\na,2\r\nb,1"_s},
        // The column is a value; a one-line list with a column is a table
        // of one row.
        {u"x,2\r\ny,1"_s, u"Aの（1+1）列目"_s, u"小さい順"_s, u"y,1\r\nx,2"_s},
        {u"c,a,b"_s, u"Aの1列目"_s, u"名前順"_s, u"c,a,b"_s},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.set(u"A"_s, c.value);
        t.command(c.target + u"を"_s + c.word + u"に並び替え"_s);
        EXPECT_EQ(t.value(u"A"_s), c.sorted) << (c.value + u' ' + c.target + u' ' + c.word).toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    }
}

// Enough rows that an unstable sort would mix rows of equal keys.
TEST(SortCommand, EqualKeysKeepTheirOrderInEveryDirection)
{
    constexpr int Count = 60;
    QStringList rows;
    for (int i = 0; i < Count; ++i) rows.append(u"r%1,%2,2024/1/%2"_s.arg(i).arg(i % 3 + 1));
    // The rows of key k, as they stand.
    auto withKey = [&](int key) {
        QStringList part;
        for (int i = key - 1; i < Count; i += 3) part.append(rows[i]);
        return part;
    };
    const QStringList ascending = withKey(1) + withKey(2) + withKey(3);
    const QStringList descending = withKey(3) + withKey(2) + withKey(1);
    struct Case {
        QString target;
        QString word;
        QStringList sorted;
    };
    const Case cases[] = {
        {u"Tの2列目"_s, u"小さい順"_s, ascending},
        {u"Tの2列目"_s, u"大きい順"_s, descending},
        {u"Tの2列目"_s, u"名前順"_s, ascending},
        {u"Tの2列目"_s, u"降順"_s, descending},
        {u"Tの3列目"_s, u"日付順"_s, ascending},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.set(u"T"_s, rows.join(u"\r\n"_s));
        t.command(c.target + u"を"_s + c.word + u"に並び替え"_s);
        EXPECT_EQ(t.value(u"T"_s).split(u"\r\n"_s), c.sorted) << c.word.toStdString();
    }
}

TEST(SortCommand, KanjiOrderFollowsTheReadings)
{
    ASSERT_TRUE(platform::ReadingService::instance().isAvailable())
        << "the IPA dictionary (mecab-ipadic-utf8) is not installed";
    struct Case {
        QString value;
        QString target;
        QString sorted;
    };
    const Case cases[] = {
        // おおさか, きょうと, とうきょう: not the code order of the kanji
        // (京 東 大).
        {u"東京,大阪,京都"_s, u"A"_s, u"大阪,京都,東京"_s},
        // Katakana reads as its hiragana: あめ, とうきょう, とまと.
        {u"トマト,東京,あめ"_s, u"A"_s, u"あめ,東京,トマト"_s},
        {u"1,東京\r\n2,大阪\r\n3,京都"_s, u"Aの2列目"_s, u"2,大阪\r\n3,京都\r\n1,東京"_s},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.set(u"A"_s, c.value);
        t.command(c.target + u"を漢字順に並び替え"_s);
        EXPECT_EQ(t.value(u"A"_s), c.sorted) << c.value.toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty());
    }
}

TEST(SortCommand, ColumnThatIsNotThereReportsTen)
{
    const QString table = u"a,1,x\r\nb,2,y\r\nc,3,z"_s;
    struct Case {
        QString value;
        QString target;
        QString shown;  // the number in the message
    };
    const Case cases[] = {
        {table, u"Tの5列目"_s, u"5"_s},
        {table, u"Tの0列目"_s, u"0"_s},
        // Every row must have it.
        {u"a,1,x\r\nb,2\r\nc,3,z"_s, u"Tの3列目"_s, u"3"_s},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.set(u"T"_s, c.value);
        t.command(c.target + u"を大きい順に並び替え"_s);
        EXPECT_EQ(t.errorNumber(), 10) << c.target.toStdString();
        ASSERT_EQ(t.platform.errors().size(), 1);
        EXPECT_TRUE(t.platform.errors().first().startsWith(u"指定した列がありません。\r\n"_s + c.shown + u"列目\r\n"_s))
            << t.platform.errors().first().toStdString();
        EXPECT_EQ(t.value(u"T"_s), c.value);
    }
}

TEST(SortCommand, RandomOrderKeepsEveryItem)
{
    QStringList numbers;
    for (int i = 1; i <= 60; ++i) numbers.append(QString::number(i));
    QStringList rows;
    for (int i = 1; i <= 60; ++i) rows.append(u"r"_s + QString::number(i) + u",x{**}"_s + QString::number(i));
    for (const QString& word : {u"ランダム"_s, u"適当"_s}) {
        CommandEngine t;
        t.set(u"L"_s, numbers.join(u','));
        t.set(u"T"_s, rows.join(u"\r\n"_s));
        t.command(u"Lを"_s + word + u"に並び替え"_s);
        t.command(u"Tを"_s + word + u"に並び替え"_s);

        QStringList shuffled = t.value(u"L"_s).split(u',');
        // One order of 60! coming out unchanged means nothing moved them.
        EXPECT_NE(shuffled, numbers) << word.toStdString();
        std::sort(shuffled.begin(), shuffled.end());
        QStringList expected = numbers;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shuffled, expected);

        QStringList shuffledRows = t.value(u"T"_s).split(u"\r\n"_s);
        EXPECT_NE(shuffledRows, rows);
        std::sort(shuffledRows.begin(), shuffledRows.end());
        QStringList expectedRows = rows;
        std::sort(expectedRows.begin(), expectedRows.end());
        EXPECT_EQ(shuffledRows, expectedRows);
    }
}

// Many items with repeated keys come out in order; a sort that compared
// every item with every other would not finish within the test's time-out.
TEST(SortCommand, HundredThousandItemsComeOutInOrder)
{
    constexpr int Count = 100000;
    QStringList items;
    items.reserve(Count);
    for (int i = 0; i < Count; ++i) items.append(QString::number((i * 7919) % (Count / 2)));  // each twice
    CommandEngine t;
    for (const QString& word : {u"小さい順"_s, u"名前順"_s, u"降順"_s}) {
        t.set(u"A"_s, items.join(u','));
        t.command(u"Aを"_s + word + u"に並び替え"_s);

        const QStringList sorted = t.value(u"A"_s).split(u',');
        ASSERT_EQ(sorted.size(), Count);
        for (qsizetype i = 1; i < sorted.size(); ++i) {
            const bool inOrder = word == u"小さい順" ? sorted[i - 1].toInt() <= sorted[i].toInt()
                                 : word == u"名前順" ? sorted[i - 1] <= sorted[i]
                                                     : sorted[i - 1] >= sorted[i];
            ASSERT_TRUE(inOrder) << word.toStdString() << " at " << i;
        }
    }
}

TEST(SearchCommand, PositionOfTheFirstEqualItemOrMinusOne)
{
    struct Case {
        QString list;
        QString wanted;
        QString position;
    };
    const Case cases[] = {
        {u"a,b,c"_s, u"a"_s, u"0"_s},  // the first item is compared too
        {u"a,b,c"_s, u"c"_s, u"2"_s},
        {u"a,b,c,b"_s, u"b"_s, u"1"_s},  // the first of equal ones
        {u"a,b,c"_s, u"q"_s, u"-1"_s},
        {u"a,b,c"_s, u"A"_s, u"-1"_s},  // letter case counts
        {u"a、b，c"_s, u"c"_s, u"2"_s},
        {u"x{**}y,z"_s, u"x,y"_s, u"0"_s},  // items are compared unescaped
        {u"only"_s, u"only"_s, u"0"_s},     // a variable of one item is a list
        {u""_s, u"a"_s, u"-1"_s},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.set(u"L"_s, c.list);
        t.set(u"W"_s, c.wanted);
        t.command(u"WをLから検索"_s);
        EXPECT_EQ(t.result(), c.position) << (c.list + u' ' + c.wanted).toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty());
    }

    // A miss is told from an earlier hit.
    CommandEngine t;
    t.set(u"L"_s, u"a,b,c"_s);
    t.command(u"「b」をLから検索"_s);
    EXPECT_EQ(t.result(), u"1"_s);
    t.command(u"「q」をLから検索"_s);
    EXPECT_EQ(t.result(), u"-1"_s);
}

// Takes every sentence offered to the objects outside the core, as a window
// side with controls would, noting its verb and its から argument.
struct ControlSide : interpreter::Extensions {
    bool runObjectCommand(language::StatementRecord& record, interpreter::HandlerContext&) override
    {
        QString from = u"から"_s;
        language::QueryParticles(record, {&from});
        offered.append(record.verb + u'|' + from + u'|' + record.object + u'|' + record.target);
        return true;
    }
    QStringList offered;
};

TEST(SearchCommand, ControlFormsGoToTheWindowSide)
{
    const QString statements[] = {
        u"「a」を「テキスト1」から検索"_s,
        u"リスト1から「a」を検索"_s,
        u"テキスト1から「a」を「b」に置き換え"_s,
        u"テキスト1から「a」を「b」に置換"_s,
    };
    const QString offered[] = {
        u"検索|「テキスト1」|「a」|"_s,
        u"検索|リスト1|「a」|"_s,
        u"置き換え|テキスト1|「a」|「b」"_s,
        u"置換|テキスト1|「a」|「b」"_s,
    };
    const QString named[] = {u"「テキスト1」"_s, u"リスト1"_s, u"テキスト1"_s, u"テキスト1"_s};

    for (size_t i = 0; i < std::size(statements); ++i) {
        // Without a window side nothing takes them: the program is told to
        // name an object.
        CommandEngine bare;
        bare.command(statements[i]);
        EXPECT_EQ(bare.errorNumber(), 105) << statements[i].toStdString();
        ASSERT_EQ(bare.platform.errors().size(), 1);
        EXPECT_TRUE(bare.platform.errors().first().startsWith(u"オブジェクトを指定してください。\r\n"_s));
        EXPECT_EQ(bare.engine->reports.errorState.word, named[i]);

        ControlSide side;
        CommandEngine t;
        t.engine->installExtensions(&side);
        t.command(statements[i]);
        EXPECT_EQ(side.offered, QStringList{offered[i]}) << statements[i].toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty());
    }
}

TEST(PatternCommands, MatchesAndGroupsAsLists)
{
    struct Case {
        QString statement;
        QString result;
    };
    const Case cases[] = {
        {u"「a1b22」から「[0-9]+」をパターン検索"_s, u"1,22"_s},
        {u"「aAa」から「a」をパターン検索"_s, u"a,A,a"_s},  // letter case ignored
        {u"「x,y;z,w」から「[a-z],[a-z]」をパターン検索"_s, u"x{**}y,z{**}w"_s},
        {u"「abc」から「[0-9]」をパターン検索"_s, u""_s},
        {u"「x-y」から「(\\w+)-(\\w+)」をパターンサブマッチ"_s, u"x,y"_s},
        {u"「a-b c-d」から「(\\w)-(\\w)」をパターンサブマッチ"_s, u"a,b"_s},  // the first match only
        {u"「X-Y」から「([a-z])-([a-z])」をパターンサブマッチ"_s, u""_s},     // letter case respected
        {u"「a」から「(a)(b)?」をパターンサブマッチ"_s, u"a,"_s},             // a group that took no part
        {u"「k=1,2」から「(\\w)=(.*)」をパターンサブマッチ"_s, u"k,1{**}2"_s},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.engine->values.ResultRegister = u"before"_s;
        t.command(c.statement);
        EXPECT_EQ(t.result(), c.result) << c.statement.toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty());
    }
}

TEST(PatternCommands, InvalidPatternReportsThirtyEight)
{
    struct Case {
        QString statement;
        QString shown;
    };
    const Case cases[] = {
        {u"「abc」から「(a」をパターン検索"_s, u"正規表現が正しくありません。エラー番号:5017\r\n"_s},
        {u"「abc」から「(a」をパターンマッチ"_s, u"正規表現が正しくありません。エラー番号:5017\r\n"_s},
        // The sub-match form tells what is wrong as well.
        {u"「abc」から「(a」をパターンサブマッチ"_s,
         u"正規表現が正しくありません。エラー番号:5017:missing closing parenthesis\r\n"_s},
    };
    for (const Case& c : cases) {
        CommandEngine t;
        t.engine->values.ResultRegister = u"before"_s;
        t.command(c.statement);
        EXPECT_EQ(t.errorNumber(), 38);
        ASSERT_EQ(t.platform.errors().size(), 1) << c.statement.toStdString();
        EXPECT_TRUE(t.platform.errors().first().startsWith(c.shown)) << t.platform.errors().first().toStdString();
        EXPECT_EQ(t.result(), u"before"_s);
    }
}

TEST(SwapCommand, VariablesTradeWhatTheyHold)
{
    CommandEngine t;
    t.set(u"A"_s, u"1"_s);
    t.set(u"T"_s, u"a,b\r\nc,d"_s);
    t.set(u"T(2,1)"_s, u"x"_s);  // T now holds rows changed by index
    t.command(u"AとTを交換"_s);
    EXPECT_EQ(t.value(u"A"_s), u"a,b\r\nx,d"_s);
    EXPECT_EQ(t.value(u"T"_s), u"1"_s);
    // Each keeps its own name and its value goes on being used by index.
    t.set(u"A(1,2)"_s, u"y"_s);
    EXPECT_EQ(t.value(u"A"_s), u"a,y\r\nx,d"_s);
    EXPECT_EQ(t.value(u"T"_s), u"1"_s);
    EXPECT_EQ(valueOf(t, u"A(2,1)"_s), u"x"_s);

    // A cell trades with a whole variable.
    t.set(u"L"_s, u"p,q"_s);
    t.set(u"B"_s, u"z"_s);
    t.command(u"L(2)とBを交換"_s);
    EXPECT_EQ(t.value(u"L"_s), u"p,z"_s);
    EXPECT_EQ(t.value(u"B"_s), u"q"_s);

    // A variable swapped with itself stays.
    t.command(u"BとBを交換"_s);
    EXPECT_EQ(t.value(u"B"_s), u"q"_s);
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

}  // namespace
}  // namespace qoz::testing
