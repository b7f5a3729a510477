/*
 * Runs the zone's throws from one late step, in a fixed order: screens off, watch for the hero,
 * count the wait, aim. WatchForTheHero begins a throw by setting shootTimer back a full cycle,
 * arming hasBaseball and starting crosshairTimer; Aim then takes it through following, locking and
 * Throw. Once begun, a throw runs to its end even if the hero leaves. Begin has to come first, as
 * it works out the edges, binds the crosshair and notes the screens' activation modes.
 */
#include "game/stage_objects/zl/zl_sniper_zone.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ZLSniperZone, Component) {
    FIELDS(range, tv, crosshair, projectileAnimator, projectileSpawnOffset, projectileFaction,
           sfxBaseballExplode, directionArrow, directionArrowCenterOffset, directionArrowHalfLength);
}

void ZLSniperZone::CheckContent(const Node& where) const {
    if (crosshair.Count() < 3)
        where.ReportAt("crosshair", "`crosshair` needs the crosshair and its two turning rings");
}

void ZLSniperZone::Begin() {
    const Vec2 at = Vec2(object->Position());
    // The range reaches out both ways: placed at x 1000 with range.x 300, the zone runs from 700
    // to 1300.
    edgeLeft = at.x - range.x;
    edgeRight = at.x + range.x;
    edgeBottom = at.y - range.y;
    edgeTop = at.y + range.y;
    lockOn.Bind(crosshair, directionArrow, directionArrowCenterOffset, directionArrowHalfLength);
    lockOn.AimArrow(AngleOf(projectileSpawnOffset));
    // Several animators may share one stage object, so each object is listed once, with the mode
    // that SwitchScreensOff must give back.
    screenModes.clear();
    for (const Ref<Animator>& screen : tv) {
        if (!screen) continue;
        const Ref<HXBaseObject> stageObject = screen->object->Get<HXBaseObject>();
        const bool listed =
            std::ranges::any_of(screenModes, [&](const auto& mode) { return mode.first == stageObject; });
        if (stageObject && !listed) screenModes.emplace_back(stageObject, stageObject->activationMode);
    }
    tvsAreOn = false;
}

void ZLSniperZone::LateTick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    SwitchScreensOff();
    WatchForTheHero();
    // Counts on outside the zone too and stops once it is no longer negative, so a hero who
    // returns after the wait is aimed at in that same tick.
    if (shootTimer < 0) shootTimer += HXStage::deltaTime;
    Aim();
}

// Each screen goes dark once it has played its switching on.
void ZLSniperZone::SwitchScreensOff() {
    if (!tvsAreOn) return;
    bool stillOn = false;
    for (const Ref<Animator>& screen : tv) {
        // A screen that is gone, inactive or playing something else does not hold up the others.
        if (!screen || !screen->object->IsActiveInScene() || !screen->IsPlaying("ZL_TV_on")) continue;
        if (screen->NormalizedTime() >= 1) {
            screen->Play("ZL_TV_off");
        } else {
            stillOn = true;
        }
    }
    // The saved modes return together, once no screen is still switching on.
    if (stillOn) return;
    tvsAreOn = false;
    for (const auto& [screen, mode] : screenModes) {
        if (screen) screen->activationMode = mode;
    }
}

void ZLSniperZone::WatchForTheHero() {
    const Ref<HXPlayer> hero =
        HXStage::currentStage ? HXStage::currentStage->GetPlayerInstance_HXPlayer() : nullptr;
    const bool inside = hero && hero->position.x > edgeLeft && hero->position.x < edgeRight &&
                        hero->position.y > edgeBottom && hero->position.y < edgeTop;
    if (!inside) {
        // targetPlayer is left set, because Aim still needs it for a throw under way.
        playerInRange = false;
        return;
    }
    if (!playerInRange) {
        playerInRange = true;
        targetPlayer = hero;
    }
    if (shootTimer < 0) return;
    shootTimer = -kCycle;
    hasBaseball = true;
    // Starts at 1, since Aim takes 0 as hidden and would drop the throw at once.
    crosshairTimer = 1;
    SwitchScreensOn();
}

void ZLSniperZone::SwitchScreensOn() {
    if (tv.empty()) return;
    tvsAreOn = true;
    for (const auto& [screen, mode] : screenModes) {
        if (!screen) continue;
        screen->activationMode = ALWAYS_ACTIVE;
        const bool wasOn = screen->object->IsActiveInScene();
        screen->object->SetActive(true);
        // OnActivation runs just for an object that this call brought up, not for one already
        // active or still inactive.
        if (!wasOn && screen->object->IsActiveInScene()) screen->OnActivation();
    }
    for (const Ref<Animator>& screen : tv) {
        if (screen && screen->object->IsActiveInScene()) screen->Play("ZL_TV_on", 0);
    }
}

void ZLSniperZone::Aim() {
    if (!targetPlayer || crosshairTimer <= 0 || crosshairTimer >= kShownFor) {
        lockOn.Hide();
        crosshairTimer = 0;
        return;
    }
    crosshairTimer += HXStage::deltaTime;
    // The mark moves once more on the tick that locks, then stays put because hasBaseball is
    // cleared below.
    if (hasBaseball) lockOn.Follow(targetPlayer->position);
    if (crosshairTimer < kLockAt) return lockOn.Show(LockOnCrosshair::kFollowTurn);
    lockOn.Show(LockOnCrosshair::kLockedTurn);
    lockOn.Pulse();
    // This point is reached on every tick from 80 to 130, so the flag keeps it to one ball.
    if (!hasBaseball) return;
    hasBaseball = false;
    Throw();
}

// From its side, straight at where the crosshair locked, to burst there.
void ZLSniperZone::Throw() {
    const Vec2 from = targetPlayer->position + projectileSpawnOffset;
    const Vec2 toMark = lockOn.Position() - from;
    const float aim = AngleOf(toMark);
    const Ref<ProjectileBasic> ball = SpawnShot({.at = from,
                                                 .velocity = Direction(aim) * kBallSpeed,
                                                 .direction = FACING_LEFT,
                                                 .angle = aim,
                                                 .look = projectileAnimator,
                                                 .ending = HXExplodeType::BIGEXPLOSION,
                                                 .sfxExplode = sfxBaseballExplode,
                                                 .faction = projectileFaction,
                                                 .attackPower = Projectile::kDefaultPower,
                                                 .destroyOnHit = true,
                                                 .ignoreTerrain = true});
    if (!ball) return;
    // The fuse is the flight time to the mark: 480 pixels at 30 a tick gives 16 ticks.
    ball->explodeTimer = Length(toMark) / kBallSpeed;
    ball->onExplodeAction = {};
}

}  // namespace headlong
