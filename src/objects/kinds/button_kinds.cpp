#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// Buttons, check boxes and option buttons: a caption on a Qt button. A
// button's click is its own signal (Enter and Space click it too), a check
// box's a change of its mark, an option button's the release of the mouse
// on it (the event listeners see to that).
namespace qoz::objects {

namespace {

QString text(QWidget& widget)
{
    return static_cast<QAbstractButton&>(widget).text();
}
void setText(QWidget& widget, const QString& caption)
{
    static_cast<QAbstractButton&>(widget).setText(caption);
}

QWidget* makeButton(const KindDescriptor& kind, QWidget* parent)
{
    return new QPushButton(kind.caption.toString(), parent);
}

// A click makes the button's window the current one.
void connectButton(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(static_cast<QPushButton*>(&widget), &QAbstractButton::clicked, &receiver, [&sink] {
        sink.happened(Happening::Press);
    });
}

// A push button shows a picture as its icon, beside its caption.
QImage buttonPicture(QWidget& widget)
{
    auto& button = static_cast<QPushButton&>(widget);
    return button.icon().isNull() ? QImage() : button.icon().pixmap(button.iconSize()).toImage();
}
void assignButtonPicture(QWidget& widget, const QImage& picture, bool takeItsSize)
{
    auto& button = static_cast<QPushButton&>(widget);
    button.setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    if (!picture.isNull()) button.setIconSize(picture.size());
    if (takeItsSize) button.resize(picture.size());
}

QWidget* makeCheckBox(const KindDescriptor& kind, QWidget* parent)
{
    return new QCheckBox(kind.caption.toString(), parent);
}

// Its click is any change of its mark while its window is shown.
void connectCheckBox(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(static_cast<QCheckBox*>(&widget), &QCheckBox::stateChanged, &receiver, [&sink] {
        sink.happened(Happening::ClickWhileShown);
    });
}

QWidget* makeOption(const KindDescriptor& kind, QWidget* parent)
{
    auto* option = new QRadioButton(kind.caption.toString(), parent);
    JoinContainerGroup(option);
    return option;
}

// Option buttons choose among those of their own container.
void joinGroup(QWidget& widget)
{
    JoinContainerGroup(static_cast<QRadioButton*>(&widget));
}

constexpr PropertyRowGroup ButtonProperties[] = {&CommonRows,
                                                 &CaptionRows,
                                                 &GeometryRows,
                                                 &ArrangementRows,
                                                 &AppearanceRows,
                                                 &PlacementRows,
                                                 &PictureRows,
                                                 &ButtonRows};
constexpr PropertyRowGroup CheckBoxProperties[] = {
    &CommonRows, &CaptionRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &CheckBoxRows};
constexpr PropertyRowGroup OptionProperties[] = {
    &CommonRows, &CaptionRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &OptionButtonRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Button,
     .word = u"ボタン",
     .size = {65, 25},
     .caption = u"ボタン",
     .make = &makeButton,
     .properties = ButtonProperties,
     .traits = {.mouse = true, .clickSignal = true, .keysToWindow = true, .focus = true},
     .connectSignals = &connectButton,
     .captionAccess = {&text, &setText},
     .pictureAccess = {&buttonPicture, &assignButtonPicture}},
    {.kind = ObjectKind::CheckBox,
     .word = u"チェック",
     .size = {65, 17},
     .caption = u"チェック",
     .make = &makeCheckBox,
     .properties = CheckBoxProperties,
     .traits = {.mouse = true, .clickSignal = true, .keys = true, .focus = true},
     .connectSignals = &connectCheckBox,
     .captionAccess = {&text, &setText}},
    {.kind = ObjectKind::OptionButton,
     .word = u"オプション",
     .size = {73, 17},
     .caption = u"オプション",
     .make = &makeOption,
     .properties = OptionProperties,
     .traits = {.mouse = true, .releaseIsClick = true, .doubleClick = true, .keys = true, .focus = true},
     .captionAccess = {&text, &setText},
     .movedToContainer = &joinGroup},
};

}  // namespace

std::span<const KindDescriptor> ButtonDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
