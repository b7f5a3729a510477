/*
 * Carries the calls of animation clips to the form: flags are looked up by name and written
 * through `flags`, and actions are run from `actionState` or `namedActions`.
 */
#include "game/boss_forms/base/dizuz_animation_params.hpp"

#include <array>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(DizuzAnimationParams, Component) {
    FIELDS(animationFinished, hbAttack, hbBlock);
    EVENTS(CommonAction, AddBool, SetFlagTrue, SetFlagFalse, CallNamedAction);
}

DizuzFormFlags::Named DizuzFormFlags::Find(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, bool DizuzFormFlags::*>, kCount> kNames{{
        {"Jump", &DizuzFormFlags::jump},
        {"ResetCollision", &DizuzFormFlags::resetCollision},
        {"MidAirBeam", &DizuzFormFlags::midAirBeam},
        {"StartShadowClone", &DizuzFormFlags::startShadowClone},
        {"Boost", &DizuzFormFlags::boost},
        {"Checkpoint", &DizuzFormFlags::checkpoint},
    }};
    for (int i = 0; i < kCount; ++i)
        if (kNames[i].first == name) return {.flag = kNames[i].second, .index = i};
    // The index is -1 here, which must not reach the bitset; callers test `flag` first.
    return {};
}

void DizuzAnimationParams::CommonAction() {
    // Copied and cleared before it runs, so an action that queues another one does not have it
    // wiped afterwards.
    const HXObjectState pending = actionState;
    actionState = nullptr;
    pending.Run(*this);
}

void DizuzAnimationParams::SetFlag(std::string_view key, bool value) {
    const DizuzFormFlags::Named named = DizuzFormFlags::Find(key);
    if (!named.flag) {
        log::Warning("a clip names '{}', which is none of the form's flags", key);
        return;
    }
    // Marked even when no form is bound. Nothing clears the mark, so it outlasts any reset of the
    // flag by the form itself.
    setByClips.set(named.index);
    if (flags) flags->*named.flag = value;
}

// After `SetFlagTrue("Jump")`, for example, `AddBool("Jump", false)` leaves the flag true. An
// unknown name goes on to `SetFlag`, which logs it.
void DizuzAnimationParams::AddBool(std::string key, bool value) {
    const DizuzFormFlags::Named named = DizuzFormFlags::Find(key);
    if (named.flag && setByClips.test(named.index)) return;
    SetFlag(key, value);
}

void DizuzAnimationParams::CallNamedAction(std::string key) {
    const auto found = namedActions.find(key);
    if (found != namedActions.end()) found->second.Run(*this);
}

}  // namespace headlong
