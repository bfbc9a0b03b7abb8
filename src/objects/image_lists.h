#pragma once

#include "interpreter/handler_context.h"
#include "objects/program_object.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// The icons of the controls that show pictures beside their items (tool-bar
// buttons now, list-view items and tree-view nodes too): each such control
// has image lists of its own, numbered 0 and 1, kept in one table of the run
// by the control's number. The table is emptied when a run starts, so a list
// lives as long as the run, not only as long as its control.
namespace qoz::objects {

class ObjectRegistry;

// One image list: pictures of one size under their keys, positions from 1.
// A picture is laid over the mask colour when added; where the mask colour
// shows, the icon is clear.
class ImageList {
public:
    // `size` empty: the list takes the size of its first picture.
    explicit ImageList(QSize size);

    QSize imageSize() const { return size_; }
    int count() const { return int(images_.size()); }
    // The mask colour as a colour value; QB colour 6 until changed.
    quint32 maskColour() const { return mask_; }
    void setMaskColour(quint32 colour) { mask_ = colour; }

    // The position of the picture under `key`, or 0.
    int find(const QString& key) const;
    // Appends the picture under `key` (it may be empty) and answers its position.
    int append(const QImage& picture, const QString& key);
    // Puts another picture at a position (from 1), under the same key.
    void replace(int position, const QImage& picture);
    // The picture at a position (from 1) with its mask applied; a null icon
    // for a position that is not there.
    QIcon icon(int position) const;

private:
    QImage overMask(const QImage& picture) const;

    struct Entry {
        QImage image;
        QString key;
    };
    QSize size_;
    quint32 mask_;
    std::vector<Entry> images_;
};

// The image lists of one run, by control and number.
class ImageLists {
public:
    // The list `number` of the control, or nullptr when it has none.
    ImageList* find(ObjectId control, int number);
    // Makes the list anew (an earlier one of that number goes). With a size,
    // its first picture is `first` (the window's own icon) when that is not null.
    ImageList& create(ObjectId control, int number, QSize size, const QImage& first = QImage());
    // The list, made at the natural size of its first picture when missing.
    ImageList& obtain(ObjectId control, int number);
    // What a run starts from: no lists at all.
    void clear() { lists_.clear(); }

private:
    std::map<std::pair<ObjectId, int>, std::unique_ptr<ImageList>> lists_;
};

// Adds the picture a program names (a file, optionally with an icon number
// and 大 or 小; or another object) to the list under `key`, or the picture
// text itself when the key is empty. A picture already there under that key
// is not added again: its position is answered. A picture that cannot be
// read is reported as 絵 reports it, and answers 0.
int AddImage(interpreter::HandlerContext& context, ObjectRegistry& registry, ImageList& list, const QString& picture,
             const QString& key = QString());

}  // namespace qoz::objects
