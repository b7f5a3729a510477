#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Sprite;
class SpriteRenderer;

/// Drifts on a slow loop round where it was placed. Its own position sets the loop's size and phase, so a
/// swarm needs no values.
class Firefly final : public StageObject<Firefly> {
public:
    void Begin() override;
    void Tick() override;

    Vec2 Range() const { return range; }

private:
    Vec2 start;
    Vec2 range;   ///< Half the loop's size.
    Vec2 offset;  ///< Degrees.
};

/// One kind of fish in a school, and, copied, one fish of it.
struct Fish {
    std::string name;
    int density = 1;  ///< Of this kind for each unit of the school's density.
    Ref<SpriteRenderer> spriteRenderer;
    int turnFrames = 0;            ///< Left of its turn.
    Array<Asset<Sprite>> sprites;  ///< Four of swimming, then three of turning.
    Vec2 swimSpeed{1, 1};          ///< Times the school's timer.
    Vec2 swimRange;
    Vec2 swimAngleOffset;
    Vec2 positionOffset;
    Vec2 swimRangeVariance;  ///< How much the sway's size breathes.
    Vec2 swimRangeOffset;

    static void Describe(Description<Fish>& type);
};

/// A school of fish that sway round it, made of its kinds, and repeated twice more at an offset if asked.
class FishController final : public Component {
public:
    Ref<Object> fishBase;
    Array<Fish> fishTypes;
    float swimSpeed = 1;  ///< Degrees per tick of the school's timer.
    int globalDensity = 1;
    bool duplicateOcean = false;
    Vec2 duplicateDistance;

    static void Describe(Description<FishController>& type);

    void Begin() override;
    void Tick() override;

    const Array<Fish>& Ocean() const { return ocean; }

private:
    void SpawnFish(const Fish& kind, int l, Vec2 passOffset, Fish& fish);
    void Sway(Fish& fish, int i);

    Array<Fish> ocean;
    float swimTimer = 0;
    float spriteTimer = 0;
    int currentSwimSprite = 0;
};

/// The fish in the aquarium: it swims on a wobbling path, turns round, and blows a raspberry at a player who
/// has watched it long enough.
class RedadiAquarium final : public StageObject<RedadiAquarium> {
public:
    Vec2 swimRange;
    Vec2 swimSpeed;       ///< Degrees per tick.
    Vec2 swimSpeedRange;  ///< How much that speed wobbles.
    float swimSpeedAccel = 0;
    Asset<AudioClip> sfxRaspberry;

    static void Describe(Description<RedadiAquarium>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_React();
    /// Its "Turn" clip ends with this.
    void Turn();
    void MakeRaspberry();

    HXObjectState state;
    float ReactTimer() const { return reactTimer; }

private:
    Ref<Animator> animator;
    Vec2 start;
    Vec2 offset;
    float accelOffset = 0;
    bool turning = false;
    float reactTimer = 0;
};

}  // namespace headlong
