#pragma once

#include <span>

#include "engine/base/ref.hpp"

namespace headlong {

class HXBaseObject;

/// How a beaten fight wakes the one that follows it. The next fight waits in one of two ways:
/// - parked, authored `NEVER_ACTIVE`, so that the stage keeps it switched off: woken, it is always active,
/// and
///   the stage switches it on in its next pass (the war machine of the opera's hall, a chained form);
/// - held, switched off by the fight before it as that one begins (`Hold`): woken, it is switched on and
/// keeps
///   its own activation, by which the stage goes on switching it (the wolf under Sivarod's floor, which the
///   view wakes as it comes near). A held fight that must wait in view is authored `SKIP`.
/// Either way the next fight is told nothing else: it begins from its own fields, as it would have if it had
/// been placed alone. A chain hands over one link at a time, each beaten fight waking the one that it names;
/// a fight that several follow at once wakes them together. An empty next ends the chain, and a next that is
/// already awake stays as it is.
struct HandOver {
    static void Hold(const Ref<HXBaseObject>& next);
    static void Wake(const Ref<HXBaseObject>& next);
    static void Wake(std::span<const Ref<HXBaseObject>> next);
};

}  // namespace headlong
