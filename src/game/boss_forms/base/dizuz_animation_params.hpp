#pragma once

#include <bitset>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

/// What a form's steps leave for the next: each set by one step, or by one of its clips, and read by another.
struct DizuzFormFlags {
    bool jump = false;              ///< The top of the leap has been dealt with.
    bool resetCollision = false;    ///< The floor catches it again from the top of this leap.
    bool midAirBeam = false;        ///< The Eclipse slashes from the top of this leap,
    bool startShadowClone = false;  ///< splits into her shadows there,
    bool boost = false;             ///< or dives.
    bool checkpoint = false;        ///< The Eclipse has set her checkpoint.

    /// The flag that the clips name `name` ("Jump", "ResetCollision", "MidAirBeam", "StartShadowClone",
    /// "Boost", "Checkpoint"), with its place among them; none for a name that is no flag's.
    struct Named {
        bool DizuzFormFlags::*flag = nullptr;
        int index = -1;
    };
    static Named Find(std::string_view name);
    static constexpr int kCount = 6;
};

/// Beside the animator of each form of Dizuz: how its clips talk to the fight. Their events set the form's
/// flags by name and run the actions that the form has registered by name, and they key the two boxes frame
/// by frame. On a shadow clone nothing is bound, so its clips' events do nothing.
class DizuzAnimationParams final : public Component {
public:
    bool animationFinished = false;
    HXObjectState actionState;  ///< One pending action, run once by `CommonAction`.
    /// The form's own flags, which the clips set; none on a shadow clone.
    DizuzFormFlags* flags = nullptr;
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
    /// Sets the flag only while no clip has set it yet: a flag a clip already set keeps its value.
    void AddBool(std::string key, bool value);
    void SetFlagTrue(std::string key) { SetFlag(key, true); }
    void SetFlagFalse(std::string key) { SetFlag(key, false); }
    /// Nothing for a key that no form registered.
    void CallNamedAction(std::string key);

private:
    std::bitset<DizuzFormFlags::kCount> setByClips;
    void SetFlag(std::string_view key, bool value);
};

}  // namespace headlong
