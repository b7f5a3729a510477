#pragma once

#include "game/gimmicks/blocks/hx_push_block.hpp"

namespace headlong {

/// A push block that hangs from balloons. It dips a little at each pop and falls once enough are gone,
/// crushing a hero beneath it and striking enemies below; on the ground it is an ordinary push block.
class ZLBalloonBlock final : public StageObject<ZLBalloonBlock, HXPushBlockBase> {
public:
    static constexpr float kDipPerPop = 4;  ///< Pixels that each pop adds to the sinking still to come.

    int balloonsToFall = 0;          ///< Pops after which it falls.
    float weightOffsetRate = 0.25f;  ///< Fastest sinking while held, pixels per tick.
    int balloonsPopped = 0;
    float weightOffset = 0;  ///< Pixels still to sink.
    float weightOffsetExtraSpeed = 0;
    float crushHitboxOffsetTop = 8;  ///< How far inside its edges a hero must be to be crushed.
    float crushHitboxOffsetBottom = 4;
    float crushHitboxOffsetLeft = 8;
    float crushHitboxOffsetRight = 8;
    HXHitBox hbCrush;

    static void Describe(Description<ZLBalloonBlock>& type);

    void State_Balloons();
    void State_Ground();

    void SetupProperties() override;
    void UpdateOwnMovement() override;
    void InteractWithPlayer() override;
    void CollisionInteraction(HXPlayer& player) override;

    /// A balloon that held it has popped.
    void BalloonPopped();
    bool Held() const { return balloonsPopped < balloonsToFall; }

private:
    bool Stands(const HXPlayer& player) const;
    void Move();
};

}  // namespace headlong
