#pragma once

#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Sprite;

// clang-format off
/// What a floating box holds. Only the first three give anything.
enum class HXItemFloatingBoxTypes {
    BOX_PETALS, BOX_CRYSTALS, BOX_CRYSTALRING, BOX_CRATE, BOX_WOODSHIELD, BOX_EARTHSHIELD, BOX_WATERSHIELD,
    BOX_FIRESHIELD, BOX_METALSHIELD, BOX_1UP,
};
DESCRIBE_ENUM(HXItemFloatingBoxTypes,
    BOX_PETALS, BOX_CRYSTALS, BOX_CRYSTALRING, BOX_CRATE, BOX_WOODSHIELD, BOX_EARTHSHIELD, BOX_WATERSHIELD,
    BOX_FIRESHIELD, BOX_METALSHIELD, BOX_1UP)
// clang-format on

/// A box that hangs in the air as a solid block: players stand on it and bump into it, and an attack or a
/// blast breaks it open.
class ItemFloatingBox final : public StageObject<ItemFloatingBox> {
public:
    HXItemFloatingBoxTypes itemType = HXItemFloatingBoxTypes::BOX_CRYSTALS;
    Asset<AudioClip> sfxItemFloatingBoxGet;
    Asset<AudioClip> sfxGlass;
    Asset<Sprite> debrisSprites;

    HXObjectState state = &ItemFloatingBox::State_Idle;
    Ref<Animator> animator;
    HXHitBox hbTouch;  ///< Both what breaks it must touch and what is solid.
    float timer = 0;   ///< Ticks since it opened.
    float effectTimer = 0;

    static void Describe(Description<ItemFloatingBox>& type);

    void Begin() override;
    void Tick() override { state.Run(*this); }

    void State_Idle();
    void State_Open();
    void State_Done();

    void BoxHit();

private:
    void Twinkle();
    bool IsStruck();
    bool Release();
    void ReleaseCrystals();
};

}  // namespace headlong
