/*
 * Holds a text value as parts: either cells split at ",", "、" or "，", with each separator's
 * character kept, or rows split at CR LF. split always extends the last part, so the constructor
 * and append share it, and text() joins the parts back together. For rows, a key index built on
 * the first lookup maps keys to rows. setKeyRow and append keep that index up to date, and setRow
 * drops it.
 */
#include "language/structured_value.h"

namespace qoz::language {

namespace {

constexpr QStringView LineBreak = u"\r\n";

qsizetype countLineBreaks(QStringView text)
{
    return text.count(LineBreak);
}

bool isListSeparator(QChar c)
{
    return c == u',' || c == u'、' || c == u'，';
}

}  // namespace

bool RowKey(QStringView row, QStringView& key)
{
    const qsizetype equals = row.indexOf(u'=');
    if (equals < 0) return false;
    key = row.left(equals);
    return true;
}

bool CellOfRow(QStringView row, qint64 column, QStringView& cell)
{
    qsizetype from = 0;
    // index is the 1-based number of the cell that begins at from. On "a、b,c", column 2 gives b,
    // column 4 fails because index stops at 3, and a column of 0 or below never matches.
    qint64 index = 1;
    for (qsizetype k = 0; k < row.size(); ++k) {
        if (!isListSeparator(row[k])) continue;
        if (index == column) {
            cell = row.mid(from, k - from);
            return true;
        }
        ++index;
        from = k + 1;
    }
    if (index != column) return false;
    cell = row.mid(from);
    return true;
}

StructuredValue::StructuredValue(Shape shape, const QString& text) : shape_(shape)
{
    // The single empty part gives split a last part to extend, and it is the whole value of an
    // empty text.
    parts_.emplace_back();
    split(text);
    if (shape == Shape::Cells) lineBreaks_ = countLineBreaks(text);
}

qsizetype StructuredValue::lineBreaks() const
{
    // Each row boundary is exactly one CR LF, so rows need no stored count; in cells, the line
    // breaks sit inside the parts.
    return shape_ == Shape::Cells ? lineBreaks_ : qsizetype(parts_.size()) - 1;
}

// Splits `text` onto the parts, its first piece going onto the end of the
// last part (a value that grows continues its last part).
void StructuredValue::split(QStringView text)
{
    qsizetype from = 0;
    if (shape_ == Shape::Cells) {
        for (qsizetype k = 0; k < text.size(); ++k) {
            if (!isListSeparator(text[k])) continue;
            parts_.back() += text.mid(from, k - from);
            parts_.emplace_back();
            separators_.push_back(text[k].unicode());
            from = k + 1;
        }
        parts_.back() += text.mid(from);
        return;
    }
    for (;;) {
        const qsizetype at = text.indexOf(LineBreak, from);
        if (at < 0) break;
        parts_.back() += text.mid(from, at - from);
        parts_.emplace_back();
        from = at + LineBreak.size();
    }
    parts_.back() += text.mid(from);
}

QString StructuredValue::text() const
{
    const bool cells = shape_ == Shape::Cells;
    // Reserves one unit for each cell separator or two for each CR LF between parts; for example,
    // three rows of 2 characters need 6 + 4 = 10.
    qsizetype size = qsizetype(parts_.size() - 1) * (cells ? 1 : LineBreak.size());
    for (const QString& part : parts_) size += part.size();
    QString joined;
    joined.reserve(size);
    for (size_t k = 0; k < parts_.size(); ++k) {
        if (k > 0) {
            if (!cells)
                joined += LineBreak;
            else
                joined += k - 1 < folded_ ? u',' : QChar(separators_[k - 1]);
        }
        joined += parts_[k];
    }
    return joined;
}

void StructuredValue::setCell(qsizetype cell, const QString& text)
{
    // cell is 0-based: setCell(3, "x") on "a、b" adds two empty cells, folds all three separators
    // to "," and gives "a,b,,x".
    while (qsizetype(parts_.size()) <= cell) {
        parts_.emplace_back();
        separators_.push_back(u',');
    }
    folded_ = separators_.size();
    lineBreaks_ += countLineBreaks(text) - countLineBreaks(parts_[cell]);
    parts_[cell] = text;
}

void StructuredValue::append(QStringView appended)
{
    if (shape_ == Shape::Cells) {
        // No separator lies inside a line break: only the end of the last
        // cell can make one with the appended text.
        lineBreaks_ += countLineBreaks(appended);
        split(appended);
        return;
    }
    const qsizetype lastRow = qsizetype(parts_.size()) - 1;
    // Only an index that is already built is kept up to date. The last row's entry is removed only
    // when it points at that row, so a key first seen on an earlier row keeps that row.
    if (keys_) {
        // The last row may change its key: its entry is worked out again.
        QStringView key;
        if (RowKey(parts_.back(), key)) {
            const auto it = keys_->find(key.toString());
            if (it != keys_->end() && it->second == lastRow) keys_->erase(it);
        }
    }
    // A last row ending in CR meets an appended text beginning with LF: the
    // two make the line break between them.
    if (parts_.back().endsWith(u'\r') && appended.startsWith(u'\n')) {
        parts_.back().chop(1);
        parts_.emplace_back();
        appended = appended.mid(1);
    }
    split(appended);
    if (keys_)
        for (qsizetype row = lastRow; row < qsizetype(parts_.size()); ++row) indexRow(row);
}

StructuredValue::KeyIndex& StructuredValue::keys()
{
    if (!keys_) {
        keys_ = std::make_unique<KeyIndex>();
        keys_->reserve(parts_.size());
        for (qsizetype row = 0; row < qsizetype(parts_.size()); ++row) indexRow(row);
    }
    return *keys_;
}

void StructuredValue::indexRow(qsizetype row)
{
    QStringView key;
    if (RowKey(parts_[row], key)) keys_->try_emplace(key.toString(), row);
}

qsizetype StructuredValue::keyRow(const QString& key)
{
    const KeyIndex& index = keys();
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

void StructuredValue::setKeyRow(const QString& key, const QString& line)
{
    // keyRow builds the index when it is absent, so keys_ is set in both insert branches below;
    // replacing a row leaves its index entry untouched.
    const qsizetype row = keyRow(key);
    if (row >= 0) {
        parts_[row] = line;
        return;
    }
    if (parts_.size() == 1 && parts_.front().isEmpty()) {
        parts_.front() = line;
        keys_->try_emplace(key, 0);
        return;
    }
    parts_.push_back(line);
    keys_->try_emplace(key, qsizetype(parts_.size()) - 1);
}

void StructuredValue::setRow(qsizetype row, const QString& text)
{
    // Any row may change its key here, so the index is dropped and the next keyRow rebuilds it.
    keys_.reset();
    if (qsizetype(parts_.size()) <= row) parts_.resize(size_t(row) + 1);
    if (!text.contains(LineBreak)) {
        parts_[row] = text;
        return;
    }
    // E.g. setRow(1, "x\r\ny") on rows a, b, c: a temporary Rows value splits the text, x replaces
    // b and y is inserted after it, giving a, x, y, c.
    StructuredValue pieces(Shape::Rows, text);
    parts_[row] = std::move(pieces.parts_.front());
    parts_.insert(parts_.begin() + row + 1,
                  std::make_move_iterator(pieces.parts_.begin() + 1),
                  std::make_move_iterator(pieces.parts_.end()));
}

}  // namespace qoz::language
