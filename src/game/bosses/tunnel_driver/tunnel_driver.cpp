/*
 * Runs a digging machine that waits below ground, rises, drives along linked nodes and opens its
 * hatch to throw bombs. `state` holds the current step: State_Intro leads to State_Move, which
 * alternates with State_Attack, while a big blast puts State_Surprise in between and Reverse leads
 * from there back into State_Attack. With `demoMode` on, the drive ends in State_Retreat instead.
 * `genericTimer` and `genericFlag` are shared by these states and mean something different in
 * each, so a change of state must leave them as the next one expects. `hbBlock` and `hbWeakpoint`
 * trade places as the hatch opens and shuts.
 */
#include "game/bosses/tunnel_driver/tunnel_driver.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/enemies/troopers/blade_bomb.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kRiseSpeed = 4;  ///< Pixels per tick, up out of the ground and back down into it.
constexpr float kDigWheelSpeed = 8;
constexpr float kDigShake = 10;
constexpr float kSmokeEvery = 2;
constexpr float kSmokeSpread = 120;
constexpr float kSmokeLow = 110, kSmokeHigh = 130;
constexpr float kFirstDrive = 100;
constexpr float kHatchAfter = 120;  ///< Ticks of driving, at least, between openings.
// These three are read against `genericTimer`, counted from the opening of the hatch: the pose
// after 30 ticks, the bomb after 40, the hatch shut after 120.
constexpr float kBombAt = 40;
constexpr float kPoseAt = 30;
constexpr float kShutAt = 120;
constexpr float kSurpriseTicks = 120;
constexpr float kSurpriseBare = 5;  ///< Ticks of the stun in which the whole machine is its weak point.
constexpr float kOpenAfterTurn = 60;
constexpr float kFreeOfAHit = 4;  ///< Ticks of invincibility under which a blow no longer holds it still.
constexpr float kFarSpeed = 10;
constexpr float kNearSpeedFrom = 500;
constexpr float kNearSpeedScale = 30;
constexpr float kLeastSpeed = 3, kMostSpeed = 20;
/// Pixels per tick, at most, while its hatch is open: the miner has left the controls to throw, and a hero
/// can keep up with the cab and strike him.
constexpr float kThrowingSpeed = kLeastSpeed;
constexpr float kAcceleration = 0.3f;
constexpr float kSharpTurn = 100;  ///< Degrees between its ways in and out of a node, below which it stops.
constexpr float kSpinHeardFull = 360;
constexpr float kSpinFades = 1200;
constexpr float kDebrisDrift = 0.02f;
constexpr float kDebrisRise = 8;
constexpr int kOpen = 0, kShut = 1;

// Hands over the address of `classID`, not its value, so that a later change of the ID is seen
// through it.
const OnStartup seam([] { TunnelBoss::bossClassID = &TunnelDriver::classID; });

}  // namespace

DESCRIBE_RECORD(TunnelDriverNode) {
    FIELDS(origin, connectedNodes, noTracking);
}

DESCRIBE_CLASS(TunnelDriver, BossBase) {
    FIELDS(hbTouch, distanceBetweenBombs, pathNodes, demoMode, top, topSprites, pilot, nodeBase, wheel,
           vaAttack, vaHit, sfxBurrow, sfxSpin, sfxOpenDoor, sfxThrowBomb, sfxBlock);
}

void TunnelDriver::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (pathNodes.Count() < 2) where.Report("it drives a path: `pathNodes` needs at least two");
    for (int i = 0; i < pathNodes.Count(); ++i) {
        const TunnelDriverNode& node = pathNodes[i];
        if (!node.origin) where.Report(fmt::format("node {} of `pathNodes` has no `origin`", i));
        const bool last = i == pathNodes.Count() - 1;
        const bool first = i == 0;
        // In `demoMode` the last node is where State_Move goes over to State_Retreat, so it needs
        // no way onward.
        if (node.connectedNodes.Count() < 2 && !(demoMode && last))
            where.Report(
                fmt::format("node {} needs `connectedNodes` 0 and 1, the nodes back and forward", i));
        // The way back from the first node and the way forward from the last may stay empty, since
        // Movement stops at an empty link. The others must lead to a node's `origin`, because
        // IndexOf turns the object reached back into a node.
        for (int way = 0; way < node.connectedNodes.Count(); ++way) {
            const bool unused = (way == 0 && first) || (way == 1 && last);
            if (unused) continue;
            if (IndexOf(node.connectedNodes[way]) < 0)
                where.Report(fmt::format("node {} connects to an object that is no node's `origin`", i));
        }
    }
    if (!nodeBase) where.Report("its nodes hang under `nodeBase`, which it leaves in the world");
    const AnimatorController* clips = pilot ? pilot->Controller().Get() : nullptr;
    for (const char* clip : {"Default", "Pose5", "Scream"}) {
        if (!clips || clips->FindState(clip) < 0)
            where.Report(fmt::format("its `pilot` needs the clip \"{}\"", clip));
    }
    if (topSprites.Count() < 2 || !topSprites[kOpen] || !topSprites[kShut])
        where.Report("`topSprites` needs the hatch open, then shut");
    if (!top) where.Report("it needs its hatch, `top`");
    if (vaAttack.empty() || vaHit.empty()) where.Report("`vaAttack` and `vaHit` need a line each");
}

