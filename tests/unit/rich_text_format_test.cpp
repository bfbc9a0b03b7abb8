/*
 * Tests the text box's rich text reader and writer: ReadRichTextFormat fills a QTextDocument from
 * RTF bytes and WriteRichTextFormat turns one back into seven-bit RTF. textOf and paragraphsOf
 * reduce a document to what a reader of the box sees, so two documents compare equal however their
 * fragments were stored. The tests cover a round trip of everything the box shows, RTF as word
 * processors produce it, bytes that are not RTF, and cut or randomly damaged input whose read text
 * must survive a second round trip.
 */
#include "objects/rich_text_format.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

// Declared inside Qt's namespace so that gtest finds this PrintTo for QString through
// argument-dependent lookup.
QT_BEGIN_NAMESPACE
// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using qoz::objects::ProtectedTextProperty;
using qoz::objects::ReadRichTextFormat;
using qoz::objects::WriteRichTextFormat;

// What a reader of the box sees of one run of text: its characters and the
// formats that show.
struct Run {
    QString text;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool protectedText = false;
    QString colour;  // "" for the automatic colour
    // Defaulted comparison over every field; paragraphsOf relies on it to find runs that differ
    // only in their text.
    bool operator==(const Run&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Run& run)
{
    return out << '"' << run.text.toStdString() << "\" " << run.family.toStdString() << ' ' << run.points
               << (run.bold ? " b" : "") << (run.italic ? " i" : "") << (run.underline ? " u" : "")
               << (run.strikeOut ? " s" : "") << (run.protectedText ? " p" : "") << ' '
               << run.colour.toStdString();
}

struct Paragraph {
    Qt::Alignment alignment;
    double left = 0;
    double right = 0;
    double first = 0;
    std::vector<Run> runs;
    bool operator==(const Paragraph&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Paragraph& paragraph)
{
    out << "[align " << int(paragraph.alignment) << " li " << paragraph.left << " ri " << paragraph.right << " fi "
        << paragraph.first;
    for (const Run& run : paragraph.runs) out << " | " << run;
    return out << ']';
}

// The text as the box holds it: paragraphs joined by line breaks, line
// separators and no-break spaces as they are.
QString textOf(const QTextDocument& document)
{
    QStringList paragraphs;
    // Blocks are joined with \n, while a line separator inside a block stays as U+2028, so the two
    // stay distinguishable.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) paragraphs.append(block.text());
    return paragraphs.join(u'\n');
}

std::vector<Paragraph> paragraphsOf(const QTextDocument& document)
{
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Vertical alignment bits are masked off, so only left, right, centre and the like are
        // compared.
        Paragraph paragraph{format.alignment() & Qt::AlignHorizontal_Mask, format.leftMargin(), format.rightMargin(),
                            format.textIndent(), {}};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            // Where a fragment sets no family or no point size, the document's default font fills
            // it in, so a run is compared by how it shows, not by what it stores.
            Run run{it.fragment().text(),
                    families.isEmpty() ? document.defaultFont().family() : families.first(),
                    f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : document.defaultFont().pointSizeF(),
                    f.fontWeight() >= QFont::Bold,
                    f.fontItalic(),
                    f.fontUnderline(),
                    f.fontStrikeOut(),
                    f.boolProperty(ProtectedTextProperty),
                    f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name()};
            // Runs of the same look are one run, however they were stored.
            if (!paragraph.runs.empty()) {
                // Copies the last run and gives it the new text; if the copy then equals the new
                // run, the two differ only in text and are merged.
                Run joined = paragraph.runs.back();
                joined.text = run.text;
                if (joined == run) {
                    paragraph.runs.back().text += run.text;
                    continue;
                }
            }
            paragraph.runs.push_back(run);
        }
        paragraphs.push_back(paragraph);
    }
    return paragraphs;
}

