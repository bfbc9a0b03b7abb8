#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qoz::interpreter {

class Engine;
class HandlerContext;

// The files a packed program extracted from its container, kept for the
// clean-up at the end of the process (or before a command that ends the
// session). They all live in one private folder of this process.
struct ExtractedFiles {
    QString folder;     // the private folder, "" when nothing was extracted
    QStringList paths;  // full paths of the extracted files
    // TMPDIR as it was before the private folder took its place.
    bool hadTemporaryFolder = false;
    QByteArray previousTemporaryFolder;
};

// Deletes the extracted files and their private folder, and gives TMPDIR
// back its value. Failures are ignored; a second call does nothing.
void RemoveExtractedFiles(Engine& engine);
void RemoveExtractedFiles(HandlerContext& context);

}  // namespace qoz::interpreter
