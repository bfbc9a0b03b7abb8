#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/csv_text.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::ResolveValue;

// Tables are given through variables, since a program builds them with 改行.
struct TableEngine : TestEngine {
    void set(const char16_t* name, const QString& table)
    {
        interpreter::AssignVariable(engine->context(), QString::fromUtf16(name), table);
    }
    // Qualified so the call reaches the namespace function that takes the engine, not the
    // expectValues member inherited from TestEngine.
    void expect(std::initializer_list<ValueCase> cases) { qoz::testing::expectValues(*this, cases); }
};

TEST(TableCount, RowsListItemsAndCells)
{
    TableEngine t;
    t.set(u"T", QStringLiteral("a,b\r\nc,d"));
    t.set(u"U", QStringLiteral("a,b\r\nc,d\r\n"));
    t.set(u"E", QString());
    t.set(u"J", QStringLiteral("a、b，c"));
    // A single final line break ends the last row instead of adding an empty one, and empty text
    // has no rows.
    t.expect({
        {u"配列数（T,「行」）", u"2"},
        {u"配列数（T,「列」）", u"3"},
        {u"配列数（T,「」）", u"4"},
        {u"配列数（T）", u"4"},
        {u"配列数（Tから「行」方向）", u"2"},
        {u"配列数（U,「行」）", u"2"},  // one line break at the end ends the last row
        {u"配列数（E,「行」）", u"0"},
        {u"配列数（J,「列」）", u"3"},  // 、 and ， separate like ","
    });
}

// A table built by index keeps its cells or rows; the functions read them
// from there. Whatever shape the value has, each function gives what it
// gives for the same text held plainly (Y＝X copies the text alone).
TEST(TableStructured, FunctionsGiveTheSameForAValueBuiltByIndexAsForItsText)
{
    const char16_t* builds[] = {
        u"X（1）＝「a」\r\nX（3）＝「b,c」\r\nX＝X＆改行＆「d、1」",  // cells with a line break inside one
        u"X（1）＝1\r\nX＝X＆「,2」＆改行",                           // a list ending with a line break
        u"X（1）＝1\r\nX（1）＝「」\r\nX＝X＆改行",                   // nothing but a line break
        u"X（1）＝「」",                                              // empty
        u"X（1）＝「a」\r\nX＝X＆キャラクタ（13）\r\nX＝X＆キャラクタ（10）＆「b,c」",  // CR, then LF
        u"X（1,1）＝1\r\nX（2,2）＝5\r\nX＝X＆改行",                                    // rows ending with a line break
        u"X（1,1）＝3\r\nX（3,0）＝「4、x，2」",  // an empty row, separators as written
        u"X（2,1）＝「」\r\nX＝X＆改行",          // two line breaks, nothing else
        u"X（「k」）＝1\r\nX（「j」）＝「2,3」",  // a dictionary
    };
    const char16_t* calls[] = {
        u"配列数（V）",
        u"配列数（V,「行」）",
        u"配列数（V,「列」）",
        u"列取り出し（V,0）",
        u"列取り出し（V,1）",
        u"列取り出し（V,2）",
        u"合計（V,2）",
        u"平均（V,0）",
        u"配列検索（V,「1」,0）",
        u"配列検索（V,「5」,2,「完全一致」）",
        u"配列取り出し（V,「1」,1）",
        u"配列判別（V,「それ＞0」,1）",
        u"偏差値（V,1）",
        u"行数（V）",
        u"一行だけ（V,1）",
        u"一行だけ（V,3）",
        u"繋げろ（V,「;」）",
    };
    for (const char16_t* build : builds) {
        TableEngine t;
        t.run(QString::fromUtf16(build) + QStringLiteral("\r\nY＝X"));
        for (const char16_t* call : calls) {
            // Each call names V once, and replace puts X there for the indexed value and Y for its
            // plain copy; both results must match.
            const QString onForm = ResolveValue(t.engine->context(), QString::fromUtf16(call).replace(u'V', u'X'));
            const QString onText = ResolveValue(t.engine->context(), QString::fromUtf16(call).replace(u'V', u'Y'));
            EXPECT_EQ(onForm, onText) << QString::fromUtf16(build).toStdString() << " | "
                                      << QString::fromUtf16(call).toStdString();
        }
    }
}

