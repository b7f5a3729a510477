#pragma once

#include <map>
#include <string>

#include "engine/scene/component.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

/// Beside the animator of each form of Dizuz: how its clips talk to the fight. Their events set flags and run
/// the actions that the form has registered by name, and they key the two boxes frame by frame.
class DizuzAnimationParams final : public Component {
public:
    bool animationFinished = false;
    HXObjectState actionState;  ///< One pending action, run once by `CommonAction`.
    std::map<std::string, bool, std::less<>> flags;
    /// Filled by the form, each bound to it; the clips call them by name.
    std::map<std::string, HXObjectState, std::less<>> namedActions;
    HXHitBox hbAttack;
    HXHitBox hbBlock;

    static void Describe(Description<DizuzAnimationParams>& type);

    /// Registers `action` of `form` under `key`, for the clips.
    template <class Form>
    void Register(const std::string& key, Form& form, void (Form::*action)()) {
        namedActions[key] = HXObjectState(&form, action);
    }

    // For its clips.
    void CommonAction();
    /// Adds the flag only when it is missing.
    void AddBool(std::string key, bool value);
    void SetFlagTrue(std::string key) { flags[std::move(key)] = true; }
    void SetFlagFalse(std::string key) { flags[std::move(key)] = false; }
    /// Nothing for a key that no form registered.
    void CallNamedAction(std::string key);
};

}  // namespace headlong
