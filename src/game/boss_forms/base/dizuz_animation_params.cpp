#include "game/boss_forms/base/dizuz_animation_params.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(DizuzAnimationParams, Component) {
    FIELDS(animationFinished, hbAttack, hbBlock);
    EVENTS(CommonAction, AddBool, SetFlagTrue, SetFlagFalse, CallNamedAction);
}

void DizuzAnimationParams::CommonAction() {
    const HXObjectState pending = actionState;
    actionState = nullptr;
    pending.Run(*this);
}

void DizuzAnimationParams::AddBool(std::string key, bool value) {
    flags.try_emplace(std::move(key), value);
}

void DizuzAnimationParams::CallNamedAction(std::string key) {
    const auto found = namedActions.find(key);
    if (found != namedActions.end()) found->second.Run(*this);
}

}  // namespace headlong
