#pragma once

#include "graphics/object_images.h"
#include "graphics/printer_page.h"
#include "interpreter/vocabulary.h"
#include "objects/pseudo_objects.h"
#include "printing/printer.h"
#include "printing/printer_list.h"

#include <array>
#include <functional>
#include <memory>

class QWidget;

namespace qoz::objects {
class ObjectSide;
}
namespace qoz::dialogs {
class CommonDialogs;
}

// Printing as the program sees it: the command 印刷, the current printer
// (one per run time) with the object プリンタ whose properties read and set
// it, the printer as a drawing target (場所は、プリンタ) and as the
// destination of 画像コピー.
namespace qoz::printing {

class PrintingSide : public objects::PseudoObject, public graphics::PicturePrinter, public graphics::PrinterPage {
public:
    // `queues` asks the system for its print queues (a test gives its own).
    PrintingSide(objects::ObjectSide& objects, dialogs::CommonDialogs& dialogs,
                 std::function<PrintQueues()> queues = SystemPrintQueues);

    void registerPseudoObjects(objects::PseudoObjects& table);
    void bindRows(interpreter::HandlerBindings& bindings);

    objects::ObjectSide& objects() { return objects_; }
    dialogs::CommonDialogs& dialogs() { return dialogs_; }
    // The page margins in millimetres (left, top, right, bottom), shared
    // with the page setup dialog.
    std::array<int, 4>& margins();

    // The system's printers in order, the built-in one last.
    QStringList printerNames() const;
    // The current printer: at first the system's default queue, else the
    // built-in printer.
    Printer& current();
    // Printer `index` (from 0) of the list becomes current, its unit pixels;
    // false when there is none.
    bool select(int index);
    // The printer named (letter case aside) becomes current; false when the
    // list has none of that name.
    bool selectNamed(const QString& name);
    // The printer dialog over `owner`: the printer chosen becomes current
    // with the copies, two-sided printing and orientation chosen. True when
    // it was cancelled.
    bool choosePrinter(QWidget* owner);
    // プリンタ or プリンタn as a program names it: the printer n becomes
    // current (303 when there is none: false), and its unit pixels.
    bool resolveName(interpreter::HandlerContext& context, const QString& name);
    // Whether a name begins with the printer's word.
    static bool namesPrinter(const QString& name);

    void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                      const QString& arguments, QString& value) override;
    void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       const QString& value) override;

    void printPicture(const QImage& picture, const QRect& at) override;

    Naming takeAsTarget(interpreter::HandlerContext& context, const QString& name) override;
    QPainter* page(interpreter::HandlerContext& context) override;
    QPointF& pen() override { return current().position(); }
    QFont pageFont() override { return current().unitFont(current().font); }
    QSizeF pageSize() override { return current().pageSize(); }
    QString targetName() const override;

private:
    void makeCurrent(const QString& name);

    objects::ObjectSide& objects_;
    dialogs::CommonDialogs& dialogs_;
    std::function<PrintQueues()> queues_;
    std::unique_ptr<Printer> current_;
};

// Reports message 301 with what went wrong on the current printer.
void ReportPrintFailure(interpreter::HandlerContext& context, const QString& problem);

}  // namespace qoz::printing
