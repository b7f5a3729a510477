/*
 * Runs a boss fight that animation clips drive: their events call the public methods that show and
 * throw mines, warn, fire lasers and switch clips by the limbs left. Beside the clips,
 * State_Active moves the body and fires the timed shots from arm tips and stumps. EnterFight
 * starts the intro, and the fight proper waits until a clip calls ActivateBoss. Health lives in
 * `childWeakpoint` and is copied over each tick. The current HXSchmupManager is shared by the
 * shots and by the crash outline, which SetUp adds to its list and LeaveReward takes off again.
 */
#include "game/bosses/vurezaro/vurezaro.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/bosses/vurezaro/vurezaro_leg_animator.hpp"
#include "game/bosses/vurezaro/weakpoint_chain.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"
#include "game/shooter/schmup_mine.hpp"
#include "game/story/chase_end.hpp"

namespace headlong {
namespace {

constexpr float kPulseLineWidth = 2;
constexpr float kLaneSignWidth = 128;  ///< Pixels: a band along the edge, its icon clear of the edge itself.
const Vec2 kMineSpeed{-128, 0};        ///< Pixels per second, in the view.
const Vec2 kMineWiggle{64, 72};
const Vec2 kMineWiggleSpeed{-1, 1.5f};

}  // namespace

DESCRIBE_CLASS(Vurezaro, BossBase) {
    FIELDS(topArm, bottomArm, topArmour, bottomArmour, mineTop, mineBottom, shootMid, shootTop, shootBottom,
           legs, damageBox, endSequence, sfxBossFlash, sfxClaws, sfxCannon, moving, shooting);
    EVENTS(ActivateBoss, PauseMovement, ResumeMovement, SnapClaws, SnapTopClaw, SnapBottomClaw, CheckCanMine,
           CheckCanGuard, CheckCanFlail, TopMine, BottomMine, ShootMid, ShootTop, ShootBottom, ShootWarn);
}

void Vurezaro::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    // Takes a reference, a pointer or a bool alike, and reports `why` against `field` when it is
    // empty or false.
    const auto need = [&](auto present, const char* field, const char* why) {
        if (!static_cast<bool>(present)) where.ReportAt(field, why);
    };
    need(topArm && bottomArm, "topArm",
         "its two clawed arms, `topArm` and `bottomArm`, are chains to shoot off");
    need(topArmour && bottomArmour, "topArmour",
         "its two plates, `topArmour` and `bottomArmour`, are chains");
    need(childWeakpoint, "childWeakpoint", "its heart, `childWeakpoint`, holds its health");
    for (const Ref<WeakpointChain>& limb : {topArm, bottomArm, topArmour, bottomArmour}) {
        // A missing limb or heart passes here, since the checks above have already reported it.
        need(!limb || !childWeakpoint || limb->toDamage == childWeakpoint, "topArm",
             "a limb shot off at its root strikes the heart: each chain's `toDamage` is `childWeakpoint`");
    }
    need(shootMid && shootTop && shootBottom, "shootMid", "its lasers leave three muzzles: give all three");
    need(mineTop && mineBottom, "mineTop",
         "its claws show the mines they throw: give `mineTop` and `mineBottom`");
    need(damageBox, "damageBox", "the ship crashes into its outline, a `SpikeTerrain` in box mode");
    need(!damageBox || damageBox->hbTouch.enabled, "damageBox",
         "its `damageBox` tests a box: enable `hbTouch`");
    // A template is let off, as its escape can only be given where it is placed.
    need(endSequence || object->IsTemplate(), "endSequence", "its death sets off the escape, `endSequence`");
    need(!legs.empty(), "legs", "it steps on its `legs`: give one at least");
    CheckClips(where);
}

