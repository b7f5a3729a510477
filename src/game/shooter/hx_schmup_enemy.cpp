/*
 * Carries a shooter enemy from waiting in the scene, through its life in the view, to its wreck.
 * Begin puts a placed enemy on the segment's waiting list, and the segment calls ActivateEnemy
 * when the view comes near. From then on Tick runs the state, which moves screenPosition, then the
 * damage check, and last turns the offset into a world position. Parking is done by setting
 * activationMode to NEVER_ACTIVE, both out of view and at the end of the fall.
 */
#include "game/shooter/hx_schmup_enemy.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {
namespace {

constexpr float kFallDown = 500;  ///< Pixels per second, reached after a second of falling.
constexpr float kFallBack = 750;
constexpr float kFallEnd = -200;  ///< Below the middle of the view, where the wreck is gone.
constexpr float kBlastScatter = 24;
constexpr float kSmallestBlast = 0.4f;
constexpr float kCrystalSpeed = 6;
constexpr Vec2 kWarningSize{32, 32};
constexpr float kWarningTicks = 30;

}  // namespace

DESCRIBE_CLASS(HXSchmupEnemy, HXBaseEnemy) {
    FIELDS(screenActivationMode, initialPosition, sfxKO);
}

void HXSchmupEnemy::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    if (sfxKO.Count() == 0) where.ReportAt("sfxKO", "a flying enemy needs a knock-out sound");
}

void HXSchmupEnemy::Create() {
    HXBaseEnemy::Create();
    screenPosition = Vec2(object->Position());
    // Damage uses up health, so the full value is kept here for ObjectCreated to restore.
    authoredHealth = health;
}

void HXSchmupEnemy::ObjectCreated() {
    HXBaseEnemy::ObjectCreated();
    health = authoredHealth;
    invincibility = 0;
    timer = flash.time = 0;
    firstExplosion = true;
    onScreen = false;
}

void HXSchmupEnemy::Begin() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    // A copy already has its class's ID; a model for a pool is placed parked.
    const bool placed = objectID < 0 && activationMode != NEVER_ACTIVE;
    if (segment && placed) segment->inactiveEnemies.emplace_back(this);
    HXBaseEnemy::Begin();
}

void HXSchmupEnemy::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    state.Run(*this);
    // Until it is woken, screenPosition is still a world position; PlaceOnScreen would add the
    // view's position on top of it.
    if (!onScreen) return;
    InteractWithObjects();
    AfterInteraction();
    // Last, so that a move made by the state or by AfterInteraction shows in the same frame.
    PlaceOnScreen();
}

void HXSchmupEnemy::ActivateEnemy() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    activationMode = ALWAYS_ACTIVE;
    onScreen = true;
    position = screenPosition;
    object->SetPosition(position);
    // Here screenPosition changes from a world position to an offset: placed at x 1000 with the
    // view's middle at 700, it becomes 300.
    screenPosition = position - segment->ProxyPosition();
    segment->activeEnemies.emplace_back(this);
    segment->activatedLastFrame.emplace_back(this);

    const float edge = static_cast<float>(segment->screenBuffer);
    // Only the axis of entry is overwritten, so an enemy coming in from the right keeps the height
    // at which it was placed.
    switch (screenActivationMode) {
        case HXSchmupActivationMode::UP: screenPosition.y = HXSchmupManager::kUpBandStart + edge; break;
        case HXSchmupActivationMode::DOWN: screenPosition.y = -(HXSchmupManager::kUpBandStart + edge); break;
        case HXSchmupActivationMode::LEFT: screenPosition.x = -(HXSchmupManager::kBandStart + edge); break;
        case HXSchmupActivationMode::RIGHT: screenPosition.x = HXSchmupManager::kBandStart + edge; break;
    }
    // The class's own entry runs after the side has been applied, so it can read or replace
    // screenPosition; the placement below then picks up the result.
    ActivationEffects();
    PlaceOnScreen();
}

void HXSchmupEnemy::PlaceOnScreen() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    position = segment->ProxyPosition() + screenPosition;
    UpdateTransform();
}

void HXSchmupEnemy::SetInitialPosition() {
    if (initialPosition == Vec2()) return;
    screenPosition = initialPosition;
    PlaceOnScreen();
}

