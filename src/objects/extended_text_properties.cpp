/*
 * The property table of ProgramRichText. Each row pairs a Japanese property name with a reader and
 * a writer. Every reader and writer finds the box behind the PropertyTarget with boxOf and returns
 * empty text or changes nothing when the widget is some other control. Character writers go
 * through applyToSelection and paragraph writers through applyToParagraphs. On/off readers test
 * every selected character with wholeSelection, while colour, font name and size read only the
 * first selected character. Rows with a null reader can only be written.
 */
#include "interpreter/colours.h"
#include "language/number_text.h"
#include "objects/extended_text.h"
#include "objects/line_breaks.h"
#include "objects/property_support.h"
#include "objects/rich_text_format.h"
#include "text/codepage932.h"

#include <QTextBlock>
#include <QTextCursor>

#include <array>
#include <cmath>

// The extended text box's own properties: its text as RTF, and the formats
// of its selection — characters, paragraphs and protection.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

ProgramRichText* boxOf(PropertyTarget& target)
{
    // Null when the widget is no ProgramRichText, which every caller checks before anything else.
    return dynamic_cast<ProgramRichText*>(target.object.widget.data());
}

// The formats of every character selected, or of the one before the caret.
template <typename Test>
bool wholeSelection(ProgramRichText& box, Test test)
{
    const QTextCursor cursor = box.textCursor();
    // Without a selection, the caret's format (the character before it) is tested.
    if (!cursor.hasSelection()) return test(cursor.charFormat());
    QTextCursor one(box.document());
    // Each character is tested through its own one-character cursor, because a selection's
    // charFormat reports just one character. So "ab" with only "a" bold reads false.
    for (int at = cursor.selectionStart(); at < cursor.selectionEnd(); ++at) {
        one.setPosition(at);
        one.setPosition(at + 1, QTextCursor::KeepAnchor);
        if (!test(one.charFormat())) return false;
    }
    return true;
}

// A character format given to the selection, or to what is typed next
// when nothing is selected.
void applyToSelection(ProgramRichText& box, const QTextCharFormat& format)
{
    // Merging changes only the properties the format sets, so applying italic keeps bold. Without
    // a selection, the caret's format changes, and the next typed text takes it.
    QTextCursor cursor = box.textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        box.mergeCurrentCharFormat(format);
}

// A paragraph format given to every paragraph the selection touches.
void applyToParagraphs(ProgramRichText& box, const QTextBlockFormat& format)
{
    QTextCursor cursor = box.textCursor();
    // On a selection cursor this reaches every paragraph from the selection's start to its end;
    // with a caret alone, just the caret's paragraph.
    cursor.mergeBlockFormat(format);
}

int number(const QString& value, int fallback)
{
    qint32 n = 0;
    // The fallback is used when the text is no number or does not fit in 32 bits.
    return language::ToInt32(language::TextToNumber(value), n) ? n : fallback;
}

QString readRtf(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    // fromLatin1 turns each RTF byte into one character, so the bytes come back unchanged.
    return box ? QString::fromLatin1(WriteRichTextFormat(*box->document())) : QString();
}
// RTF is seven-bit text; characters beyond it are the code page's bytes
// written raw, as some writers leave them. A text that is no RTF is set as
// plain text.
void writeRtf(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return;
    // A false result from ReadRichTextFormat is taken to mean the value is not RTF.
    if (!ReadRichTextFormat(text::toCodePage932(value), *box->document())) box->setPlainText(ToBoxText(value));
    // New content lost its links, so they are marked again; then the caret goes to the start.
    box->markAddresses();
    box->moveCursor(QTextCursor::Start);
}