// Its clips are its fight: the intro's call to `ActivateBoss` is its only way into it, each branch that a
// clip asks for must have its clip, and the tips fire only while a clip keys `shooting`.
void Vurezaro::CheckClips(const Node& where) const {
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller())
        return where.Report("its clips start its attacks: give it an `Animator`");
    const AnimatorController& controller = *clips->Controller();
    // Looks through the events of all clips, so it does not matter which clip makes the call.
    const auto calls = [&](std::string_view method) {
        return std::ranges::any_of(controller.states, [&](const AnimatorState& clip) {
            return std::ranges::any_of(clip.events,
                                       [&](const ClipEvent& event) { return event.method == method; });
        });
    };
    const auto has = [&](std::string_view clip) {
        return std::ranges::any_of(controller.states,
                                   [&](const AnimatorState& state) { return state.name == clip; });
    };
    const auto intro =
        std::ranges::find(controller.states, std::string_view("VurezaroIntro"), &AnimatorState::name);
    if (intro == controller.states.end())
        where.Report("its fight opens with a \"VurezaroIntro\" clip, which calls `ActivateBoss`");
    else if (std::ranges::none_of(intro->events,
                                  [](const ClipEvent& event) { return event.method == "ActivateBoss"; }))
        where.Report("its \"VurezaroIntro\" clip must call `ActivateBoss`, its only way into the fight");
    // Each pair holds a check and the clip it plays, which must match the names in the CheckCan
    // methods below. A check that no clip calls is reported alone, without asking for its clip.
    for (const auto& [check, clip] :
         {std::pair{"CheckCanMine", "VurezaroFlail"}, std::pair{"CheckCanGuard", "VurezaroMines"},
          std::pair{"CheckCanFlail", "VurezaroLaser"}}) {
        if (!calls(check))
            where.Report(fmt::format("no clip calls `{}`, so it never turns to \"{}\"", check, clip));
        else if (!has(clip))
            where.Report(fmt::format("`{}` turns to a \"{}\" clip, which it lacks", check, clip));
    }
    if (std::ranges::find(controller.properties, std::string_view("shooting")) == controller.properties.end())
        where.Report("no clip keys `shooting`, so its arm tips never fire");
}

void Vurezaro::ResetStaticVars() {
    HXBaseEnemy::ResetStaticVars();
    classID = -1;
}

void Vurezaro::SetUp() {
    // The mines start hidden; a clip shows one through TopMine or BottomMine with 0.
    if (mineTop) mineTop->SetActive(false);
    if (mineBottom) mineBottom->SetActive(false);
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current; segment && damageBox)
        segment->damageTerrain.push_back(damageBox);
}

// Its health is its heart's, from the first frame on.
void Vurezaro::Tick() {
    // Copied before the base tick, so that whatever it reads is the heart's present health.
    if (childWeakpoint) health = childWeakpoint->health;
    Boss::Tick();
}

bool Vurezaro::ReadyToFight() const {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment || !segment->cameraProxyRef) return false;
    // Each test bounds one side only. With the boss at 1000, the view must be past 800 and the
    // ship short of 1200.
    return segment->ProxyPosition().x > position.x - kWakeReach &&
           targetPlayer->position.x < position.x + kWakeReach;
}

void Vurezaro::EnterFight() {
    if (animator) animator->Play("VurezaroIntro");
    state = &Vurezaro::State_Intro;
    if (childWeakpoint) childWeakpoint->activationMode = ALWAYS_ACTIVE;
    // Starts the second pair's clock 30 ticks behind. At a deltaTime of 1 the first pair fires on
    // tick 101 and the second on tick 131; as both clocks then restart from 0 and pause together,
    // the gap lasts.
    damageTimer2 = -kSecondPairLag;
    float offset = 0;
    for (const Ref<VurezaroLegAnimator>& leg : legs) {
        leg->Activate(offset);
        // The legs start at 0, 0.25, 0.5 and so on, so that they do not step in unison.
        offset += kLegsApart;
    }
}

void Vurezaro::State_Intro() {
    InteractWithObjects();
    ShaderUpdate();
}

void Vurezaro::ActivateBoss() {
    // Only the intro can lead into the fight: a call in any other state, such as after the
    // knock-out, changes nothing.
    if (state == &Vurezaro::State_Intro) state = &Vurezaro::State_Active;
}

void Vurezaro::State_Active() {
    InteractWithObjects();
    ShaderUpdate();
    // The interactions above may have changed the state, and then it must neither move nor fire
    // again this tick.
    if (state != &Vurezaro::State_Active) return;
    Bob();
    // While the arm tips fire, both stump clocks stand still, so the two kinds of shot do not
    // overlap.
    if (!shooting) {
        damageTimer += HXStage::deltaTime;
        damageTimer2 += HXStage::deltaTime;
    }
    FireFromStumps();
    FireFromTips();
}

