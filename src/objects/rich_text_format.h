#pragma once

#include <QByteArray>
#include <QTextFormat>

class QTextDocument;

// Rich text as word processors exchange it (RTF), for the extended text box:
// the part of it the box can show — bold, italic, underline, strike-out,
// colours, fonts and sizes, paragraphs with their alignment and indents, and
// protected ranges. What else a file holds (pictures, tables, styles, fields)
// is passed over; its text is kept where it is text.
namespace qoz::objects {

// The character property that marks protected text: the user cannot change
// it in the box.
inline constexpr int ProtectedTextProperty = QTextFormat::UserProperty + 1;

// The document as RTF, in code page 932 with every other character as a
// Unicode escape. What it writes reads back to the same text and formats.
QByteArray WriteRichTextFormat(const QTextDocument& document);

// Replaces the document's content with the RTF's. False (the document
// unchanged) when the bytes are no RTF ("{\rtf" at their start).
bool ReadRichTextFormat(const QByteArray& rtf, QTextDocument& document);

}  // namespace qoz::objects