// A text read line by line keeps its lines; a new value, or one grown by a
// line, is read anew.
TEST(TableStructured, LinesReadOneByOneFollowTheText)
{
    TableEngine t;
    t.run(QStringLiteral(
        "S＝「a」＆改行＆「b」\r\n一行だけ（S,2）を表示\r\nS＝「c」＆改行＆「d」\r\n一行だけ（S,2）を表示\r\n"
        "S＝S＆改行＆「e」\r\n一行だけ（S,3）＆行数（S）を表示\r\nS（2,1）＝「x」\r\n一行だけ（S,2）を表示"));
    EXPECT_EQ(t.platform.shown(),
              (QStringList{QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e3"), QStringLiteral("x")}));
}

// The same values by hand, for a list grown by index and a table grown by
// rows, so that both ways cannot be wrong alike.
TEST(TableStructured, CountsAndColumnsOfValuesBuiltByIndex)
{
    TableEngine t;
    // L grows one item at a time at 配列数＋1. T gets row 1 "1,10" and row 2 ",20", so column 2 is
    // 10,20 with an average of 15, and the final line break adds no row.
    t.run(QStringLiteral("L（1）＝1\r\nL（配列数（L）＋1）＝2\r\nL（配列数（L）＋1）＝3\r\n"
                         "T（1,1）＝1\r\nT（1,2）＝10\r\nT（2,2）＝20\r\nT＝T＆改行"));
    t.expect({
        {u"L", u"1,2,3"},
        {u"配列数（L）", u"3"},
        {u"合計（L,0）", u"6"},
        {u"配列数（T,「行」）", u"2"},
        {u"列取り出し（T,2）", u"10,20"},
        {u"平均（T,2）", u"15"},
    });
}

TEST(TableColumns, TakeSumAndAverage)
{
    TableEngine t;
    t.set(u"T", QStringLiteral("1,2\r\n3,4"));
    t.set(u"R", QStringLiteral("1\r\n2,5\r\n3"));
    t.set(u"L", QStringLiteral("1,2,x"));
    t.set(u"E", QString());
    // R's column 2 is "", "5" and "" over its three rows: the sum is 5 and the average 5/3, shown
    // to 15 significant digits. For L, "x" adds 0 but still counts, so the average is 3/3 = 1.
    t.expect({
        {u"列取り出し（T,2）", u"2,4"},
        {u"列取り出し（Tから1列目）", u"1,3"},
        {u"列取り出し（T,3）", u","},  // rows without the cell give empty values
        {u"列取り出し（L,0）", u"1,2,x"},
        {u"合計（L,0）", u"3"},
        {u"平均（L,0）", u"1"},
        {u"合計（T,2）", u"6"},
        {u"平均（Tから1列目）", u"2"},
        {u"合計（R,2）", u"5"},
        {u"平均（R,2）", u"1.66666666666667"},  // the empty cells count
        {u"合計（E,1）", u"0"},
        {u"平均（E,1）", u""},
    });
}

TEST(TableSearch, PositionsAndFilteredValues)
{
    TableEngine t;
    t.set(u"T", QStringLiteral("りんご,1\r\nみかん,2\r\nりんご酢,3"));
    t.set(u"C", QStringLiteral("a{**}b,ab\r\nx,y"));
    t.set(u"L", QStringLiteral("10,a{*n}b,110,c"));
    // Without 完全一致 a cell matches when it contains the text, so りんご finds rows 1 and 3; with it,
    // only row 1 matches. Cells come back escaped: "a{*n}b" matches "b" and is returned as
    // written.
    t.expect({
        {u"配列検索（T,「りんご」,1）", u"1,3"},
        {u"配列検索（Tから「りんご」を1列目）", u"1,3"},
        {u"配列検索（T,「りんご」,1,「完全一致」）", u"1"},
        {u"配列検索（T,「ぶどう」,1）", u""},
        {u"配列検索（T,「2」,2）", u"2"},
        {u"配列検索（C,「a,b」,1）", u"1"},  // the text is escaped like the cells
        {u"配列取り出し（T,「りんご」,1）", u"りんご,りんご酢"},
        {u"配列取り出し（T,「りんご」,1,「一致しないもの」）", u"みかん"},
        {u"配列取り出し（L,「1」,0）", u"10,110"},
        {u"配列取り出し（L,「b」,0）", u"a{*n}b"},
    });
}

TEST(TableSearch, SelectionByCondition)
{
    TableEngine t;
    t.set(u"L", QStringLiteral("5,1,8,3,10"));
    t.set(u"T", QStringLiteral("a,1\r\nb{**}c,7\r\nd,9"));
    t.expect({
        {u"配列判別（L,「それ＞4」,0）", u"1,3,5"},
        {u"配列判別（Tを「それ＞5」で2列目）", u"2,3"},
        {u"配列判別（T,「それ＝「b,c」」,1）", u"2"},  // それ is the cell unescaped
        {u"配列判別（L,「それ＞100」,0）", u""},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(TableDelete, ItemsRowsAndColumns)
{
    TableEngine t;
    t.set(u"L", QStringLiteral("a,b,c"));
    t.set(u"R", QStringLiteral("r1\r\nr2\r\nr3"));
    t.set(u"U", QStringLiteral("r1\r\nr2\r\n"));
    t.set(u"T", QStringLiteral("a,b,c\r\nd\r\ne,f"));
    t.set(u"N", QStringLiteral("2"));
    // Deleting keeps a final line break, as U shows. A row too short for the column, like "d" for
    // column 2, is left as it is.
    t.expect({
        {u"配列削除（L,2）", u"a,c"},
        {u"配列削除（L,1）", u"b,c"},
        {u"配列削除（L,3）", u"a,b"},
        {u"配列削除（L,N）", u"a,c"},
        {u"配列削除（Lから2を）", u"a,c"},
        {u"配列削除（R,2行目）", u"r1\r\nr3"},
        {u"配列削除（Rから3行目を）", u"r1\r\nr2"},
        {u"配列削除（R,N行目）", u"r1\r\nr3"},
        {u"配列削除（U,2行目）", u"r1\r\n"},
        {u"配列削除（T,2列目）", u"a,c\r\nd\r\ne"},
        {u"配列削除（T,1列目）", u"b,c\r\n\r\nf"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());

    const struct {
        const char16_t* text;
        const char16_t* message;
    } faults[] = {
        {u"配列削除（R,4行目）", u"指定した行がありません。\r\n4行目"},
        {u"配列削除（R,0行目）", u"指定した行がありません。\r\n0行目"},
        {u"配列削除（L,4）", u"指定した列がありません。\r\n4列目"},
        {u"配列削除（L,0）", u"指定した列がありません。\r\n0列目"},
        {u"配列削除（T,0列目）", u"指定した列がありません。\r\n0列目"},
    };
    for (const auto& f : faults) {
        // Clearing boxes before each case leaves only this case's report for the one-error check.
        t.platform.boxes.clear();
        EXPECT_EQ(ResolveValue(t.engine->context(), QString::fromUtf16(f.text)), QString())
            << QString::fromUtf16(f.text).toStdString();
        ASSERT_EQ(t.platform.errors().size(), 1) << QString::fromUtf16(f.text).toStdString();
        EXPECT_TRUE(t.platform.errors().first().startsWith(QString::fromUtf16(f.message)))
            << t.platform.errors().first().toStdString();
        EXPECT_EQ(t.platform.boxes.first().style & 0xF0, 64);
    }
}

TEST(TableInsert, ItemsRowsAndColumns)
{
    TableEngine t;
    t.set(u"L", QStringLiteral("a,b,c"));
    t.set(u"R", QStringLiteral("r1\r\nr2"));
    t.set(u"T", QStringLiteral("a,b\r\nc"));
    t.set(u"S", QStringLiteral("a\r\nb\r\nc"));
    t.set(u"E", QString());
    // For a column, the insert's items go to the rows in order; short rows are padded with empty
    // cells, and rows are added when items outnumber them. A position past the end appends, and
    // inserting into empty text gives the item alone.
    t.expect({
        {u"配列挿入（L,2,「X」）", u"a,X,b,c"},
        {u"配列挿入（L,1,「X」）", u"X,a,b,c"},
        {u"配列挿入（L,9,「X」）", u"a,b,c,X"},
        {u"配列挿入（R,「1行目」,「X」）", u"X\r\nr1\r\nr2"},
        {u"配列挿入（R,「2行目」,「X,Y」）", u"r1\r\nX,Y\r\nr2"},
        {u"配列挿入（R,「5行目」,「X」）", u"r1\r\nr2\r\nX"},
        // One insert item per row; short rows are extended, missing rows added.
        {u"配列挿入（T,「2列目」,「X,Y,Z」）", u"a,X,b\r\nc,Y\r\n,Z"},
        {u"配列挿入（S,「3列目」,「X」）", u"a,,X\r\nb,,\r\nc,,"},
        {u"配列挿入（T,「1列目」,「X、Y」）", u"X,a,b\r\nY,c"},
        {u"配列挿入（E,2,「X」）", u"X"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // Reports are not cleared here, so the count grows: 1 after the row 0 insert, then 3 after the
    // two column 0 inserts.
    t.expect({{u"配列挿入（R,「0行目」,「X」）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().last().startsWith(QStringLiteral("指定した行がありません。\r\n0行目")));
    t.expect({{u"配列挿入（T,「0列目」,「X」）", u""}, {u"配列挿入（L,0,「X」）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 3);
    EXPECT_TRUE(t.platform.errors().last().startsWith(QStringLiteral("指定した列がありません。\r\n0列目")));
}

TEST(TableProcess, ExpressionForEveryCell)
{
    TableEngine t;
    t.set(u"L", QStringLiteral("1,2,3"));
    t.set(u"T", QStringLiteral("1,a\r\n2,b{**}c"));
    // A 行目 position applies the expression to every cell of that row. A quoted expression is
    // stored as plain text rather than evaluated.
    t.expect({
        {u"配列処理（L,0,「それ*2」）", u"2,4,6"},
        {u"配列処理（T,「1列目」,それ*10）", u"10,a\r\n20,b{**}c"},
        {u"配列処理（T,「2列目」,それ＆「!」）", u"1,a!\r\n2,b{**}c!"},  // それ is unescaped, the value escaped
        {u"配列処理（T,「2行目」,それ＆「-」）", u"1,a\r\n2-,b{**}c-"},
        {u"配列処理（T,「1列目」,「それ*10」）", u"それ*10,a\r\nそれ*10,b{**}c"},  // quoted: plain text
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());

    t.set(u"S", QStringLiteral("1,a\r\n2"));
    t.expect({{u"配列処理（S,「2列目」,それ）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().last().startsWith(QStringLiteral("対象となる場所を正しく指定してください。")));
    t.expect({{u"配列処理（T,「3行目」,それ）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 2);
    EXPECT_TRUE(t.platform.errors().last().startsWith(QStringLiteral("指定した行がありません。\r\n3行目")));
}

TEST(TableDeviation, ScoresAroundFiftyWithTenPerDeviation)
{
    TableEngine t;
    t.set(u"A", QStringLiteral("1,3"));
    t.set(u"B", QStringLiteral("1,2,3,4"));
    t.set(u"C", QStringLiteral("5,5"));
    t.set(u"D", QStringLiteral("x,60\r\ny,40\r\nz,50"));
    // Scores are 50 plus 10 times the distance from the mean in population standard deviations,
    // rounded to two places. B has mean 2.5 and deviation √1.25 ≈ 1.118, so 1 scores 50 − 13.42 =
    // 36.58. D's column 2 has deviation √(200/3) ≈ 8.165, so 60 scores 62.25.
    t.expect({
        {u"偏差値（A,0）", u"40,60"},
        {u"偏差値（B,0）", u"36.58,45.53,54.47,63.42"},
        {u"偏差値（C,0）", u"5,5"},  // no spread: unchanged
        {u"偏差値（Dから2列目）", u"62.25,37.75,50"},
    });
}

TEST(CsvConversion, TableToCsvQuotesTexts)
{
    const struct {
        QString table;
        QString csv;
    } cases[] = {
        {QStringLiteral("a,1\r\nb{**}c,"), QStringLiteral("\"a\",1\r\n\"b,c\",\"\"")},
        {QStringLiteral("x{*n}y,2.5"), QStringLiteral("\"x\r\ny\",2.5")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"hi\"\"")},
        {QStringLiteral("a、b\r\n"), QStringLiteral("\"a\",\"b\"\r\n")},
        {QStringLiteral("-5, 7 "), QStringLiteral("-5, 7 ")},
    };
    // Cells that read as numbers, surrounding spaces included, stay bare, and all other cells are
    // quoted. An empty cell becomes "", {**} and {*n} become a comma and a CRLF inside the quotes,
    // and "、" separates like ",".
    for (const auto& c : cases) EXPECT_EQ(language::TableToCsv(c.table), c.csv) << c.table.toStdString();
}

TEST(CsvConversion, CsvToTableJoinsQuotedFields)
{
    const struct {
        QString csv;
        QString table;
    } cases[] = {
        {QStringLiteral("\"a,b\",1"), QStringLiteral("a{**}b,1")},
        {QStringLiteral("\"a,b,c\",\"d\""), QStringLiteral("a{**}b{**}c,d")},
        {QStringLiteral("x,\"line1\r\nline2\",y"), QStringLiteral("x,line1{*n}line2,y")},
        {QStringLiteral("x,\"line1\nline2\"\ny"), QStringLiteral("x,line1{*n}line2\r\ny")},
        {QStringLiteral("a、b，c"), QStringLiteral("a{//}b{*/}c")},
        {QStringLiteral("\"\",1\r\n2,\"\"\r\n"), QStringLiteral(",1\r\n2,\r\n")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const auto& c : cases) EXPECT_EQ(language::CsvToTable(c.csv), c.table) << c.csv.toStdString();
}

TEST(CsvConversion, TablesSurviveTheRoundTrip)
{
    for (const QString& table : {
             QStringLiteral("名前,値\r\nx{**}y,1\r\nline1{*n}line2,2.5\r\nsay \"hi\",\r\n"),
             QStringLiteral("a{//}b,{*/},-3"),
             QStringLiteral(",,\r\n,,"),
         }) {
        // Converting to CSV and back must give the same table, escapes, quotes and empty cells
        // included.
        EXPECT_EQ(language::CsvToTable(language::TableToCsv(table)), table) << table.toStdString();
    }
}

}  // namespace
}  // namespace qoz::testing

namespace qoz::testing {
namespace {

TEST(TableProgressReports, SearchTellsTheProgressProcedure)
{
    TestEngine t;
    t.run(
        QStringLiteral("記録＝「」\r\n処理状況は、進行\r\n手順は　進行（P,D,T）\r\n　記録＝記録＆P＆「/」\r\n終わり"));
    auto& context = t.engine->context();
    // Searching four items reports after each one, with P as the percentage done: 1 of 4 is 25,
    // and so on up to 100.
    interpreter::ResolveValue(context, QStringLiteral("配列検索（「a,b,a,c」,「a」）"));
    QString log;
    interpreter::ReadVariable(context, QStringLiteral("記録"), QString(), log);
    EXPECT_EQ(log, QStringLiteral("25/50/75/100/"));
}

}  // namespace
}  // namespace qoz::testing
