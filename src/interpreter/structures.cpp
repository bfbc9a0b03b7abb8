/*
 * Turns structure dictionaries into zero-filled memory blocks for library calls, and reads them
 * back into the dictionaries. ReadLayout works out packed offsets from "__Keys" and "__Size",
 * checking each sum for overflow. build then allocates the block, and writeMembers fills it,
 * recursing through build for "@" members under one shared byte budget. Each block build returns
 * is recorded in the engine's nativeBlocks map, with its nested blocks listed by member offset.
 * ReadStructure writes the members back into the dictionary and frees the block and its nested
 * blocks. FreeStructures releases whatever was never read back.
 */
#include "interpreter/structures.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "language/dictionary.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <QByteArray>
#include <QtNumeric>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

// "@" members take this many bytes whatever their declared size, since they hold an address.
constexpr qint64 PointerSize = qint64(sizeof(void*));

using Blocks = std::unordered_map<void*, NativeBlock>;

// Frees a recorded block and, depth first, every nested block recorded under it. An address not in
// the map, a null child included, does nothing.
void freeBlock(Blocks& blocks, void* address)
{
    auto it = blocks.find(address);
    if (it == blocks.end()) return;
    // The nested map lives inside the entry, so it is taken out before the entry is erased.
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
    // The bounds are ±2^63. A double of 2^63 would overflow qint64, while -2^63 itself fits; with
    // to-nearest rounding, "2.5" gives 2 and "3.5" gives 4.
    if (!std::isfinite(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18) return 0;
    return qint64(value);
}

// An empty key gives a null QChar, which matches no mark and so falls to the whole-number case.
QChar mark(const QString& key)
{
    return key.isEmpty() ? QChar() : key[0];
}

void writeWhole(unsigned char* at, qint64 size, qint64 value)
{
    // At most 8 bytes are stored, low byte first. A wider member keeps calloc's zeros beyond them,
    // and a narrower one keeps only the low bytes: 300 in a 1-byte member becomes 44.
    const qint64 bytes = qMin<qint64>(size, 8);
    for (qint64 i = 0; i < bytes; ++i) at[i] = (unsigned char)((quint64(value) >> (8 * i)) & 0xFF);
}

QString readWhole(const unsigned char* at, qint64 size)
{
    quint64 bits = 0;
    const qint64 bytes = qMin<qint64>(size, 8);
    // The bytes are read back low byte first, and only 2-, 4- and 8-byte members are
    // sign-extended. FF FF reads -1 at size 2, while FF reads 255 at size 1, and a 3-byte member
    // reads unsigned.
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

// A size as a dictionary states it: the whole number at the start of the
// text, a negative one counting as 0. False when it is beyond
// MaximumStructureSize, so that no sum of sizes can overflow.
bool declaredSize(const QString& text, qint64& size)
{
    // For example, "-3" gives 0, and a size above MaximumStructureSize such as 1e9 is refused.
    const double value = std::nearbyint(TextToNumber(text));
    if (!std::isfinite(value) || value > double(MaximumStructureSize)) return false;
    size = value > 0 ? qint64(value) : 0;
    return true;
}

void reportImpossible(Engine& engine, const QString& key)
{
    const Message message = Message::StructureLayoutImpossible;
    QString text = engine.messages().text(message);
    // The message names the size limit in place of %2, and the key that could not be laid out goes
    // with it.
    text.replace(QStringLiteral("%2"), QString::number(MaximumStructureSize));
    ReportMessage(engine, text, runtime::ErrorMessageTable::number(message), platform::IconWarning, key);
}

// Declared ahead because writeMembers and build call each other for nested structures.
BuiltStructure build(HandlerContext& context, const QString& dictionary, qint64& budget);

// Writes the members into a zero-filled block; false when a nested structure
// is impossible (its blocks are freed again, the caller frees `block`).
bool writeMembers(HandlerContext& context, const QString& dictionary, const StructureLayout& layout,
                  unsigned char* block, NativeBlock& record, qint64& budget)
{
    for (const StructureMember& member : layout.members) {
        unsigned char* at = block + member.offset;
        const QString value = DictionaryGet(dictionary, member.key);
        switch (mark(member.key).unicode()) {
        case u'@': {
            // The nested structure is built from the member's own value and draws on the same
            // budget, so the whole tree stays under the limit.
            const BuiltStructure nested = build(context, value, budget);
            if (!nested.possible) {
                // The nested blocks built for earlier members are freed, so none of this tree
                // stays recorded. A failing nested build has already freed its own blocks.
                for (const auto& [offset, child] : record.nested) freeBlock(EngineOf(context).values.nativeBlocks, child);
                record.nested.clear();
                return false;
            }
            // A null address, for a value that declares no structure, is written as a null pointer
            // but not recorded as a child.
            if (nested.address) record.nested[member.offset] = nested.address;
            std::memcpy(at, &nested.address, sizeof nested.address);
            break;
        }
        case u'$': {
            if (member.size == 0) break;
            const QByteArray bytes = value.toUtf8();
            // The length is kept below the area size, so calloc's trailing zero byte survives. In
            // a 4-byte area, "abé" (61 62 C3 A9) is cut from 3 bytes to 2 because byte 3 continues
            // a character, leaving "ab".
            qsizetype length = qMin<qsizetype>(bytes.size(), member.size - 1);
            // Cut between characters, never inside one.
            while (length > 0 && length < bytes.size() && (uchar(bytes[length]) & 0xC0) == 0x80) --length;
            std::memcpy(at, bytes.constData(), size_t(length));
            break;
        }
        case u'#':
            // Left as calloc zeroed it; the member's value is not written.
            break;
        case u'!': {
            const float number = float(TextToNumber(value));
            // Stored in the machine's own byte order; the same applies to the double below.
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
    return true;
}

// `budget` is what the structure and its nested ones may still take.
BuiltStructure build(HandlerContext& context, const QString& dictionary, qint64& budget)
{
    Engine& engine = EngineOf(context);
    const StructureLayout layout = ReadLayout(dictionary);
    // A readable layout with "__Total" of 0 declares no structure. The default {nullptr, true}
    // lets the call go on with a null pointer.
    if (layout.possible && layout.total == 0) {
        ReportError(engine, Message::NotAStructure, platform::IconInformation);
        return {};
    }
    // Refused before anything is allocated. The fault key is the offending member's, or "__Total"
    // when only the budget ran out.
    if (!layout.possible || layout.blockSize > budget) {
        reportImpossible(engine, layout.possible ? QStringLiteral("__Total") : layout.fault);
        return {nullptr, false};
    }
    // The budget is charged before the members are written, so nested builds see only what
    // remains. A 40-byte outer block leaves MaximumStructureSize minus 40 for its children.
    budget -= layout.blockSize;
    // blockSize is at least a nonzero total here. calloc's zero fill is what the "$" terminator
    // and the "#" areas rely on.
    auto* block = static_cast<unsigned char*>(std::calloc(size_t(layout.blockSize), 1));
    if (!block) {
        reportImpossible(engine, QStringLiteral("__Total"));
        return {nullptr, false};
    }
    NativeBlock record;
    record.size = layout.blockSize;
    if (!writeMembers(context, dictionary, layout, block, record, budget)) {
        // writeMembers has freed the nested blocks. This block was never recorded, so it is freed
        // directly.
        std::free(block);
        return {nullptr, false};
    }
    // Recorded only once every member is written, so a failed build leaves no entry.
    engine.values.nativeBlocks.emplace(block, std::move(record));
    return {block, true};
}

}  // namespace

MemberDeclaration DeclareMember(const QString& key, const QString& typeWord)
{
    // Type words are matched trimmed and case-insensitively. An unknown word gives its leading
    // number, a negative one raised to 0: " 260 " gives 260, "-5" gives 0.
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
    // This matches ReadLayout, which also gives "@" keys pointer width whatever "__Size" says.
    if (mark(trimSpaces(key)) == u'@') member.size = PointerSize;
    return member;
}

StructureLayout ReadLayout(const QString& dictionary)
{
    StructureLayout layout;
    // A refused layout carries no members, so nothing can be written or read from it.
    const auto refuse = [&layout](const QString& key) {
        layout.possible = false;
        layout.fault = key;
        layout.members.clear();
        return layout;
    };
    const QString totalKey = QStringLiteral("__Total");
    if (!declaredSize(DictionaryGet(dictionary, totalKey), layout.total)) return refuse(totalKey);
    // "__Keys" and "__Size" are paired by position. A key with no size entry gets an empty string
    // from value(i).
    const QStringList keys = DictionaryGet(dictionary, QStringLiteral("__Keys")).split(u',');
    const QStringList sizes = DictionaryGet(dictionary, QStringLiteral("__Size")).split(u',');
    qint64 cursor = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        // Empty keys, such as one left by a trailing comma, take no space.
        if (key.isEmpty()) continue;
        qint64 size = 0;
        if (!declaredSize(sizes.value(i), size)) return refuse(key);
        // "@", "!" and "%" use fixed widths, but their declared size must still have been
        // readable.
        if (mark(key) == u'@')
            size = PointerSize;
        else if (mark(key) == u'!')
            size = 4;
        else if (mark(key) == u'%')
            size = 8;
        qint64 end = 0;
        // For keys "a,$b" with sizes "4,10", the offsets are 0 and 4 and the cursor ends at 14.
        if (qAddOverflow(cursor, size, &end) || end > MaximumStructureSize) return refuse(key);
        layout.members.push_back({key, cursor, size});
        cursor = end;
    }
    // The larger of the two is taken, so a "__Total" below the members' sum still leaves room for
    // all of them. In the example, a "__Total" of 16 makes the block 16 bytes.
    layout.blockSize = qMax(layout.total, cursor);
    return layout;
}

BuiltStructure BuildStructure(HandlerContext& context, const QString& dictionary)
{
    // Each outermost structure starts with the full limit for itself and its nested ones.
    qint64 budget = MaximumStructureSize;
    return build(context, dictionary, budget);
}

void ReadStructure(HandlerContext& context, QString& dictionary, void* address)
{
    Blocks& blocks = EngineOf(context).values.nativeBlocks;
    auto it = blocks.find(address);
    // A null address, or one already read back, changes nothing.
    if (it == blocks.end()) return;
    // The layout is read again from the dictionary as it is now, so it may differ from the one the
    // block was built with.
    const StructureLayout layout = ReadLayout(dictionary);
    if (!layout.possible) {
        freeBlock(blocks, address);
        return;
    }
    const auto* block = static_cast<const unsigned char*>(address);
    // The size recorded at build time bounds every read below.
    const qint64 blockSize = it->second.size;

    for (const StructureMember& member : layout.members) {
        // Stops at the first member that would run past the block, so a dictionary grown since the
        // build reads no memory beyond it. Later members keep their old values.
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
            // Zero bytes become spaces and trailing spaces are trimmed. Spaces the value itself
            // ended with are lost too, and a zero inside the text reads as a space.
            text.replace(QChar(0), u' ');
            qsizetype end = text.size();
            while (end > 0 && text[end - 1] == u' ') --end;
            value = text.left(end);
            break;
        }
        case u'#': {
            QStringList bytes;
            // For example, the bytes 1, 0, 255 read back as "1,0,255".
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
        // Each member's text replaces its entry; an "@" member gets its nested dictionary back.
        dictionary = DictionarySet(dictionary, member.key, value);
    }
    // The block is freed only after every nested read.
    freeBlock(blocks, address);
}

qsizetype LiveStructureBlocks(const Engine& engine)
{
    // Nested blocks count too, since each has its own entry.
    return qsizetype(engine.values.nativeBlocks.size());
}

void FreeStructures(Engine& engine)
{
    Blocks& blocks = engine.values.nativeBlocks;
    while (!blocks.empty()) freeBlock(blocks, blocks.begin()->first);
}

}  // namespace qoz::interpreter
