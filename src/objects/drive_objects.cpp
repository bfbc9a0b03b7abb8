/*
 * Answers property reads on drive objects. The text after ドライブ becomes a letter or a path, where C
 * means the root file system and a leading slash a cleaned path, and QStorageInfo supplies the
 * volume's figures. A property name is first translated through resource table 105, then matched
 * against the member names by their NameKey.
 */
#include "objects/drive_objects.h"

#include "interpreter/value_resolver.h"
#include "language/kana_width.h"
#include "language/name_key.h"
#include "runtime/resource_table.h"

#include <QDir>
#include <QStorageInfo>

namespace qoz::objects {

namespace {

constexpr QStringView DriveWord = u"ドライブ";
constexpr QStringView DriveListWord = u"ドライブリスト";

QString withSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

}  // namespace

bool IsDriveName(const QString& owner)
{
    const QString name = owner.trimmed();
    // The size check rejects ドライブ alone, and ドライブリスト is excluded because it also starts with ドライブ.
    return name.startsWith(DriveWord) && !name.startsWith(DriveListWord) && name.size() > DriveWord.size();
}

bool ReadDriveProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       QString& value)
{
    const QString rest = owner.trimmed().mid(DriveWord.size()).trimmed();
    // ドライブＣ is the letter as written; ドライブ（X） and ドライブ「…」 are worked out.
    QString letter = rest.size() == 1 ? rest : interpreter::ResolveValue(context, rest);
    // A single character after ドライブ is used as written and anything longer is resolved first; for
    // example ドライブＣ gives Ｃ, which becomes C here.
    letter = language::toHalfWidth(letter).trimmed();
    QString path;
    if (letter.compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0 ||
        letter.compare(QStringLiteral("C:"), Qt::CaseInsensitive) == 0)
        path = QStringLiteral("/");
    else if (letter.startsWith(u'/'))
        path = QDir::cleanPath(letter);
    const QStorageInfo volume(path.isEmpty() ? QString() : path);
    // Any other letter leaves the path empty, so the volume is never ready and every figure except
    // IsReady and DriveLetter reads empty.
    const bool ready = !path.isEmpty() && volume.isValid() && volume.isReady();

    QString member = runtime::ResourceTable::get(105).lookup(property.trimmed());
    if (member.isEmpty()) member = property.trimmed();
    const QString key = language::NameKey(member);
    const auto is = [&key](const char* name) { return key == language::NameKey(QString::fromLatin1(name)); };
    if (is("IsReady")) {
        value = ready ? QStringLiteral("1") : QStringLiteral("0");
    } else if (is("DriveLetter")) {
        // A path drive answers with its cleaned path plus a slash, such as /media/usb/; a letter
        // drive answers with its first character in upper case.
        value = letter.startsWith(u'/') ? withSlash(path) : letter.left(1).toUpper();
    } else if (is("Path") || is("RootFolder")) {
        value = ready ? withSlash(volume.rootPath()) : QString();
    } else if (is("TotalSize")) {
        value = ready ? QString::number(volume.bytesTotal()) : QString();
    } else if (is("FreeSpace") || is("AvailableSpace")) {
        value = ready ? QString::number(volume.bytesAvailable()) : QString();
    } else if (is("FileSystem")) {
        value = ready ? QString::fromLatin1(volume.fileSystemType()) : QString();
    } else if (is("VolumeName")) {
        value = ready ? volume.name() : QString();
    } else {
        return false;
    }
    return true;
}

}  // namespace qoz::objects
