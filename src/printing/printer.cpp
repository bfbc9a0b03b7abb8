/*
 * Draws text, filled and outlined boxes and pictures through one QPainter onto a QPrinter: a named
 * system printer, or a PDF file for the built-in one. Every drawing call first goes through begin,
 * which picks the output, builds the device from settings and scales the painter so that
 * coordinates are in the current PrintUnit. end closes the document, and the destructor ends one
 * left open. position_ is where the next line goes, and it is converted whenever the unit changes.
 * Failures are not thrown but written into problem_ as text for the caller.
 */
#include "printing/printer.h"

#include "printing/printer_list.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace qoz::printing {

namespace {

// The units per inch of each drawing unit; a pixel is the screen's.
double unitsPerInch(PrintUnit unit)
{
    switch (unit) {
    case PrintUnit::Pixels:
        // A pixel is taken at 96 per inch, so one pixel is 0.75 points, or about 0.26 mm.
        return 96;
    case PrintUnit::Points:
        return 72;
    case PrintUnit::Millimetres:
        return 25.4;
    }
    return 96;
}

// The paper of a platform number; a number Qt does not know prints on A4.
QPageSize paperOf(int number)
{
    const QPageSize::PageSizeId id = QPageSize::id(number);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

}  // namespace

Printer::Printer(const QString& name, bool builtIn) : name_(name), builtIn_(builtIn)
{
    font.setFamily(QStringLiteral("IPAGothic"));
    font.setPointSizeF(9);
}

Printer::~Printer()
{
    end();
}

QString Printer::port() const
{
    if (builtIn_) return QStringLiteral("FILE:");
    return QPrinterInfo::printerInfo(name_).location();
}

std::unique_ptr<QPrinter> Printer::makeDevice(const QString& output)
{
    // The device's own dots per inch come from high resolution, or from settings.quality when it
    // is positive, and unitScale divides that by the unit's per-inch count.
    auto device = builtIn_ ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                           : std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name_), QPrinter::HighResolution);
    if (builtIn_) {
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setOutputFileName(output);
        device->setCreator(QStringLiteral("Qozlet"));
    }
    if (settings.quality > 0) device->setResolution(settings.quality);
    device->setPageSize(paperOf(settings.paperSize));
    // Only orientation 2 prints landscape; any other value prints upright.
    device->setPageOrientation(settings.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (builtIn_) {
        // The whole sheet is printable.
        device->setFullPage(true);
        device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    // A copy count below 1 is raised to 1. Duplex 2 or more prints on both sides, and colour mode
    // 1 prints grey.
    device->setCopyCount(std::max(1, settings.copies));
    device->setDuplex(settings.duplex >= 2 ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    device->setColorMode(settings.colourMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    device->setDocName(QStringLiteral("Qozlet"));
    return device;
}

bool Printer::chooseOutput()
{
    output_.clear();
    if (!builtIn_) return true;
    // A file chosen earlier is reused. Otherwise PdfOutputFile is asked for one, with problem_
    // passed to it, and an empty name makes begin fail.
    output_ = chosenFile_.isEmpty() ? PdfOutputFile(problem_) : chosenFile_;
    return !output_.isEmpty();
}

bool Printer::begin()
{
    // Every drawing call comes through here, so only the first call of a document builds a device.
    if (open()) return true;
    if (!chooseOutput()) return false;
    device_ = makeDevice(output_);
    if (!painter_.begin(device_.get())) {
        if (builtIn_) {
            // Qt says nothing of why: the file says it.
            QFile file(output_);
            // Opening the file for writing is used to learn the reason for the failure. If even
            // that works, the file is reported as "cannot be written".
            problem_ = output_ + QStringLiteral(": ")
                       + (file.open(QIODevice::WriteOnly) ? QStringLiteral("cannot be written") : file.errorString());
        } else {
            problem_ = name_ + QStringLiteral(": the printer cannot be opened");
        }
        device_.reset();
        return false;
    }
    // applyTransform must follow each new device, because the scale depends on that device's
    // resolution.
    page_ = 1;
    applyTransform();
    return true;
}

bool Printer::end()
{
    if (!open()) return true;
    // A device left in the error state after ending also counts as a failure. Device and page are
    // cleared either way, so the next draw starts a new document.
    const bool ended = painter_.end();
    const bool failed = !ended || device_->printerState() == QPrinter::Error;
    device_.reset();
    page_ = 0;
    if (failed) problem_ = name_ + QStringLiteral(": the document could not be sent");
    return !failed;
}

bool Printer::newPage()
{
    // With no open document, a new page is simply a new document, and begin's result says whether
    // there is a page. Unlike this branch, begin leaves position_ as it was.
    if (!open()) return begin();
    if (!device_->newPage()) {
        problem_ = name_ + QStringLiteral(": no new page");
        return false;
    }
    ++page_;
    position_ = {};
    return true;
}

void Printer::setUnit(PrintUnit unit)
{
    // The position is kept in the new unit: switching from millimetres to points turns 10 mm into
    // 10 × 72 / 25.4 ≈ 28.3 points.
    position_ *= unitsPerInch(unit) / unitsPerInch(unit_);
    unit_ = unit;
    if (open()) applyTransform();
}

double Printer::perPixel() const
{
    return unitsPerInch(unit_) / 96;
}

double Printer::unitScale() const
{
    // Without an open device, the settings' resolution, or else 1200 dpi, is assumed. At 1200 dpi
    // one millimetre unit is 1200 / 25.4 ≈ 47.2 device dots.
    const int resolution = device_ ? device_->resolution() : (settings.quality > 0 ? settings.quality : 1200);
    return resolution / unitsPerInch(unit_);
}

void Printer::applyTransform()
{
    painter_.resetTransform();
    painter_.scale(unitScale(), unitScale());
}

QPainter* Printer::painter()
{
    return open() ? &painter_ : nullptr;
}

QSizeF Printer::pageSize()
{
    if (open()) {
        // An open device's printable area in dots is divided by the scale to give units. Otherwise
        // a throwaway device built from the settings is measured in inches.
        const QRectF area = device_->pageRect(QPrinter::DevicePixel);
        return area.size() / unitScale();
    }
    const std::unique_ptr<QPrinter> device = makeDevice(QString());
    const QRectF area = device->pageRect(QPrinter::Inch);
    return area.size() * unitsPerInch(unit_);
}

QFont Printer::unitFont(const QFont& chosen)
{
    QFont sized = chosen;
    // A pixel-sized font is turned into points at 96 per inch, so 12 px gives 9 pt. The size,
    // raised to at least 1 point, is then divided by unitScale, the factor the painter scales by.
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * 72.0 / 96;
    const double scale = unitScale();
    sized.setPointSizeF(std::max(points, 1.0) / scale);
    return sized;
}

QSizeF Printer::textSize(const QString& text)
{
    // Measuring opens a document when none is open, because the metrics are taken from the device.
    if (!begin()) return {};
    const QFontMetricsF metrics(unitFont(font), device_.get());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void Printer::printLine(const QString& text)
{
    if (!begin()) return;
    const QFont sized = unitFont(font);
    const QFontMetricsF metrics(sized, device_.get());
    painter_.save();
    painter_.setFont(sized);
    painter_.setPen(textColour);
    // drawText places the baseline, so the ascent is added to put the top of the text at
    // position_. The next position is at x 0, one line lower, so callers set x again for each
    // line.
    painter_.drawText(position_ + QPointF(0, metrics.ascent()), text);
    painter_.restore();
    position_ = QPointF(0, position_.y() + metrics.height());
}

void Printer::fillBox(const QRectF& box, const QColor& colour)
{
    if (!begin()) return;
    painter_.fillRect(box, colour);
}

void Printer::outlineBox(const QRectF& box, const QColor& colour)
{
    if (!begin()) return;
    painter_.save();
    // As thick as the grid's line on the screen: a pixel.
    QPen pen(colour, perPixel());
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box);
    painter_.restore();
}

void Printer::drawPicture(const QImage& picture, const QPointF& at)
{
    if (!begin() || picture.isNull()) return;
    // Picture pixels are taken at 96 per inch, and a picture larger than the room right of and
    // below at is shrunk with its proportions kept. For example, 1000×500 px is 264.6×132.3 mm,
    // which becomes 190×95 mm when 190 mm of width is left.
    QSizeF size = QSizeF(picture.size()) * (unitsPerInch(unit_) / 96);
    const QSizeF room = pageSize() - QSizeF(at.x(), at.y());
    if (room.width() > 0 && room.height() > 0 && (size.width() > room.width() || size.height() > room.height()))
        size.scale(room, Qt::KeepAspectRatio);
    painter_.drawImage(QRectF(at, size), picture);
}

bool Printer::printTextDocument(const QTextDocument& document)
{
    // Any open document is ended first, because the text document prints through a device of its
    // own rather than through the painter.
    if (!end()) return false;
    if (!chooseOutput()) return false;
    if (builtIn_) {
        QFile file(output_);
        // For a PDF, the file is opened here only to find out whether it can be written before
        // printing to it.
        if (!file.open(QIODevice::WriteOnly)) {
            problem_ = output_ + QStringLiteral(": ") + file.errorString();
            return false;
        }
    }
    std::unique_ptr<QPrinter> device = makeDevice(output_);
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->print(device.get());
    if (device->printerState() == QPrinter::Error) {
        problem_ = name_ + QStringLiteral(": the document could not be sent");
        return false;
    }
    return true;
}

}  // namespace qoz::printing
