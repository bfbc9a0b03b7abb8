/*
 * Calls a native function through libffi with arguments read from variables and stores each
 * argument back afterwards. The first character of an argument name picks how it is passed: "*" a
 * pointer to a 64-bit cell, "@" a built structure, "#" a byte block. A numeric value is passed as
 * a 64-bit integer, and any other value as a pointer to a UTF-8 buffer. Preparation stops at the
 * first failure and release undoes it; otherwise readBack turns each argument back into text.
 */
#include "interpreter/native_call.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/structures.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <QByteArray>
#include <QStringList>

#include <ffi.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

// Bytes added after the items of a "#" block, for a function that writes a
// little more than it was given.
constexpr qsizetype ByteBlockSlack = 64;

enum class Kind { Cell, Structure, Bytes, Whole, Text };

// libffi reads each argument through fields of this object, so the vector must not grow once
// values holds their addresses.
struct Argument {
    QString name;
    QString value;
    Kind kind = Kind::Whole;
    qint64 whole = 0;                // Whole, and the first contents of a Cell
    qint64 cell = 0;                 // Cell
    QByteArray text;                 // Text
    unsigned char* bytes = nullptr;  // Bytes
    qsizetype byteCount = 0;
    void* structure = nullptr;  // Structure
    void* pointer = nullptr;    // what a pointer argument passes
};

// The whole number of a value, halves to even; false beyond 64 bits.
bool toWhole(const QString& text, qint64& result)
{
    // nearbyint rounds halves to even by default, so "2.5" gives 2. The bounds are ±2^63: -2^63
    // fits, while 2^63 and non-finite values do not.
    const double value = std::nearbyint(TextToNumber(text));
    if (!std::isfinite(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18) return false;
    result = qint64(value);
    return true;
}

// What a cell holds after the call (see the header).
qint64 cellResult(qint64 before, qint64 after)
{
    // If the upper 32 bits are unchanged and the value began as 32-bit, the low half is
    // sign-extended: before 5, after 0x00000000FFFFFFFF gives -1. Otherwise the 64-bit value is
    // kept.
    const bool sameUpper = (quint64(before) >> 32) == (quint64(after) >> 32);
    const bool beforeWas32 = before == qint64(qint32(before));
    return sameUpper && beforeWas32 ? qint64(qint32(quint32(quint64(after)))) : after;
}

void release(std::vector<Argument>& arguments, HandlerContext& context)
{
    // Used only when no call happens: frees byte blocks and passes structures to ReadStructure
    // with a copy of the value whose result is discarded.
    for (Argument& argument : arguments) {
        std::free(argument.bytes);
        argument.bytes = nullptr;
        if (argument.structure) {
            QString scratch = argument.value;
            ReadStructure(context, scratch, argument.structure);
            argument.structure = nullptr;
        }
    }
}

// How preparing the arguments went: a refusal that has been reported
// already (an impossible structure) needs no second message.
enum class Preparation { Ready, Failed, Reported };

Preparation prepare(HandlerContext& context, Argument& argument)
{
    const QChar mark = argument.name.isEmpty() ? QChar() : argument.name[0];
    if (mark == u'*') {
        argument.kind = Kind::Cell;
        if (!toWhole(argument.value, argument.whole)) return Preparation::Failed;
        argument.cell = argument.whole;
        argument.pointer = &argument.cell;
    } else if (mark == u'@') {
        argument.kind = Kind::Structure;
        const BuiltStructure built = BuildStructure(context, argument.value);
        if (!built.possible) return Preparation::Reported;
        argument.structure = built.address;
        argument.pointer = argument.structure;
    } else if (mark == u'#') {
        argument.kind = Kind::Bytes;
        // calloc zeroes the block, so non-numeric items and the slack stay 0; each byte keeps its
        // low 8 bits, so 300 gives 44 and -1 gives 255.
        const QStringList items = FoldListSeparators(argument.value).split(u',');
        argument.byteCount = items.size();
        argument.bytes = static_cast<unsigned char*>(std::calloc(size_t(argument.byteCount + ByteBlockSlack), 1));
        if (!argument.bytes) return Preparation::Failed;
        for (qsizetype i = 0; i < items.size(); ++i) {
            qint64 byte = 0;
            if (IsNumericText(items[i]) && toWhole(items[i], byte)) argument.bytes[i] = (unsigned char)(byte & 0xFF);
        }
        argument.pointer = argument.bytes;
    } else if (IsNumericText(argument.value)) {
        argument.kind = Kind::Whole;
        if (!toWhole(argument.value, argument.whole)) return Preparation::Failed;
    } else {
        argument.kind = Kind::Text;
        // Without its 「」, NUL-terminated and padded to at least MinimumTextBuffer bytes, so the
        // callee may write into it.
        argument.text = StripDelimiters(argument.value, u"「", u"」").toUtf8();
        argument.text.append('\0');
        if (argument.text.size() < MinimumTextBuffer)
            argument.text.append(MinimumTextBuffer - argument.text.size(), '\0');
        argument.pointer = argument.text.data();
    }
    return Preparation::Ready;
}

QString readBack(HandlerContext& context, Argument& argument)
{
    // A Text is read up to its first NUL; a byte block gives back only its byteCount items.
    switch (argument.kind) {
    case Kind::Cell:
        return QString::number(cellResult(argument.whole, argument.cell));
    case Kind::Structure: {
        QString dictionary = argument.value;
        if (argument.structure) ReadStructure(context, dictionary, argument.structure);
        argument.structure = nullptr;
        return dictionary;
    }
    case Kind::Bytes: {
        QStringList bytes;
        for (qsizetype i = 0; i < argument.byteCount; ++i) bytes.append(QString::number(argument.bytes[i]));
        std::free(argument.bytes);
        argument.bytes = nullptr;
        return bytes.join(u',');
    }
    case Kind::Whole:
        return QString::number(argument.whole);
    case Kind::Text:
        return QString::fromUtf8(argument.text.constData());
    }
    return argument.value;
}

}  // namespace

