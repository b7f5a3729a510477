#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AFKeyFish;
class AFKeyfishMoveable;
class AFLavaFalls;
class AudioClip;
class HXPlayer;
class Object;
class RotatingTerrain;

/// The socket of a key fish: a hero who brings a fish presses up to set it in ("Open"), which slides a
/// block, wakes what was asleep, turns a piece of terrain, soaks a lava fall and marks one of the stage's
/// door flags. Empty-handed, he may call the fish back out ("Call"), which undoes all but the flag. A lock
/// that a hero must not pass without its fish says so to one who comes to it empty-handed (`needNotice`) and
/// then calls its fish to him from its stand (`fishToCall`); and one with `setsAfter` takes the fish from a
/// hero who stays at it that long, up or not.
class AFKeyfishLock final : public StageObject<AFKeyfishLock>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kFillTicks = 16;
    static constexpr float kSideTravel = 16;  ///< Pixels each side piece stands apart while it is empty.
    static constexpr float kPromptHeight = 104;
    static constexpr int kDoorFlags = 10;
    static constexpr int kMostFlagsCounted = 7;  ///< Of flags 0 to 7; with this many set, no further one is.
    static constexpr float kStartAfter = 30;  ///< Ticks from the start to the effects of `activateAtStart`.
    static constexpr float kStartBefore = 100;
    static constexpr float kCallAfter = 90;  ///< Ticks of the notice before the fish is called.

    HXHitBox hbTouch;        ///< Where a hero with a fish is offered "Open".
    HXHitBox hbCallback;     ///< Where an empty-handed hero is offered "Call".
    float lockOffsetY = 40;  ///< Pixels the lock sits low while it is empty.
    float promptOffsetY = 0;
    Ref<Object> keySprite;
    Ref<Object> lockSprite;
    Ref<Object> sideLSprite;
    Ref<Object> sideRSprite;
    float timeUntilCallback = 0;  ///< Ticks after each change before it offers anything again.
    Ref<AFKeyFish> storedKey;     ///< Still names the last fish after handing it out.
    bool activateAtStart = false;
    int doorID = -1;
    float aa = 0;  ///< Ticks since the start, for `activateAtStart`.
    Ref<AFKeyfishMoveable> objectToMove;
    Vec2 moveAmount;
    Array<Ref<HXBaseObject>> activateOnUnlock;
    Ref<RotatingTerrain> rotatingTerrain;
    Ref<AFLavaFalls> lavaTerrain;
    Asset<AudioClip> sfxStart;
    Ref<Object> needNotice;     ///< Shown while a hero stands at it without a fish.
    Ref<AFKeyFish> fishToCall;  ///< Swims to a hero who has stood at it without a fish for `kCallAfter`.
    float setsAfter = 0;        ///< Ticks at it with a fish that set the fish in without up; 0 for never.
    float heroWaited = 0;       ///< Ticks that a hero has stood at it, with a fish or without.
    bool unlocked = false;
    float lockTimer = 0;  ///< Ticks, 0 to 16, of the fill.
    float lockStartY = 0;
    float sideLStart = 0;
    float sideRStart = 0;
    float callTimer = 0;
    float customCallbackTime = 0;  ///< Ticks; replaces `timeUntilCallback` once, when above 0.

    static void Describe(Description<AFKeyfishLock>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    WaitHint WaitFor(const HXPlayer& hero) override;

    bool ReceiveKey(AFKeyFish* targetKey, float customTime = 0);
    bool TransmitKey(HXPlayer* player, float customTime = 0);
    void SetCustomCallbackTime(float time);
    void MoveStart();
    void FillEffects();
    void EmptyEffects();

private:
    void FindParts();
    void StartFilled();
    void TickFilled();
    void TickEmpty();
    /// Whether the wait since the last change is over.
    bool GateOpen();
    void OfferCall();
    void OfferOpen();
    /// Says what it needs to a hero at it without a fish, and calls the fish to him.
    void AskForTheFish();
    void ShowFill();
    void Seat(AFKeyFish& fish);
};

}  // namespace headlong
