/*
 * Converts a QTextDocument to RTF and back. WriteRichTextFormat walks the document twice: once to
 * collect the distinct font families and foreground colours into the tables, then to emit one
 * \pard paragraph per block, with one braced group per fragment that indexes those tables.
 * ReadRichTextFormat checks for the {\rtf header and hands the bytes to RtfReader. RtfReader is a
 * single-pass scanner that keeps a stack of GroupState copies, one per open brace, gathers bytes
 * and characters, and inserts formatted runs through a QTextCursor whenever a control word, brace
 * or paragraph end flushes them. The font and colour tables read from the header decide how later
 * text is decoded and coloured.
 */
#include "objects/rich_text_format.h"

#include "text/codepage932.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qoz::objects {

namespace {

// Document lengths are pixels at 96 per inch; RTF's are twips (1/1440 inch).
constexpr double TwipsPerPixel = 15.0;
// Code page 932 is the font character set 128 and the document code page of
// Japanese word processors.
constexpr int ShiftJisCharset = 128;
constexpr int ShiftJisCodePage = 932;

// ---- writing -------------------------------------------------------------

void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == u'\n') {
            out += "\\line ";
        } else if (u == u'\r') {
            // Dropped so that a \r\n pair yields only the one \line that comes from the \n.
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // A signed 16-bit number, then one fallback character (\uc1).
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

// A font name in the font table: its code-page bytes where the code page
// holds it whole, Unicode escapes where it does not.
void appendFontName(QByteArray& out, const QString& name)
{
    const QByteArray bytes = text::toCodePage932(name);
    if (text::fromCodePage932(bytes) != name) {
        appendEscaped(out, name);
        return;
    }
    for (const char byte : bytes) {
        const auto b = uchar(byte);
        // High bytes, the RTF specials and the ';' that ends a table entry become \'hh escapes;
        // this also covers a Shift-JIS trail byte equal to '\' (0x5C), which would otherwise start
        // a control word.
        if (b >= 0x80 || b == '\\' || b == '{' || b == '}' || b == ';')
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        else
            out += char(b);
    }
}

QString familyOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    // Falls back to the document's default family when the fragment sets none, so every fragment
    // maps to an entry of the font table.
    return families.isEmpty() ? document.defaultFont().family() : families.first();
}

double pointSizeOf(const QTextCharFormat& format, const QTextDocument& document)
{
    if (format.hasProperty(QTextFormat::FontPointSize)) return format.fontPointSize();
    const double size = document.defaultFont().pointSizeF();
    // Uses 12 pt when neither the fragment nor the document's default font gives a point size; a
    // pixel-sized font reports -1.
    return size > 0 ? size : 12.0;
}

QByteArray twips(double pixels)
{
    // Rounds to the nearest twip: 10.4 px gives 156.
    return QByteArray::number(qint64(std::lround(pixels * TwipsPerPixel)));
}

}  // namespace

QByteArray WriteRichTextFormat(const QTextDocument& document)
{
    // The default family comes first so that it is font 0, the font that \deff0 names as the
    // default.
    QStringList fonts{document.defaultFont().family()};
    QList<QRgb> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString family = familyOf(format, document);
            if (!fonts.contains(family)) fonts.append(family);
            // Only fragments with an explicit foreground add a colour-table entry; the rest keep
            // the automatic colour.
            if (format.foreground().style() != Qt::NoBrush) {
                const QRgb colour = format.foreground().color().rgb();
                if (!colours.contains(colour)) colours.append(colour);
            }
        }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg932\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset128 ";
        appendFontName(out, fonts[i]);
        out += ";}";
    }
    // The table opens with an empty entry (the leading ';'), so the first collected colour is
    // \cf1.
    out += "}\n{\\colortbl ;";
    for (const QRgb colour : colours)
        out += "\\red" + QByteArray::number(qRed(colour)) + "\\green" + QByteArray::number(qGreen(colour)) + "\\blue"
               + QByteArray::number(qBlue(colour)) + ';';
    out += "}\n";

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat paragraph = block.blockFormat();
        out += "\\pard";
        const Qt::Alignment alignment = paragraph.alignment() & Qt::AlignHorizontal_Mask;
        // Centre is tested first, then right, then justify; any other alignment, including none,
        // is written as \ql.
        out += alignment & Qt::AlignHCenter ? "\\qc"
               : alignment & Qt::AlignRight ? "\\qr"
               : alignment & Qt::AlignJustify ? "\\qj"
                                              : "\\ql";
        // The margins and the first-line indent go out in twips; a 20 px left margin, for example,
        // becomes \li300.
        out += "\\li" + twips(paragraph.leftMargin()) + "\\ri" + twips(paragraph.rightMargin()) + "\\fi"
               + twips(paragraph.textIndent()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The first pass added every family, so indexOf finds it. \fs counts half-points, so
            // 10.5 pt is written as \fs21.
            out += "{\\f" + QByteArray::number(fonts.indexOf(familyOf(format, document))) + "\\fs"
                   + QByteArray::number(qint64(std::lround(pointSizeOf(format, document) * 2)));
            if (format.fontWeight() >= QFont::Bold) out += "\\b";
            if (format.fontItalic()) out += "\\i";
            if (format.fontUnderline()) out += "\\ul";
            if (format.fontStrikeOut()) out += "\\strike";
            // The reader turns \protect back into this same property.
            if (format.boolProperty(ProtectedTextProperty)) out += "\\protect";
            if (format.foreground().style() != Qt::NoBrush)
                out += "\\cf" + QByteArray::number(colours.indexOf(format.foreground().color().rgb()) + 1);
            out += ' ';
            appendEscaped(out, fragment.text());
            out += '}';
        }
        // Between paragraphs only: a \par after the last would make one more.
        if (block.next().isValid()) out += "\\par\n";
    }
    out += "}\n";
    return out;
}

