/*
 * Keeps pictures in lists numbered from 1, each flattened onto the list's mask colour at the
 * list's size and given out as icons with that colour cut away. ImageLists owns one list per
 * control and number, and AddImage reuses an entry whose key matches.
 */
#include "objects/image_lists.h"

#include "interpreter/colours.h"
#include "objects/pictures.h"
#include "objects/system_colours.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

namespace qoz::objects {

namespace {

// QB colour 6, the mask colour a list starts with.
quint32 startingMask()
{
    return interpreter::ParseColourText(QStringLiteral("6"));
}

}  // namespace

ImageList::ImageList(QSize size) : size_(size), mask_(startingMask()) {}

int ImageList::find(const QString& key) const
{
    // Position 0 means not found, so an empty key never matches.
    if (key.isEmpty()) return 0;
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].key == key) return int(i) + 1;
    return 0;
}

// The picture is laid over the mask colour at the list's size, so that
// what is clear in it becomes the mask colour, as the list keeps it.
QImage ImageList::overMask(const QImage& picture) const
{
    QImage image(size_, QImage::Format_RGB32);
    image.fill(colourFromValue(mask_));
    QPainter painter(&image);
    painter.drawImage(QRect(QPoint(0, 0), size_), picture);
    painter.end();
    return image;
}

int ImageList::append(const QImage& picture, const QString& key)
{
    if (picture.isNull()) return 0;
    // A list made without a size takes the size of its first picture, and later pictures are
    // scaled to it.
    if (size_.isEmpty()) size_ = picture.size();
    images_.push_back({overMask(picture), key});
    return int(images_.size());
}

void ImageList::replace(int position, const QImage& picture)
{
    if (picture.isNull() || position < 1 || position > count()) return;
    images_[size_t(position) - 1].image = overMask(picture);
}

QIcon ImageList::icon(int position) const
{
    if (position < 1 || position > count()) return QIcon();
    QPixmap pixmap = QPixmap::fromImage(images_[size_t(position) - 1].image);
    // Every pixel of the mask colour turns transparent, even where the picture itself had that
    // colour.
    pixmap.setMask(pixmap.createMaskFromColor(colourFromValue(mask_), Qt::MaskInColor));
    return QIcon(pixmap);
}

ImageList* ImageLists::find(ObjectId control, int number)
{
    const auto it = lists_.find({control, number});
    return it == lists_.end() ? nullptr : it->second.get();
}

ImageList& ImageLists::create(ObjectId control, int number, QSize size, const QImage& first)
{
    // An existing list under the same control and number is replaced.
    auto& slot = lists_[{control, number}];
    slot = std::make_unique<ImageList>(size);
    // The first picture goes in only when a size was given.
    if (!size.isEmpty() && !first.isNull()) slot->append(first, QString());
    return *slot;
}

ImageList& ImageLists::obtain(ObjectId control, int number)
{
    if (ImageList* list = find(control, number)) return *list;
    return create(control, number, QSize());
}

int AddImage(interpreter::HandlerContext& context, ObjectRegistry& registry, ImageList& list, const QString& picture,
             const QString& key)
{
    // Without a key, the picture's name serves as the key, so asking for the same picture again
    // returns its entry without reading it.
    const QString name = key.isEmpty() ? picture : key;
    if (const int existing = list.find(name)) return existing;
    QImage image;
    if (!ReadPicture(context, registry, picture, image)) return 0;
    return list.append(image, name);
}

}  // namespace qoz::objects
