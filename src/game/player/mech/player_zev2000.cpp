/*
 * Sets the mech up, places it for a restart, and runs the state method that `state` points at.
 * `Begin` gathers the parts, applies the restart rules and leaves the mech idle; from then on
 * `Tick` drives the state and, with a rider aboard, the effects that need one. Custom damage is
 * handed on to the weak point, but only in the playable state and while the mech is not
 * invincible.
 */
#include "game/player/mech/player_zev2000.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/camera_proxy.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr Vec2 kAboveCheckpoint{0, 264};
constexpr Vec2 kMagnetReach{150, 300};
constexpr float kChargeLoudness = 2;

}  // namespace

DESCRIBE_CLASS(PlayerZEV2000, HXBaseObject) {
    FIELDS(weakPoint, bottomProxy, jets, shoulderJets, dashShadow, dashShadow2, laser, laserWarmup);
    FIELDS(shootPoint, missile1, missile2, hbDash, hbLaser, deathSprites, deathSpritesVadod, deathExplosion);
    FIELDS(proximity, initAnim, playerOffset, doNotHealPlayer, mountAutomatically, deactivateOnStart);
    FIELDS(CheckPointMinX, deactivateBeforeCheckpoint, CheckPointRepositionX, startCheckpoint,
           startCheckpointDest);
    FIELDS(moveSpeed, dashSpeed, jumpSpeed, gravityScale, accelerationTimeAirborne, accelerationTimeGrounded);
    FIELDS(maxSlopeAngle, slopeFallMod, slopeMinSpeed);
    FIELDS(zoom, drivingZoom, cameraTimer, lookAheadDstX, lookSmoothTimeX, shakeScreenAmount);
    FIELDS(healthConversionFactor, flinchHealth, flinchHealthInterval, flinchInvulnTime);
    FIELDS(projectileDamage, missileDamage, missileRange, missileCount, dashDamage, dashCooldown, useFlyBy,
           flyByTime);
    FIELDS(outlineColShoot, outlineColDash, outlineGrowFactor, outlineGrowSpeed, shooting, canFire);
    FIELDS(sfxBigExplode, sfxBossExplode, sfxShoot, sfxShootSmall, sfxMissileTargeting, sfxMissile, sfxJump,
           sfxLand);
    FIELDS(sfxDash, sfxFly, sfxRegen, sfxLowHealth, sfxMove, sfxStop, sfxCharge, sfxChargeLoop);
    EVENTS(PlaySound, SetJumpAnim, Action_Projectile);
}

void PlayerZEV2000::Create() {
    StageObject::Create();
    // The mech created last takes this place from any earlier one.
    currentBFF = this;
}

void PlayerZEV2000::Begin() {
    anim = object->Get<Animator>();
    // Read before the restart rules run, since `MoveTo` adds it to keep the body in its place
    // relative to the mech.
    proxyLocal = Vec2(bottomProxy->object->LocalPosition());
    healthBuffer = weakPoint->health;
    collisionBox = HXHitBox::Around(80, 300);
    ShowJets(false);
    ShowShoulderJets(false);
    render = object->Child(0)->GetAllInChildren<Renderer>();
    ApplyRestartRules();

    // Made after the restart rules, which may have changed `position`.
    cameraProxy = MakeCameraProxy(position);
    MakeAudioChannels();
    SetUpOutline();
    state = &PlayerZEV2000::State_Idle;
    StageObject::Begin();

    // A mech that is brought in while the stage runs takes the player at once.
    if (!HXStage::objectsRegistered) return;
    for (HXPlayer& player : HXPlayer::Active()) MountPlayer(player);
}

void PlayerZEV2000::ApplyRestartRules() {
    const Vec2 checkpoint = HXStage::checkpointPos;
    // The comparison is strict: with a minimum of 500, a checkpoint at 500 does not count as
    // passed, one at 501 does. Boarding is only ever switched on here, so a mech already set to
    // mount automatically stays so.
    if (CheckPointMinX < checkpoint.x) {
        mountAutomatically = true;
    } else if (deactivateBeforeCheckpoint) {
        activationMode = NEVER_ACTIVE;
    }
    // Judged apart from the rule above, so a mech that was just made inactive can still be moved.
    // With a limit of 1000, a checkpoint at 1000 leaves it where it is.
    if (CheckPointRepositionX <= 0 || CheckPointRepositionX >= checkpoint.x) return;
    // Only x is compared, and exactly, so `startCheckpoint` must share the checkpoint's x to the
    // last digit. `startCheckpointDest` has to be set along with it.
    const bool hasOwnPlace = startCheckpoint && startCheckpoint->Position().x == checkpoint.x;
    MoveTo((hasOwnPlace ? Vec2(startCheckpointDest->Position()) : checkpoint) + kAboveCheckpoint);
}

// Position, scene object and terrain body have to move together; the body would otherwise stay
// behind at the old place.
void PlayerZEV2000::MoveTo(Vec2 place) {
    position = place;
    object->SetPosition(place);
    bottomProxy->position = place + proxyLocal;
}

void PlayerZEV2000::FixedTick() {
    if (state != &PlayerZEV2000::State_Death) UpdateOutline();
}

void PlayerZEV2000::Tick() {
    // Runs before the state, so it judges by the state that the previous tick left. Instances
    // still registered when a flinch begins are gone by the next tick and cannot carry on when
    // driving resumes.
    if (weakPoint && !CanRegisterCustomDamageInstances()) weakPoint->ClearCustomDamageInstances();
    if (HXStage::objectsRegistered) state.Run(*this);
    // Looked up after the state has run, so a rider who was gained or lost in that step counts at
    // once.
    if (targetPlayer) {
        ShowMoveNames();
        SparkleAtFullEnergy();
        MechContacts::Run(MechContacts::All().trampling, *this);
        if (shootAudio > 0) shootAudio -= HXStage::deltaTime;
    }
    // Set on every tick, rider or not, so that a changed setting reaches a sound already playing.
    // A setting of 0.4 gives 0.8.
    chargeChannel->volume = Settings::volumeSfx * kChargeLoudness;
}

bool PlayerZEV2000::CanRegisterCustomDamageInstances() const {
    return weakPoint && !invincible && state == &PlayerZEV2000::State_Playable;
}

// The general test comes first because it also rules out a null `weakPoint`.
bool PlayerZEV2000::CanRegisterCustomDamageInstances(const CustomDamageInstance& cdi) const {
    return CanRegisterCustomDamageInstances() &&
           weakPoint->CheckCustomDamageInstanceRegisteringConditions(cdi);
}

// Repeats the whole test, so callers need not ask beforehand; false means that the instance was
// not taken.
bool PlayerZEV2000::RegisterCustomDamageInstance(const CustomDamageInstance& cdi) {
    return CanRegisterCustomDamageInstances(cdi) && weakPoint->RegisterCustomDamageInstance(cdi);
}

// Tests a box, not a circle: 300 wide and 600 high around the mech. A point exactly 150 to the
// side is already outside.
bool PlayerZEV2000::Attracts(Vec2 point) const {
    return Abs(point.x - position.x) < kMagnetReach.x && Abs(point.y - position.y) < kMagnetReach.y;
}

void PlayerZEV2000::PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlaySfx(clip);
}

}  // namespace headlong
