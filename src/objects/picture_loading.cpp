#include "objects/picture_loading.h"

#include "objects/executable_icons.h"
#include "text/program_files.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPainter>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace qoz::objects {

namespace {

constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 MaxProgramFileSize = 256 * 1024 * 1024;

// Reads only the signature: a file shorter than it is no PNG.
bool hasPngSignature(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(8) == QByteArray(PngSignature, 8);
}

// libpng writes its complaint about a damaged file straight to standard
// error, where a console run's output goes; the failure is the program's to
// report, so the complaint is held back while a PNG is read.
class QuietStandardError {
public:
    QuietStandardError()
    {
        saved_ = ::dup(STDERR_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) ::dup2(sink, STDERR_FILENO);
        if (sink >= 0) ::close(sink);
    }
    ~QuietStandardError()
    {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

QString readerFailure(const QImageReader& reader)
{
    return QString::number(int(reader.error())) + u':' + reader.errorString();
}

// The icon of `side` pixels in an icon file: the picture of that size when
// the file has one, else its first picture drawn at the top-left of a
// transparent square of that size.
QImage iconOfSize(QImageReader& reader, int side)
{
    QImage first;
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        QImage image = reader.read();
        if (image.isNull()) break;
        if (image.size() == QSize(side, side)) return image;
        if (first.isNull()) first = image;
    }
    if (first.isNull()) return first;
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage(0, 0, first);
    return square;
}

}  // namespace

LoadedPicture LoadPictureFile(const QString& path, int iconIndex, QStringView sizeWord)
{
    LoadedPicture loaded;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        loaded.outcome = LoadedPicture::NotFound;
        return loaded;
    }
    // A named pipe would hold the run until something writes to it.
    if (text::isSpecialFile(path)) {
        loaded.detail = QStringLiteral("not a regular file");
        return loaded;
    }
    const QString extension = info.suffix().toLower();
    if (extension == u"png") {
        loaded.png = true;
        if (!hasPngSignature(path)) {
            loaded.outcome = LoadedPicture::NotAPng;
            return loaded;
        }
        QImageReader reader(path, "png");
        {
            const QuietStandardError quiet;
            loaded.image = reader.read();
        }
        loaded.outcome = loaded.image.isNull() ? LoadedPicture::PngFailed : LoadedPicture::Loaded;
        if (loaded.image.isNull()) loaded.detail = readerFailure(reader);
        return loaded;
    }
    if (extension == u"exe" || extension == u"dll" || extension == u"cpl") {
        QFile file(path);
        // A program file bigger than any with icons worth reading is not read.
        if (file.size() > MaxProgramFileSize || !file.open(QIODevice::ReadOnly)) {
            loaded.detail = file.errorString();
            return loaded;
        }
        loaded.image = ExecutableIcon(file.readAll(), iconIndex, sizeWord == u"小");
        loaded.outcome = loaded.image.isNull() ? LoadedPicture::NotFound : LoadedPicture::Loaded;
        return loaded;
    }
    QImageReader reader(path);
    // A file named .bmp that holds a JPEG is still a picture.
    reader.setDecideFormatFromContent(true);
    if (extension == u"ico" && (sizeWord == u"小" || sizeWord == u"大"))
        loaded.image = iconOfSize(reader, sizeWord == u"小" ? 16 : 32);
    else
        loaded.image = reader.read();
    loaded.outcome = loaded.image.isNull() ? LoadedPicture::Failed : LoadedPicture::Loaded;
    if (loaded.image.isNull()) loaded.detail = reader.errorString();
    return loaded;
}

QIcon IconFromFile(const QString& path, int index)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (index > 0 && !reader.jumpToImage(index)) return QIcon();
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace qoz::objects
