#pragma once

#include <QString>

namespace qoz::interpreter {
class Engine;
}

namespace qoz::engine {

using interpreter::Engine;

// Reads the container appended to an executable in one pass: extracts the
// attached files into a private folder of this process (made with mkdtemp,
// mode 0700, inside the temporary folder; each file created anew, never over
// an existing one or through a link), points TMPDIR at that folder so that
// the program finds them in "the temporary folder", and returns the decoded
// program text. Problems are shown as messages; an executable without a
// readable image gives an empty text. The extracted files are listed in
// `engine.launch.extractedFiles`.
QString LoadPackedProgram(Engine& engine, const QString& executablePath);

}  // namespace qoz::engine
