#pragma once

#include <vector>

#include "engine/base/array.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;
class SpriteRenderer;

/// A saw blade buried in the ground. A player in its box brings it out in a spray of dirt, cutting along a
/// path of turns and laying a trail of segments behind it; at the path's end it spins for a second, grinding
/// whoever it touches, waits, and backs down its trail gathering the segments into its hole, where it rests.
/// It cuts through plant blocks too. Beaten, it sheds its trail and falls, leaving a shade.
class LineCutter final : public RegularEnemy<LineCutter> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .stopsAnimatorWhenFrozen = false,
        .blockSound = true,
        .ice = {.offset = {0, 0}, .frontOrder = std::nullopt, .backOrder = -3},
        .reward = Reward::Shade,
    };
    static constexpr float kOutSpeed = 6;       ///< Pixels a tick along its path, coming out.
    static constexpr float kBackSpeed = 12;     ///< Backing down it.
    static constexpr float kSegmentEvery = 26;  ///< Pixels of path between two segments.

    HXHitBox hbAttack;     ///< What cuts: players and plant blocks. A copy of its block box at first.
    Vec2 detectionRange;   ///< Half the box in which a player brings it out.
    Vec2 detectionOffset;  ///< Of that box's middle.
    Array<Asset<Sprite>> bladeSprites;      ///< Still, then spinning.
    Array<float> targetAngle;               ///< Degrees: its path. The first also sends the dirt its way.
    float timeBeforeAngleChange = 0;        ///< Pixels of path between two turns.
    float duration = 0;                     ///< Pixels of path out, and back.
    Ref<HXChildSprite> faceSprite;          ///< A template, replaced by a copy that rides on it.
    Array<Ref<HXChildSprite>> tailSprites;  ///< Templates of the trail's segments, replaced by copies.
    Asset<AudioClip> sfxAppear;
    Asset<AudioClip> sfxSpin;
    Asset<Sprite> digSprite;  ///< The dirt it throws up.

    float digTimer = 0;
    int currentTargetAngle = 0;
    float angleChangeTimer = 0;
    float startRotation = 0;
    Vec2 origin;                      ///< Its hole.
    Vec2 offset;                      ///< Out along its path from the hole.
    std::vector<Vec2> tailSpritePos;  ///< Where each segment was laid; (0, 0) while it rides on the blade.
    std::vector<float> tailSpriteAngle;
    int currentTailSprite = 0;
    float tailSpriteTimer = 0;

    static void Describe(Description<LineCutter>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Appear();
    void State_Spin();
    void State_Delay();
    void State_Retreat();

    void ShaderUpdate() override;

protected:
    void OnHit(DamageResult result) override;
    void DropReward() override;

private:
    void TurnTo(float degrees);
    void LayOutTrail();
    void LaySegment();
    void GatherSegment();
    void ThrowDirt();
    void Grind();
    void SetSprite(int look);
};

}  // namespace headlong