qint32 CallNativeFunction(HandlerContext& context, void* function, const QString& arguments)
{
    Engine& engine = EngineOf(context);

    std::vector<Argument> list;
    if (!trimSpaces(arguments).isEmpty()) {
        for (const QString& item : ValueListItems(arguments)) {
            Argument argument;
            argument.name = trimSpaces(item);
            // A name that reads no variable stops before anything is allocated.
            if (!ReadVariable(context, argument.name, QString(), argument.value)) {
                ReportError(engine, Message::CommandArgumentsMissing, platform::IconWarning);
                return 0;
            }
            list.push_back(std::move(argument));
        }
    }

    // A null function fails; after the first non-Ready result the remaining arguments stay
    // unprepared.
    Preparation preparation = function ? Preparation::Ready : Preparation::Failed;
    for (Argument& argument : list)
        if (preparation == Preparation::Ready) preparation = prepare(context, argument);

    std::vector<ffi_type*> types;
    std::vector<void*> values;
    for (Argument& argument : list) {
        // Whole goes by value as sint64; other kinds pass the address of their pointer field.
        if (argument.kind == Kind::Whole) {
            types.push_back(&ffi_type_sint64);
            values.push_back(&argument.whole);
        } else {
            types.push_back(&ffi_type_pointer);
            values.push_back(&argument.pointer);
        }
    }
    ffi_cif cif;
    if (preparation == Preparation::Ready
        && ffi_prep_cif(&cif, FFI_DEFAULT_ABI, unsigned(types.size()), &ffi_type_sint32, types.data()) != FFI_OK)
        preparation = Preparation::Failed;
    // A failure already reported, such as an impossible structure, gets no second message.
    if (preparation != Preparation::Ready) {
        release(list, context);
        if (preparation == Preparation::Failed)
            ReportError(engine, Message::LibraryCallFailed, platform::IconInformation);
        return 0;
    }

    ffi_arg returned = 0;
    ffi_call(&cif, FFI_FN(function), &returned, values.empty() ? nullptr : values.data());
    const qint32 result = qint32(quint32(quint64(returned)));

    // Stored from last to first, so a variable named twice keeps the first argument's value.
    for (auto it = list.rbegin(); it != list.rend(); ++it) StoreVariable(context, it->name, readBack(context, *it));
    return result;
}

}  // namespace qoz::interpreter