// Everything the box can show, written and read back unchanged: formats,
// colours, fonts with Japanese names, sizes, paragraphs with alignments and
// indents, protected text, characters RTF escapes, Japanese text and a
// character outside the basic plane.
TEST(RichTextFormat, WhatIsWrittenReadsBackTheSame)
{
    QTextDocument written;
    // An 11-point default for writing; the reader gets a different default below, so equal
    // paragraphs prove each run kept its own font.
    written.setDefaultFont(QFont(QStringLiteral("IPAGothic"), 11));
    QTextCursor cursor(&written);
    QTextCharFormat plain;
    cursor.insertText(QStringLiteral("普通の文字 {braces} \\ back\tslash "), plain);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0xC0, 0x10, 0x20));
    cursor.insertText(QStringLiteral("太字で赤"), bold);
    QTextCharFormat mixed;
    mixed.setFontItalic(true);
    mixed.setFontUnderline(true);
    mixed.setFontStrikeOut(true);
    // A family name in full-width characters, which the writer must escape to stay within seven
    // bits.
    mixed.setFontFamilies({QStringLiteral("ＭＳ 明朝")});
    mixed.setFontPointSize(20);
    mixed.setForeground(QColor(0, 0x80, 0));
    cursor.insertText(QStringLiteral("斜体と下線😀"), mixed);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(40);
    centred.setRightMargin(20);
    // A negative first-line indent, which must come back with its sign.
    centred.setTextIndent(-10);
    cursor.insertBlock(centred);
    QTextCharFormat locked;
    locked.setProperty(ProtectedTextProperty, true);
    locked.setFontFamilies({QStringLiteral("DejaVu Sans")});
    cursor.insertText(QStringLiteral("守られた行"), locked);
    // The line separator stays inside the paragraph instead of starting a new one.
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("続き"), plain);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertBlock(QTextBlockFormat());  // an empty paragraph, then one more
    cursor.insertText(QStringLiteral("最後"), plain);

    const QByteArray rtf = WriteRichTextFormat(written);
    // Seven-bit RTF: every other character is escaped.
    for (const char byte : rtf) ASSERT_LT(uchar(byte), 0x80) << rtf.toStdString();
    QTextDocument read;
    read.setDefaultFont(QFont(QStringLiteral("Sans"), 9));
    ASSERT_TRUE(ReadRichTextFormat(rtf, read));
    EXPECT_EQ(textOf(read), textOf(written));
    // Every run carries its own font: another default changes nothing.
    EXPECT_EQ(paragraphsOf(read), paragraphsOf(written)) << rtf.toStdString();
    // And once more: what is read writes the same again.
    read.setDefaultFont(written.defaultFont());
    EXPECT_EQ(WriteRichTextFormat(read), rtf);
}

