#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;

enum class BendyTypes { FREE, LEFT, RIGHT };
DESCRIBE_ENUM(BendyTypes, FREE, LEFT, RIGHT)

/// A platform on a springy stalk that leans towards the side its rider stands on, and straightens when left.
/// LEFT never leans left of upright, RIGHT never right of it. It creaks when bent far.
class BendyPlatform final : public StageObject<BendyPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<Object> objSegment, objPlatform;
    int numSegments = 2;
    float segmentHeight = 48;  ///< Pixels.
    float maxAngle = 15;       ///< Degrees.
    float maxSpeed = 5;
    BendyTypes type = BendyTypes::FREE;
    Asset<AudioClip> sfxCreak;

    Array<Ref<Object>> segments;
    Ref<Object> platform;
    Ref<Collider> platformCollider;
    Ref<HXPlayer> targetPlayer;
    float maxX = 0;  ///< The tip's offset at full bend, negative.
    bool creaked = false;

    static void Describe(Description<BendyPlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }
};

}  // namespace headlong