void TunnelDriver::SetUp() {
    // From here on `start` is the buried spot, not the place set in the stage. A place at y 500
    // gives a `start` of 260, and State_Intro climbs the 240 pixels back to 500 in 60 ticks.
    start.y -= kBuriedBelow;
    // The path is read from the nodes' world positions on each step, so nodes that moved along
    // with the machine would shift the path under it.
    nodeBase->SetParent(nullptr, Keep::WorldPose);
    // Must be copied before the first stun, which overwrites `hbWeakpoint` with the whole body;
    // State_Surprise puts this copy back.
    hbBackupWeakpoint = hbWeakpoint;
    bossDismantled = false;
    flinch.From(health);
    voiceChannel = AudioCheck::CreateSource("TunnelDriverAudioSource", object);
    voiceChannel->volume = Settings::volumeVoices;
    spinChannel = AudioCheck::CreateSource("TunnelDriverSpinAudio", object);
    spinChannel->clip = sfxSpin;
    spinChannel->loop = true;
    // The loop starts silent and keeps running; SetSpinVolume changes its volume and does not
    // restart it.
    spinChannel->volume = 0;
    spinChannel->Play();
}

void TunnelDriver::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    if (!bossDismantled && wheel) wheel->SetLocalAngle(wheelAngle);
}

void TunnelDriver::WhileWaiting() {
    position = start;
}

// Buried, it waits for a hero close by and above it.
bool TunnelDriver::ReadyToFight() const {
    const Vec2 hero = targetPlayer->position;
    // `start` lies 240 pixels under its place, so the 400 pixels upward from it end 160 above that
    // place.
    return Abs(hero.x - start.x) < kTargetRange && hero.y > start.y && hero.y < start.y + kWakesAbove;
}

void TunnelDriver::EnterFight() {
    HXAudio::PlaySfx(sfxBurrow);
    state = &TunnelDriver::State_Intro;
}

void TunnelDriver::PuffSmoke(float ticks) {
    genericTimer += ticks;
    // What is left over stays in `genericTimer`, so a long step catches up: 5 ticks from zero give
    // two puffs and leave 1. The timer must be near zero on the first call, or the backlog bursts
    // out at once.
    while (genericTimer >= kSmokeEvery) {
        genericTimer -= kSmokeEvery;
        SmokeBlast::Spawn({start.x + Random::Float(-kSmokeSpread, kSmokeSpread),
                           start.y + Random::Float(kSmokeLow, kSmokeHigh)});
    }
}

void TunnelDriver::State_Intro() {
    const float dt = HXStage::deltaTime;
    wheelAngle = Wrap(wheelAngle + kDigWheelSpeed * dt, 360);
    position = {start.x, Min(position.y + kRiseSpeed * dt, start.y + kBuriedBelow)};
    HXCamera::Shake(kDigShake);
    PuffSmoke(dt);
    if (position.y >= start.y + kBuriedBelow) {
        // A head start: the first opening needs a little over 20 ticks of driving instead of the
        // 120 after each CloseHatch.
        genericTimer = kFirstDrive;
        state = &TunnelDriver::State_Move;
    }
    Interact();
    ShaderUpdate();
}

// Driving, and its hatch.

void TunnelDriver::Drive() {
    wheelAngle = Wrap(wheelAngle + moveSpeed * HXStage::deltaTime, 360);
    // It stands still while `invincibility` is above 4 and `flash.time` is 4 or less. With
    // invincibility 30, a flash time of 10 lets it drive and one of 2 holds it.
    if (invincibility <= kFreeOfAHit || flash.time > kFreeOfAHit) Movement();
}