// RTF as word processors write it: a code page and Shift-JIS bytes, fonts
// with character sets, Unicode escapes with their fallbacks, groups that
// keep and put back formats, \plain and \pard, destinations that are no
// text, and unbalanced braces.
TEST(RichTextFormat, ReadsWhatWordProcessorsWrite)
{
    // Each look is b, i, u, s and p for bold, italic, underline, strike-out and protected, or -
    // where off, then the colour or -, the point size and the first family, which is empty where
    // the run names none.
    struct Case {
        const char* what;
        QByteArray rtf;
        QString text;
        std::vector<std::pair<QString, QString>> looks;  // run text, "b i u s p colour size family"
    };
    const std::vector<Case> cases{
        {"code page bytes in a Japanese font",
         "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
         "\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\\f0\\fs24 \\'82\\'a0\\'82\\'a2}",
         QStringLiteral("あい"),
         {{QStringLiteral("あい"), QStringLiteral("- - - - - - 12 ＭＳ ゴシック")}}},
        {"Unicode escapes skip their fallbacks, \\uc2 two bytes",
         "{\\rtf1\\ansi\\uc1 A\\u12354?B{\\uc2\\u12356\\'82\\'a2}C\\u-10179?\\u-8704?}",
         QStringLiteral("AあBいC😀"),
         {}},
        {"groups keep their formats; \\plain and \\b0 turn them off",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "x{\\b\\i\\cf1 bold}y\\b z\\b0 w{\\f1\\fs40\\ul u\\ulnone n\\plain p}q}",
         QStringLiteral("xboldyzwunpq"),
         {{QStringLiteral("x"), QStringLiteral("- - - - - - 12 Arial")},
          {QStringLiteral("bold"), QStringLiteral("b i - - - #ff0000 12 Arial")},
          {QStringLiteral("y"), QStringLiteral("- - - - - - 12 Arial")},
          {QStringLiteral("z"), QStringLiteral("b - - - - - 12 Arial")},
          {QStringLiteral("w"), QStringLiteral("- - - - - - 12 Arial")},
          {QStringLiteral("u"), QStringLiteral("- - u - - - 20 Times New Roman")},
          {QStringLiteral("n"), QStringLiteral("- - - - - - 20 Times New Roman")},
          {QStringLiteral("pq"), QStringLiteral("- - - - - - 12 Arial")}}},
        {"destinations that are no text, and control symbols",
         "{\\rtf1{\\info{\\title secret}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator Writer;}{\\*\\unknown hid}"
         "a\\~b\\-c\\_d\\{\\}\\\\{\\pict\\pngblip 89504e47}e\\emdash f\\par\r\ng\\line h\\tab i}",
         QStringLiteral("a\u00A0bc-d{}\\e\u2014f\ng\u2028h\ti"),
         {}},
        {"protected text and paragraphs",
         "{\\rtf1\\pard\\qc\\li1500\\ri300 one {\\protect two}\\par\\pard three}",
         QStringLiteral("one two\nthree"),
         {{QStringLiteral("one "), QStringLiteral("- - - - - - 12 ")},
          {QStringLiteral("two"), QStringLiteral("- - - - p - 12 ")},
          {QStringLiteral("three"), QStringLiteral("- - - - - - 12 ")}}},
        {"what follows the document's end is no part of it", "{\\rtf1 a{\\b b}}}c{\\i d", QStringLiteral("ab"), {}},
        {"a document left open ends where its bytes end", "{\\rtf1 a{\\b b", QStringLiteral("ab"), {}},
        {"a control word cut at the end, a hex escape cut short", "{\\rtf1 x\\'8", QStringLiteral("x"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument document;
        document.setDefaultFont(QFont(QString(), 12));
        ASSERT_TRUE(ReadRichTextFormat(c.rtf, document));
        EXPECT_EQ(textOf(document), c.text);
        // Cases with no looks check only the text.
        if (c.looks.empty()) continue;
        std::vector<std::pair<QString, QString>> looks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                const QStringList families = f.fontFamilies().toStringList();
                const QString look =
                    QStringList{f.fontWeight() >= QFont::Bold ? QStringLiteral("b") : QStringLiteral("-"),
                                f.fontItalic() ? QStringLiteral("i") : QStringLiteral("-"),
                                f.fontUnderline() ? QStringLiteral("u") : QStringLiteral("-"),
                                f.fontStrikeOut() ? QStringLiteral("s") : QStringLiteral("-"),
                                f.boolProperty(ProtectedTextProperty) ? QStringLiteral("p") : QStringLiteral("-"),
                                f.foreground().style() == Qt::NoBrush ? QStringLiteral("-")
                                                                      : f.foreground().color().name(),
                                QString::number(f.fontPointSize()),
                                families.isEmpty() ? QString() : families.first()}
                        .join(u' ');
                looks.emplace_back(it.fragment().text(), look);
            }
        EXPECT_EQ(looks, c.looks);
    }
    // The formats of each paragraph, the last one's as the document ends.
    QTextDocument document;
    ASSERT_TRUE(ReadRichTextFormat(
        "{\\rtf1\\pard\\qc\\li1500\\ri300\\fi-150 one\\par\\pard\\qr\\li600 {three}}", document));
    // Twips are read as one fifteenth: \li1500 gives 100, \ri300 gives 20, \fi-150 gives -10 and
    // \li600 gives 40.
    const QTextBlockFormat first = document.begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(first.leftMargin(), 100);
    EXPECT_DOUBLE_EQ(first.rightMargin(), 20);
    EXPECT_DOUBLE_EQ(first.textIndent(), -10);
    const QTextBlockFormat second = document.begin().next().blockFormat();
    EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(second.leftMargin(), 40);
    // \pard clears the first paragraph's formats, so the second has no right margin.
    EXPECT_DOUBLE_EQ(second.rightMargin(), 0);
}

TEST(RichTextFormat, WhatIsNoRtfLeavesTheDocumentAlone)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    // Empty bytes, plain text, a wrong first control word and RTF behind a byte order mark are all
    // refused, and the kept text is left untouched.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rtx1 x}"),
                                    QByteArray("\xEF\xBB\xBF{\\rtf1 x}")})
        EXPECT_FALSE(ReadRichTextFormat(bytes, document)) << bytes.toStdString();
    EXPECT_EQ(textOf(document), QStringLiteral("kept"));
    // Spaces and a line break before the opening brace are accepted, and the new text replaces the
    // old.
    EXPECT_TRUE(ReadRichTextFormat("  \r\n{\\rtf1 new}", document));
    EXPECT_EQ(textOf(document), QStringLiteral("new"));
}

}  // namespace

