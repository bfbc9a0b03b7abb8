#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

// Program files (PE) made by the tests, with the resource tree the icon
// reader walks: types, names, languages, data.
namespace qoz::testing {

inline void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}
inline void put16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + at);
}

// A resource tree whose data lie at RVA 0x1000 + their offset.
struct Tree {
    QByteArray bytes;
    qsizetype directory(int count)
    {
        const qsizetype at = bytes.size();
        bytes.append(QByteArray(16 + count * 8, '\0'));
        put16(bytes, at + 14, quint16(count));
        return at;
    }
    void entry(qsizetype directoryAt, int i, quint32 id, qsizetype target, bool isDirectory)
    {
        put32(bytes, directoryAt + 16 + i * 8, id);
        put32(bytes, directoryAt + 20 + i * 8, quint32(target) | (isDirectory ? 0x80000000u : 0));
    }
    // A name with one language holding `data`.
    qsizetype named(const QByteArray& data)
    {
        const qsizetype language = directory(1);
        const qsizetype leaf = bytes.size();
        bytes.append(QByteArray(16, '\0'));
        entry(language, 0, 1041, leaf, false);
        put32(bytes, leaf, quint32(0x1000 + bytes.size()));
        put32(bytes, leaf + 4, quint32(data.size()));
        bytes.append(data);
        return language;
    }
};

// One picture as an icon resource: the bitmap an icon file holds for it.
inline QByteArray iconPicture(QColor colour, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    EXPECT_TRUE(writer.write(image));
    return ico.mid(22);  // after ICONDIR and its one entry
}

// A group: its pictures' sizes and resource numbers.
inline QByteArray iconGroup(const std::vector<std::pair<int, quint16>>& pictures, const std::vector<QByteArray>& data)
{
    QByteArray group(6 + qsizetype(pictures.size()) * 14, '\0');
    put16(group, 2, 1);
    put16(group, 4, quint16(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const qsizetype at = 6 + qsizetype(i) * 14;
        group[at] = char(pictures[i].first);
        group[at + 1] = char(pictures[i].first);
        put16(group, at + 4, 1);
        put16(group, at + 6, 32);
        put32(group, at + 8, quint32(data[i].size()));
        put16(group, at + 12, pictures[i].second);
    }
    return group;
}

// A PE32 file with one section, .rsrc, holding: icon group 5 (16 × 16 red
// as icon 1, 32 × 32 blue as icon 2) and icon group 7 (32 × 32 green, icon 3).
inline QByteArray programFile()
{
    const QByteArray red = iconPicture(Qt::red, 16), blue = iconPicture(Qt::blue, 32),
                     green = iconPicture(Qt::green, 32);
    Tree tree;
    const qsizetype root = tree.directory(2);
    const qsizetype icons = tree.directory(3);
    const qsizetype groups = tree.directory(2);
    tree.entry(root, 0, 3, icons, true);
    tree.entry(root, 1, 14, groups, true);
    tree.entry(icons, 0, 1, tree.named(red), true);
    tree.entry(icons, 1, 2, tree.named(blue), true);
    tree.entry(icons, 2, 3, tree.named(green), true);
    tree.entry(groups, 0, 5, tree.named(iconGroup({{16, 1}, {32, 2}}, {red, blue})), true);
    tree.entry(groups, 1, 7, tree.named(iconGroup({{32, 3}}, {green})), true);

    QByteArray file(0x200, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    put32(file, 0x3C, 64);
    file.replace(64, 4, QByteArray("PE\0\0", 4));
    const qsizetype coff = 68;
    put16(file, coff, 0x14C);
    put16(file, coff + 2, 1);
    put16(file, coff + 16, 224);
    const qsizetype optional = coff + 20;
    put16(file, optional, 0x10B);
    put32(file, optional + 96 + 2 * 8, 0x1000);
    put32(file, optional + 96 + 2 * 8 + 4, quint32(tree.bytes.size()));
    const qsizetype section = optional + 224;
    file.replace(section, 5, ".rsrc");
    put32(file, section + 8, quint32(tree.bytes.size()));
    put32(file, section + 12, 0x1000);
    put32(file, section + 16, quint32(tree.bytes.size()));
    put32(file, section + 20, 0x200);
    file.append(tree.bytes);
    return file;
}

}  // namespace qoz::testing
