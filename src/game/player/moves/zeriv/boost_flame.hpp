#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// The blaze in front of whoever boosts.
class BoostFlame final : public StageObject<BoostFlame> {
public:
    static constexpr int kPoolSize = 32;

    float xOffset = 48;  ///< Ahead of its parent.
    float yOffset = 0;
    float zOffset = 0;
    Asset<Sprite> defaultSprite;
    /// A `MoveOwner` says when it goes out; any other parent despawns it itself.
    Ref<HXBaseObject> parentObject;
    Ref<HXBaseObject> parentEmitter;  ///< It lasts while that is not for ever inactive.

    static void Describe(Description<BoostFlame>& type);

    static Ref<BoostFlame> SpawnOn(HXBaseObject& parent);

    void ObjectCreated() override;
    void Tick() override;

    void UpdatePosition();

private:
    Ref<HXBaseObject> Parent() const { return parentObject ? parentObject : parentEmitter; }

    float spriteScale = 0;  ///< The phase of its flicker, up to 10.
};

/// A lick of flame that a boost leaves behind.
class BoostFlameTrail final : public StageObject<BoostFlameTrail> {
public:
    static constexpr int kPoolSize = 16;

    float duration = 0;
    Array<Asset<Sprite>> sprites;
    Ref<HXBaseObject> parentObject;  ///< It stands still while that is in hit stun.

    static void Describe(Description<BoostFlameTrail>& type);

    /// It flies as `source` does, but falls behind.
    static Ref<BoostFlameTrail> SpawnBehind(const HXBaseObject& source, Vec2 at);

    void ObjectCreated() override;
    void Tick() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
    float fadeTimer = 0;
};

/// What shows as a dragon boost of someone other than a hero sets off and bursts, so that every rival and
/// boss form that boosts looks and sounds alike; each plays its own sound and starts its own clock.
struct DragonBoost {
    /// The flame lights in front of `booster`, in its own look, and the view jolts. Empty without the pool.
    static Ref<BoostFlame> Light(HXBaseObject& booster);
    /// At an edge or a blow: sparks fly out four ways from `at`, and the view jolts.
    static void Burst(Vec2 at);
};

}  // namespace headlong