void TunnelDriver::State_Move() {
    Drive();
    // Action_Recoil has already set up the stun; going on could open the hatch and replace
    // State_Surprise with State_Attack.
    if (MeetBigBlasts()) return;
    // In `demoMode` the clock stands at 100 or less, short of kHatchAfter, so the hatch branch
    // below is not taken.
    if (!demoMode) genericTimer += HXStage::deltaTime;
    // Time alone is not enough: a machine held up near its last opening must first get clear of
    // that spot.
    if (genericTimer > kHatchAfter && Distance(position, lastBombLocation) > distanceBetweenBombs) {
        OpenHatch();
    } else if (demoMode && currentNode == pathNodes.Count() - 1) {
        HXAudio::PlaySfx(sfxBurrow);
        // PuffSmoke counts on this timer next; left at 100 it would release some 50 puffs in the
        // first step of the retreat.
        genericTimer = 0;
        state = &TunnelDriver::State_Retreat;
    }
    Tail(true);
}

void TunnelDriver::State_Attack() {
    Drive();
    if (MeetBigBlasts()) return;
    // A hero beyond its reach leaves the pilot looking the way it last did.
    if (targetPlayer)
        pilot->object->SetLocalScale(Vec3(position.x > targetPlayer->position.x ? -1 : 1, 1, 1));
    genericTimer += HXStage::deltaTime;
    // A blow's scream goes before the throwing pose, whatever the timer says.
    if (invincibility > 0) {
        pilot->Play("Scream");
    } else if (genericTimer > kPoseAt) {
        pilot->Play("Pose5");
    } else {
        pilot->Play("Default");
    }
    // The exchange returns the old flag and sets it, so one bomb leaves per opening. Reverse
    // enters this state with the flag already set, so no bomb follows a stun.
    if (genericTimer > kBombAt && !std::exchange(genericFlag, true)) {
        BladeBomb::Spawn(position);
        SayOneOf(vaAttack);
        HXAudio::PlaySfx(sfxThrowBomb);
    }
    if (genericTimer > kShutAt) CloseHatch();
    Tail(true);
}

void TunnelDriver::ShowHatch(int sprite) {
    top->sprite = topSprites[sprite];
}

void TunnelDriver::OpenHatch() {
    genericTimer = 0;
    // The distance to the next opening is measured from here, not from where the hatch shuts.
    lastBombLocation = position;
    ShowHatch(kOpen);
    if (const Ref<GuardFlash> flash = GuardFlash::SpawnOn(*this)) flash->parentObject = this;
    hbBlock.enabled = false;
    genericFlag = false;
    hbWeakpoint.enabled = true;
    state = &TunnelDriver::State_Attack;
    HXAudio::PlaySfx(sfxOpenDoor);
}

void TunnelDriver::CloseHatch() {
    genericTimer = 0;
    ShowHatch(kShut);
    if (const Ref<GuardFlash> flash = GuardFlash::SpawnOn(*this)) flash->parentObject = this;
    hbWeakpoint.enabled = false;
    genericFlag = false;
    hbBlock.enabled = true;
    state = &TunnelDriver::State_Move;
    pilot->Play("Default");
    HXAudio::PlaySfx(sfxOpenDoor);
}

// Stunned, and turning back.

// A stun does not begin again while it lasts: each would bare it anew, and a volley that struck it tick after
// tick would take its whole health in as many ticks.
void TunnelDriver::Action_Recoil() {
    if (state == &BossBase::State_Death || state == &TunnelDriver::State_Surprise) return;
    genericTimer = 0;
    ShowHatch(kOpen);
    WhiteBurst::Spawn(position);
    hbWeakpoint = hbTouch;
    // The copy brings along the `enabled` of `hbTouch`, so it is switched on explicitly.
    hbWeakpoint.enabled = true;
    hbBlock.enabled = false;
    // During the stun this flag means that the usual weak point is back; in State_Attack it means
    // that the bomb is out.
    genericFlag = false;
    invincibility = 0;
    state = &TunnelDriver::State_Surprise;
    SayOneOf(vaHit);
}

bool TunnelDriver::HoldsTheBarrage() const {
    return bossActivated && (health > desperationAttackHealth || IsKnockedOut());
}

