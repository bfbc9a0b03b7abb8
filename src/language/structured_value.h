#pragma once

#include "language/text_hash.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <unordered_map>
#include <vector>

// The structured form a variable's value takes once it is used by index, so
// that reading or writing one item, row or key does not rescan the whole
// text. The language only ever sees texts: the parts joined again give
// exactly the text the value would have had without this form.
namespace qoz::language {

class StructuredValue {
public:
    enum class Shape {
        Cells,  // a list: the text split at "," "、" "，"
        Rows,   // a table or dictionary: the text split at CR LF
    };

    StructuredValue(Shape shape, const QString& text);
    // A copy has the same parts; its key index is built again when needed.
    StructuredValue(const StructuredValue& other)
        : shape_(other.shape_),
          parts_(other.parts_),
          separators_(other.separators_),
          folded_(other.folded_),
          lineBreaks_(other.lineBreaks_)
    {}
    StructuredValue& operator=(const StructuredValue&) = delete;

    Shape shape() const { return shape_; }

    // Cells and rows as they stand in the text (escaped).
    const std::vector<QString>& parts() const { return parts_; }
    // Whether the text is empty.
    bool empty() const { return parts_.size() == 1 && parts_.front().isEmpty(); }
    // The CR LF pairs in the text.
    qsizetype lineBreaks() const;

    // The parts joined: rows with CR LF, cells with the separator that stood
    // between them.
    QString text() const;

    // Writing a cell folds the separators of the whole list to ",", and
    // extends the list with empty cells up to the cell written.
    void setCell(qsizetype cell, const QString& text);

    // Keeps the parts in step with the text growing by `appended`.
    void append(QStringView appended);

    // Rows whose text begins with a key and "=": the first row of each key
    // (0-based). Built on first use; kept in step by setKeyRow and append,
    // dropped by forgetKeys after any other change of a row.
    // The row of `key`, or -1.
    qsizetype keyRow(const QString& key);
    // The dictionary line of `key` (key, "=", stored value): replaces the
    // key's row, or becomes a new last row (the only row of an empty text).
    void setKeyRow(const QString& key, const QString& line);
    void forgetKeys() { keys_.reset(); }

    // Replaces row `row`, extending the table with empty rows up to it, by
    // a text that may itself hold CR LF: it becomes as many rows as the text
    // would split into.
    void setRow(qsizetype row, const QString& text);

private:
    using KeyIndex = std::unordered_map<QString, qsizetype, TextHash, TextEqual>;
    void indexRow(qsizetype row);
    KeyIndex& keys();

    void split(QStringView text);

    Shape shape_;
    std::vector<QString> parts_;
    // Cells: the separator after each cell but the last. The first `folded_`
    // of them stand as ",", whatever they were written as.
    std::vector<char16_t> separators_;
    size_t folded_ = 0;
    qsizetype lineBreaks_ = 0;  // cells: the CR LF pairs inside them
    std::unique_ptr<KeyIndex> keys_;
};

// The text before the first "=" of a dictionary row; false when it has none.
bool RowKey(QStringView row, QStringView& key);

// Cell `column` (1-based) of a row, its separators "," "、" "，" alike; false
// when the row has fewer cells. The cell is returned as it stands.
bool CellOfRow(QStringView row, qint64 column, QStringView& cell);

}  // namespace qoz::language
