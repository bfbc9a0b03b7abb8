#include "objects/executable_icons.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <optional>
#include <vector>

namespace qoz::objects {

namespace {

constexpr quint32 IconType = 3;        // RT_ICON: one picture
constexpr quint32 IconGroupType = 14;  // RT_GROUP_ICON: the pictures of one icon
constexpr int ResourceDirectory = 2;   // the data directory of the resources

// Little-endian reads that fail instead of leaving the bytes.
class Bytes {
public:
    explicit Bytes(const QByteArray& data) : data_(data) {}
    bool has(quint64 offset, quint64 size) const
    {
        return offset <= quint64(data_.size()) && size <= quint64(data_.size()) - offset;
    }
    std::optional<quint32> u32(quint64 offset) const
    {
        if (!has(offset, 4)) return std::nullopt;
        return qFromLittleEndian<quint32>(data_.constData() + offset);
    }
    std::optional<quint16> u16(quint64 offset) const
    {
        if (!has(offset, 2)) return std::nullopt;
        return qFromLittleEndian<quint16>(data_.constData() + offset);
    }
    QByteArray slice(quint64 offset, quint64 size) const
    {
        return has(offset, size) ? data_.mid(qsizetype(offset), qsizetype(size)) : QByteArray();
    }

private:
    const QByteArray& data_;
};

struct Section {
    quint32 address, size, fileOffset, fileSize;
};

// The resource tree of one file: its directories hold entries by number
// (named entries are passed over: icons are found by number or order).
class Resources {
public:
    explicit Resources(const QByteArray& data) : bytes_(data) { valid_ = readHeaders(); }
    bool valid() const { return valid_; }

    // The entries of the directory at `offset` (from the tree's start):
    // (number or name flag, offset of the entry's target).
    struct Entry {
        quint32 id;
        bool named;
        quint32 target;
    };
    std::vector<Entry> entries(quint32 directory) const
    {
        std::vector<Entry> result;
        const quint64 at = quint64(root_) + directory;
        const auto named = bytes_.u16(at + 12);
        const auto numbered = bytes_.u16(at + 14);
        if (!named || !numbered) return result;
        const int count = *named + *numbered;
        for (int i = 0; i < count; ++i) {
            const auto id = bytes_.u32(at + 16 + quint64(i) * 8);
            const auto target = bytes_.u32(at + 20 + quint64(i) * 8);
            if (!id || !target) break;
            result.push_back({*id & 0x7FFFFFFF, (*id & 0x80000000) != 0, *target});
        }
        return result;
    }
    static bool isDirectory(quint32 target) { return (target & 0x80000000) != 0; }
    static quint32 offsetOf(quint32 target) { return target & 0x7FFFFFFF; }

    // The data of the first language below a name entry's target.
    QByteArray data(quint32 target) const
    {
        quint32 leaf = target;
        // Name → language → data; a depth limit keeps a looping tree finite.
        for (int depth = 0; depth < 4 && isDirectory(leaf); ++depth) {
            const std::vector<Entry> below = entries(offsetOf(leaf));
            if (below.empty()) return {};
            leaf = below.front().target;
        }
        if (isDirectory(leaf)) return {};
        const quint64 at = quint64(root_) + leaf;
        const auto address = bytes_.u32(at);
        const auto size = bytes_.u32(at + 4);
        if (!address || !size) return {};
        const std::optional<quint64> offset = fileOffset(*address);
        return offset ? bytes_.slice(*offset, *size) : QByteArray();
    }