void TunnelDriver::State_Surprise() {
    pilot->Play("Scream");
    genericTimer += HXStage::deltaTime;
    // The whole body stays bare until the timer passes 5; then the small weak point returns once,
    // switched on because the copy carries the setting it had in SetUp.
    if (genericTimer > kSurpriseBare && !std::exchange(genericFlag, true)) {
        hbWeakpoint = hbBackupWeakpoint;
        hbWeakpoint.enabled = true;
    }
    if (genericTimer > kSurpriseTicks) Reverse();
    Tail(false);
}

// It drives back over the way it came, from where it stopped, its hatch open a while longer.
void TunnelDriver::Reverse() {
    // The node it was heading for becomes the one it leaves, so this must read the link before
    // `nodeDirection` flips. Stopped a quarter of the way from node 2 to node 3, it goes on from
    // node 3 at 0.75 toward node 2, which is the same point.
    currentNode = Max(IndexOf(pathNodes[currentNode].connectedNodes[nodeDirection]), 0);
    // Starting at 60 of the 120 ticks leaves the hatch open for about 60 more.
    genericTimer = kOpenAfterTurn;
    genericFlag = true;
    movementTimer = 1 - movementTimer;
    nodeDirection = nodeDirection >= 1 ? 0 : nodeDirection + 1;
    moveSpeed = 0;
    pilot->Play("Default");
    state = &TunnelDriver::State_Attack;
}

void TunnelDriver::State_Retreat() {
    const float dt = HXStage::deltaTime;
    wheelAngle = Wrap(wheelAngle + kDigWheelSpeed * dt, 360);
    position.y -= kRiseSpeed * dt;
    HXCamera::Shake(kDigShake);
    // PuffSmoke spawns round `start`, so it moves to the node where the machine digs in.
    start = {position.x, NodeAt(currentNode).y - kBuriedBelow};
    PuffSmoke(dt);
    Tail(true);
    if (position.y <= NodeAt(currentNode).y - kBuriedBelow) HXStage::DestroyStageObject(this);
}

// The common end of the driving, stunned and retreating states. State_Intro makes the last two
// calls itself and leaves the wheels silent.
void TunnelDriver::Tail(bool spinning) {
    SetSpinVolume(spinning);
    Interact();
    ShaderUpdate();
}

// Along its path.

Vec2 TunnelDriver::NodeAt(int index) const {
    return Vec2(pathNodes[index].origin->Position());
}

Vec2 TunnelDriver::TargetNode() const {
    // Does not check the link: callers first make sure that `nodeDirection` is a valid index and
    // its entry is set.
    return Vec2(pathNodes[currentNode].connectedNodes[nodeDirection]->Position());
}

int TunnelDriver::IndexOf(const Ref<Object>& origin) const {
    for (int i = 0; i < pathNodes.Count(); ++i) {
        if (pathNodes[i].origin == origin) return i;
    }
    // Movement and Reverse raise this to 0 before using it as an index.
    return -1;
}

// Faster the nearer the hero, and from a standstill again after a sharp corner.
void TunnelDriver::Movement() {
    const float dt = HXStage::deltaTime;
    // At 200 pixels from the hero this gives (500 - 200) / 30 = 10 pixels per tick; from 410
    // pixels on, the least speed of 3 holds.
    maxSpeed = targetPlayer
                   ? Clamp((kNearSpeedFrom - Distance(position, targetPlayer->position)) / kNearSpeedScale,
                           kLeastSpeed, kMostSpeed)
                   : kFarSpeed;
    if (state == &TunnelDriver::State_Attack) maxSpeed = Min(maxSpeed, kThrowingSpeed);
    // Speed builds up by 0.3 a tick, but a lower limit takes hold at once, as when the hatch
    // opens.
    moveSpeed = Min(moveSpeed + kAcceleration * dt, maxSpeed);
    const TunnelDriverNode& node = pathNodes[currentNode];
    if (!node.connectedNodes.HasIndex(nodeDirection) || !node.connectedNodes[nodeDirection]) return;
    const Vec2 a = NodeAt(currentNode);
    const Vec2 b = TargetNode();
    // It faces the way it drives.
    if (b.x != a.x) direction = b.x > a.x ? FACING_RIGHT : FACING_LEFT;
    const float length = Distance(a, b);
    // Progress is a share of the segment: 10 pixels per tick over 400 pixels adds 0.025 a tick.
    // Two nodes on one spot count as arrived, which avoids dividing by zero.
    movementTimer = length > 0 ? Clamp(movementTimer + moveSpeed / length * dt, 0.0f, 1.0f) : 1;
    position = a + (b - a) * movementTimer;
    if (movementTimer < 1) return;
    currentNode = Max(IndexOf(node.connectedNodes[nodeDirection]), 0);
    movementTimer = 0;
    const TunnelDriverNode& next = pathNodes[currentNode];
    if (!next.connectedNodes.HasIndex(nodeDirection) || !next.connectedNodes[nodeDirection]) return;
    // `a` is still the node it came from, while TargetNode already gives the next one. Straight on
    // measures 180 degrees and a right angle 90, so the latter stops it.
    if (GetNodeAngle(a, TargetNode()) < kSharpTurn) moveSpeed = 0;
}

