#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;

/// A frog of bark and moss. It hops towards the hero, then sits where it landed until a hero comes close,
/// opens its mouth and shoots out a long sticky tongue that hurts, draws it back and hops again.
class WoodHopper final : public RegularEnemy<WoodHopper> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .killAnimation = "Destroyed",
        .ice = {.offset = {0, 0}, .frontOrder = std::nullopt},
        .death = DeathForm::Tumble,
    };
    static constexpr float kTongueRest = 10;    ///< Pixels of tongue, drawn in.
    static constexpr float kTongueReach = 160;  ///< Pixels of tongue, shot out.
    static constexpr float kTongueSpeed = 20;   ///< Pixels per tick, out and back.
    static constexpr float kTongueHold = 10;    ///< Ticks at full length.
    static constexpr float kTongueDamage = 0.5f;

    Ref<HXChildSprite> tongueSprite;  ///< A template, replaced by its copy as it begins.
    Array<Asset<Sprite>> tongueSpriteFrames{
        1};             ///< The first at rest and moving; the first three in turn, out.
    HXHitBox hbAttack;  ///< The tongue; its right edge follows the tongue's length.
    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxLand;
    Asset<AudioClip> sfxShoot;  ///< As the tongue reaches full length.

    float tongueScale = kTongueRest;  ///< Pixels of tongue.
    bool hasShot = false;             ///< The tongue has reached full length in this attack.

    WoodHopper() { genericTimer = 50; }

    static void Describe(Description<WoodHopper>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_JumpingPt1();
    void State_JumpingPt2();
    void State_Landing();
    void State_Open();
    void State_Shooting();
    void State_Frozen();

    void LookAtPlayer();

protected:
    void OnHit(DamageResult result) override;
    void ShapeDebris(Debris& piece, int sprite) override;

private:
    void React();
    void ShowTongue(bool shown, int frame = 0);
    void LickAt();
};

}  // namespace headlong
