#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringView>

// Reading picture files for 絵 and the other picture properties: bitmaps,
// PNG, JPEG, GIF and icons through Qt's image readers. A reader learns a
// picture's size from its header and refuses one beyond its allocation
// limit before it allocates anything, so a file claiming 65535 × 65535
// pixels is an unreadable file, not a gigabyte of memory.
namespace qoz::objects {

struct LoadedPicture {
    enum Outcome {
        Loaded,
        NotFound,   // no such file (201)
        NotAPng,    // a ".png" file without the PNG signature: nothing changes, nothing is said
        PngFailed,  // a PNG that could not be decoded (502)
        Failed,     // any other file that could not be read (999)
    };
    Outcome outcome = Failed;
    QImage image;
    bool png = false;  // read as a PNG file: the control takes its size
    QString detail;    // what went wrong, for the message
};

// Reads `path` (already made absolute). `sizeWord` chooses an icon's size
// in an ".ico" file: "小" 16 × 16, "大" 32 × 32, anything else the file's
// own first picture. A program file (".exe", ".dll", ".cpl") gives its icon
// group `iconIndex` (see ExecutableIcon), 16 × 16 for "小", else 32 × 32;
// one without that icon is not found.
LoadedPicture LoadPictureFile(const QString& path, int iconIndex, QStringView sizeWord);

// The picture numbered `index` of an icon file (0 the first) as an icon, for
// a window's or the tray's アイコン; a file of one picture gives that
// picture, a file without it an empty icon.
QIcon IconFromFile(const QString& path, int index);

}  // namespace qoz::objects
