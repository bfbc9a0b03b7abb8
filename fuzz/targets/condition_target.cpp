/*
 * Feeds the input text to every condition evaluator: once per preset in Presets, then to the
 * compound evaluator with its last flag false and true. Before that, the shared engine runs the
 * prelude.
 */
#include "fuzz_engine.h"
#include "targets.h"

#include "interpreter/conditions.h"
#include "interpreter/handler_failure.h"

namespace qoz::fuzz::targets {

namespace {

// Gives A, B and L values, so that conditions naming them have something to compare.
const QString Prelude = QStringLiteral("A＝5\r\nB＝「abc」\r\nL＝「5,3,8,1」\r\n");

// Presets: 0 finds the operator in the text; 2 to 5 are given by a
// comparison word.
constexpr int Presets[] = {0, 2, 3, 4, 5};

}  // namespace

void conditions(QByteArrayView input)
{
    FuzzEngine& fuzz = FuzzEngine::shared();
    fuzz.run(Prelude);
    const QString text = QString::fromUtf8(input);
    try {
        for (const int preset : Presets) interpreter::EvaluateCondition(fuzz.context(), preset, text);
        interpreter::EvaluateCompoundCondition(fuzz.context(), text, 0, false);
        interpreter::EvaluateCompoundCondition(fuzz.context(), text, 0, true);
    } catch (const interpreter::HandlerFailure&) {
    } catch (const interpreter::RunawayNesting&) {
    }
}

}  // namespace qoz::fuzz::targets