// The four character styles as rows: each reads "1" when the whole
// selection has it.
template <bool (QTextCharFormat::*Has)() const, void (QTextCharFormat::*Set)(bool)>
QString readStyle(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    // Without a box the flag reads as off.
    return flagText(box && wholeSelection(*box, [](const QTextCharFormat& f) { return (f.*Has)(); }));
}
template <bool (QTextCharFormat::*Has)() const, void (QTextCharFormat::*Set)(bool)>
void writeStyle(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return;
    QTextCharFormat format;
    (format.*Set)(isOn(value));
    applyToSelection(*box, format);
}

bool isBold(const QTextCharFormat& format)
{
    // A weight of QFont::Bold or heavier counts, so ExtraBold reads as bold but DemiBold does not.
    return format.fontWeight() >= QFont::Bold;
}
QString readBold(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    return flagText(box && wholeSelection(*box, &isBold));
}
void writeBold(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return;
    QTextCharFormat format;
    // Switching off sets Normal weight, so a semibold run becomes normal too.
    format.setFontWeight(isOn(value) ? QFont::Bold : QFont::Normal);
    applyToSelection(*box, format);
}

QTextCharFormat selectionStartFormat(ProgramRichText& box)
{
    // A cursor's charFormat is the format of the character before its position. To read the first
    // selected character, the cursor therefore selects one character forward from the selection's
    // start. Without a selection, it reads the character before the caret.
    QTextCursor cursor = box.textCursor();
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    return cursor.charFormat();
}

QString readColour(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return QString();
    const QTextCharFormat format = selectionStartFormat(*box);
    const QColor colour =
        format.foreground().style() == Qt::NoBrush ? box->palette().text().color() : format.foreground().color();
    return interpreter::ColourToText(interpreter::RgbColour(colour.red(), colour.green(), colour.blue()));
}
void writeColour(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return;
    // The parsed colour is split into red, green and blue; no alpha is carried.
    const quint32 colour = interpreter::ParseColourText(value);
    QTextCharFormat format;
    format.setForeground(QColor(interpreter::ColourRed(colour), interpreter::ColourGreen(colour),
                                interpreter::ColourBlue(colour)));
    applyToSelection(*box, format);
}

QString readFontName(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return QString();
    const QStringList families = selectionStartFormat(*box).fontFamilies().toStringList();
    // An empty family list means the character uses the document's default font.
    return families.isEmpty() ? box->document()->defaultFont().family() : families.first();
}
void writeFontName(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    if (!box || value.trimmed().isEmpty()) return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{value.trimmed()});
    applyToSelection(*box, format);
}

QString readFontSize(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return QString();
    const QTextCharFormat format = selectionStartFormat(*box);
    const double size =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : box->document()->defaultFont().pointSizeF();
    return language::FormatNumber(size);
}
// Sizes from 1 to 1638 points; anything else changes nothing.
void writeFontSize(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    const double size = language::TextToNumber(value);
    // Written as a negation, the test also rejects a NaN, since every comparison with one is
    // false.
    if (!box || !(size >= 1 && size <= 1638)) return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    applyToSelection(*box, format);
}

// The order gives the word numbers: 0 left, 1 right, 2 centre. Reader and writer share them.
constexpr std::array<QStringView, 3> AlignmentWords = {u"左揃え", u"右揃え", u"中央揃え"};

