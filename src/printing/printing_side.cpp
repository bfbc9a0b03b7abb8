/*
 * Connects the プリンタ object, the printer dialog and the drawing target to one current Printer,
 * which is made on first use. current() first picks the system's default queue when the list
 * contains it, and otherwise the built-in PDF printer. Choosing a printer by number or name
 * replaces the Printer unless the name already matches. Property access first resolves the owner
 * name, which may carry a printer number, and then goes to the PrinterKind table. page() and
 * printPicture open a document on demand.
 */
#include "printing/printing_side.h"

#include "dialogs/common_dialogs.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "objects/object_names.h"
#include "objects/object_side.h"
#include "platform/message_box_style.h"
#include "printing/print_command.h"
#include "printing/printer_properties.h"

namespace qoz::printing {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

const QString PrinterWord = QStringLiteral("プリンタ");

}  // namespace

PrintingSide::PrintingSide(objects::ObjectSide& objects, dialogs::CommonDialogs& dialogs,
                           std::function<PrintQueues()> queues)
    : objects_(objects), dialogs_(dialogs), queues_(std::move(queues))
{}

void PrintingSide::registerPseudoObjects(objects::PseudoObjects& table)
{
    table.addFamily(PrinterWord, this);
}

void PrintingSide::bindRows(interpreter::HandlerBindings& bindings)
{
    registerPrintCommand(bindings, *this);
}

std::array<int, 4>& PrintingSide::margins()
{
    return dialogs_.state().margins;
}

QStringList PrintingSide::printerNames() const
{
    return PrinterNames(queues_());
}

void PrintingSide::makeCurrent(const QString& name)
{
    // Choosing the printer that is already current keeps its Printer, so its open document, page
    // count and settings survive.
    if (current_ && current_->name() == name) return;
    // What was printed on the printer before goes out before it is left.
    current_ = std::make_unique<Printer>(name, name == BuiltInPrinterName);
}

Printer& PrintingSide::current()
{
    if (!current_) {
        const PrintQueues queues = queues_();
        // A default name that is not in the list, or that is empty when the system has none, falls
        // back to the built-in printer.
        makeCurrent(queues.names.contains(queues.defaultName) ? queues.defaultName : BuiltInPrinterName);
    }
    return *current_;
}

bool PrintingSide::select(int index)
{
    const QStringList names = printerNames();
    if (index < 0 || index >= names.size()) return false;
    makeCurrent(names[index]);
    current_->setUnit(PrintUnit::Pixels);
    return true;
}

bool PrintingSide::selectNamed(const QString& name)
{
    for (const QString& candidate : printerNames()) {
        // Case is ignored when matching, but makeCurrent is given the list's own spelling, so the
        // printer keeps its listed name.
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        makeCurrent(candidate);
        return true;
    }
    return false;
}

bool PrintingSide::choosePrinter(QWidget* owner)
{
    dialogs::DialogState& state = dialogs_.state();
    Printer& before = current();
    // The dialog starts from the current printer. Duplex 2 or 3 shows as two-sided, and
    // orientation 2 shows as landscape.
    state.printerName = before.name();
    state.copies = before.settings.copies;
    state.duplex = before.settings.duplex >= 2;
    state.pageLayout.setOrientation(before.settings.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const bool cancelled = !dialogs_.showPrinter(owner);
    // A name the list does not have leaves the current printer as it was.
    selectNamed(state.printerName);
    // The name is applied before this test, so it takes effect even when the dialog was cancelled.
    // Only the settings below wait for the dialog to be accepted.
    if (cancelled) return true;
    // Printing to a file in the dialog is the PDF printer, into that file.
    if (current().builtIn()) current().setChosenFile(state.printerFile);
    PrinterSettings& settings = current().settings;
    settings.copies = state.copies;
    // The dialog only offers two-sided or not, so an accepted dialog turns a stored duplex of 3
    // into 2.
    settings.duplex = state.duplex ? 2 : 1;
    settings.orientation = state.pageLayout.orientation() == QPageLayout::Landscape ? 2 : 1;
    return false;
}

bool PrintingSide::namesPrinter(const QString& name)
{
    return objects::ObjectNameKey(name.trimmed()).startsWith(objects::ObjectNameKey(PrinterWord));
}

bool PrintingSide::resolveName(HandlerContext& context, const QString& name)
{
    // Whatever follows the word is the printer number, evaluated by ToNumber. Clamping it to -1
    // through 65536 keeps the conversion to int in range. The 1-based number then becomes select's
    // 0-based index, so プリンタ1 is the first printer in the list.
    const QString rest = name.trimmed().mid(PrinterWord.size()).trimmed();
    if (!rest.isEmpty()) {
        const double number = interpreter::ToNumber(context, rest);
        if (!select(int(std::clamp(number, -1.0, 65536.0)) - 1)) {
            interpreter::ReportError(context, Message::PrinterNumberInvalid, platform::IconWarning);
            return false;
        }
    }
    // The bare word プリンタ keeps the current printer but still sets its unit back to pixels.
    current().setUnit(PrintUnit::Pixels);
    return true;
}

void PrintingSide::readProperty(HandlerContext& context, const QString& owner, const QString& property,
                                const QString& arguments, QString& value)
{
    if (!resolveName(context, owner)) return;
    if (!PrinterKind().read(*this, context, property, arguments, value))
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconInformation, property);
}

void PrintingSide::writeProperty(HandlerContext& context, const QString& owner, const QString& property,
                                 const QString& value)
{
    if (!resolveName(context, owner)) return;
    if (!PrinterKind().write(*this, context, property, value))
        interpreter::ReportError(context,
                                 Message::NoSuchSettingItem,
                                 platform::IconInformation,
                                 QStringLiteral("「") + owner.trimmed() + QStringLiteral("」に「") + property
                                     + QStringLiteral("」"));
}

void PrintingSide::printPicture(const QImage& picture, const QRect& at)
{
    Printer& printer = current();
    // When begin fails, its problem stays on the printer and is not reported here.
    if (!printer.begin()) return;
    // The place is in pixels of the screen; the printer draws in its unit.
    const double scale = printer.perPixel();
    printer.painter()->drawImage(QRectF(QPointF(at.topLeft()) * scale, QSizeF(at.size()) * scale), picture);
}

graphics::PrinterPage::Naming PrintingSide::takeAsTarget(HandlerContext& context, const QString& name)
{
    if (!namesPrinter(name)) return Naming::NotThePrinter;
    if (!resolveName(context, name)) return Naming::NoSuchPrinter;
    // A printer taken as a drawing target works in points, replacing the pixels resolveName has
    // just set.
    current().setUnit(PrintUnit::Points);
    return Naming::Taken;
}

QPainter* PrintingSide::page(HandlerContext& context)
{
    Printer& printer = current();
    // The first drawing call begins the document. A failure is reported as CannotPrint, together
    // with the printer's problem.
    if (printer.begin()) return printer.painter();
    ReportPrintFailure(context, printer.problem());
    return nullptr;
}

QString PrintingSide::targetName() const
{
    return PrinterWord;
}

void ReportPrintFailure(HandlerContext& context, const QString& problem)
{
    interpreter::ReportError(context, Message::CannotPrint, platform::IconError, problem);
}

}  // namespace qoz::printing
