/*
 * Decodes any bytes as a program file and takes the text through each preparation stage in turn,
 * using the shared engine's services: statements, もし blocks, procedure headings, then procedures
 * collected into a fresh table. Only crashes and hangs count.
 */
#include "fuzz_engine.h"
#include "targets.h"

#include "container/program_file.h"
#include "interpreter/procedures.h"
#include "language/procedure_collection.h"
#include "language/source_preparation.h"

namespace qoz::fuzz::targets {

void preparation(QByteArrayView input)
{
    const language::PreparationServices& services = FuzzEngine::shared().engine().preparationServices();
    const QString text = container::decodeProgramText(input.toByteArray());

    language::ProgramEntry entry;
    *entry.statements = language::PrepareProgram(text, services);
    language::MatchIfBlocks(entry, services);
    language::FindProcedureHeadings(entry);
    interpreter::NameTable procedures;
    interpreter::CollectProcedures(entry, 0, procedures);
}

}  // namespace qoz::fuzz::targets