namespace {

// ---- reading -------------------------------------------------------------

enum class Destination { Text, FontTable, ColourTable, Skipped };

// What a group carries and a closing brace puts back.
struct GroupState {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool protectedText = false;
    int font = -1;        // -1: the document's default font
    // \fs counts half-points, so 24 is the 12 pt that text gets until an \fs sets its size.
    int halfPoints = 24;  // 12 pt
    int colour = 0;       // 0: the automatic colour
    int skipAfterUnicode = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Indents stay in twips here and are divided into pixels only when a paragraph ends.
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
};

// Destinations whose content is no text of the document.
const QSet<QByteArray>& skippedDestinations()
{
    // A group that starts with one of these words is still scanned, but its text, tables and
    // formats are dropped until it closes.
    static const QSet<QByteArray> names{
        "stylesheet", "info",      "pict",        "object",   "header",   "headerl",   "headerr",  "headerf",
        "footer",     "footerl",   "footerr",     "footerf",  "fldinst",  "themedata", "listtable", "listoverridetable",
        "rsidtbl",    "latentstyles", "datastore", "xmlnstbl", "generator", "filetbl",  "revtbl",   "colorschememapping",
        "footnote",   "annotation", "bkmkstart",  "bkmkend",  "nonshppict", "shp",     "mmathPr",  "pgdsctbl",
    };
    return names;
}

struct FontEntry {
    QString name;
    // Stays -1 when the entry has no \fcharset; decoding then falls back to the document's code
    // page.
    int charset = -1;
};

class RtfReader {
public:
    // The reader keeps a reference to rtf, so the bytes must outlive it.
    RtfReader(const QByteArray& rtf, QTextDocument& document) : in_(rtf), document_(document), cursor_(&document) {}

    void read()
    {
        // Reading replaces the whole document, and the cursor is rebuilt at the start of the
        // emptied document.
        document_.clear();
        cursor_ = QTextCursor(&document_);
        // This bottom state stands outside any brace, so the document's own group is the second
        // entry.
        groups_.append(GroupState());
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == '{') {
                flushText();
                ++at_;
                // Each brace pushes a copy of the current state, so formats set inside a group end
                // with that group.
                groups_.append(groups_.last());
            } else if (c == '}') {
                flushText();
                ++at_;
                // The document's own group ends the document: its last
                // paragraph takes the formats in force there, and what
                // follows is no part of it.
                if (groups_.size() == 2) break;
                endGroup();
            } else if (c == '\\') {
                readControl();
            } else if (c == '\r' || c == '\n') {
                ++at_;
            } else {
                ++at_;
                // Any other byte is text in whatever code page applies where it stands.
                textByte(uchar(c));
            }
        }
        flushText();
        // The last paragraph gets its block format, and no new block follows it.
        endParagraph(false);
    }

