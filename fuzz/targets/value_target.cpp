#include "fuzz_engine.h"
#include "targets.h"

#include "interpreter/handler_failure.h"
#include "interpreter/value_resolver.h"

namespace qoz::fuzz::targets {

namespace {

// Names a value text may refer to: numbers, a text, a list, a dictionary and
// a user function.
const QString Prelude = QStringLiteral("A＝5\r\nB＝「abc」\r\nL＝「5,3,8,1」\r\n「赤」を色の「りんご」に辞書保存\r\n"
                                       "手順は　二倍（X）\r\n　（X×2）で抜ける\r\n終わり\r\n");

}  // namespace

void values(QByteArrayView input)
{
    FuzzEngine& fuzz = FuzzEngine::shared();
    fuzz.run(Prelude);
    const QString text = QString::fromUtf8(input);
    // A statement contains these as the statement loop does: they abandon
    // the statement, not the run.
    try {
        interpreter::ResolveValue(fuzz.context(), text);
    } catch (const interpreter::HandlerFailure&) {
    } catch (const interpreter::RunawayNesting&) {
    }
    try {
        interpreter::EvaluateArithmetic(fuzz.context(), text);
    } catch (const interpreter::HandlerFailure&) {
    } catch (const interpreter::RunawayNesting&) {
    }
}

}  // namespace qoz::fuzz::targets
