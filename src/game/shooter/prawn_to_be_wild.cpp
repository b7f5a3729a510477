/*
 * Drives an enemy that idles until `ActivationEffects` starts it, then slides in, bobs and fires,
 * and leaves, these three states handing over by a limit on position or time. Being shot down
 * diverts it to a burning fall that can end in a petal. Volleys and fall share `shootTimer`, and
 * both shots and petal depend on the current segment.
 */
#include "game/shooter/prawn_to_be_wild.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"

namespace headlong {
namespace {

constexpr float kStopsAt = 100;
constexpr float kBob = 100;
constexpr float kShootingSeconds = 5.5f;
constexpr float kVolleyGap = 80;  ///< Ticks.
constexpr float kExitAccel = 1500;
constexpr float kLeavesAt = -400;

/// Speeds and angles of a fan: the middle and the outer shots are fast, the inner ones slow, so that the
/// fan reaches the ship as two waves.
struct FanShot {
    float speed;
    float angle;
};
constexpr FanShot kFan[] = {{5, 180}, {3, 185}, {3, 175}, {5, 190}, {5, 170}};

constexpr HXSchmupEnemy::DeathFall kFall{.interval = 10, .scalesApart = true, .crystals = true};

}  // namespace

DESCRIBE_CLASS(PrawnToBeWild, HXSchmupEnemy) {
    FIELDS(shootPoint, introSpeed, sfxShoot);
}

void PrawnToBeWild::Begin() {
    state = &HXSchmupEnemy::State_Idle;
    animator = object->Get<Animator>();
    StageObject::Begin();
}

void PrawnToBeWild::ActivationEffects() {
    state = &PrawnToBeWild::State_Intro;
    // Read before `SetInitialPosition` runs: this height becomes the middle of the later bob.
    initPosY = screenPosition.y;
    SetInitialPosition();
    if (animator) animator->Play("PTBWFly");
    ShowWarning();
}

void PrawnToBeWild::State_Intro() {
    screenPosition.x -= introSpeed * Seconds();
    if (screenPosition.x >= kStopsAt) return;
    state = &PrawnToBeWild::State_Shooting;
    timer = 0;
    shootTimer = 0;
    if (animator) animator->Play("PTBWUnfold");
}

void PrawnToBeWild::State_Shooting() {
    timer += Seconds();
    // The sine starts at 0, so the bob begins without a jump. At 5.5 seconds it is close to -1, so
    // the prawn leaves from about 100 below `initPosY`.
    screenPosition.y = initPosY + kBob * std::sin(2 * timer);
    if (timer >= kShootingSeconds) {
        state = &PrawnToBeWild::State_Exit;
        // The rest of the method still runs this tick: a value well under `kVolleyGap` keeps a
        // volley from breaking into the fold.
        shootTimer = 29;
        speed = 0;
        if (animator) animator->Play("PTBWFold");
    }
    shootTimer += HXStage::deltaTime;
    if (shootTimer <= kVolleyGap) return;
    shootTimer = 0;
    Shoot();
}

void PrawnToBeWild::Shoot() {
    if (animator) animator->Play("PTBWFire");
    HXAudio::PlaySfx(sfxShoot);
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    const Vec2 muzzle(shootPoint ? shootPoint->Position() : object->Position());
    for (const FanShot& shot : kFan) segment->ShootAtAngle(muzzle, shot.speed, shot.angle);
}

void PrawnToBeWild::State_Exit() {
    speed += kExitAccel * Seconds();
    // From rest at 100, reaching -400 takes about 0.8 seconds: 500 = 1500 * t * t / 2.
    screenPosition.x -= speed * Seconds();
    if (screenPosition.x >= kLeavesAt) return;
    state = &HXSchmupEnemy::State_Dead;
    activationMode = NEVER_ACTIVE;
}

void PrawnToBeWild::State_Death() {
    if (FallBurning(kFall, shootTimer)) ReleasePetal();
}

void PrawnToBeWild::ReleasePetal() const {
    // `targetPlayer` is emptied again when the last life is lost, so no petal comes then either.
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    // Before the ship has flown in there is nobody to send it to.
    if (!segment || !segment->player || !segment->player->targetPlayer) return;
    if (const Ref<ItemPetal> petal = ItemPetal::Spawn(position))
        petal->SetMagnetic(segment->player->targetPlayer);
}

}  // namespace headlong
