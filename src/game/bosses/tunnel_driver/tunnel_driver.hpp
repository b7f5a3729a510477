#pragma once

#include "game/bosses/base/boss.hpp"
#include "game/bosses/titan_armor/tunnel_boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class SpriteRenderer;

/// A point of the Tunnel Driver's way: entry 1 of `connectedNodes` is the next point forward, entry 0 the
/// next one back, each the `origin` of another node.
struct TunnelDriverNode {
    Ref<Object> origin;
    Array<Ref<Object>> connectedNodes;
    bool noTracking = false;

    static void Describe(Description<TunnelDriverNode>& type);
};

/// A wheeled digging machine with its pilot in a cab under a hatch. It lies buried below its place until a
/// hero comes near, bursts up and drives along its path of nodes, faster the nearer the hero is. Now and then
/// it opens the hatch, which bares the pilot, its only weak point, and drops a blade bomb that drifts at the
/// hero. A big blast against it, or a missile on the open cab, stuns it: the pilot screams, the whole machine
/// bare for a moment, and it turns back along its path with the hatch open. In `demoMode` it drives its path
/// once without attacking and burrows away at the end.
class TunnelDriver final : public Boss<TunnelDriver>, public TunnelBoss {
public:
    static constexpr BossOptions kBoss{
        .name = "TunnelDriver",
        .target = BossTarget::EveryTick,
        .facing = BossFacing::DrawnRight,
        .flinchStep = 50,
        .fallsWhileDying = true,
        .starCardOffset = {0, 240},
        .hurtsByTouch = false,
    };
    /// Left alone it drives and drops its bombs; it is stunned only by a blast.
    static constexpr FoeTraits kFoe{.statesLeftAlone = 2};
    static constexpr float kBuriedBelow = 240;  ///< Pixels under its place, where it waits.
    static constexpr float kTargetRange = 200;
    static constexpr float kWakesAbove = 400;

    HXHitBox hbTouch;  ///< The whole machine: what bombs and blasts meet, and bare during a stun.
    float distanceBetweenBombs = 200;  ///< Pixels, between the places where its hatch opens.
    Array<TunnelDriverNode> pathNodes;
    bool demoMode = false;
    Ref<SpriteRenderer> top;             ///< The hatch.
    Array<Asset<Sprite>> topSprites{2};  ///< Open, then shut.
    Ref<Animator> pilot;
    Ref<Object> nodeBase;  ///< Holds the nodes, and is left behind in the world as it drives.
    Ref<Object> wheel;
    Array<Asset<AudioClip>> vaAttack, vaHit;
    Asset<AudioClip> sfxBurrow, sfxSpin, sfxOpenDoor, sfxThrowBomb, sfxBlock;

    bool bossDismantled = false;
    float maxSpeed = 15;   ///< Pixels per tick.
    float wheelAngle = 0;  ///< Degrees.
    int currentNode = 0;
    int nodeDirection = 1;
    float movementTimer = 0;  ///< From the node it left, 0, to the next, 1.
    float moveSpeed = 0;      ///< Pixels per tick.
    Vec2 lastBombLocation;
    HXHitBox hbBackupWeakpoint;
    Ref<AudioSource> spinChannel;

    static void Describe(Description<TunnelDriver>& type);
    void CheckContent(const Node& where) const override;
    void Tick() override;

    void State_Intro();
    void State_Move();
    void State_Attack();
    void State_Surprise();
    void State_Retreat();

    /// Stuns it, from a blast or a missile on its open cab; nothing once it is beaten, or while it is
    /// stunned.
    void Action_Recoil() override;
    /// A chase (`demoMode`) is no fight: there is nothing in it to beat, and nobody stops to try.
    bool IsFoeOfTheHero() const override { return !demoMode; }
    /// The stage's barrage holds its fire while it fights, until its last stand, and while it dies.
    bool HoldsTheBarrage() const override;
    /// Every blade bomb of the stage bursts.
    void Action_RemoveBombs();

    void Movement();
    /// Degrees between the ways from `startPoint` and from `endPoint` to where it is drawn.
    float GetNodeAngle(Vec2 startPoint, Vec2 endPoint) const;
    void SetSpinVolume(bool o);

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;

private:
    void Interact();
    void MeetBladeBombs();
    bool MeetBigBlasts();
    void OpenHatch();
    void CloseHatch();
    void Reverse();
    void Drive();
    void PuffSmoke(float ticks);
    void ShowHatch(int sprite);
    Vec2 NodeAt(int index) const;
    Vec2 TargetNode() const;
    int IndexOf(const Ref<Object>& origin) const;
    void SayOneOf(const Array<Asset<AudioClip>>& lines);
    void Tail(bool spinning);
};

}  // namespace headlong
