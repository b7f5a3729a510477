/*
 * Runs a trap as two states, a wait and a flight, timed by one tick counter. The wait parks it at
 * its idle height until a hero enters its zone, then warns, following the view's edge until the
 * wind-up ends. The flight brings it to its placed height with the beam striking, then thins the
 * beam and marks the trap spent. The stage's traps share that mark, `lastToFire`, and look at each
 * other before they warn.
 */
#include "game/stage_objects/go/go_zidar_ava_trap.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/splash_bomb.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr std::string_view kBoss = "ZidarAva";  ///< Whom the continue screen names.
constexpr Vec2 kWarningBox{96, 96};
constexpr float kBeamShake = 6;
constexpr float kBeamRehitWindow = 54;  ///< Ticks.
constexpr float kBeamRehit = 0.1f;      ///< Petals.
constexpr float kWaterBand = 40;        ///< Pixels past the surface, where it splashes.

}  // namespace

DESCRIBE_CLASS(GOZidarAvaTrap, HXBaseObject) {
    FIELDS(faction, bubbleAnimator, hbLaser, laser, attackRange, attackRangeOffset, waterLanding, waterHeight,
           sfxFly, sfxBigSplash, sfxSplashBomb, sfxProjectileHit);
}

void GOZidarAvaTrap::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!laser) where.ReportAt("laser", "it needs its beam");
    if (attackRange <= 0) where.ReportAt("attackRange", "an `attackRange` of 0 or less is never entered");
    if (waterLanding && !where.Find("waterHeight"))
        where.ReportAt("waterLanding", "a trap that breaks the water needs its `waterHeight`");
}

// Angle and height are read before the first tick, since State_Default overwrites `position.y`
// with the idle height and the flight needs the placed one as its end.
void GOZidarAvaTrap::Begin() {
    angle = object->Angle();
    if (laser) laser->SetActive(false);
    startY = position.y;
    state = &GOZidarAvaTrap::State_Default;
    genericTimer = 0;
    StageObject::Begin();
}

void GOZidarAvaTrap::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

// From beyond the view's edge, following the view while it warns.
void GOZidarAvaTrap::TakeStartHeight() {
    // Without a camera the placed height stands in for the view's edge. y grows upward: with
    // `bottom` at -200 the start is -400, so a surface at -100 lies ahead and `splash` is false,
    // while one at -450 is already behind and sets it.
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    if (FromAbove()) {
        position.y = (camera ? camera->top : startY) + kOutOfView;
        splash = waterHeight > position.y;
    } else {
        position.y = (camera ? camera->bottom : startY) - kOutOfView;
        splash = waterHeight < position.y;
    }
    if (!waterLanding) splash = true;
}

void GOZidarAvaTrap::State_Default() {
    position.y = kIdleHeight;
    splash = false;
    // Worked out anew each tick from the shared mark, so a trap is armed again once another takes
    // the mark over.
    done = lastToFire == this;
    if (done) return;
    // Comes before the search for heroes: once it has warned, it flies even if the hero has left
    // the zone.
    if (go) {
        genericTimer += HXStage::deltaTime;
        TakeStartHeight();
        if (genericTimer >= kWindUp) Fly();
        return;
    }
    if (!HXPlayer::IsRegistered()) return;
    // Both ends are excluded: at x 1000, with an offset of 50 and a range of 200, a hero sets it
    // off between 850 and 1250.
    const float middle = position.x + attackRangeOffset;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (player.position.x <= middle - attackRange || player.position.x >= middle + attackRange) continue;
        if (AnotherIsUnderWay()) continue;
        Warn();
        // One warning is enough, however many heroes come in the same tick.
        return;
    }
}

bool GOZidarAvaTrap::AnotherIsUnderWay() const {
    for (const GOZidarAvaTrap& trap : Active()) {
        if (&trap != this && (trap.go || trap.state == &GOZidarAvaTrap::State_Flying)) return true;
    }
    return false;
}

void GOZidarAvaTrap::Warn() {
    TakeStartHeight();
    go = true;
    genericTimer = 0;
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .top = true, .bottom = true}
        .Show();
}

void GOZidarAvaTrap::Fly() {
    genericTimer = 0;
    if (laser) {
        // An earlier flight's fade ends at a thickness of 0, so the beam has to be made whole
        // again here.
        laser->SetLocalScale(laser->LocalScale().x, 1, 1);
        laser->SetActive(true);
    }
    state = &GOZidarAvaTrap::State_Flying;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxFly);
    go = false;
}

void GOZidarAvaTrap::State_Flying() {
    genericTimer += HXStage::deltaTime;
    const float step = kFlightSpeed * HXStage::deltaTime;
    // Read before the move, so the tick that sets `splash` still bursts and later ticks do not.
    // From -400 toward a surface at -100, y is -70 after 11 ticks and -40 after 12, the first past
    // -60.
    const bool breaksTheWater = waterLanding && !splash;
    if (FromAbove()) {
        position.y = Max(position.y - step, startY);
        if (breaksTheWater && position.y <= waterHeight - kWaterBand) splash = true;
    } else {
        position.y = Min(position.y + step, startY);
        if (breaksTheWater && position.y >= waterHeight + kWaterBand) splash = true;
    }
    if (breaksTheWater && splash) {
        SplashBomb{.at = {position.x, waterHeight},
                   .bubbles = true,
                   .bubblesPerSplash = 3,
                   .spreadStart = -4.5f,
                   .spreadStep = 3,
                   .riseMin = 6,
                   .riseMax = 12,
                   .look = bubbleAnimator,
                   .owner = this,
                   .faction = faction,
                   .direction = direction,
                   .sfxBubbleHit = sfxProjectileHit,
                   .sfxBigSplash = sfxBigSplash,
                   .sfxSplashBomb = sfxSplashBomb}
            .Burst();
    }
    // Timed from the start of the flight, so the beam burns on after the trap reaches its height.
    // The fade skips Burn, so a thinning beam no longer strikes; from 1, at 0.05 a tick, it lasts
    // about 20 ticks.
    if (genericTimer <= kBeamTicks) {
        HXCamera::Shake(kBeamShake);
        return Burn();
    }
    if (!laser) return Spend();
    const Vec3 scale = laser->LocalScale();
    const float thickness = Max(scale.y - kBeamFade * HXStage::deltaTime, 0.0f);
    laser->SetLocalScale(scale.x, thickness, 1);
    if (thickness <= 0) Spend();
}

void GOZidarAvaTrap::Burn() {
    const HazardHit beam{.box = hbLaser,
                         .hurt = {.damage = 1, .rule = PendingHurt::ADD, .knockbackX = 0, .knockbackY = 0},
                         .rehitDamage = kBeamRehit,
                         .rehitWindow = kBeamRehitWindow,
                         .rehitsOnlyWhileHurt = true,
                         .velocityShare = std::nullopt};
    if (beam.Strike(*this)) HXSaveManager::previousBoss = kBoss;
}

// The trap that fired last stays spent; all that fired before it may fire again.
void GOZidarAvaTrap::Spend() {
    // The old holder is released before the mark moves; the other way round, this trap would
    // re-arm itself.
    if (lastToFire) {
        lastToFire->done = false;
        lastToFire->activationMode = X_RANGE;
    }
    lastToFire = this;
    if (laser) laser->SetActive(false);
    done = true;
    state = &GOZidarAvaTrap::State_Default;
}

}  // namespace headlong
