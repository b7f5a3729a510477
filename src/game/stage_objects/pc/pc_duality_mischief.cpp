/*
 * Runs a visit as a chain of states: State_Default waits, State_Move rises, State_Shoot spits,
 * State_Return sinks, and State_Done rests or ends it for good. `start` is the hidden spot and
 * Placed() the raised one; Rise() gives the progress from 0 to 1 for both journeys, so the state
 * that finishes a journey must set `movementTimer` back to 0. Tick runs the state first and looks
 * for a hero afterwards, so a state works with the target found on the tick before.
 */
#include "game/stage_objects/pc/pc_duality_mischief.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/lightning_bolt.hpp"
#include "game/kit/twin_head_spit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kFirstShotTimer = 30;  ///< The first shot comes 14 ticks after it is up.
constexpr float kShotAt = 43;
// Starting again from 40, the timer passes 43 every fourth tick. With a delta of 1 and the first
// shot on tick 14, a visit of 120 ticks holds 27 shots, the last on tick 118.
constexpr float kShotReload = 40;
constexpr float kMouthOpenFrom = 20;
// From -400 the timer gains only about 120 in what is left of a visit, so it gets back neither to
// the 20 that opens the mouth nor to the 43 that fires.
constexpr float kOneBoltOnly = -400;
constexpr Vec2 kBoltThrow{6, -6};
constexpr float kBoltDrop = 48;
constexpr float kBoltReach = 400;

}  // namespace

DESCRIBE_CLASS(PCDualityMischief, HXBaseEnemy) {
    FIELDS(hbActivate, startOffset, moveSpeed, respawnTime, linkedHeads, shootSource, shootDirection,
           fireAnimator, waterAnimator, waveVelocity, sineWaveLength, sineWaveSpeed, sfxFireShoot,
           sfxWaterShoot, sfxFireHit, sfxWaterHit);
}

void PCDualityMischief::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    // The rise takes its length from the offset: none would divide by zero and never arrive.
    if (startOffset == Vec2()) where.Report("`startOffset` must lead somewhere out of sight");
    if (moveSpeed <= 0) where.Report("`moveSpeed` must be above 0, or it never comes out");
    if (shootSource) {
        const Ref<Animator>& mouth = shootSource;
        if (!mouth->Controller() || mouth->Controller()->FindState("Open") < 0 ||
            mouth->Controller()->FindState("Close") < 0)
            where.Report("its `shootSource` needs \"Open\" and \"Close\"");
    }
    bool struck = false;
    object->VisitInChildren<BossWeakpoint>([&](BossWeakpoint&) { struck = true; }, Inactive::Include);
    if (!struck) where.Report("it needs a `BossWeakpoint` child to be struck at");
}

void PCDualityMischief::Begin() {
    // The object still stands where it was placed, so this must be read before the move below.
    // Placed() later takes the offset off again.
    start = Vec2(object->Position()) + startOffset;
    position = start;
    object->SetPosition(start);
    childSprites = object->GetAllInChildren<SpriteRenderer>(Inactive::Include);
    // The looks and hit boxes are switched off one by one and the object itself stays on, since
    // its Tick has to notice the hero.
    for (const Ref<SpriteRenderer>& look : childSprites) look->SetEnabled(false);
    w = object->GetAllInChildren<BossWeakpoint>(Inactive::Include);
    for (const Ref<BossWeakpoint>& weakpoint : w) {
        weakpoint->hbWeakpoint.enabled = false;
        weakpoint->cannotBeKilled = true;
        weakpoint->cannotBeFrozen = true;
        weakpoint->noLifesteal = true;
    }
    state = &PCDualityMischief::State_Default;
    StageObject::Begin();
}

void PCDualityMischief::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
}

bool PCDualityMischief::IsOut() const {
    return state != &PCDualityMischief::State_Default && state != &PCDualityMischief::State_Done;
}

// The hero's own point, not its box, and strictly inside: on the edge it stays hidden.
bool PCDualityMischief::HeroInReach() const {
    if (!targetPlayer) return false;
    // Measured from the raised spot, although the waiting head lies at `start`, so the box need
    // not allow for `startOffset`.
    const Vec2 apart = targetPlayer->position - Placed();
    return hbActivate.left < apart.x && apart.x < hbActivate.right && hbActivate.bottom < apart.y &&
           apart.y < hbActivate.top;
}

void PCDualityMischief::Show(bool shown) {
    for (const Ref<SpriteRenderer>& look : childSprites) {
        if (look) look->SetEnabled(shown);
    }
    for (const Ref<BossWeakpoint>& weakpoint : w) {
        if (weakpoint) weakpoint->hbWeakpoint.enabled = shown;
    }
}

