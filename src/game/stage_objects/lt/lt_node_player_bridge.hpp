#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/stage_objects/lt/lt_circuit.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class LTCircuitBlock;

/// A gap in a circuit that a hero closes with their own body: one who comes close is pulled in, curled up and
/// held at its middle, and while held the sparks pass. A spark that passes then completes it for good. A
/// circuit block pushed into it locks there and holds it open.
class LTNodePlayerBridge final : public StageObject<LTNodePlayerBridge, LTCircuitNode>, public BotHints {
public:
    static constexpr float kDismountPause = 20;  ///< Ticks after a release in which nothing is taken.
    static constexpr float kLeapSpeed = 5;       ///< Pixels per tick, the way that is held.
    static constexpr float kCircuitGrace = 6;    ///< Ticks after a spark passed a held bridge.

    int distanceCheck = 32;  ///< Pixels; what comes nearer is taken.
    Ref<LTCircuitBlock> targetBlock;
    bool permanantOpen = false;
    bool canPermOpen = true;
    float dismountTimer = 0;
    Asset<AudioClip> sfxAttach;
    Asset<AudioClip> sfxSucceed;
    float circuitBuffer = 0;

    static void Describe(Description<LTNodePlayerBridge>& type);

    void ResetStaticVars() override {
        LTCircuitNode::ResetStaticVars();
        classID = -1;
    }
    void Begin() override;
    void Tick() override;

    void SparkReceived(LTCircuitSpark& spark) override;
    /// Lets the held hero go with a leap.
    void Action_Dismount();

    HXPlayer* TargetPlayer() { return hold.Rider(); }

    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    bool Near(Vec2 at) const;
    void TakeBlocks();
    void TakePlayer();
    void PlaceHeld();

    RideHold hold;
};

}  // namespace headlong
