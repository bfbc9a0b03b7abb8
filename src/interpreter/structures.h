#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace qoz::interpreter {
class Engine;
class HandlerContext;
}

// Dictionaries used as memory structures for calls into shared libraries.
//
// 辞書初期化 writes four reserved keys into a dictionary: "__Keys" (member
// keys in order), "__Size" (each member's size in bytes), "__Type" ("Double",
// "Single" or empty per member) and "__Total" (the sum of the sizes). The
// first character of a member key decides its form in memory:
//
//   "@"  a pointer to a nested structure built from the member's value
//   "$"  a text area: the value in UTF-8, a zero byte, zeros to the end; a
//        value longer than the area is cut so that the zero byte still fits
//   "#"  a byte area, zero when built, read back as decimal bytes joined by ","
//   "!"  a 4-byte float, "%" an 8-byte double
//   else a little-endian whole number of the declared size (signed for 2, 4
//        and 8 bytes, unsigned for 1; other sizes hold the low bytes of the
//        64-bit number and read back unsigned)
//
// Members lie one after another with no padding, as C's packed structures
// do; a program adds a filler member (x=4) where its library expects one.
//
// Sizes are those of C on this 64-bit platform (LP64):
//
//   long 8, string 8 (a pointer to text), lparam 8 (pointer-sized),
//   dword 4, int 4, integer 2, double 8, float and single 4,
//   any other word: its leading number ("260" gives 260).
//
// "@" members are pointer-sized (8) whatever their declared type.
//
// A dictionary is text a program can change at will, so its sizes are never
// trusted: every size and offset is checked without overflow, and a layout
// that does not fit MaximumStructureSize is refused before anything is
// allocated or written.
namespace qoz::interpreter {

// The most bytes one structure may take, its nested structures included.
// Structures handed to libraries are small; beyond this a dictionary's sizes
// are broken, not meant.
inline constexpr qint64 MaximumStructureSize = qint64(64) << 20;

// A member's size and "__Type" word as 辞書初期化 declares them.
struct MemberDeclaration {
    qint64 size = 0;
    QString type;  // "Double", "Single" or empty
};
MemberDeclaration DeclareMember(const QString& key, const QString& typeWord);

// The layout of a structure dictionary: members in "__Keys" order with
// their offsets, and the bytes the block needs.
struct StructureMember {
    QString key;
    qint64 offset = 0;
    qint64 size = 0;  // declared size ("!" and "%" keep theirs: 4 and 8)
};
struct StructureLayout {
    std::vector<StructureMember> members;
    qint64 total = 0;      // "__Total"
    qint64 blockSize = 0;  // at least total, and enough for every member
    // False when a size is beyond MaximumStructureSize (or no number a
    // size can be), or the members end beyond it; `fault` names the key.
    bool possible = true;
    QString fault;
};
StructureLayout ReadLayout(const QString& dictionary);

// What BuildStructure made.
struct BuiltStructure {
    // The block; nullptr when the dictionary declares no structure (message
    // 90; a null pointer is what a library gets then).
    void* address = nullptr;
    // False when the layout, or a nested structure's, is impossible: it has
    // been reported, nothing was allocated or written, and no call may be
    // made with it.
    bool possible = true;
};

// A new zero-filled block holding the members of `dictionary`. The block,
// and the blocks of its nested structures, stay allocated until
// ReadStructure reads them back.
BuiltStructure BuildStructure(HandlerContext& context, const QString& dictionary);

// Reads a block made by BuildStructure back into `dictionary` (nested
// structures from the blocks built for them) and frees it with its nested
// blocks. An address that BuildStructure did not return is left alone.
void ReadStructure(HandlerContext& context, QString& dictionary, void* address);

// Blocks made by BuildStructure and not yet read back (for tests).
qsizetype LiveStructureBlocks(const Engine& engine);

// Frees every block not yet read back (the engine is going away).
void FreeStructures(Engine& engine);

}  // namespace qoz::interpreter
