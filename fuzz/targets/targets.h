#pragma once

#include <QByteArrayView>

// The fuzz targets, one file each. Each takes any bytes.
namespace qoz::fuzz::targets {

// Program preparation: lines, comments, continuations, brackets, statement
// kinds, もし blocks and procedure headings.
void preparation(QByteArrayView input);
// A value text resolved (quotes, "＆", templates, functions, user functions)
// and evaluated as arithmetic.
void values(QByteArrayView input);
// A condition text with each comparison preset, and as groups in ［］.
void conditions(QByteArrayView input);
// A whole program run by the engine, loops stopped after a second.
void program(QByteArrayView input);
// A packed program's container read from a file, and the program field and
// scrambled file decoders, with their round trips.
void container(QByteArrayView input);
// A setting file read, its keys written, and the file written and read back.
void settingFile(QByteArrayView input);
// Comma-separated text read into a table and written back.
void csv(QByteArrayView input);
// A variable's value changed and read by index, by row and column, by key
// and whole, against the same steps worked out on its text alone.
void indexedValues(QByteArrayView input);
// An archive extracted into a private folder: a tar made from lines that
// name entries of every type, or any archive's bytes as they are.
void archives(QByteArrayView input);
// A score of the music macro language played on a checking MIDI output
// with a clock that runs ahead.
void music(QByteArrayView input);
// The debug adapter's framing read whole, a byte at a time and in uneven
// pieces.
void dapFraming(QByteArrayView input);
// Crashes, hangs and breaks properties on request: checks the driver.
void harnessCheck(QByteArrayView input);

}  // namespace qoz::fuzz::targets
