#include "engine/packed_program.h"

#include "container/packed_format.h"
#include "container/program_file.h"
#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/program_loading.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"
#include "text/codepage932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace qoz::engine {

using runtime::Message;

using namespace interpreter;

namespace {

// Longest header of one attached file that is believed.
constexpr qsizetype MaxEntryHeader = 4096;

// Shows a message of the container: no run has started, so it carries no
// position and no number.
void show(Engine& engine, runtime::Message message, int icon, const QString& first, const QString& second = QString())
{
    const QString shown = engine.messages().shownText(message);
    const QString text = second.isNull() ? shown.arg(first) : shown.arg(first, second);
    ++engine.reports.reportedMessageCount;
    engine.platform().messageBox(text, engine.settings.windowTitle, icon, platform::BoxSource::ErrorRoutine);
}

// Reads until the bytes read end with `marker`; `read` gets them without the
// marker. False at the end of the file or after `limit` bytes.
bool readUntil(QIODevice& file, QByteArrayView marker, QByteArray& read, qsizetype limit)
{
    read.clear();
    char c;
    while (file.getChar(&c)) {
        read += c;
        if (read.endsWith(marker)) {
            read.chop(marker.size());
            return true;
        }
        if (limit > 0 && read.size() > limit + marker.size()) return false;
    }
    return false;
}

bool makePrivateFolder(ExtractedFiles& files)
{
    if (!files.folder.isEmpty()) return true;
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/qozlet-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    files.folder = QFile::decodeName(pattern);
    return true;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies `size` bytes from the container to `fd` (or skips them when fd < 0).
// False when the container ends early; `written` turns false when writing fails.
bool copyData(QIODevice& file, int fd, qint64 size, bool& written)
{
    char block[container::CopyBlockSize];
    while (size > 0) {
        const qint64 got = file.read(block, std::min<qint64>(size, container::CopyBlockSize));
        if (got <= 0) return false;
        if (fd >= 0 && written) written = writeAll(fd, block, got);
        size -= got;
    }
    return true;
}

// Extracts one attached file whose header has been read; false when the
// container is damaged.
bool extractEntry(Engine& engine, QFile& file, const QByteArray& header, const QString& executablePath)
{
    const qsizetype comma = header.indexOf(',');
    bool sizeOk = false;
    const qint64 size = comma < 0 ? -1 : header.mid(comma + 1).toLongLong(&sizeOk);
    if (!sizeOk || size < 0 || size > file.size() - file.pos()) return false;

    const QString storedName = text::fromCodePage932(header.left(comma < 0 ? 0 : comma));
    const QString name = container::CleanAttachedName(storedName);
    ExtractedFiles& files = engine.launch.extractedFiles;
    int fd = -1;
    if (name.isEmpty()) {
        show(engine, runtime::Message::PackedNameRefused, platform::IconWarning, storedName, executablePath);
    } else if (!makePrivateFolder(files)) {
        show(engine, runtime::Message::PackedCannotCreate, platform::IconWarning, QDir::tempPath());
    } else {
        const QString path = files.folder + u'/' + name;
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            show(engine, runtime::Message::PackedCannotCreate, platform::IconWarning, path);
        else
            files.paths.append(path);
    }
    bool written = true;
    const bool complete = copyData(file, fd, size, written);
    if (fd >= 0) ::close(fd);
    if (!written) show(engine, runtime::Message::PackedCannotCreate, platform::IconWarning, files.paths.last());
    if (!complete) return false;
    const QByteArray end = file.read(container::FileEndMarker.size());
    return end == container::FileEndMarker;
}

}  // namespace

QString LoadPackedProgram(Engine& engine, const QString& executablePath)
{
    // While files are extracted the title says so (messages shown meanwhile
    // carry it); it is restored however the extraction ends.
    struct TitleDuringExtraction {
        Engine& engine;
        QString saved = engine.settings.windowTitle;
        explicit TitleDuringExtraction(Engine& e) : engine(e)
        {
            engine.settings.windowTitle = QStringLiteral("ファイルを展開中 - ") + saved;
        }
        ~TitleDuringExtraction() { engine.settings.windowTitle = saved; }
    } title(engine);

    QFile file(executablePath);
    const qint64 imageEnd = file.open(QIODevice::ReadOnly) ? container::ElfImageEnd(file) : 0;
    if (imageEnd <= 0) {
        show(engine, runtime::Message::PackedSizeUnknown, platform::IconError, executablePath);
        return QString();
    }
    file.seek(imageEnd);

    // The program field runs to the first attached file or to the end.
    QByteArray field;
    bool more = readUntil(file, container::FileMarker, field, 0);
    if (!field.startsWith(container::ProgramMarker)) {
        show(engine, runtime::Message::PackedNothingAttached, platform::IconError, executablePath);
        return QString();
    }
    // The field holds hexadecimal digits only: anything after them is what
    // is left of an attached file's marker that the container lost the rest
    // of, or other damage.
    const QByteArrayView digits = QByteArrayView(field).sliced(container::ProgramMarker.size());
    const auto notDigit = std::find_if_not(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    });
    const qsizetype fieldEnd = notDigit - digits.begin();
    const QString text = container::DecodeProgramField(digits.first(fieldEnd));

    bool damaged = fieldEnd < digits.size();
    while (more) {
        QByteArray header;
        if (!readUntil(file, container::FileDataMarker, header, MaxEntryHeader)
            || !extractEntry(engine, file, header, executablePath)) {
            damaged = true;
            break;
        }
        if (file.atEnd()) break;
        if (file.read(container::FileMarker.size()) != container::FileMarker) {
            damaged = true;
            break;
        }
    }
    if (damaged) show(engine, runtime::Message::PackedBroken, platform::IconError, executablePath);

    ExtractedFiles& files = engine.launch.extractedFiles;
    if (!files.folder.isEmpty()) {
        files.hadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
        files.previousTemporaryFolder = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(files.folder));
    }
    return text;
}

}  // namespace qoz::engine
