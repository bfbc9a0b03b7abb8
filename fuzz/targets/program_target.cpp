/*
 * Runs any bytes as a whole program on an engine of its own, which is stopped after one second.
 */
#include "fuzz_engine.h"
#include "targets.h"

#include "container/program_file.h"

namespace qoz::fuzz::targets {

void program(QByteArrayView input)
{
    FuzzEngine fuzz(1000);
    fuzz.run(container::decodeProgramText(input.toByteArray()));
}

}  // namespace qoz::fuzz::targets
