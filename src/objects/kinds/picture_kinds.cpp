#include "objects/image_control.h"
#include "objects/kinds/kind_families.h"
#include "objects/picture_box.h"
#include "objects/property_support.h"

// ピクチャー, イメージ and the turtles カメ0 …: the kinds that show a picture
// and nothing else. A picture box holds a persistent image and controls;
// an image only shows; a turtle is an image whose clicks are its window's.
namespace qoz::objects {

namespace {

QWidget* makeBox(const KindDescriptor& kind, QWidget* parent)
{
    return new PictureBox(parent, kind.size);
}

QImage boxPicture(QWidget& widget)
{
    return static_cast<PictureBox&>(widget).surface().picture();
}
// Taking the picture's size, the box keeps its border round it.
void assignBoxPicture(QWidget& widget, const QImage& picture, bool takeItsSize)
{
    auto& box = static_cast<PictureBox&>(widget);
    box.setPicture(picture);
    if (takeItsSize) box.resize(picture.size() + (box.size() - box.contentsRect().size()));
}

// The box clears its image to the colour.
void fillBoxBackground(QWidget& widget, const QColor& colour)
{
    static_cast<PictureBox&>(widget).surface().setBackground(colour);
}

QWidget* makeImage(const KindDescriptor& kind, QWidget* parent)
{
    return new ImageControl(parent, kind.size);
}

QImage imagePicture(QWidget& widget)
{
    return static_cast<ImageControl&>(widget).picture();
}
// An image sizes itself to its picture unless it stretches it.
void assignImagePicture(QWidget& widget, const QImage& picture, bool)
{
    static_cast<ImageControl&>(widget).setPicture(picture);
}

constexpr PropertyRowGroup BoxProperties[] = {&CommonRows,
                                              &GeometryRows,
                                              &ArrangementRows,
                                              &AppearanceRows,
                                              &PlacementRows,
                                              &NoTextRows,
                                              &PictureRows,
                                              &PictureBoxRows};
constexpr PropertyRowGroup ImageProperties[] = {&CommonRows,
                                                &GeometryRows,
                                                &ArrangementRows,
                                                &AppearanceRows,
                                                &PlacementRows,
                                                &NoTextRows,
                                                &PictureRows,
                                                &ImageRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::PictureBox,
     .word = u"ピクチャー",
     .size = {65, 49},
     .make = &makeBox,
     .properties = BoxProperties,
     .traits = {.mouse = true,
                .clickOnRelease = true,
                .doubleClick = true,
                .keysToWindow = true,
                .resize = true,
                .acceptsDrops = true},
     .pictureAccess = {&boxPicture, &assignBoxPicture},
     .fillBackground = &fillBoxBackground,
     .holdsControls = true},
    {.kind = ObjectKind::Image,
     .word = u"イメージ",
     .size = {73, 49},
     .make = &makeImage,
     .properties = ImageProperties,
     .traits = {.mouse = true, .clickOnRelease = true, .doubleClick = true, .acceptsDrops = true},
     .pictureAccess = {&imagePicture, &assignImagePicture}},
    // A turtle's click and double click are the window's procedures
    // クリック and ダブルクリック.
    {.kind = ObjectKind::Turtle,
     .word = u"カメ",
     .size = {32, 32},
     .make = &makeImage,
     .properties = ImageProperties,
     .traits = {.mouse = true, .clicksToWindow = true, .doubleClick = true},
     .pictureAccess = {&imagePicture, &assignImagePicture}},
};

}  // namespace

std::span<const KindDescriptor> PictureDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
