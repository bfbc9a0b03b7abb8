/*
 * Defines the property table of the object プリンタ. Each row pairs a property name with a reader and
 * a writer, and each one goes through PrintingSide::current, so it reads or sets the current
 * printer's settings. The margins are the exception: they live in the dialog state. Numbers
 * written as text are rounded and clamped to the platform's ranges. Orientation and paper size
 * also accept words. PrinterKind builds the table once.
 */
#include "printing/printer_properties.h"

#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/kana_width.h"
#include "language/number_text.h"
#include "platform/message_box_style.h"
#include "printing/printing_side.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qoz::printing {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

using Row = interpreter::PropertyRow<PrintingSide>;

// The settings are the platform's 16-bit numbers (倍率 32-bit).
int whole16(const QString& value)
{
    // Rounds to the nearest whole number and then clamps to the signed 16-bit range. For example,
    // 40000 becomes 32767, and 2.5 becomes 2 under the default round-to-even mode.
    return int(std::clamp(std::nearbyint(language::TextToNumber(value)), -32768.0, 32767.0));
}

int whole32(const QString& value)
{
    return int(std::clamp(std::nearbyint(language::TextToNumber(value)), -2147483648.0, 2147483647.0));
}

struct PaperWord {
    int number;
    QStringView word;  // as read
    QStringView wide;  // as compared, the value's half-width letters widened
};

// These are the only paper numbers that have words. Any other number is read and written as plain
// digits.
constexpr std::array<PaperWord, 6> PaperWords = {{
    {1, u"レター", u"レター"},
    {8, u"A3", u"Ａ３"},
    {9, u"A4", u"Ａ４"},
    {11, u"A5", u"Ａ５"},
    {12, u"B4", u"Ｂ４"},
    {13, u"B5", u"Ｂ５"},
}};

constexpr std::array<QStringView, 2> OrientationWords = {u"縦", u"横"};

void selectNumber(PrintingSide& side, HandlerContext& context, const QString& value)
{
    // The program counts printers from 1, but select counts from 0, so 番号 = 1 picks the first name
    // in the list. A number out of range is reported as a warning and leaves the current printer
    // as it was.
    if (!side.select(whole16(value) - 1))
        interpreter::ReportError(context, Message::PrinterNumberInvalid, platform::IconWarning);
}

QString readList(PrintingSide& side, HandlerContext&, const QString&)
{
    return side.printerNames().join(u',');
}

QString readName(PrintingSide& side, HandlerContext&, const QString&)
{
    return side.current().name();
}

QString readPort(PrintingSide& side, HandlerContext&, const QString&)
{
    return side.current().port();
}

QString readOrientation(PrintingSide& side, HandlerContext&, const QString&)
{
    const int number = side.current().settings.orientation;
    // Orientation 1 reads as 縦 and 2 as 横. Any other stored number comes back as digits.
    if (number >= 1 && number <= int(OrientationWords.size())) return OrientationWords[size_t(number - 1)].toString();
    return QString::number(number);
}

void writeOrientation(PrintingSide& side, HandlerContext&, const QString& value)
{
    const QString word = value.trimmed();
    for (size_t i = 0; i < OrientationWords.size(); ++i) {
        if (word == OrientationWords[i]) {
            side.current().settings.orientation = int(i) + 1;
            return;
        }
    }
    // A value that matches neither word is taken as a number, so writing 2 also selects landscape.
    side.current().settings.orientation = whole16(value);
}

QString readPaperSize(PrintingSide& side, HandlerContext&, const QString&)
{
    const int number = side.current().settings.paperSize;
    for (const PaperWord& paper : PaperWords)
        if (paper.number == number) return paper.word.toString();
    return QString::number(number);
}

