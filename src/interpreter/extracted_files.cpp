#include "interpreter/extracted_files.h"

#include "interpreter/engine.h"

#include <QDir>
#include <QFile>

namespace qoz::interpreter {

void RemoveExtractedFiles(Engine& engine)
{
    ExtractedFiles& files = engine.launch.extractedFiles;
    if (files.folder.isEmpty()) return;
    for (const QString& path : std::as_const(files.paths)) QFile::remove(path);
    // What the program itself left in its temporary folder goes too; links
    // inside are removed, not followed.
    QDir(files.folder).removeRecursively();
    if (files.hadTemporaryFolder)
        qputenv("TMPDIR", files.previousTemporaryFolder);
    else
        qunsetenv("TMPDIR");
    files = ExtractedFiles{};
}

void RemoveExtractedFiles(HandlerContext& context)
{
    RemoveExtractedFiles(EngineOf(context));
}

}  // namespace qoz::interpreter
