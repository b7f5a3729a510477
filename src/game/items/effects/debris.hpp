#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Sprite;
class SpriteRenderer;

/// What the pieces of broken things share: they fall, and may have a limited life.
class Fragment : public HXBaseObject {
public:
    static constexpr float kUsualGravity = -0.7f;
    static constexpr float kNoLimit = -1;

    float explodeTimer = kNoLimit;  ///< Ticks left.
    float gravityStrength = 0;
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<Fragment>& type);

    void Create() override;

protected:
    void Accelerate();
    void Fall();
    bool HasLimit() const { return explodeTimer > kNoLimit; }
    /// Counts the limit down, if there is one.
    bool RunsOut();
    bool IsLanding() const;
};

/// A piece that ends in a puff of smoke where it lands.
class Debris final : public StageObject<Debris, Fragment> {
public:
    static constexpr int kPoolSize = 128;

    Asset<Sprite> debrisSprite;
    bool playSound = false;
    /// Lands unheard, one of many thrown at once; it still picks its sound, so that the game's random draws
    /// stay those of a piece that is heard.
    bool hushed = false;
    Array<Asset<AudioClip>> sfxDebris;

    static void Describe(Description<Debris>& type);

    /// Under the usual gravity, and with a sound at its end.
    static Ref<Debris> Throw(Vec2 at, Vec2 flight, Asset<Sprite> sprite);

    void ObjectCreated() override;
    void Tick() override;

private:
    bool IsOverMainPlane() const;
    void Crumble();
};

/// How the `index`th of `count` pieces of a broken thing flies: their sideways speeds spread evenly over
/// -8 to 8, give or take 8, and the more sideways the less they rise.
Vec2 DebrisFanFlight(int index, int count, float xSpeedAdd = 0);

/// A piece that lands and lies there.
class DebrisSolid final : public StageObject<DebrisSolid, Fragment> {
public:
    static constexpr int kPoolSize = 4;

    Asset<Sprite> debrisSpriteAir;
    Asset<Sprite> debrisSpriteGround;
    Array<Asset<AudioClip>> sfxDebris;  ///< It ends with the second or third.

    static void Describe(Description<DebrisSolid>& type);

    void ObjectCreated() override;
    void Tick() override;
};

/// A shard that ends in dust.
class Glass final : public StageObject<Glass, Fragment> {
public:
    static constexpr int kPoolSize = 64;

    Asset<Sprite> debrisSprite;

    static Ref<Glass> Throw(Vec2 at, Vec2 flight, Asset<Sprite> sprite, float gravity = kUsualGravity);

    void ObjectCreated() override;
    void Tick() override;

private:
    float collisionDelay = 0;  ///< Ticks before terrain counts.
};

}  // namespace headlong
