#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXChildSprite;

enum class MetronomeTypes { FREE, LEFT, RIGHT };
DESCRIBE_ENUM(MetronomeTypes, FREE, LEFT, RIGHT)

/// A platform that hangs from a pivot on a chain and swings in step with every platform of the stage. The
/// LEFT and RIGHT kinds swing only a quarter as far to the other side, and tick as they start that way.
class MetronomePlatform final : public StageObject<MetronomePlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kTickView = 100;  ///< Pixels round the view in which it is heard.

    MetronomeTypes type = MetronomeTypes::FREE;
    float amplitude = 0;      ///< Pixels of chain.
    float swingAngle = 45;    ///< Degrees to each side.
    float platformSpeed = 1;  ///< Degrees of phase per tick.
    float angleOffset = 0;
    Asset<AudioClip> sfxMetronome;
    Array<Ref<HXChildSprite>> chainSprites;  ///< Links, from the platform to the pivot.

    bool pivotReceived = false;
    Vec2 pivotPos;
    float platformAngle = 0;
    bool playSound = false;
    bool hasSoundPlayed = false;

    static void Describe(Description<MetronomePlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
