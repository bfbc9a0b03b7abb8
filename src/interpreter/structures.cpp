#include "interpreter/structures.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "language/dictionary.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

constexpr qint64 PointerSize = qint64(sizeof(void*));

using Blocks = std::unordered_map<void*, NativeBlock>;

void freeBlock(Blocks& blocks, void* address)
{
    auto it = blocks.find(address);
    if (it == blocks.end()) return;
    const std::unordered_map<qint64, void*> nested = std::move(it->second.nested);
    blocks.erase(it);
    for (const auto& [offset, child] : nested) freeBlock(blocks, child);
    std::free(address);
}

// The whole number at the start of a text, halves to even; 0 when there is
// none or it does not fit 64 bits.
qint64 leadingWhole(const QString& text)
{
    const double value = std::nearbyint(TextToNumber(text));
    if (!std::isfinite(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18) return 0;
    return qint64(value);
}

QChar mark(const QString& key)
{
    return key.isEmpty() ? QChar() : key[0];
}

void writeWhole(unsigned char* at, qint64 size, qint64 value)
{
    const qint64 bytes = qMin<qint64>(size, 8);
    for (qint64 i = 0; i < bytes; ++i) at[i] = (unsigned char)((quint64(value) >> (8 * i)) & 0xFF);
}

QString readWhole(const unsigned char* at, qint64 size)
{
    quint64 bits = 0;
    const qint64 bytes = qMin<qint64>(size, 8);
    for (qint64 i = 0; i < bytes; ++i) bits |= quint64(at[i]) << (8 * i);
    switch (size) {
    case 2:
        return QString::number(qint16(quint16(bits)));
    case 4:
        return QString::number(qint32(quint32(bits)));
    case 8:
        return QString::number(qint64(bits));
    default:
        return QString::number(bits);
    }
}

}  // namespace

MemberDeclaration DeclareMember(const QString& key, const QString& typeWord)
{
    const QString word = trimSpaces(typeWord).toLower();
    MemberDeclaration member;
    if (word == u"long" || word == u"string" || word == u"lparam") {
        member.size = 8;
    } else if (word == u"dword" || word == u"int") {
        member.size = 4;
    } else if (word == u"integer") {
        member.size = 2;
    } else if (word == u"double") {
        member.size = 8;
        member.type = QStringLiteral("Double");
    } else if (word == u"float" || word == u"single") {
        member.size = 4;
        member.type = QStringLiteral("Single");
    } else {
        member.size = qMax<qint64>(0, leadingWhole(word));
    }
    if (mark(trimSpaces(key)) == u'@') member.size = PointerSize;
    return member;
}

StructureLayout ReadLayout(const QString& dictionary)
{
    StructureLayout layout;
    layout.total = qMax<qint64>(0, leadingWhole(DictionaryGet(dictionary, QStringLiteral("__Total"))));
    const QStringList keys = DictionaryGet(dictionary, QStringLiteral("__Keys")).split(u',');
    const QStringList sizes = DictionaryGet(dictionary, QStringLiteral("__Size")).split(u',');
    qint64 cursor = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key.isEmpty()) continue;
        qint64 size = qMax<qint64>(0, leadingWhole(sizes.value(i)));
        if (mark(key) == u'@')
            size = PointerSize;
        else if (mark(key) == u'!')
            size = 4;
        else if (mark(key) == u'%')
            size = 8;
        layout.members.push_back({key, cursor, size});
        cursor += size;
    }
    layout.blockSize = qMax(layout.total, cursor);
    return layout;
}

void* BuildStructure(HandlerContext& context, const QString& dictionary)
{
    const StructureLayout layout = ReadLayout(dictionary);
    if (layout.total == 0) {
        ReportError(*context.engine, Message::NotAStructure, platform::IconInformation);
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::calloc(size_t(layout.blockSize), 1));
    if (!block) return nullptr;
    NativeBlock record;
    record.size = layout.blockSize;

    for (const StructureMember& member : layout.members) {
        unsigned char* at = block + member.offset;
        const QString value = DictionaryGet(dictionary, member.key);
        switch (mark(member.key).unicode()) {
        case u'@': {
            void* nested = BuildStructure(context, value);
            if (nested) record.nested[member.offset] = nested;
            std::memcpy(at, &nested, sizeof nested);
            break;
        }
        case u'$': {
            if (member.size == 0) break;
            const QByteArray bytes = value.toUtf8();
            qsizetype length = qMin<qsizetype>(bytes.size(), member.size - 1);
            // Cut between characters, never inside one.
            while (length > 0 && length < bytes.size() && (uchar(bytes[length]) & 0xC0) == 0x80) --length;
            std::memcpy(at, bytes.constData(), size_t(length));
            break;
        }
        case u'#':
            break;
        case u'!': {
            const float number = float(TextToNumber(value));
            std::memcpy(at, &number, sizeof number);
            break;
        }
        case u'%': {
            const double number = TextToNumber(value);
            std::memcpy(at, &number, sizeof number);
            break;
        }
        default:
            writeWhole(at, member.size, leadingWhole(value));
            break;
        }
    }
    context.engine->values.nativeBlocks.emplace(block, std::move(record));
    return block;
}

void ReadStructure(HandlerContext& context, QString& dictionary, void* address)
{
    Blocks& blocks = context.engine->values.nativeBlocks;
    auto it = blocks.find(address);
    if (it == blocks.end()) return;
    const StructureLayout layout = ReadLayout(dictionary);
    const auto* block = static_cast<const unsigned char*>(address);
    const qint64 blockSize = it->second.size;

    for (const StructureMember& member : layout.members) {
        if (member.offset + member.size > blockSize) break;
        const unsigned char* at = block + member.offset;
        QString value;
        switch (mark(member.key).unicode()) {
        case u'@': {
            // The nested block built for this member, whatever the callee
            // left in the pointer.
            void* nested = blocks.at(address).nested[member.offset];
            if (!nested) continue;
            value = DictionaryGet(dictionary, member.key);
            ReadStructure(context, value, nested);
            break;
        }
        case u'$': {
            QString text = QString::fromUtf8(reinterpret_cast<const char*>(at), member.size);
            text.replace(QChar(0), u' ');
            qsizetype end = text.size();
            while (end > 0 && text[end - 1] == u' ') --end;
            value = text.left(end);
            break;
        }
        case u'#': {
            QStringList bytes;
            for (qint64 i = 0; i < member.size; ++i) bytes.append(QString::number(at[i]));
            value = bytes.join(u',');
            break;
        }
        case u'!': {
            float number = 0;
            std::memcpy(&number, at, sizeof number);
            value = FormatNumber(number);
            break;
        }
        case u'%': {
            double number = 0;
            std::memcpy(&number, at, sizeof number);
            value = FormatNumber(number);
            break;
        }
        default:
            value = readWhole(at, member.size);
            break;
        }
        dictionary = DictionarySet(dictionary, member.key, value);
    }
    freeBlock(blocks, address);
}

qsizetype LiveStructureBlocks(const Engine& engine)
{
    return qsizetype(engine.values.nativeBlocks.size());
}

void FreeStructures(Engine& engine)
{
    Blocks& blocks = engine.values.nativeBlocks;
    while (!blocks.empty()) freeBlock(blocks, blocks.begin()->first);
}

}  // namespace qoz::interpreter
