#include "language/variable_table.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

namespace qoz::testing {
namespace {

using language::Variable;
using language::VariableTable;

// Callers hold a Variable* while evaluation adds variables: an entry must
// stay where it is, with its value, however far the table grows, and every
// name must still be found by any spelling of its letter case.
TEST(VariableTable, EntriesStayPutWhileTheTableGrows)
{
    VariableTable table;
    EXPECT_EQ(table.find(QStringLiteral("a")), nullptr);
    std::vector<Variable*> held;
    for (int k = 0; k < 2000; ++k) {
        Variable& variable = table.obtain(QStringLiteral("Name%1").arg(k));
        variable.setNumber(k);
        held.push_back(&variable);
    }
    ASSERT_EQ(table.size(), 2000);
    for (int k = 0; k < 2000; ++k) {
        EXPECT_EQ(table.find(QStringLiteral("NAME%1").arg(k)), held[size_t(k)]);
        EXPECT_EQ(table.findKey(VariableTable::keyOf(QStringLiteral("name%1").arg(k))), held[size_t(k)]);
        EXPECT_EQ(held[size_t(k)]->value(), QString::number(k));
        EXPECT_EQ(held[size_t(k)]->name, QStringLiteral("Name%1").arg(k));
    }
    EXPECT_EQ(table.find(QStringLiteral("Name2000")), nullptr);
    // obtain finds, declare empties in place: neither adds an entry.
    EXPECT_EQ(&table.obtain(QStringLiteral("NAME7")), held[7]);
    EXPECT_EQ(&table.declare(QStringLiteral("nAmE7")), held[7]);
    EXPECT_EQ(held[7]->value(), QString());
    EXPECT_EQ(held[7]->name, QStringLiteral("nAmE7"));
    EXPECT_EQ(table.size(), 2000);

    // A copy holds text, and a change of one never shows in the other.
    held[8]->structured(language::StructuredValue::Shape::Rows);
    VariableTable copy = table;
    copy.find(QStringLiteral("Name8"))->setValue(QStringLiteral("changed"));
    EXPECT_EQ(held[8]->value(), QStringLiteral("8"));
    EXPECT_EQ(copy.find(QStringLiteral("Name9"))->value(), QStringLiteral("9"));
    EXPECT_EQ(copy.size(), 2000);

    // A cleared table is empty and fills again from nothing.
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.find(QStringLiteral("Name1")), nullptr);
    table.obtain(QStringLiteral("Name1")).setValue(QStringLiteral("again"));
    EXPECT_EQ(table.find(QStringLiteral("name1"))->value(), QStringLiteral("again"));
    EXPECT_EQ(table.size(), 1);
}

}  // namespace
}  // namespace qoz::testing
