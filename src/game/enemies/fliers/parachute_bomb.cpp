/*
 * Sinks a swaying bomb until its parachute is knocked out, then lets it drop. State_Default and
 * State_Fall both end in InteractWithObjects, where each trigger leads to Action_Bomb. That either
 * removes the bomb or parks it in State_Hide, which asks RespawnCheck each tick whether to put it
 * back as Begin found it.
 */
#include "game/enemies/fliers/parachute_bomb.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ParachuteBomb, EnemyBase) {
    FIELDS(bombSprite, parachute, respawnEnabled, sfxTick);
    EVENTS(Action_Tick, Action_Bomb);
}

void ParachuteBomb::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (!bombSprite || !parachute) where.Report("it needs its `bombSprite` and its `parachute`");
    const Vec2 margin = ReturnMargin(*this);
    if (respawnEnabled && (margin.x <= 0 || margin.y <= 0)) {
        const Node* range = where.Find("activationRange");
        (range ? *range : where)
            .Report(fmt::format("a bomb that respawns needs an `activationRange` over {} on each axis, or it "
                                "comes back in sight",
                                ComingBack::kBand));
    }
}

void ParachuteBomb::Begin() {
    start = Vec2(object->Position());
    // RespawnCheck restores this mode along with the starting position.
    startActivationMode = activationMode;
    RegularEnemy::Begin();
}

// A copy from the pool starts whole and unseen, and does not respawn unless its spawner says so.
void ParachuteBomb::ObjectCreated() {
    health = 1;
    parachute->health = 1;
    scale = Vec3(0);
    ShowParachute(true);
    movementTimer = 0;
    velocity = {0, 0};
    respawnEnabled = false;
}

void ParachuteBomb::ShowParachute(bool shown) {
    parachute->object->SetLocalScale(Vec3(shown ? 1.0f : 0.0f));
    // State_Default drops the bomb as soon as it sees KO, so a parachute shown again must have the
    // flag cleared.
    if (shown) parachute->KO = false;
}

void ParachuteBomb::State_Default() {
    movementTimer += kSwaySpeed * HXStage::deltaTime;
    angle = kTilt * CosDeg(movementTimer);
    // The quarter turn between tilt and drift makes it a pendulum: at 0 degrees it leans 30 and
    // has no drift, at 90 it hangs upright and drifts at its full 2 pixels a tick.
    velocity = {kDrift * CosDeg(movementTimer + 90), -kSinkSpeed};
    position += velocity * HXStage::deltaTime;
    if (parachute->KO) {
        SmokeBlast::Spawn(Vec2(parachute->object->Position()));
        ShowParachute(false);
        state = &ParachuteBomb::State_Fall;
    }
    // This comes after the change to State_Fall, so if the bomb also goes off in this tick, the
    // State_Hide set by Action_Bomb stands.
    InteractWithObjects();
}

// It keeps the drift that it had when the parachute went.
void ParachuteBomb::State_Fall() {
    angle = MoveTowards(angle, 0, kRighting * HXStage::deltaTime);
    // The fall starts from the sinking speed and has no upper limit: after 16 ticks, 2 has become
    // 8 pixels a tick.
    velocity.y -= kFallGravity * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    InteractWithObjects();
}

// Flat and unseen where it went off, until it may come back.
void ParachuteBomb::State_Hide() {
    scale = Vec3(0);
    RespawnCheck();
}

void ParachuteBomb::InteractWithObjects() {
    if (HXCollision::CheckTerrainCircle(Vec2(bombSprite->Position()), collisionLayer, kTerrainProbe)) {
        Action_Bomb();
        // Leaving at the first trigger keeps one tick to one blast, and the bomb may already have
        // been destroyed.
        return;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch)) {
            Action_Bomb();
            return;
        }
    }
    switch (DamageCheck()) {
        // How much health is left makes no difference: a hit that merely damages sets it off like
        // one that kills.
        case DAMAGED:
        case KILLED:
        case FROZEN: Action_Bomb(); break;
        case BLOCKED:
        case NO_DAMAGE: break;
    }
}

void ParachuteBomb::Action_Bomb() {
    ResetSensorsDebugCollision();
    BigExplosion::Spawn(position);
    HXCamera::Shake(kBlastShake);
    HXAudio::PlaySfx(sfxExplode);
    if (respawnEnabled) {
        state = &ParachuteBomb::State_Hide;
    } else {
        HXStage::DestroyStageObject(this);
    }
}

void ParachuteBomb::Action_Tick() {
    HXAudio::PlaySfx(sfxTick);
}

// It is judged where it went off. It comes back as it was placed: whole, and waiting for the view.
void ParachuteBomb::RespawnCheck() {
    // Due needs the place of the blast, so position may go back to start only after this test.
    if (!respawnEnabled || !comeBack.Due(position, ReturnMargin(*this))) return;
    movementTimer = 0;
    velocity = {0, 0};
    health = 1;
    position = start;
    parachute->health = 1;
    ShowParachute(true);
    activationMode = startActivationMode;
    state = &ParachuteBomb::State_Default;
    scale = Vec3(1);
}

}  // namespace headlong
