#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AFElementAltar;
class AudioClip;
class AudioSource;
class Object;
class SpriteRenderer;

/// The forge's great door. Each door flag of the stage lights one of its pieces; at a number of them its
/// guards wake, and once as many are lit as it lists altars its eyes open and its pieces slide apart in a
/// ring.
class AFElementDoor final : public StageObject<AFElementDoor>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kOpenDelay = 60;  ///< Ticks from the last flag it needs to the first slide.
    static constexpr float kSlide = 80;      ///< Pixels each piece travels.
    static constexpr float kSlideSpeed = 0.5f;
    static constexpr float kShowOnOpenAt = 40;  ///< Pixels slid when `activateOnOpen` appears.

    Array<Ref<AFElementAltar>> altars;  ///< How many flags open it.
    Array<Ref<SpriteRenderer>> door;    ///< Piece i + 1 is lit by flag i.
    Array<Ref<SpriteRenderer>> eyes;
    int activateGuardsAt = 0;
    Array<Ref<HXBaseObject>> guardObjects;
    Array<Ref<Object>> activateOnOpen;
    Asset<AudioClip> sfxDoorSlide;
    Asset<AudioClip> sfxDoorOpen;
    bool guardsActive = false;
    Array<Vec2> doorStart;
    float genericTimer = 0;
    float doorTimer = 0;
    Ref<AudioSource> quakeChannel;

    static void Describe(Description<AFElementDoor>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// A hero at the door waits while it opens.
    WaitHint WaitFor(const HXPlayer& hero) override;

    /// The direction in degrees that piece `i` of `n` slides.
    static float SlideAngle(int i, int n) {
        return -360.0f / static_cast<float>(n) * static_cast<float>(i) + 270;
    }

private:
    int LightPieces();
    void WakeGuards(int count);
    void SlidePieces();
    void Open();
};

}  // namespace headlong
