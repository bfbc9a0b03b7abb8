/*
 * Calls the user's progress procedure with whole percentages, but only when the percentage
 * changes; beginProgress resets the last value told to 0 for each new command.
 */
#include "interpreter/progress.h"

#include "interpreter/engine.h"
#include "interpreter/procedures.h"
#include "language/number_text.h"

#include <cmath>

namespace qoz::interpreter {

void beginProgress(HandlerContext& context)
{
    EngineOf(context).settings.lastProgressPercent = 0;
}

void ReportProgress(HandlerContext& context, double done, double total)
{
    EngineSettings& settings = EngineOf(context).settings;
    if (!settings.progressOn || settings.progressProcedure.isEmpty()) return;
    if (total == 0 || !std::isfinite(done) || !std::isfinite(total)) return;
    // Multiplied before dividing, so that 29 of 100 is 29 % and not 28.
    const double ratio = std::trunc(done * 100 / total);
    // Ratios that do not fit an int are dropped before the conversion. This includes the infinity
    // that done * 100 becomes when done is very large.
    if (!(std::abs(ratio) < 2147483647.0)) return;
    const int percent = int(ratio);
    if (percent == settings.lastProgressPercent) return;
    settings.lastProgressPercent = percent;

    const QString arguments = QString::number(percent) + u',' + language::FormatNumber(done) + u','
                              + language::FormatNumber(total);
    CallOriginal(context, settings.progressProcedure, arguments, ProcedureCallMode::Function);
}

}  // namespace qoz::interpreter
