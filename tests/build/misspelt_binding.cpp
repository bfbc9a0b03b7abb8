// Must not compile: a binding names a command the vocabulary does not have.
#include "interpreter/vocabulary.h"

namespace {
void handler(qoz::language::StatementRecord&, qoz::interpreter::HandlerContext&) {}
constexpr qoz::interpreter::CommandRow Commands[] = {{u"表示しろよ", &handler}};
}  // namespace

const void* keep = Commands;