void writePaperSize(PrintingSide& side, HandlerContext&, const QString& value)
{
    // Widening the trimmed value lets a half-width A4 match the table's Ａ４.
    const QString wide = language::toFullWidth(value.trimmed());
    for (const PaperWord& paper : PaperWords) {
        if (wide == paper.wide) {
            side.current().settings.paperSize = paper.number;
            return;
        }
    }
    side.current().settings.paperSize = whole16(value);
}

QString readMonochrome(PrintingSide& side, HandlerContext&, const QString&)
{
    // Only colour mode 2 reads as 0. Any other stored mode reads as 1.
    return side.current().settings.colourMode != 2 ? QStringLiteral("1") : QStringLiteral("0");
}

void writeMonochrome(PrintingSide& side, HandlerContext&, const QString& value)
{
    // Only 1 selects monochrome. Every other number, including 0, stores colour mode 2.
    side.current().settings.colourMode = whole16(value) == 1 ? 1 : 2;
}

QString readPage(PrintingSide& side, HandlerContext&, const QString&)
{
    return QString::number(side.current().page());
}

QString readDuplex(PrintingSide& side, HandlerContext&, const QString&)
{
    return side.current().settings.duplex >= 2 ? QStringLiteral("1") : QStringLiteral("0");
}

template <int PrinterSettings::*Member>
QString readNumber(PrintingSide& side, HandlerContext&, const QString&)
{
    return QString::number(side.current().settings.*Member);
}

template <int PrinterSettings::*Member>
void writeNumber(PrintingSide& side, HandlerContext&, const QString& value)
{
    side.current().settings.*Member = whole16(value);
}

void writeZoom(PrintingSide& side, HandlerContext&, const QString& value)
{
    // Only 倍率 keeps the 32-bit range, so a zoom of 100000 is stored whole, where whole16 would
    // stop at 32767.
    side.current().settings.zoom = whole32(value);
}

QString readMargins(PrintingSide& side, HandlerContext&, const QString&)
{
    const std::array<int, 4>& margins = side.margins();
    return QStringLiteral("%1,%2,%3,%4").arg(margins[0]).arg(margins[1]).arg(margins[2]).arg(margins[3]);
}

// Up to four whole numbers, each item evaluated; a missing one is 0.
void writeMargins(PrintingSide& side, HandlerContext& context, const QString& value)
{
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    // Items missing from the list keep their starting 0, so "10,20" stores the margins 10, 20, 0,
    // 0.
    interpreter::SplitValueList(context, value, true, {&left, &top, &right, &bottom});
    side.margins() = {left, top, right, bottom};
}

// A nullptr reader or writer makes a property write-only or read-only. 番号 can only be set, while
// 一覧, プリンタ名, ポート and 現在ページ can only be read.
constexpr Row Rows[] = {
    {u"番号", nullptr, &selectNumber},
    {u"一覧", &readList, nullptr},
    {u"プリンタ名", &readName, nullptr},
    {u"ポート", &readPort, nullptr},
    {u"用紙方向", &readOrientation, &writeOrientation},
    {u"用紙サイズ", &readPaperSize, &writePaperSize},
    {u"モノクロ", &readMonochrome, &writeMonochrome},
    {u"現在ページ", &readPage, nullptr},
    {u"両面印刷", &readDuplex, &writeNumber<&PrinterSettings::duplex>},
    {u"部数", &readNumber<&PrinterSettings::copies>, &writeNumber<&PrinterSettings::copies>},
    {u"解像度", &readNumber<&PrinterSettings::quality>, &writeNumber<&PrinterSettings::quality>},
    {u"倍率", &readNumber<&PrinterSettings::zoom>, &writeZoom},
    {u"余白", &readMargins, &writeMargins},
};

constexpr QStringView Names[] = {u"プリンタ"};

}  // namespace

const objects::PseudoObjectKind<PrintingSide>& PrinterKind()
{
    // Built on the first call and kept for the life of the process, so every lookup shares one
    // table.
    static const objects::PseudoObjectKind<PrintingSide> kind(Names, Rows);
    return kind;
}

}  // namespace qoz::printing
