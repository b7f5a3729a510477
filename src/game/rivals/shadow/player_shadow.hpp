#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class HXPlayer;

/// The dark double that the shadow guard brings out at each guard: it slides out beside the hero, moves and
/// strikes as the hero does, carries a copy of Dadaz's shield, and slides back in after a while. Its hero's
/// clips drive it, so it makes no sound and no shot of its own.
class PlayerShadow final : public Rival<PlayerShadow> {
public:
    static constexpr int kPoolSize = 8;
    static constexpr RivalOptions kRival{.flinches = false, .tintsInMirrorMatch = false};
    static constexpr float kHeldInvincibility = 999;
    static constexpr float kSlideSpeed = 8;  ///< Pixels per tick, out and back.

    float spawnTime = 100;  ///< Ticks out, each guard afresh.
    float distance = 64;    ///< How far out beside the hero.

    Ref<HXPlayer> parentObject;
    float shadowTimer = 0;
    float xOffset = 0;  ///< Along the hero's body, to the right at angle 0.
    Ref<SpriteRenderer> childSpriteRenderer;

    static void Describe(Description<PlayerShadow>& type);

    /// Renews the hero's double, or brings one out.
    static void Summon(HXPlayer& player);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;
    void LateTick() override;
    /// Back to its pool, with its shield, and its hero no longer holds it.
    void RequestDestroy();

    bool CanBeTargeted() const override { return false; }
    Kind OwnerKind() const override { return Kind::Shadow; }

protected:
    HXObjectState NextMove() override { return nullptr; }

private:
    void Slide();
    void FollowHero();
    void MirrorTail();
};

}  // namespace headlong
