// What it does to the hero: the shots it blows from its bubble and their warnings, the icicles of its water
// shield, and the bubble that swallows a hero and carries them into the spikes.

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/redadi_lock/redadi_lock.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Negative because y grows upward here, as in the spawn point half a height below the centre.
constexpr float kIcicleDrop = -12;
constexpr Vec2 kLandingSign{48, 48};
constexpr float kLandingSignTicks = 50;
constexpr Vec2 kLandingSignAt{64, 96};  ///< Ahead of it and above.
constexpr Vec2 kNowhere{-600, 600};     ///< Where a snapped sign starts, before it finds its parent.
constexpr Vec2 kShotSign{64, 64};
constexpr float kShotSignTicks = 200;
constexpr float kShotBelowTheEye = 32;
constexpr float kShotAhead = 64;
constexpr float kShotSpeed = 12, kShotDrop = 5;
constexpr float kShotSlope = -60;  ///< Degrees; the fireballs fly level.
constexpr float kHeroRadius = 8;
constexpr float kStruggleCooldown = 10;
constexpr float kStruggleSplash = 30;
// Kept under the 360 of kCycleTicks, so the cycle cannot run out while the cap is applied.
constexpr float kHoldsTheChange = 350;  ///< Ticks into its cycle, while a hero is inside.
constexpr float kDrawIn = 20;           ///< Frames' share of the way to its middle, a frame.
constexpr float kFreeUp = 2;
constexpr float kThrownBack = 8;
constexpr float kSpikeHurt = 0.5f, kFireSpikeHurt = 1;
constexpr float kSpikeStun = 10;
constexpr float kTrapRest = 60;

}  // namespace

// The icicle starts at the lower edge of the body and falls straight down. It takes on the imp's
// own faction, and if none could be spawned nothing else happens.
void RedadiLock::DropIcicle() {
    const Ref<StingerBomb> icicle = StingerBomb::Spawn(position - Vec2(0, halfHeight));
    if (!icicle) return;
    icicle->type = StingerBombType::BOSSICICLE;
    icicle->explodeTimer = StingerBomb::kInstant;
    icicle->velocity = {0, kIcicleDrop};
    icicle->faction = faction;
}

// Only readies the shot; ShootProjectile spawns it. The rest of 90 ticks is counted from here, not
// from the moment the shot leaves.
void RedadiLock::PrepareShot() {
    if (TurnsBeforeHalfWay() && shootDelay <= 0) Turn();
    shook = true;
    shootDelay = kShootRest;
    animator->Play("Blow_Prep");
    // Read after the possible Turn, so that the sign goes by the facing the shot will start from.
    const bool right = direction == FACING_RIGHT;
    if (const Ref<Warning> sign = AttackWarning{.parent = object,
                                                .size = kLandingSign,
                                                .ticks = kLandingSignTicks,
                                                .left = true,
                                                .right = true,
                                                .top = true,
                                                .at = kNowhere}
                                      .Show()) {
        // The offset is mirrored by hand: facing right the sign stands at (64, 96) from the imp,
        // facing left at (-64, 96).
        sign->parentOffset = {right ? kLandingSignAt.x : -kLandingSignAt.x, kLandingSignAt.y};
        // Its hall is always in view, so its signs stand by it rather than only at the edge of the screen.
        sign->alwaysShowWhenSnapped = true;
    }
}

