#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A coolant wheel that catches a hero who comes within its reach, rolls them into a ball and carries them
/// round its hub, drawn in towards its buckets, until a button is pressed; then it flings them off along
/// where they were on the wheel. Above water its rider rides wet and splashes in and out; under water it
/// does neither, and flings harder upwards.
class SAWaterWheel final : public StageObject<SAWaterWheel>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float rotationSpeed = 0;  ///< Degrees per tick of its rider round the hub; the sign gives the way.
    float radius = 128;       ///< Of its reach, and of where the splashes rise.
    float waterCenter = 80;   ///< From the hub: where its rider is drawn to.
    bool isUnderwater = false;
    bool zoomOut = false;  ///< The view draws back while it holds a rider.
    Asset<AudioClip> sfxSplash;
    Ref<HXPlayer> targetPlayer;  ///< Held, or flung and not yet out of its reach.

    static void Describe(Description<SAWaterWheel>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void CreateSplash(float splashAngle);

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    bool Reaches(const HXPlayer& player) const;
    void Catch(HXPlayer& player);
    void LetGoOnceOutOfReach(HXPlayer& player);
    void Carry(HXPlayer& player);
    static bool WantsOff(const HXPlayer& player);
    void Fling(HXPlayer& player);

    RideHold hold;
};

}  // namespace headlong