void HXSchmupEnemy::CheckOutOfBounds() {
    using enum HXSchmupActivationMode;
    const HXSchmupActivationMode side = screenActivationMode;
    // An enemy from the RIGHT is kept at x 450, where it may still be on its way in, but is parked
    // at x -401. Both vertical limits still apply to it.
    if ((screenPosition.x < -kOutOfView.x && side != LEFT) ||
        (screenPosition.x > kOutOfView.x && side != RIGHT)) {
        activationMode = NEVER_ACTIVE;
        return;
    }
    CheckOutOfBoundsVert();
}

void HXSchmupEnemy::CheckOutOfBoundsVert() {
    using enum HXSchmupActivationMode;
    const HXSchmupActivationMode side = screenActivationMode;
    if ((screenPosition.y > kOutOfView.y && side != UP) || (screenPosition.y < -kOutOfView.y && side != DOWN))
        activationMode = NEVER_ACTIVE;
}

void HXSchmupEnemy::InteractWithObjects() {
    const DamageResult result = DamageCheck();
    if (result == DAMAGED) flash.Hit();
    if (result != KILLED) return;
    flash.Hit();
    Killed();
}

void HXSchmupEnemy::Killed() {
    if (sfxKO.Count() > 0) HXAudio::PlaySfx(sfxKO[0]);
    // The death state takes over from whichever state was running, so the next Tick begins the
    // fall.
    state = DeathState();
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current) {
        segment->EnemyDied();
        segment->RemoveThis(*this);
    }
    // FallBurning uses timer as its speed ramp; time left over from the active state would start
    // the fall at speed.
    timer = 0;
    ResetSensorsDebugCollision();
    activationMode = ALWAYS_ACTIVE;
    // InteractWithObjects still runs while the wreck falls, and this keeps it from being killed a
    // second time.
    invincibility = kSpentInvincibility;
}

bool HXSchmupEnemy::FallBurning(const DeathFall& fall, float& blastTimer) {
    // The ramp grows from 0 to 1 over a second and then holds. Halfway, at 0.5, the wreck drops at
    // 250 pixels per second and slides left at 375.
    timer = Min(timer + Seconds(), 1);
    screenPosition.y -= kFallDown * timer * Seconds();
    screenPosition.x -= kFallBack * timer * Seconds();

    bool firstBlast = false;
    blastTimer += HXStage::deltaTime;
    if (blastTimer > fall.interval) {
        blastTimer = 0;
        const Ref<Explosion> blast = Explosion::Spawn(position + Scatter(kBlastScatter));
        // The first blast keeps its full size and its children; later ones are scaled to between
        // 0.4 and 1.
        if (blast && !firstExplosion) {
            blast->DisableChildren();
            const float x = Random::Float(kSmallestBlast, 1);
            const float y = fall.scalesApart ? Random::Float(kSmallestBlast, 1) : x;
            blast->SetScale({x, y, 1});
            blast->object->SetLocalScale(x, y, 1);
        }
        // Read before the flag is cleared, so the caller gets true once for each fall, even if no
        // explosion could be spawned.
        firstBlast = firstExplosion;
        firstExplosion = false;
        PlayKO();
        if (fall.crystals) ReleaseCrystal();
    }

    if (screenPosition.y <= kFallEnd) {
        state = &HXSchmupEnemy::State_Dead;
        activationMode = NEVER_ACTIVE;
    }
    return firstBlast;
}

void HXSchmupEnemy::ShowWarning() {
    AttackWarning{
        .parent = object, .size = kWarningSize, .ticks = kWarningTicks, .snap = true, .everyEdge = true}
        .Show();
}

void HXSchmupEnemy::ReleaseCrystal() const {
    const Ref<ItemCrystal> crystal = ItemCrystal::Spawn(position);
    if (!crystal) return;
    // The quarter turn is added to the enemy's own angle, so a tilted enemy throws its crystal
    // with the same tilt.
    crystal->velocity = Direction(object->Angle() + 90) * kCrystalSpeed;
    crystal->state = &ItemCrystal::State_ReleasedInAir;
}

void HXSchmupEnemy::PlayKO() const {
    if (sfxKO.Count() > 0) HXAudio::PlaySfx(Random::Pick(sfxKO));
}

}  // namespace headlong