void RedadiLock::ShootProjectile() {
    // Shields start at -1, so none gives 0 and metal gives 5. A shield past the end of
    // projectileAnimator uses its last look, and an empty list gives 0. The other lists may be
    // shorter still, so each is checked with HasIndex and falls back to an empty or neutral value.
    const int k = Clamp(currentShield + 1, 0, Max(projectileAnimator.Count() - 1, 0));
    const bool right = direction == FACING_RIGHT;
    const bool fire = currentShield == SHIELD_FIRE;
    const float a = fire ? 0 : kShotSlope;
    const float ahead = right ? 1 : -1;
    // From the keyhole as it is drawn on the imp: until the late step, the weak point's place holds the bob
    // that the bubble's squash gives its hit test, as much as 30 lower.
    const Vec2 eye{position.x, position.y + childWeakpointStartY};
    // Fire flies level at 12 a tick. The others use -60 degrees with different speeds for each
    // axis: 12 * 0.5 = 6 across and 5 * 0.87, about 4.3, down. The path is therefore shallower,
    // about 36 degrees, than the angle the shot is drawn at. Facing left, both the speed across
    // and the angle change sign.
    const Ref<ProjectileBasic> shot = SpawnShot({
        .at = {eye.x + ahead * kShotAhead, eye.y - kShotBelowTheEye},
        .velocity = {ahead * kShotSpeed * CosDeg(a), kShotDrop * SinDeg(a)},
        .direction = direction,
        .angle = right ? a : -a,
        .look = projectileAnimator.HasIndex(k) ? projectileAnimator[k] : Asset<AnimatorController>{},
        .ending = projectileExplodeType.HasIndex(k) ? projectileExplodeType[k] : HXExplodeType::NONE,
        .sfxExplode = sfxProjectileHit.HasIndex(k) ? sfxProjectileHit[k] : Asset<AudioClip>{},
        .owner = this,
        .faction = faction,
        .element = projectileDamageElementType.HasIndex(k) ? projectileDamageElementType[k] : 0,
    });
    if (shot) {
        // The sign hangs on the shot, so it can only be made once the shot exists. For a fire shot
        // the flag of the side it flies towards is off: flying right, left is true and right is
        // false. Other shots keep both.
        if (const Ref<Warning> sign = AttackWarning{.parent = shot->object,
                                                    .size = kShotSign,
                                                    .ticks = kShotSignTicks,
                                                    .left = !(fire && !right),
                                                    .right = !(fire && right),
                                                    .top = true,
                                                    .at = kNowhere}
                                          .Show()) {
            sign->alwaysShowWhenSnapped = true;
        }
    }
    if (sfxShoot.HasIndex(k)) HXAudio::PlaySfx(sfxShoot[k]);
}

// The bubble trap.

bool RedadiLock::Traps() const {
    return currentShield == SHIELD_NONE || currentShield == SHIELD_WOOD || currentShield == SHIELD_FIRE;
}

// Swallowing and holding run in the same tick, so a hero just captured is placed at once. With a
// shield that does not trap, the early return skips holding too, which is why HoldTheTrapped keeps
// the shield from changing under a hero.
void RedadiLock::UpdatePlayerTrap() {
    if (!Traps() || !HXPlayer::IsRegistered()) return;
    if (!trappedPlayer && onGround && trapCooldown <= 0) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.invincibilityTime > 0 || player.koStatus != HXPlayerKOStatus::ALIVE) continue;
            // bubbleSize is measured across, hence the half: 75 at the default 150, against a hero
            // radius of 8.
            if (!HXCollision::CheckCircle(player, kHeroRadius, *this, bubbleSize / 2)) continue;
            Capture(player);
            // The bubble holds one hero, so the first that qualifies ends the search.
            break;
        }
    }
    if (HXPlayer* held = trappedPlayer.Rider()) HoldTheTrapped(*held);
}

void RedadiLock::Capture(HXPlayer& player) {
    trappedPlayer.Take(player, HXPlayer::HoldFor::Ride);
    Splash::Spawn(player.position);
    // Taken from where the hero was touched, so that the hold starts there without a jump and then
    // draws them inward.
    trappedPlayerOffset = player.position - position;
    player.Action_SetWaterFlag(this, false);
    if (player.childAnimator) player.childAnimator->object->SetActive(true);
    PaintTheTrapped(player, trappedLayer);
}

