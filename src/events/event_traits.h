#pragma once

#include "objects/kind_descriptor.h"

// Which events each kind of object raises for itself: its descriptor says
// (objects::EventTraits). The listeners act on them, and
// events/event_phrases lists each kind's phrases from them.
namespace qoz::events {

using objects::EventTraits;

inline const EventTraits& TraitsOf(objects::ObjectKind kind)
{
    return objects::DescriptorOf(kind).traits;
}

}  // namespace qoz::events
