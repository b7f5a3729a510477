/*
 * Runs a two-state loop around one shared timer and one remembered ball. State_Default counts the
 * ticks a hero stays in reach, then hands over to State_Shooting, which waits out the toss and
 * returns as the "Swinging" clip starts. The ball comes from Action_Baseball, an event rather than
 * a call from either state, and stays linked through `currentBaseball` until the bat meets it. The
 * bat therefore works in State_Default, on the ticks when `hbAttack` is enabled.
 */
#include "game/enemies/pests/softballer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeroRange = 10000;
constexpr Vec2 kTossFrom{2, 32};      ///< Pixels ahead of it and above.
constexpr float kHeldSpeed = 4;       ///< Pixels per tick across, below which a tossed ball is still held up.
constexpr float kGravityDrive = 3;    ///< Pixels per tick up, of a batted ball that falls.
constexpr float kSparkAlong = 0.75f;  ///< Of the way from it to the ball.
constexpr float kSparkScatter = 20;
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 90;
constexpr float kCrystalSpeed = 5;

}  // namespace

DESCRIBE_CLASS(Softballer, EnemyBase) {
    FIELDS(shootTimer, waitTime, shotVelocityX, shotVelocityY, projectileAnimator, hbAttack, sfxShoot,
           sfxProjectileHit, sfxBatHit);
    EVENTS(Action_Baseball, Action_ReleaseCrystals);
}

// Both bounds are exclusive and only height counts: standing at y 100, it reaches heroes between
// -120 and 280, however far across. A null hero or one who is KO'd is out of reach.
bool Softballer::InReach(const HXPlayer* hero) const {
    return hero && !hero->IsKOd() && hero->position.y > position.y - kReachBelow &&
           hero->position.y < position.y + kReachAbove;
}

void Softballer::State_Default() {
    WatchTheHero();
    // The timer must pass the sum, not just meet it: a `waitTime` of 20 tosses once it exceeds 60.
    // It starts at 40, so with no wait a hero in reach on the first tick is answered at once.
    if (shootTimer > waitTime + kTossLead) {
        shootTimer = 0;
        if (animator) animator->Play("Shooting");
        state = &Softballer::State_Shooting;
    }
    // Held before the swing, so that a gentle ball is struck from no lower than the batter's own
    // height.
    HoldTheBall();
    if (hbAttack.enabled) Swing();
    InteractWithObjects();
}

void Softballer::WatchTheHero() {
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kHeroRange);
    // Only the nearest hero is judged. Leaving reach for a single tick loses the whole count.
    if (!InReach(hero.Get())) {
        shootTimer = 0;
        return;
    }
    shootTimer += HXStage::deltaTime;
    if (shootTimer > kTurnAfter) direction = hero->position.x >= position.x ? FACING_RIGHT : FACING_LEFT;
}

// A ball tossed gently keeps at least its height until the swing.
void Softballer::HoldTheBall() {
    if (!currentBaseball || Abs(currentBaseball->velocity.x) >= kHeldSpeed) return;
    currentBaseball->position.y = Max(currentBaseball->position.y, position.y);
}

void Softballer::Swing() {
    const bool struck = StrikeWithTheBat();
    // A disabled touch box marks a ball not yet batted, and such a ball is driven even if the bat
    // also struck a hero.
    if (currentBaseball && !currentBaseball->hbTouch.enabled) {
        DriveTheBall();
    } else if (struck) {
        HXAudio::PlaySfx(sfxBatHit);
    }
}

bool Softballer::StrikeWithTheBat() {
    const HazardHit bat = HazardHit::Touch(hbAttack, {.damage = kBatDamage, .rule = PendingHurt::ADD});
    bool struck = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch) || !bat.On(player, *this))
            continue;
        // Max keeps a longer stun that the hero already has.
        player.hitStun = Max(player.hitStun, kBatStun);
        player.onGround = false;
        player.velocity.x = kBatKnockback * Facing();
        HXAudio::PlaySfx(sfxBatHit);
        struck = true;
    }
    return struck;
}

// The swing drives the ball wherever it is, touched by the bat or not.
void Softballer::DriveTheBall() {
    ProjectileBasic& ball = *currentBaseball;
    ball.hbTouch.enabled = true;
    const Vec2 spark = position + (ball.position - position) * kSparkAlong;
    HitSpark::Spawn(spark + Scatter(kSparkScatter));
    // With gravity the ball leaves at 3 up, whatever its toss. Without it the climb is mirrored: 6
    // up becomes 6 down.
    ball.velocity.y = ball.gravityStrength != 0 ? kGravityDrive : -ball.velocity.y;
    ball.velocity.x = kDriveSpeed * Facing();
    // Letting go here ends the hold and keeps later ticks of the same swing from driving the ball
    // again.
    currentBaseball = nullptr;
    HXAudio::PlaySfx(sfxBatHit);
}

void Softballer::State_Shooting() {
    shootTimer += HXStage::deltaTime;
    if (shootTimer > kSwingAfter) {
        // The count restarts for the next toss, which also keeps it from turning for the first 30
        // ticks of the swing.
        shootTimer = 0;
        if (animator) animator->Play("Swinging");
        state = &Softballer::State_Default;
    }
    InteractWithObjects();
}

void Softballer::Action_Baseball() {
    const Ref<ProjectileBasic> ball = SpawnShot({.at = position + Vec2(kTossFrom.x * Facing(), kTossFrom.y),
                                                 .velocity = {shotVelocityX * Facing(), shotVelocityY},
                                                 .direction = direction,
                                                 .look = projectileAnimator,
                                                 .ending = HXExplodeType::EXPLOSION,
                                                 .sfxExplode = sfxProjectileHit,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .attackPower = 1,
                                                 .destroyOnHit = true,
                                                 .ignoreTerrain = false});
    // Stored before the null check, so a failed spawn also drops the link to an earlier ball.
    currentBaseball = ball;
    if (!ball) return;
    ball->hbTouch.enabled = false;  // harmless until it is batted
    HXAudio::PlaySfx(sfxShoot);
    AttackWarning{
        .parent = ball->object, .size = kWarningBox, .ticks = kWarningTicks, .left = true, .right = true}
        .Show();
    HXAudio::PlaySfx(sfxShoot);
}

void Softballer::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>({.count = 3, .first = 55, .last = 125},
                            {.at = position, .speed = Vec2(kCrystalSpeed)});
}

// The crystals come on top of whatever the base class gives.
void Softballer::DropReward() {
    Action_ReleaseCrystals();
    RegularEnemy::DropReward();
}

}  // namespace headlong
