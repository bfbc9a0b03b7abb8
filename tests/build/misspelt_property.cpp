// Must not compile: a property row names a property the vocabulary does not have.
#include "interpreter/property_table.h"

namespace {
struct Lamp {};
constexpr qoz::interpreter::PropertyRow<Lamp> Properties[] = {{u"明るさ度合い"}};
}  // namespace

const void* keep = Properties;