namespace {

// Damaged RTF: every cut of a document, and bytes changed at random (a fixed
// seed), is read without harm, and what was read writes out and reads back
// to the same text.
TEST(RichTextFormat, DamagedInputIsReadSafelyAndWhatWasReadRoundTrips)
{
    const QByteArray sample =
        "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72;}{\\f1 Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator x;}\\uc1\\pard\\qc\\li200 \\f0\\fs24 \\'82\\'a0"
        "{\\b\\cf1 B\\u12354?}{\\protect P}\\par\\pard\\ri100{\\pict\\pngblip 0011}\\line\\tab{\\f1\\i x\\}y}}";
    // Input the reader refuses is skipped; whatever it accepts must write out as RTF that reads
    // back to the same text.
    auto check = [](const QByteArray& bytes) {
        QTextDocument read;
        if (!ReadRichTextFormat(bytes, read)) return;
        QTextDocument again;
        const QByteArray written = WriteRichTextFormat(read);
        ASSERT_TRUE(ReadRichTextFormat(written, again)) << bytes.toStdString();
        ASSERT_EQ(textOf(again), textOf(read)) << bytes.toStdString();
    };
    // Every prefix, from no bytes to the whole sample, so each control word, hex escape and group
    // is cut at every point.
    for (qsizetype cut = 0; cut <= sample.size(); ++cut) check(sample.left(cut));
    quint32 state = 12345;
    // A linear congruential generator with a fixed seed, so every run makes the same 3000 damaged
    // inputs; the shift drops the low eight bits.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    // Bytes that matter to RTF syntax plus two high bytes; sizeof - 1 leaves out the terminating
    // zero.
    const char specials[] = "{}\\'0123456789abcdef-;? \r\n\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = sample;
        for (int changes = 1 + int(next() % 4); changes > 0; --changes) {
            // A round removes at most 4 × 8 = 32 bytes from the much longer sample, so bytes is
            // never empty and the modulo stays defined.
            const qsizetype at = qsizetype(next() % quint32(bytes.size()));
            switch (next() % 3) {
            case 0:
                bytes[at] = specials[next() % (sizeof specials - 1)];
                break;
            case 1:
                bytes.insert(at, specials[next() % (sizeof specials - 1)]);
                break;
            default:
                bytes.remove(at, 1 + qsizetype(next() % 8));
                break;
            }
        }
        check(bytes);
    }
}

}  // namespace