    // The entries of one resource type, in the tree's order.
    std::vector<Entry> ofType(quint32 type) const
    {
        for (const Entry& entry : entries(0))
            if (!entry.named && entry.id == type && isDirectory(entry.target)) return entries(offsetOf(entry.target));
        return {};
    }

private:
    bool readHeaders()
    {
        if (bytes_.slice(0, 2) != "MZ") return false;
        const auto peOffset = bytes_.u32(0x3C);
        if (!peOffset || bytes_.slice(*peOffset, 4) != QByteArray("PE\0\0", 4)) return false;
        const quint64 coff = quint64(*peOffset) + 4;
        const auto sectionCount = bytes_.u16(coff + 2);
        const auto optionalSize = bytes_.u16(coff + 16);
        const quint64 optional = coff + 20;
        const auto magic = bytes_.u16(optional);
        if (!sectionCount || !optionalSize || !magic) return false;
        // PE32 and PE32+ differ in where the data directories begin.
        const quint64 directories = optional + (*magic == 0x20B ? 112 : 96);
        const auto resourceAddress = bytes_.u32(directories + ResourceDirectory * 8);
        if (!resourceAddress || *resourceAddress == 0) return false;
        const quint64 table = optional + *optionalSize;
        for (int i = 0; i < *sectionCount; ++i) {
            const quint64 at = table + quint64(i) * 40;
            const auto size = bytes_.u32(at + 8), address = bytes_.u32(at + 12);
            const auto fileSize = bytes_.u32(at + 16), offset = bytes_.u32(at + 20);
            if (!size || !address || !fileSize || !offset) return false;
            sections_.push_back({*address, std::max(*size, *fileSize), *offset, *fileSize});
        }
        const std::optional<quint64> root = fileOffset(*resourceAddress);
        if (!root) return false;
        root_ = *root;
        return true;
    }

    std::optional<quint64> fileOffset(quint32 address) const
    {
        for (const Section& section : sections_)
            if (address >= section.address && address - section.address < section.fileSize)
                return quint64(section.fileOffset) + (address - section.address);
        return std::nullopt;
    }

    Bytes bytes_;
    std::vector<Section> sections_;
    quint64 root_ = 0;
    bool valid_ = false;
};

// An icon file made of one picture of a group, for Qt's icon reader.
QImage pictureOf(const Resources& resources, const QByteArray& group, bool small)
{
    const Bytes bytes(group);
    const auto count = bytes.u16(4);
    if (!count) return {};
    const int wanted = small ? 16 : 32;
    int best = -1, bestDistance = 0, bestDepth = 0;
    for (int i = 0; i < *count; ++i) {
        const quint64 at = 6 + quint64(i) * 14;
        if (!bytes.has(at, 14)) break;
        const int side = quint8(group[qsizetype(at)]) == 0 ? 256 : quint8(group[qsizetype(at)]);
        const int depth = *bytes.u16(at + 6);
        const int distance = std::abs(side - wanted);
        if (best < 0 || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = i;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    if (best < 0) return {};
    const quint64 entry = 6 + quint64(best) * 14;
    const quint16 id = *bytes.u16(entry + 12);
    QByteArray picture;
    for (const Resources::Entry& icon : resources.ofType(IconType))
        if (!icon.named && icon.id == id) picture = resources.data(icon.target);
    if (picture.isEmpty()) return {};
    // ICONDIR and one ICONDIRENTRY (the group's entry with the picture's
    // offset in place of its number), then the picture.
    QByteArray ico;
    ico.append(QByteArray("\0\0\1\0\1\0", 6));
    ico.append(group.mid(qsizetype(entry), 8));
    char little[4];
    qToLittleEndian<quint32>(quint32(picture.size()), little);
    ico.append(little, 4);
    qToLittleEndian<quint32>(22, little);
    ico.append(little, 4);
    ico.append(picture);
    QBuffer buffer(&ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    return reader.read();
}

}  // namespace

QImage ExecutableIcon(const QByteArray& file, int index, bool small)
{
    const Resources resources(file);
    if (!resources.valid()) return {};
    const std::vector<Resources::Entry> groups = resources.ofType(IconGroupType);
    const Resources::Entry* chosen = nullptr;
    if (index >= 0) {
        if (size_t(index) < groups.size()) chosen = &groups[size_t(index)];
    } else {
        for (const Resources::Entry& group : groups)
            if (!group.named && group.id == quint32(-index)) chosen = &group;
    }
    if (!chosen) return {};
    return pictureOf(resources, resources.data(chosen->target), small);
}

}  // namespace qoz::objects
