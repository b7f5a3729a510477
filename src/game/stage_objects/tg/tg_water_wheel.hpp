#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class LineRenderer;

/// A paddle wheel turning under a band of water that pours over it to the ground. A hero who comes within
/// its rim is set between two paddles and carried round, dumped straight down on the low side of the turn,
/// or let go by a jump with the turn's push. A prop only turns.
class TGWaterWheel final : public StageObject<TGWaterWheel>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kDumpSpeed = 20;  ///< Pixels per tick, down.
    static constexpr float kLeastLift = 7;   ///< Pixels per tick: a jump off that rises, rises at least so.
    static constexpr float kRecatchTicks = 10;
    static constexpr int kWaterPoints = 33;

    HXObjectState state;
    Ref<LineRenderer> line;  ///< The rim.
    float radius = 0;        ///< Pixels, of the rim and of the catch.
    float width = 0;         ///< Of the rim.
    int paddleCount = 16;
    bool reGen = false;   ///< Builds the paddles and the water again on the next tick.
    float rotSpeed = 90;  ///< Degrees per second, counter-clockwise.
    Ref<Object> newPaddle;
    Array<Ref<Object>> paddles;
    std::uint32_t terrainMask = 0x100;
    Ref<LineRenderer> waterLine;
    float waterScrollSpeed = 5;  ///< Texture lengths per second; set by the turn.
    Vec2 waterOffset;
    float playerAngle = 0;  ///< Degrees round from the top, counter-clockwise, of the rider.
    float waitTime = 0;
    Asset<AudioClip> sfxSplash;
    bool isProp = false;
    bool noSplash = false;

    static void Describe(Description<TGWaterWheel>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Active();
    void State_Waiting();
    void State_Prop() {}

    void BuildCircle();
    void CreateSplash(float a);
    void Dismount();
    void DumpPlayer();

    HXPlayer* TargetPlayer() { return hold.Rider(); }
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    Vec2 PlaceFor(const HXPlayer& player, float at) const;
    void Catch(HXPlayer& player);
    void LetGo();

    RideHold hold;
};

}  // namespace headlong
