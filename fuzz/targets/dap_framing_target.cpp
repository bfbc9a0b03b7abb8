#include "fuzz_target.h"
#include "targets.h"

#include "app/dap_channel.h"

#include <QList>

namespace qoz::fuzz::targets {

namespace {

struct Read {
    QList<QByteArray> bodies;
    bool broken = false;
};

// The messages of the input given in pieces of the sizes `pieceSize`
// chooses (the whole input at once when it gives 0).
template <typename PieceSize>
Read readInPieces(QByteArrayView input, PieceSize pieceSize)
{
    app::DapFrames frames;
    Read read;
    for (qsizetype at = 0, i = 0; at < input.size(); ++i) {
        const qsizetype size = pieceSize(i) > 0 ? qMin(pieceSize(i), input.size() - at) : input.size() - at;
        frames.append(input.sliced(at, size));
        at += size;
        while (const std::optional<QByteArray> body = frames.next()) read.bodies.append(*body);
    }
    read.broken = frames.broken();
    return read;
}

}  // namespace

void dapFraming(QByteArrayView input)
{
    const Read whole = readInPieces(input, [](qsizetype) { return qsizetype(0); });
    const Read bytes = readInPieces(input, [](qsizetype) { return qsizetype(1); });
    const Read uneven = readInPieces(
        input, [&input](qsizetype i) { return qsizetype(quint8(input[i % input.size()]) % 23 + 1); });
    // However the bytes arrive, the same messages come out.
    expect(bytes.bodies == whole.bodies && bytes.broken == whole.broken, "a byte at a time reads as the whole");
    expect(uneven.bodies == whole.bodies && uneven.broken == whole.broken, "uneven pieces read as the whole");

    // Each message framed again reads back as itself.
    QByteArray framed;
    for (const QByteArray& body : whole.bodies)
        framed += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    const Read again = readInPieces(framed, [](qsizetype) { return qsizetype(0); });
    expect(again.bodies == whole.bodies && !again.broken, "framed messages read back");
}

}  // namespace qoz::fuzz::targets