void Vurezaro::Bob() {
    if (!moving) return;
    // Turns ticks into seconds. A pause stops this clock too, so the hover goes on from where it
    // stopped, without a jump.
    moveTimer += HXStage::deltaTime / HXStage::kTicksPerSecond;
    // Set from `start` and not added up, so no drift builds up. Sideways it swings at half the
    // rate of its rise and fall, about 12.6 seconds against 6.3, which draws a figure of eight.
    position = {start.x + kBob * std::sin(moveTimer / 2), start.y + kBob * std::sin(moveTimer)};
}

// Each lost limb fires back from its stump, the arm above with the plate below and then, 30 ticks later,
// the other pair.
void Vurezaro::FireFromStumps() {
    if (damageTimer > kStumpTicks) {
        // The clock restarts whether or not a limb is gone, so a limb lost halfway through waits
        // for the end of the round before its stump fires.
        damageTimer = 0;
        StumpShot(topArm);
        StumpShot(bottomArmour);
    }
    if (damageTimer2 > kStumpTicks) {
        damageTimer2 = 0;
        StumpShot(bottomArm);
        StumpShot(topArmour);
    }
}

void Vurezaro::StumpShot(const Ref<WeakpointChain>& limb) {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    // A limb that still stands has no stump and fires nothing.
    if (!limb || !limb->IsGone() || !segment) return;
    // 180 points straight back, so the shots leave between 145 and 215 degrees.
    segment->ShootAtAngle(Vec2(limb->object->Position()), kShotSpeed,
                          180 + Random::Float(-kStumpSpread, kStumpSpread));
}

void Vurezaro::FireFromTips() {
    if (!shooting) return;
    shootTimer += HXStage::deltaTime;
    // The count is kept when `shooting` goes off, so the next volley may start with part of the 10
    // ticks already passed.
    if (shootTimer < kTipShotTicks) return;
    shootTimer = 0;
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    for (const Ref<WeakpointChain>& arm : {topArm, bottomArm}) {
        if (!arm) continue;
        // An arm with no living segment gives no tip and is passed over; its stump fires instead.
        if (const Ref<Object> tip = arm->getTopLivingTransform())
            segment->ShootAtAngle(Vec2(tip->Position()), kShotSpeed, 180);
    }
}

void Vurezaro::AfterFlinch() {
    // Only the sound depends on `bossActivated` and the flinch; KnockOut is called either way.
    if (bossActivated && flinch.Due(health)) HXAudio::PlaySfx(sfxBossFlash);
    KnockOut();
}

// From the knock-out on, the ship can neither be hurt nor crash: the escape is the hero's.
void Vurezaro::OnKnockOut() {
    // With the animator off, no clip can start another attack.
    if (animator) animator->SetEnabled(false);
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment || !segment->player) return;
    PlayerShip& ship = *segment->player;
    if (ship.weakPoint) ship.weakPoint->hbWeakpoint.enabled = false;
    ship.checkTerrainCollision = false;
}

Vec2 Vurezaro::ClimaxAt() const {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    // `kExplosionAbove` is negative: with the middle of the view at 500, the blast is at 320.
    // Without a segment its own height serves.
    const float y = segment ? segment->ProxyPosition().y + kExplosionAbove : position.y;
    return {position.x, y};
}

void Vurezaro::LeaveReward() {
    if (endSequence) endSequence->Activate();
    // Undoes what SetUp added, so that the outline no longer counts as terrain to crash into.
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current; segment && damageBox)
        std::erase(segment->damageTerrain, damageBox);
    BossBase::LeaveReward();
}

void Vurezaro::SetMoving(bool on) {
    moving = on;
    // The legs stop and start with the body, or they would go on stepping under a machine that
    // stands still.
    for (const Ref<VurezaroLegAnimator>& leg : legs) leg->moving = on;
}

void Vurezaro::SnapClaws() {
    // One whole arm is enough for the sound. The snap methods read the arms unchecked and rely on
    // CheckContent having asked for them.
    if (topArm->checkUndamaged() || bottomArm->checkUndamaged()) HXAudio::PlaySfx(sfxClaws);
}

void Vurezaro::SnapTopClaw() {
    if (topArm->checkUndamaged()) HXAudio::PlaySfx(sfxClaws);
}

void Vurezaro::SnapBottomClaw() {
    if (bottomArm->checkUndamaged()) HXAudio::PlaySfx(sfxClaws);
}