void RedadiLock::HoldTheTrapped(HXPlayer& player) {
    // A hurt or a knock-out takes the hero out of the bubble.
    if (player.koStatus != HXPlayerKOStatus::ALIVE || player.state == &HXPlayer::State_Hurt) {
        // The hold is dropped without Release, so no velocity is set here over that of the hurt.
        trappedPlayer = {};
        return LetGo(player);
    }
    player.Hold(HXPlayer::HoldFor::Ride);
    // The pose flips with each counted press.
    player.SetPlayerAnimation(trapEscape % 2 == 1 ? "Hit2" : "Hit1");
    player.onGround = false;
    trappedPlayer.Place(position + trappedPlayerOffset);
    player.object->SetPosition(Vec2(object->Position()));
    const float f = kDrawIn * HXStage::frameScale;
    // At a frame scale of 1 the offset keeps 19/20 each tick: 40 becomes 38, then 36.1. A smaller
    // scale gives a smaller f and a bigger step, and the factor stays positive only while f is
    // above 1.
    trappedPlayerOffset *= (f - 1) / f;

    const HXPlayerInput& input = player.input;
    // Jump counts only once the cooldown has run out, while attack and special count at any time.
    // Several buttons in one tick still make a single press.
    if ((trapCooldown <= 0 && input.jumpPress) || input.attackPress || input.specialPress) {
        ++trapEscape;
        trapCooldown = kStruggleCooldown;
        // The last press is left out because LetGo makes its own splash and sound.
        if (trapEscape < kPressesToEscape) {
            // Presses 1 to 4 put the splash at 90, 180, 270 and 360 degrees around the centre.
            Splash::Spawn(position + kStruggleSplash * Direction(90.0f * static_cast<float>(trapEscape)));
            HXAudio::PlaySfx(sfxSplash);
        }
    }
    if (state == &RedadiLock::State_InAir) genericTimer = Min(genericTimer, kHoldsTheChange);
    if (trapEscape >= kPressesToEscape) Action_EjectPlayer(false, kFreeUp);
}

void RedadiLock::PaintTheTrapped(HXPlayer& player, int sortingOrder) const {
    // Inactive sprites are included, so one switched on later is already at the right depth.
    for (const Ref<SpriteRenderer>& sprite :
         player.object->GetAllInChildren<SpriteRenderer>(Inactive::Include))
        sprite->sortingOrder = sortingOrder;
}

void RedadiLock::Action_EjectPlayer(bool damagePlayer, float y) {
    // Fetched before Release, since the hero is still needed after the hold has ended.
    HXPlayer* const player = trappedPlayer.Rider();
    if (!player) return;
    trapEscape = 0;
    trappedPlayer.Release({.velocity = Vec2(0, y), .onGround = false});
    if (damagePlayer) {
        player->ReleaseIntoAir();
        // Cleared so that invincibility left from before does not stand against the hurt given
        // below.
        player->invincibilityTime = 0;
        // Max never shortens a longer stun, and the weak point's invincibility is raised the same
        // way.
        player->hitStun = Max(kSpikeStun, player->hitStun);
        childWeakpoint->invincibility = Max(kSpikeStun, childWeakpoint->invincibility);
        // Left of the start the hero is thrown right, and the reverse; exactly on it the velocity
        // across is left alone.
        if (player->position.x < start.x) player->velocity.x = kThrownBack;
        if (player->position.x > start.x) player->velocity.x = -kThrownBack;
        PendingHurt{.damage = currentShield == SHIELD_FIRE ? kFireSpikeHurt : kSpikeHurt,
                    .rule = PendingHurt::ADD}
            .On(*player, HurtSource::Holding(*this));
        player->Action_HitSpark(*this);
        HXSaveManager::previousBoss = kBoss.name;
    } else {
        player->SetPlayerAnimation("GuardAir");
        player->Hold(HXPlayer::HoldFor::Guard);
    }
    LetGo(*player);
}

// Whichever way a hero leaves the bubble, it is out of the water and drawn in front again.
void RedadiLock::LetGo(HXPlayer& player) {
    trapEscape = 0;
    player.Action_SetWaterFlag(nullptr, false);
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    if (player.childAnimator) player.childAnimator->object->SetActive(true);
    PaintTheTrapped(player, escapeLayer);
    Splash::Spawn(player.position);
    // The same timer that spaces out the struggle now blocks a new capture. Without it, a hero
    // still overlapping the grounded bubble could be swallowed again at once.
    trapCooldown = kTrapRest;
    HXAudio::PlaySfx(sfxSplash);
}

}  // namespace headlong