float TunnelDriver::GetNodeAngle(Vec2 startPoint, Vec2 endPoint) const {
    const Vec2 drawn(object->Position());
    const Vec2 in = drawn - startPoint;
    const Vec2 out = drawn - endPoint;
    // With no way to measure, it counts as straight on and keeps its speed.
    if (Length(in) == 0 || Length(out) == 0) return 180;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = Clamp(Dot(in, out) / (Length(in) * Length(out)), -1.0f, 1.0f);
    return std::acos(cosine) * 180 / kPi;
}

// The wheels are heard near the view, full within 360 pixels of its middle and silent from 1560.
void TunnelDriver::SetSpinVolume(bool o) {
    if (!o) {
        spinChannel->volume = 0;
        return;
    }
    const HXCamera& view = *HXCamera::stageCamera;
    const float d = Distance(position, Vec2(view.left + view.xCenter, view.bottom + view.yCenter));
    // At 960 pixels from the middle, 600 of the 1200 fading pixels are used up, which leaves half
    // the volume.
    spinChannel->volume = Settings::volumeSfx * Max(1 - Max(0.0f, d - kSpinHeardFull) / kSpinFades, 0.0f);
}

// What it meets.

void TunnelDriver::Interact() {
    InteractWithObjects();
    MeetBladeBombs();
}

void TunnelDriver::ReactToDamage(DamageResult result) {
    if (result == BLOCKED) HXAudio::PlaySfx(sfxBlock);
    if (result == DAMAGED) flash.Hit();
}

// A bomb of another side that it drives into goes off, if it is armed.
void TunnelDriver::MeetBladeBombs() {
    if (OnScreen(0, 0, 0, 0)) BladeBomb::BurstAgainst(*this, hbTouch, faction);
}

// A big blast against it stuns it, and the rest of its step waits.
bool TunnelDriver::MeetBigBlasts() {
    if (!BigExplosion::IsRegistered() || !OnScreen(0, 0, 0, 0)) return false;
    for (BigExplosion& blast : BigExplosion::Active()) {
        if (blast.isNonDamaging || !HXCollision::CheckOOBB(blast, blast.hbTouch, *this, hbTouch)) continue;
        Action_Recoil();
        return true;
    }
    return false;
}

void TunnelDriver::Action_RemoveBombs() {
    BladeBomb::RemoveAll();
}

// The last clip of a list is never drawn.
void TunnelDriver::SayOneOf(const Array<Asset<AudioClip>>& lines) {
    if (lines.empty()) return;
    Action_PlayVoice(lines[Random::Int(0, lines.Count() - 1)]);
}

// Its fall.

void TunnelDriver::OnKnockOut() {
    Action_RemoveBombs();
}

void TunnelDriver::WhileDying() {
    if (!bossDismantled && pilot && pilot->IsEnabled()) pilot->Play("Scream");
    // Tail does not run while it dies, so the loop is silenced here.
    SetSpinVolume(false);
}

void TunnelDriver::OnClimax() {
    if (pilot) pilot->SetEnabled(false);
    // Stops Tick from turning the wheel and WhileDying from playing the pilot's scream.
    bossDismantled = true;
    // Without a pool for the debris the fall goes on with no piece thrown. The piece flies back
    // toward `start`: beaten 500 pixels to the right of it, it leaves at 10 pixels per tick to the
    // left and 8 up.
    if (!HXStage::ConfirmClassWithPoolTypeID(typeid(DebrisSolid), DebrisSolid::classID)) return;
    if (const Ref<DebrisSolid> piece = DebrisSolid::Spawn(position))
        piece->velocity = {(start.x - position.x) * kDebrisDrift, kDebrisRise};
}

}  // namespace headlong
