#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class MissileRain;
class PlayerDialogZone;

/// The giant walker far behind the Titan's stage. It keeps near the middle of the view, punches down the
/// trees that it passes, fires its hand and, with the `MissileRain` on its object, shells the hero unless
/// the hero shelters in a safe zone; a barrage of homing missiles has the heroes speak of it. It cannot be
/// hurt. Its position is in its layer's own scrolled space.
class BackgroundDezurOriru final : public StageObject<BackgroundDezurOriru> {
public:
    HXObjectState state;
    StageLayerIDs currentLayer = StageLayerIDs::FG_PLANE;
    Array<Ref<Object>> trees;             ///< That it may punch down. They stand up again out of view.
    Array<Ref<PlayerDialogZone>> dialog;  ///< Spoken in turn at each homing barrage; an entry may be empty.
    Asset<AudioClip>
        sfxTreeFall;  ///< Its steps, punches and shots sound through a `DezurOriruAudioOnly` beside it.
    float startOfStageCheck = 10;  ///< Frames in which a walker left of the view is brought into it.

    static void Describe(Description<BackgroundDezurOriru>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Attack();

    void Action_ShootSparks() {}
    void Action_PunchStart() {}

    float TargetX() const { return targetX; }
    float TreeAngle(int i) const { return treeAngle[i]; }
    float ScrollFactor() const { return r; }

private:
    /// The left edge of the view, in its layer.
    float ViewLeft() const;
    void PullIntoView();
    void SwayTrees();
    void ReAim();
    void Walk();
    void ChooseAttack();
    void StartAttack(const char* clip, float clock);
    void SpeakOfTheBarrage();
    void PunchTrees();
    void LandPunch();

    Ref<Animator> animator;
    Ref<MissileRain> missileRain;
    float targetX = 0;
    float moveTimer = 0;
    float attackTimer = 0;
    Array<std::uint8_t> treeHit;  ///< 0 standing, 1 falling toward +90 degrees, 2 toward -90.
    Array<float> treeAngle;
    std::uint8_t nextAttack = 0;  ///< 0 for a "Punch" next, else an "Uppercut".
    float punchFrame = 0;         ///< Of the clip, where the punch lands.
    bool punchFlag = false;       ///< The attack has no punch still to land.
    float r = 1;                  ///< Its layer's share of the view's scroll.
    int currentDialog = 0;
};

}  // namespace headlong
