#include "objects/kind_descriptor.h"

#include "objects/kinds/kind_families.h"

#include <QtGlobal>

#include <array>

namespace qoz::objects {

namespace {

// The families of kinds/: a new family is one more line here.
constexpr std::span<const KindDescriptor> (*Families[])() = {
    &WindowDescriptors,
    &ButtonDescriptors,
    &TextDescriptors,
    &LabelDescriptors,
    &FrameDescriptors,
    &PictureDescriptors,
    &ShapeDescriptors,
    &TimerDescriptors,
    &ScrollBarDescriptors,
    &ListDescriptors,
    &BarDescriptors,
    &ViewDescriptors,
    &ExtendedTextDescriptors,
    &GridDescriptors,
    &BrowserDescriptors,
};

using Table = std::array<const KindDescriptor*, ObjectKindCount>;

// Indexed by kind, built once: the listeners look a kind up for every event.
Table gather()
{
    Table table{};
    for (auto family : Families)
        for (const KindDescriptor& descriptor : family()) {
            Q_ASSERT_X(!table[size_t(descriptor.kind)], "KindDescriptors", "a kind described twice");
            table[size_t(descriptor.kind)] = &descriptor;
        }
    for ([[maybe_unused]] const KindDescriptor* descriptor : table)
        Q_ASSERT_X(descriptor, "KindDescriptors", "a kind without a descriptor");
    return table;
}

const Table& table()
{
    static const Table kinds = gather();
    return kinds;
}

}  // namespace

const KindDescriptor& DescriptorOf(ObjectKind kind)
{
    return *table()[size_t(kind)];
}

std::span<const KindDescriptor* const> KindDescriptors()
{
    return table();
}

}  // namespace qoz::objects