void Vurezaro::CheckCanMine() {
    // Leaves the running clip only when neither arm is undamaged; otherwise the clip plays on.
    if (!topArm->checkUndamaged() && !bottomArm->checkUndamaged()) animator->Play("VurezaroFlail");
}

void Vurezaro::CheckCanGuard() {
    // Asks for more than CheckCanMine does: both arms must be gone. With one arm gone and the
    // other damaged but standing, CheckCanMine switches clips, while this check and CheckCanFlail
    // do not.
    if (topArm->IsGone() && bottomArm->IsGone()) animator->Play("VurezaroMines");
}

void Vurezaro::CheckCanFlail() {
    if (topArm->IsGone() && bottomArm->IsGone()) animator->Play("VurezaroLaser");
}

void Vurezaro::Mine(const Ref<WeakpointChain>& arm, const Ref<Object>& mine, int deploy) {
    if (!mine) return;
    // A `deploy` of 0 shows the mine in the claw, and only on an undamaged arm; any other value
    // throws it.
    if (deploy == 0) {
        if (arm->checkUndamaged()) mine->SetActive(true);
        return;
    }
    // The throw asks only whether the mine is showing, so one that was never shown is never
    // thrown. The held mine is hidden as the flying one takes its place.
    if (!mine->IsActive()) return;
    mine->SetActive(false);
    SpawnMineAtPosition(Vec2(mine->Position()));
}

Ref<Object> Vurezaro::Muzzle(int id) const {
    switch (id) {
        case 0: return shootMid;
        // The warning and the shot both ask here, so they agree on the muzzle as long as the
        // plate's condition does not change between them.
        case 1: return topArmour->IsGone() ? shootMid : shootTop;
        case 2: return bottomArmour->IsGone() ? shootMid : shootBottom;
        default: return nullptr;
    }
}

void Vurezaro::ShootMid() {
    ShootLaser(Vec2(Muzzle(0)->Position()));
}

void Vurezaro::ShootTop() {
    ShootLaser(Vec2(Muzzle(1)->Position()));
}

void Vurezaro::ShootBottom() {
    ShootLaser(Vec2(Muzzle(2)->Position()));
}

void Vurezaro::ShootWarn(int id) {
    const Ref<Object> muzzle = Muzzle(id);
    // An id other than 0, 1 or 2 has no muzzle and gives no warning.
    if (!muzzle) return;
    const Vec2 at(muzzle->Position());
    // Three rings run out along the beam's path, at 0, 64 and 128 pixels to the left of the
    // muzzle.
    for (int ring = 0; ring < 3; ++ring) SpawnLinePulse(at - Vec2(kPulseStep * static_cast<float>(ring), 0));
    SignLane(at.y);
}

void Vurezaro::SignLane(float y) {
    if (!HXCamera::stageCamera) return;
    // Half the width in from the edge: with the right edge at 1000, the band centres on 936 and
    // reaches from 872 to 1000.
    const float edge = HXCamera::stageCamera->right - kLaneSignWidth / 2;
    AttackWarning{.parent = object,
                  .size = {kLaneSignWidth, kLaneSignHeight},
                  .ticks = kLaneSignTicks,
                  .snap = false,
                  .right = true,
                  .at = Vec2(edge, y)}
        .Show();
}

void Vurezaro::SpawnMineAtPosition(Vec2 at) {
    SchmupMine::Lay({.at = at,
                     .side = HXSchmupActivationMode::RIGHT,
                     .speed = kMineSpeed,
                     .wiggle = kMineWiggle,
                     .wiggleSpeed = kMineWiggleSpeed});
}

void Vurezaro::SpawnLinePulse(Vec2 at) {
    const Ref<LinePulse> ring = LinePulse::Spawn(at);
    // Spawn may give no ring, and then there is nothing to set up.
    if (!ring) return;
    ring->spawnCrystals = false;
    ring->maxRadius = kPulseRadius;
    ring->line->SetWidth(kPulseLineWidth);
}

void Vurezaro::ShootLaser(Vec2 at) {
    // Leaves at 180 degrees, level and to the left, so the beam stays in the rows that SignLane
    // marked for the same muzzle.
    ASCannonLaser::Fire({.at = at,
                         .angle = 180,
                         .faction = "Enemy",
                         .speed = kLaserSpeed,
                         .halfThickness = kLaserHalfThickness});
    HXAudio::PlaySfx(sfxCannon);
}

}  // namespace headlong
