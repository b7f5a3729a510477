#pragma once

#include "engine/base/array.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXPlayer;
class SpriteRenderer;

/// A cream pie that Vorovozov throws three at a time. It lands and lies there, harmless, and a hero who runs
/// into it without striking it is caught inside, curled up and carried with it. Four presses of any button
/// hop it along and burst it; so does a blow on it, a hurt to the hero, or her defeat.
class VorovozovPieTrap final : public RegularEnemy<VorovozovPieTrap> {
public:
    static constexpr int kPoolSize = 8;
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::None,
                                         .flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .killInvincibility = std::nullopt,
                                         .ice = {.offset = {0, -8}, .scale = Vec2(1.25f, 0.5f)},
                                         .death = DeathForm::InstantBurst,
                                         .reward = Reward::None,
                                         .burstBlasts = false};
    static constexpr EnemyTraits kTraits{.harmless = true, .traceless = true};
    static constexpr float kGravity = 0.375f;
    static constexpr float kPopApart = 3;  ///< Pixels a tick up, as two pies in the air meet,
    static constexpr float kPopAside = 4;  ///< and to one side, for one that had no sideways speed.
    static constexpr float kHop = 4;       ///< Of a caught hero's button press.
    static constexpr float kHopAside = 1;
    static constexpr int kPressesToEscape = 4;
    static constexpr float kEscapeSpring = 10;
    static constexpr float kSteer = 0.2f;  ///< Pixels a tick per tick, of a caught hero in the air,
    static constexpr float kTopSteer = 3;  ///< up to this.
    static constexpr float kWobble = 4;    ///< Pixels, as the hero struggles.

    HXHitBox hbTouch;  ///< Catches heroes, and meets other pies.
    Asset<Sprite> baseSprite;
    Array<Asset<Sprite>> characterBase;      ///< By the caught hero; the last for any later.
    Array<Asset<Sprite>> characterStruggle;  ///< The same, struggling.
    Asset<Sprite> frostingSprite;
    Asset<Sprite> frozenSprite;
    Asset<AudioClip> sfxTrap, sfxJump;

    float startHealth = 0;
    int jumps = 0;             ///< Presses made by the caught hero.
    bool meetingAPie = false;  ///< In the air, against another pie since it last popped up off one.

    static void Describe(Description<VorovozovPieTrap>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// A new throw: empty, whole and awake. One handed out while it still held a hero lets the hero go first.
    void ObjectCreated() override;

    void State_Default();
    void State_Trap();

    /// A shard of frosting.
    void Action_Debris();
    using EnemyBase::Action_Debris;
    /// Her defeat: it lets its hero go, or bursts.
    void Action_Remove();

    /// The hero inside, if any.
    HXPlayer* TargetPlayer() { return targetPlayer.Rider(); }

protected:
    void OnHit(DamageResult result) override;
    void BreakApart() override;

private:
    void Fall();
    void PopApart();
    bool Catches(const HXPlayer& player) const;
    void Catch(HXPlayer& player);
    void Release();
    void Burst();
    void Show(const Array<Asset<Sprite>>& sprites);
    void Struggle();
    SpriteRenderer* Picture() const;

    RideHold targetPlayer;
};

}  // namespace headlong