private:
    GroupState& state() { return groups_.last(); }

    void endGroup()
    {
        const Destination ending = state().destination;
        // A font entry still waiting for its ';' is stored when its group closes, so {\f1 Name}
        // without a semicolon still counts.
        if (ending == Destination::FontTable && !fontName_.isEmpty()) storeFont();
        // The bottom state is never popped, so a surplus closing brace cannot empty the stack.
        if (groups_.size() > 1) groups_.removeLast();
    }

    void readControl()
    {
        ++at_;  // the backslash
        if (at_ >= in_.size()) return;
        const char c = in_[at_];
        // A control symbol is a backslash followed by one non-letter.
        if (!std::isalpha(uchar(c))) {
            ++at_;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                textCharacter(QChar(c));
                return;
            case '~':
                textCharacter(QChar(0x00A0));
                return;
            case '_':
                textCharacter(QChar(u'-'));
                return;
            case '-':
                // An optional hyphen shows nothing.
                return;
            case '*':
                // The flag applies only to the next control word; word() reads it and clears it.
                pendingIgnorable_ = true;
                return;
            case '\'':
                hexByte();
                return;
            case '\r':
            case '\n':
                // A backslash before a raw line break acts as \par.
                word("par", false, 0);
                return;
            default:
                return;
            }
        }
        qsizetype start = at_;
        while (at_ < in_.size() && std::isalpha(uchar(in_[at_])) && at_ - start < 32) ++at_;
        const QByteArray name = in_.mid(start, at_ - start);
        bool hasNumber = false;
        qint64 number = 0;
        bool negative = false;
        if (at_ < in_.size() && in_[at_] == '-') {
            negative = true;
            ++at_;
        }
        start = at_;
        while (at_ < in_.size() && std::isdigit(uchar(in_[at_])) && at_ - start < 10) {
            number = number * 10 + (in_[at_] - '0');
            hasNumber = true;
            ++at_;
        }
        if (negative) number = -number;
        if (at_ < in_.size() && in_[at_] == ' ') ++at_;  // the delimiter belongs to the word
        // Ten digits can exceed int, so the number is clamped first: \fs9999999999 arrives as
        // 2147483647.
        word(name, hasNumber, int(std::clamp<qint64>(number, -2147483647, 2147483647)));
    }

    void word(const QByteArray& name, bool hasNumber, int number)
    {
        const bool ignorable = pendingIgnorable_;
        // The flag is cleared even when the word then falls in a skipped group.
        pendingIgnorable_ = false;
        // Inside a skipped group every control word is ignored, including nested destinations,
        // until the group's closing brace.
        if (state().destination == Destination::Skipped) return;
        // Text before a control word is done with, except before a Unicode
        // character, which joins it.
        if (name != "u") flushText();
        GroupState& s = state();

        // Destinations.
        if (name == "fonttbl") return startDestination(Destination::FontTable);
        if (name == "colortbl") {
            startDestination(Destination::ColourTable);
            colourEntry_ = QColor();
            // A new colour table replaces any earlier one.
            colours_.clear();
            return;
        }
        if (skippedDestinations().contains(name)) return startDestination(Destination::Skipped);
        if (ignorable && name != "ud" && name != "upr") return startDestination(Destination::Skipped);

        if (s.destination == Destination::FontTable) {
            if (name == "f") {
                // Inside the table, \f starts a new entry and stores the previous one if its name
                // has not been stored yet.
                if (!fontName_.isEmpty()) storeFont();
                fontNumber_ = number;
                fontCharset_ = -1;
            } else if (name == "fcharset") {
                fontCharset_ = number;
            }
            return;
        }
        if (s.destination == Destination::ColourTable) {
            // The first colour word makes the entry black before setting its component, so
            // \red255; alone gives pure red; an entry with no words stays invalid and keeps the
            // automatic colour.
            if (!colourEntry_.isValid()) colourEntry_ = QColor(0, 0, 0);
            if (name == "red") colourEntry_.setRed(std::clamp(number, 0, 255));
            if (name == "green") colourEntry_.setGreen(std::clamp(number, 0, 255));
            if (name == "blue") colourEntry_.setBlue(std::clamp(number, 0, 255));
            return;
        }

        // The skip after \u counts characters of text, not control words.
        const bool on = !hasNumber || number != 0;
        if (name == "u") {
            flushBytes();
            skipping_ = 0;
            text_ += QChar(char16_t(number < 0 ? number + 65536 : number));
            // Set after the character is added, so that the next skipAfterUnicode units of text
            // (the fallback) are dropped.
            skipping_ = s.skipAfterUnicode;
            return;
        }
        // Any other control word ends a pending fallback early.
        skipping_ = 0;
        if (name == "par") return endParagraph(true);
        if (name == "line") return textCharacter(QChar::LineSeparator);
        if (name == "tab") return textCharacter(QChar(u'\t'));
        if (name == "emdash") return textCharacter(QChar(0x2014));
        if (name == "endash") return textCharacter(QChar(0x2013));
        if (name == "bullet") return textCharacter(QChar(0x2022));
        if (name == "lquote") return textCharacter(QChar(0x2018));
        if (name == "rquote") return textCharacter(QChar(0x2019));
        if (name == "ldblquote") return textCharacter(QChar(0x201C));
        if (name == "rdblquote") return textCharacter(QChar(0x201D));

        if (name == "ansicpg") {
            // Only the value 932 changes how bytes decode; under any other code page, bytes are
            // read as Latin-1.
            codePage_ = number;
        } else if (name == "deff") {
            defaultFont_ = number;
        } else if (name == "uc") {
            // Fallback counts above 8 are cut to 8, and negative counts to 0.
            s.skipAfterUnicode = std::clamp(number, 0, 8);
        } else if (name == "b") {
            s.bold = on;
        } else if (name == "i") {
            s.italic = on;
        } else if (name == "ulnone") {
            s.underline = false;
        } else if (name.startsWith("ul") && name != "ulc") {
            s.underline = on;
        } else if (name == "strike" || name == "striked") {
            s.strikeOut = on;
        } else if (name == "protect") {
            s.protectedText = on;
        } else if (name == "f") {
            s.font = number;
        } else if (name == "fs") {
            // \fs0 and negative sizes are ignored; any other size is kept between 2 and 3276
            // half-points, that is 1 to 1638 pt.
            if (number > 0) s.halfPoints = std::clamp(number, 2, 3276);
        } else if (name == "cf") {
            s.colour = number;
        } else if (name == "plain") {
            const GroupState fresh;
            s.bold = fresh.bold;
            s.italic = fresh.italic;
            s.underline = fresh.underline;
            s.strikeOut = fresh.strikeOut;
            s.protectedText = fresh.protectedText;
            s.font = fresh.font;
            s.halfPoints = fresh.halfPoints;
            s.colour = fresh.colour;
        } else if (name == "pard") {
            // Resets only the paragraph settings.
            const GroupState fresh;
            s.alignment = fresh.alignment;
            s.leftIndent = fresh.leftIndent;
            s.rightIndent = fresh.rightIndent;
            s.firstIndent = fresh.firstIndent;
        } else if (name == "ql") {
            s.alignment = Qt::AlignLeft;
        } else if (name == "qr") {
            s.alignment = Qt::AlignRight;
        } else if (name == "qc") {
            s.alignment = Qt::AlignHCenter;
        } else if (name == "qj") {
            s.alignment = Qt::AlignJustify;
        } else if (name == "li") {
            s.leftIndent = number;
        } else if (name == "ri") {
            s.rightIndent = number;
        } else if (name == "fi") {
            s.firstIndent = number;
        }
    }

    void startDestination(Destination destination)
    {
        flushText();
        // The destination is set on the current group, so it ends when that group's brace closes.
        state().destination = destination;
        if (destination == Destination::FontTable) {
            fontName_.clear();
            fontNumber_ = -1;
            fontCharset_ = -1;
        }
    }

    void hexByte()
    {
        // A \' escape cut off at the end of the input ends the scan.
        if (at_ + 2 > in_.size()) {
            at_ = in_.size();
            return;
        }
        bool ok = false;
        // Invalid hex digits drop the escape, but the two bytes are still consumed.
        const int value = in_.mid(at_, 2).toInt(&ok, 16);
        at_ += 2;
        if (ok) textByte(uchar(value));
    }

    // A byte of text in the code page that holds where it stands.
    void textByte(uchar byte)
    {
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        const Destination destination = state().destination;
        if (destination == Destination::Skipped) return;
        if (destination == Destination::ColourTable) {
            // In the colour table only ';' matters: it closes the entry being built, which stays
            // invalid if no colour word came.
            if (byte == ';') {
                colours_.append(colourEntry_);
                colourEntry_ = QColor();
            }
            return;
        }
        bytes_.append(char(byte));
    }

    void textCharacter(QChar c)
    {
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        if (state().destination == Destination::Skipped || state().destination == Destination::ColourTable) return;
        flushBytes();
        text_ += c;
    }

    // The bytes gathered so far become characters.
    void flushBytes()
    {
        if (bytes_.isEmpty()) return;
        // Within a font table entry, the bytes decode by the entry's own \fcharset, or by the
        // document code page when the entry has none; ordinary text decodes by the charset of the
        // current font.
        const bool japanese = state().destination == Destination::FontTable
                                  ? (fontCharset_ == ShiftJisCharset || (fontCharset_ < 0 && codePage_ == ShiftJisCodePage))
                                  : isJapanese(state().font);
        text_ += japanese ? text::fromCodePage932(bytes_) : QString::fromLatin1(bytes_);
        bytes_.clear();
    }

    bool isJapanese(int font) const
    {
        // A negative font number stands for the default font named by \deff.
        const auto found = fonts_.constFind(font < 0 ? defaultFont_ : font);
        if (found != fonts_.cend() && found->charset >= 0) return found->charset == ShiftJisCharset;
        return codePage_ == ShiftJisCodePage;
    }

    // The text gathered so far goes where the group's destination says.
    void flushText()
    {
        flushBytes();
        if (text_.isEmpty()) return;
        const GroupState& s = state();
        if (s.destination == Destination::FontTable) {
            fontName_ += text_;
            text_.clear();
            // A name is stored as soon as its ';' arrives, even in the middle of a group.
            if (fontName_.contains(u';')) storeFont();
            return;
        }
        if (s.destination != Destination::Text) {
            // Text in the colour table or in a skipped group is thrown away.
            text_.clear();
            return;
        }
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontStrikeOut(s.strikeOut);
        const auto font = fonts_.constFind(s.font < 0 ? defaultFont_ : s.font);
        // An unknown or unnamed font leaves the family unset, so the document's default font
        // applies.
        if (font != fonts_.cend() && !font->name.isEmpty()) format.setFontFamilies(QStringList{font->name});
        format.setFontPointSize(s.halfPoints / 2.0);
        // Entry 0 of the colour table is the automatic colour.
        if (s.colour > 0 && s.colour < colours_.size() && colours_[s.colour].isValid())
            format.setForeground(colours_[s.colour]);
        if (s.protectedText) format.setProperty(ProtectedTextProperty, true);
        // Each flushed run is inserted with its own complete format built from the group state.
        cursor_.insertText(text_, format);
        text_.clear();
    }

    void storeFont()
    {
        QString name = fontName_;
        // Only the text before the first ';' is the name.
        const qsizetype end = name.indexOf(u';');
        if (end >= 0) name.truncate(end);
        // An entry seen before any \f number is dropped, and a repeated number replaces the
        // earlier entry.
        if (fontNumber_ >= 0) fonts_.insert(fontNumber_, {name.trimmed(), fontCharset_});
        fontName_.clear();
    }

    void endParagraph(bool another)
    {
        // `another` is false only at the end of the input, so the last paragraph gets no empty
        // block after it.
        flushText();
        const GroupState& s = state();
        QTextBlockFormat paragraph;
        paragraph.setAlignment(s.alignment);
        paragraph.setLeftMargin(s.leftIndent / TwipsPerPixel);
        paragraph.setRightMargin(s.rightIndent / TwipsPerPixel);
        paragraph.setTextIndent(s.firstIndent / TwipsPerPixel);
        // The format goes on the current block, so the paragraph settings in force at \par apply
        // to the paragraph that \par ends.
        cursor_.setBlockFormat(paragraph);
        if (another) cursor_.insertBlock();
    }

    const QByteArray& in_;
    qsizetype at_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;
    QList<GroupState> groups_;
    QString text_;
    QByteArray bytes_;
    int skipping_ = 0;
    bool pendingIgnorable_ = false;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    QString fontName_;
    int fontNumber_ = -1;
    int fontCharset_ = -1;
    QList<QColor> colours_;
    QColor colourEntry_;
};

}  // namespace

bool ReadRichTextFormat(const QByteArray& rtf, QTextDocument& document)
{
    // Leading whitespace is allowed; anything else before {\rtf makes the call return false
    // without touching the document.
    qsizetype start = 0;
    while (start < rtf.size() && std::isspace(uchar(rtf[start]))) ++start;
    const QByteArray from = rtf.mid(start);
    if (!from.startsWith("{\\rtf")) return false;
    // `from` lives until read() returns, which RtfReader needs because it keeps only a reference
    // to the bytes.
    RtfReader(from, document).read();
    return true;
}

}  // namespace qoz::objects
