#include "interpreter/property_table.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::PropertyRow;
using interpreter::PropertyTable;

// An object kind as the window side will have them.
struct Counter {
    int count = 0;
    bool pinned = false;
};

QString readCount(Counter& counter, interpreter::HandlerContext&, const QString&)
{
    return QString::number(counter.count);
}
void writeCount(Counter& counter, interpreter::HandlerContext&, const QString& value)
{
    counter.count = value.toInt();
}
QString readPinned(Counter& counter, interpreter::HandlerContext&, const QString&)
{
    return counter.pinned ? QStringLiteral("1") : QStringLiteral("0");
}
void writePinned(Counter& counter, interpreter::HandlerContext&, const QString& value)
{
    counter.pinned = value == u"1";
}

constexpr PropertyRow<Counter> CounterProperties[] = {
    {u"最大値", &readCount, &writeCount},
    {u"位置固定", &readPinned, &writePinned},
};

TEST(PropertyTable, AliasesFromTheVocabularyReachTheirRow)
{
    const PropertyTable<Counter> table(CounterProperties);
    Counter counter;
    TestEngine t;
    interpreter::HandlerContext& context = t.engine->context();
    // 最大値 and its alias 最高値 are one property.
    for (const char16_t* name : {u"最大値", u"最高値"}) {
        const auto* entry = table.find(QString::fromUtf16(name));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->row, &CounterProperties[0]);
        ASSERT_TRUE(entry->assignable());
        entry->row->write(counter, context, QStringLiteral("7"));
    }
    EXPECT_EQ(table.find(QStringLiteral("最高値"))->row->read(counter, context, QString()), QStringLiteral("7"));
    // A property the kind has no row for is none of its properties.
    EXPECT_EQ(table.find(QStringLiteral("横")), nullptr);
    EXPECT_EQ(table.find(QStringLiteral("ない名前")), nullptr);
}

TEST(PropertyTable, TheVocabularySaysWhatMayBeAssigned)
{
    const PropertyTable<Counter> table(CounterProperties);
    // 位置固定 is read-only in the vocabulary: a write handler does not make it assignable.
    const auto* pinned = table.find(QStringLiteral("位置固定"));
    ASSERT_NE(pinned, nullptr);
    EXPECT_TRUE(pinned->readable());
    EXPECT_FALSE(pinned->assignable());
}

TEST(PropertyVocabulary, EveryRowHasANameAndAnAccess)
{
    const auto& rows = interpreter::PropertyVocabulary::get().rows();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        EXPECT_FALSE(row.names.isEmpty());
        EXPECT_NE(row.access, 0) << row.names.value(0).toStdString();
        EXPECT_FALSE(row.kinds.isEmpty()) << row.names.value(0).toStdString();
    }
}

}  // namespace
}  // namespace qoz::testing
