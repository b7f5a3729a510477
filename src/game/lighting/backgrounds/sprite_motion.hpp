#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
class Texture;

/// Moves at a steady speed and jumps back after a distance, over and over. What stands on its `solid` rides.
class SpriteScroller final : public StageObject<SpriteScroller> {
public:
    Vec2 speed;     ///< Pixels per tick; others may change it while it runs.
    Vec2 distance;  ///< Of each cycle, with the sign of the speed.
    Ref<Collider> solid;
    bool randomizeAtStart = false;

    static void Describe(Description<SpriteScroller>& type);

    void Begin() override;
    void Tick() override;

    void Scroll(Vec2 amount);
    /// Stands still, back where it began.
    void StopAtStart();

private:
    bool Wraps(float amount, float at, float from, float length) const;

    Vec2 start;
};

/// While a player, or one of the listed objects, is in its box, sets the drawing order of its sprites by the
/// quarter of the box it is in, so that it passes in front of or behind the scenery.
class SpriteLayerSwitcher final : public StageObject<SpriteLayerSwitcher> {
public:
    static constexpr int kUnchanged = -999;  ///< Or lower: leave the order as it is.

    float xsize = 32;
    float ysize = 32;
    int topLeftPlane = kUnchanged;
    int topRightPlane = kUnchanged;
    int bottomLeftPlane = kUnchanged;
    int bottomRightPlane = kUnchanged;
    Array<Ref<HXBaseObject>> affectedObjects;
    bool playerControlOnly = false;  ///< A player who is rolled up in a ball keeps her order.

    static void Describe(Description<SpriteLayerSwitcher>& type);

    void Begin() override;
    void Tick() override;

private:
    void Apply(HXBaseObject& target) const;

    HXHitBox cRect;
    HXHitBox hbStandard;
};

/// Keeps a sprite facing the screen, however its parents turn.
class SpriteBillboard final : public Component {
public:
    Vec3 worldUp{0, 1, 0};
    Ref<Object> tUp;  ///< Whose up it keeps, if given.

    static void Describe(Description<SpriteBillboard>& type);

    void LateTick() override;
};

/// Grows or shrinks to a scale, and after `duration` goes back again, once.
class GrowingSprite final : public Component {
public:
    Vec2 startScale{1, 1};
    Vec2 endScale{1, 1};
    Vec2 speed;          ///< Scale per tick.
    float duration = 0;  ///< Ticks before it goes back; 0 or less for never.

    static void Describe(Description<GrowingSprite>& type);

    void Begin() override;
    void Tick() override;

private:
    float timer = 0;
};

/// Steps the sprites of terrain through a list of frames, only near the view.
class AnimatedTerrain final : public Component {
public:
    Array<Asset<Sprite>> frames;
    float speed = 8;  ///< Ticks per frame. At 0 or less the terrain keeps still.
    bool thisObjectOnly = false;
    Vec2 activationRange{320, 320};

    static void Describe(Description<AnimatedTerrain>& type);

    void Begin() override;
    void Tick() override;

    int CurrentFrame() const { return currentFrame; }

private:
    Array<Ref<SpriteRenderer>> activationQueue;
    float timer = 0;
    int currentFrame = 0;
};

/// A wavy copy of a picture, made at the start and on request, for its mesh.
class WigglyTexture final : public Component {
public:
    Asset<Texture> sampleTex;
    int texX = 64;
    int texY = 64;
    Asset<Texture> tex;
    float amplitude = 0;  ///< Rows.
    float frequency = 1;
    bool init = false;  ///< Asks for a new copy.
    bool flip = false;  ///< Turns the mesh inside out first.

    static void Describe(Description<WigglyTexture>& type);

    void Begin() override;
    void Tick() override;

    void MakeTexture();
};

}  // namespace headlong
