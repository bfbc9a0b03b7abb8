#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"
#include "objects/text_box.h"

// テキスト and 文章テキスト: single- and multi-line text boxes. Both raise が変化
// as their text changes, whoever changes it.
namespace qoz::objects {

namespace {

QWidget* makeLine(const KindDescriptor&, QWidget* parent)
{
    return new ProgramLineEdit(parent);
}

// A multi-line box shows both scroll bars and does not wrap until told to.
QWidget* makeArea(const KindDescriptor&, QWidget* parent)
{
    auto* area = new ProgramTextArea(parent);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

void connectLine(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(static_cast<QLineEdit*>(&widget), &QLineEdit::textChanged, &receiver, [&sink] {
        sink.happened(Happening::Change);
    });
}

void connectArea(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(static_cast<QPlainTextEdit*>(&widget), &QPlainTextEdit::textChanged, &receiver, [&sink] {
        sink.happened(Happening::Change);
    });
}

// A text box has no caption, so 名前 is none of its properties.
constexpr PropertyRowGroup Properties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &TextBoxRows};

constexpr EventTraits Traits = {.mouse = true,
                                .clickOnRelease = true,
                                .doubleClick = true,
                                .keys = true,
                                .typing = true,
                                .focus = true,
                                .change = true,
                                .acceptsDrops = true};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::TextBox,
     .word = u"テキスト",
     .size = {65, 18},
     .make = &makeLine,
     .properties = Properties,
     .traits = Traits,
     .connectSignals = &connectLine,
     .contentAccess = {&TextBoxContent, &SetTextBoxContent}},
    {.kind = ObjectKind::TextArea,
     .word = u"文章テキスト",
     .size = {65, 57},
     .make = &makeArea,
     .properties = Properties,
     .traits = Traits,
     .connectSignals = &connectArea,
     .contentAccess = {&TextBoxContent, &SetTextBoxContent}},
};

}  // namespace

std::span<const KindDescriptor> TextDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
