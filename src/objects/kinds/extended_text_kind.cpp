#include "objects/extended_text.h"
#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/text_box.h"

// 拡張テキスト: the rich-text box. Its text, selection and limit are a text
// box's; its formats and RTF its own. It raises が変化 as its text changes.
namespace qoz::objects {

namespace {

// It wraps at its width, as a rich-text box does until told otherwise.
QWidget* make(const KindDescriptor&, QWidget* parent)
{
    auto* box = new ProgramRichText(parent);
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    return box;
}

void connectSignals(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(static_cast<QTextEdit*>(&widget), &QTextEdit::textChanged, &receiver, [&sink] {
        sink.happened(Happening::Change);
    });
}

// As a text box takes it; its addresses are marked again.
bool setContent(QWidget& widget, const QString& text)
{
    if (!SetTextBoxContent(widget, text)) return false;
    static_cast<ProgramRichText&>(widget).markAddresses();
    return true;
}

constexpr PropertyRowGroup Properties[] = {&CommonRows,    &GeometryRows,        &ArrangementRows, &AppearanceRows,
                                           &PlacementRows, &RichTextBoxRows, &ExtendedTextRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::ExtendedText,
     .word = u"拡張テキスト",
     .size = {120, 80},
     .make = &make,
     .properties = Properties,
     .traits = {.mouse = true,
                .clickOnRelease = true,
                .doubleClick = true,
                .keys = true,
                .typing = true,
                .focus = true,
                .change = true,
                .acceptsDrops = true},
     .connectSignals = &connectSignals,
     .contentAccess = {&TextBoxContent, &setContent}},
};

}  // namespace

std::span<const KindDescriptor> ExtendedTextDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