QString readAlignment(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return QString();
    // Only horizontal bits count, taken from the paragraph holding the cursor's position. Left,
    // justified or no alignment all read as word 0.
    const Qt::Alignment alignment = box->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    return WordOf(AlignmentWords, alignment & Qt::AlignRight ? 1 : alignment & Qt::AlignHCenter ? 2 : 0);
}
void writeAlignment(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    const int word = WordNumber(AlignmentWords, value);
    // An unknown word gives a negative number and changes nothing.
    if (!box || word < 0 || word > 2) return;
    QTextBlockFormat format;
    format.setAlignment(word == 1 ? Qt::AlignRight : word == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    applyToParagraphs(*box, format);
}

// Indents are pixels, as every length a program gives its controls.
template <qreal (QTextBlockFormat::*Read)() const>
QString readIndent(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    // Margins are rounded to whole pixels: 12.5 becomes 13.
    return box ? QString::number(std::lround((box->textCursor().blockFormat().*Read)())) : QString();
}
void writeIndents(PropertyTarget& target, const QString& value, bool left, bool right)
{
    ProgramRichText* box = boxOf(target);
    // A negative or non-numeric indent changes nothing; 0 is accepted and clears the margin.
    const int indent = number(value, -1);
    if (!box || indent < 0) return;
    QTextBlockFormat format;
    if (left) format.setLeftMargin(indent);
    if (right) format.setRightMargin(indent);
    applyToParagraphs(*box, format);
}
void writeLeftIndent(PropertyTarget& target, HandlerContext&, const QString& value)
{
    writeIndents(target, value, true, false);
}
void writeRightIndent(PropertyTarget& target, HandlerContext&, const QString& value)
{
    writeIndents(target, value, false, true);
}
void writeBothIndents(PropertyTarget& target, HandlerContext&, const QString& value)
{
    writeIndents(target, value, true, true);
}

QString readLock(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramRichText* box = boxOf(target);
    // Unlike the style readers, this needs a selection: with only a caret it reads off.
    return flagText(box && box->textCursor().hasSelection() && wholeSelection(*box, [](const QTextCharFormat& f) {
                        return f.boolProperty(ProtectedTextProperty);
                    }));
}
void writeLock(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramRichText* box = boxOf(target);
    if (!box) return;
    QTextCharFormat format;
    // This is the property ProgramRichText checks before each edit, so locked text refuses typing
    // and deletion. With no selection, the text typed next becomes locked.
    format.setProperty(ProtectedTextProperty, isOn(value));
    applyToSelection(*box, format);
}

void writeAddresses(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramRichText* box = boxOf(target)) box->setColoursAddresses(isOn(value));
}

void writeVertical(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramRichText* box = boxOf(target)) box->setVertical(isOn(value));
}

constexpr ObjectPropertyRow Rows[] = {
    {u"RTF内容", &readRtf, &writeRtf},
    {u"選択太字", &readBold, &writeBold},
    {u"選択斜体",
     &readStyle<&QTextCharFormat::fontItalic, &QTextCharFormat::setFontItalic>,
     &writeStyle<&QTextCharFormat::fontItalic, &QTextCharFormat::setFontItalic>},
    {u"選択下線",
     &readStyle<&QTextCharFormat::fontUnderline, &QTextCharFormat::setFontUnderline>,
     &writeStyle<&QTextCharFormat::fontUnderline, &QTextCharFormat::setFontUnderline>},
    {u"選択取り消し線",
     &readStyle<&QTextCharFormat::fontStrikeOut, &QTextCharFormat::setFontStrikeOut>,
     &writeStyle<&QTextCharFormat::fontStrikeOut, &QTextCharFormat::setFontStrikeOut>},
    {u"選択色", &readColour, &writeColour},
    {u"選択フォント名", &readFontName, &writeFontName},
    {u"選択フォントサイズ", &readFontSize, &writeFontSize},
    {u"選択文字位置", &readAlignment, &writeAlignment},
    {u"選択左余白", &readIndent<&QTextBlockFormat::leftMargin>, &writeLeftIndent},
    {u"選択右余白", &readIndent<&QTextBlockFormat::rightMargin>, &writeRightIndent},
    {u"選択余白", &readIndent<&QTextBlockFormat::leftMargin>, &writeBothIndents},
    {u"選択文字ロック", &readLock, &writeLock},
    {u"アドレス色付け", nullptr, &writeAddresses},
    {u"縦書き", nullptr, &writeVertical},
};

}  // namespace

std::span<const ObjectPropertyRow> ExtendedTextRows()
{
    // The span views a static array, so it stays valid for the whole run.
    return Rows;
}

}  // namespace qoz::objects
