#include "fuzz_engine.h"
#include "fuzz_target.h"
#include "targets.h"

#include "container/packed_format.h"
#include "engine/packed_program.h"
#include "interpreter/extracted_files.h"

#include <QBuffer>
#include <QFile>

namespace qoz::fuzz::targets {

namespace {

// The smallest well-formed image: a 64-bit little-endian ELF header without
// program or section headers. Inputs that bring no image of their own get
// this one, so that most changes fall on the container itself.
QByteArray smallestImage()
{
    QByteArray header(64, '\0');
    header.replace(0,
                   7,
                   QByteArray("\x7F"
                              "ELF\x02\x01\x01",
                              7));
    header[0x34] = 64;  // the header's own size
    header[0x36] = 56;  // program header entry size
    header[0x3A] = 64;  // section header entry size
    return header;
}

void checkImageEnd(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const qint64 end = container::ElfImageEnd(buffer);
    expect(end >= 0 && end <= bytes.size(), "the ELF image ends inside the file");
}

// A text the program field can carry comes back from it unchanged.
void checkProgramField(const QString& text)
{
    if (container::FindUnpackableForProgramField(text)) return;
    const QByteArray field = container::EncodeProgramField(text);
    expect(container::DecodeProgramField(QByteArrayView(field).sliced(container::ProgramMarker.size())) == text,
           "a packable text comes back from the program field unchanged");
}

// The same for a scrambled file.
void checkScrambled(const QString& text)
{
    if (container::FindUnpackableForScrambled(text)) return;
    expect(container::DecodeScrambledProgram(container::EncodeScrambledProgram(text)) == text,
           "a packable text comes back from a scrambled file unchanged");
}

}  // namespace

void container(QByteArrayView input)
{
    QByteArray file = input.toByteArray();
    if (!file.startsWith("\x7F"
                         "ELF"))
        file.prepend(smallestImage());
    checkImageEnd(file);

    const QString path = sandboxFolder() + QStringLiteral("/work/packed");
    {
        QFile out(path);
        expect(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size(),
               "the container can be written to the private folder");
    }
    FuzzEngine& fuzz = FuzzEngine::shared();
    const QString program = engine::LoadPackedProgram(fuzz.engine(), path);
    interpreter::RemoveExtractedFiles(fuzz.engine());
    checkProgramField(program);

    // The decoders on the raw bytes.
    checkProgramField(container::DecodeProgramField(input));
    checkScrambled(container::DecodeScrambledProgram(input.toByteArray()));
    checkScrambled(program);
}

}  // namespace qoz::fuzz::targets