void PCDualityMischief::State_Default() {
    if (!HeroInReach()) return;
    for (const Ref<PCDualityMischief>& head : linkedHeads) {
        // A state change counts at once: when two heads that list each other see a hero on the
        // same tick, the first to run goes out and the second stops here. A head that lists itself
        // is not blocked, as it is still in State_Default.
        if (head && head->IsOut()) return;
    }
    Show(true);
    genericFlag = false;
    activationMode = ALWAYS_ACTIVE;
    genericTimer = 0;
    shootTimer = 0;
    state = &PCDualityMischief::State_Move;
}

float PCDualityMischief::Rise() {
    // Progress is a share of the way: an offset 64 long at speed 4 adds 1/16 a tick, and the clamp
    // ends the journey on exactly 1 after 16 ticks.
    movementTimer = Clamp01(movementTimer + moveSpeed / Length(startOffset) * HXStage::deltaTime);
    return movementTimer;
}

void PCDualityMischief::State_Move() {
    const float t = Rise();
    position = Placed() * t + start * (1 - t);
    if (t < 1) return;
    movementTimer = 0;
    // State_Shoot uses the mouth without testing it, so a head that has none must not get there;
    // it hides as soon as it is up.
    if (shootSource) {
        shootTimer = kFirstShotTimer;
        state = &PCDualityMischief::State_Shoot;
    } else {
        Hide();
    }
}

void PCDualityMischief::State_Shoot() {
    shootTimer += HXStage::deltaTime;
    if (shootTimer > kShotAt) {
        // This has to come before Shoot(), because ThrowLightning puts its own, far lower value
        // into the timer.
        shootTimer = kShotReload;
        Shoot();
    } else if (shootTimer > kMouthOpenFrom && shootTimer < kShotReload) {
        shootSource->Play("Open");
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kShootTicks) {
        shootSource->Play("Close");
        state = &PCDualityMischief::State_Return;
    }
}

void PCDualityMischief::Shoot() {
    const Vec2 from = Vec2(shootSource->object->Position());
    // Either animator is enough to rule out lightning; after that the direction alone picks water
    // or fire.
    if (!fireAnimator && !waterAnimator) {
        ThrowLightning(from);
    } else if (shootDirection == FACING_RIGHT) {
        SpitWater(from);
    } else {
        SpitFire(from);
    }
    // Set after the shot, since the spitting methods read it to decide whether to sound.
    genericFlag = true;
}

void PCDualityMischief::ThrowLightning(Vec2 from) {
    // Set before the checks, so a visit makes one attempt even when no bolt can be had.
    shootTimer = kOneBoltOnly;
    if (!LightningBolt::IsRegistered()) return;
    const Ref<LightningBolt> bolt = LightningBolt::Spawn(from);
    if (!bolt) return;
    const bool right = shootDirection == FACING_RIGHT;
    // Thrown to the left from (100, 200), the bolt gets the velocity (-6, -6) and the target
    // (-300, 152).
    bolt->velocity = Vec2(right ? kBoltThrow.x : -kBoltThrow.x, kBoltThrow.y);
    bolt->targetY = from.y - kBoltDrop;
    bolt->targetX = from.x + (right ? kBoltReach : -kBoltReach);
}

void PCDualityMischief::SpitWater(Vec2 from) {
    if (!genericFlag) HXAudio::PlaySfx(sfxWaterShoot);
    SpitWaterBallOf(*this, from);
}

void PCDualityMischief::SpitFire(Vec2 from) {
    if (!genericFlag) HXAudio::PlaySfx(sfxFireShoot);
    SpitFireWaveOf(*this, from);
}

void PCDualityMischief::State_Return() {
    const float t = Rise();
    position = start * t + Placed() * (1 - t);
    if (t < 1) return;
    movementTimer = 0;
    // State_Done counts its rest on this same timer, which has just run past the length of the
    // visit.
    genericTimer = 0;
    Hide();
}

void PCDualityMischief::Hide() {
    Show(false);
    state = &PCDualityMischief::State_Done;
    activationMode = XY_RANGE;
}

void PCDualityMischief::State_Done() {
    // The head stays in this state for good. IsOut() is false here, so the rest of its group can
    // still take turns.
    if (respawnTime <= 0) return;
    // The rest is counted in this method, so the head has to keep ticking until it is over.
    activationMode = ALWAYS_ACTIVE;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > respawnTime) {
        genericTimer = 0;
        state = &PCDualityMischief::State_Default;
        activationMode = XY_RANGE;
    }
}

}  // namespace headlong
