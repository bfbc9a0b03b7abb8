#pragma once

#include <QString>

#include <vector>

class QRandomGenerator;

// The orders of 並び替え, worked out on the items' keys. Each gives the
// positions of the keys (0-based) in their new order, so a table moves
// whole rows by their key cells. Every sort is stable: of equal keys the
// first stays first.
namespace qoz::commands {

enum class ItemOrder {
    Unchanged,        // a word that names no order
    Random,           // ランダム, 適当
    Dates,            // 日付順
    SmallestFirst,    // 小さい順
    LargestFirst,     // 大きい順
    Reversed,         // 逆
    Names,            // 名前順: code order of the texts
    NamesDescending,  // 降順: 名前順 from the last
    Readings,         // 漢字順: 名前順 on the readings
};

ItemOrder OrderOfWord(const QString& word);

// Code order of the texts (UTF-16 units), from the first or from the last.
std::vector<qsizetype> NameOrder(const std::vector<QString>& keys, bool descending);

// By numeric value. Keys that are not numbers follow all the numbers, in
// the order they had: whichever way the numbers go, a program finds its
// blanks and stray words at the end.
std::vector<qsizetype> NumberOrder(const std::vector<QString>& keys, bool descending);

// Earliest first, dates and times read as 今 and the date functions read
// them (a year-less date in `currentYear`). Keys that are not dates follow
// all the dates, in the order they had.
std::vector<qsizetype> DateOrder(const std::vector<QString>& keys, int currentYear);

// The order they have.
std::vector<qsizetype> KeptOrder(qsizetype count);

// The last first.
std::vector<qsizetype> ReversedOrder(qsizetype count);

// Every arrangement equally likely (Fisher–Yates).
std::vector<qsizetype> RandomOrder(qsizetype count, QRandomGenerator& random);

}  // namespace qoz::commands
