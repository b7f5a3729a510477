// The first phase: the jab combo, the turn and punch, and Vezar's leap onto the ground by the hero; and the
// fists, which the ground punch of the second phase swings too.

#include <algorithm>
#include <limits>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav_pilot.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/projectiles/boss_icicle.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFloatBack = 0.05f;  ///< Of the pose a tick, back to floating, in 20 ticks.
constexpr float kPlantRate = 0.04f;  ///< Into the planted pose, in 25 ticks.
constexpr float kTracksFor = 10;     ///< Ticks that Vezar turns to the hero before its combo.
constexpr float kJabTicks = 90;
constexpr float kTurnRate = 0.6f;     ///< Degrees a tick: a quarter turn in 150 ticks.
constexpr float kFistsRight = 90;     ///< Its turn that sets the fists against the right wall,
constexpr float kFistsLeft = 270;     ///< and the left.
constexpr float kWithdrawAtEnd = 18;  ///< Pixels a tick, of both fists as a punch ends.
constexpr float kImpactShake = 10;
constexpr float kShockwaveBeyond = 32;  ///< Pixels beyond the fist, along its downward direction.
constexpr float kIciclesBeyond = 16;
constexpr float kIcicleScatter = 20;  ///< Degrees to either side.
constexpr float kIceSignMargin = 12;  ///< Pixels round the spikes: a hero at its edge stands clear of them.
constexpr float kFaceStep = 2;        ///< Pixels, felt along a fist's way for the terrain's face,
constexpr float kFaceProbe = 1;       ///< by a circle this big.
/// The flame that each blow raises runs this far along the terrain from where it stands, this high, and burns
/// this long.
constexpr float kWaveLength = 104;
constexpr float kWaveRunsFrom = -8;
constexpr float kWaveHeight = 48;
constexpr float kWaveTicks = 21;  ///< Its 18, and the ticks it takes to go.
/// Of the bombs that send rows of flames along the floor: six waves 30 apart, each a flame 96 long; the last
/// leaves 36 ticks after the blast and burns 18.
constexpr float kFlameReach = 6 * 30 + 96;
constexpr float kFlameTicks = 6 * 6 + 18 + 1;
constexpr float kFlameDrop = 13;  ///< From a bomb to the floor that it lies on.
/// The flames climb steps as high as 96 as they go; a wall is what stands higher, felt for by a circle this
/// big, this far over the floor.
constexpr float kFlameProbe = 8;
constexpr float kWallAbove = 120;
constexpr float kFlameSignHeight = 96;   ///< Over the floor and the parted walls' feet that they climb.
constexpr float kPhaseChangeWait = -20;  ///< Ticks, on its timer, before the walls part.
constexpr Vec2 kLeap{7, 6};              ///< Vezar's speed out of the seat, ahead and up.
constexpr Vec2 kSecondJump{4, 7};
constexpr float kDiveSpeed = -7;       ///< Of Vezar at the top of its leap.
constexpr float kHangRate = 0.05f;     ///< Of the leap's timer a tick, as Vezar hangs: 20 ticks.
constexpr float kDivePace = 20;        ///< Pixels a tick.
constexpr float kLandingRate = 0.04f;  ///< 25 ticks on the spot.
constexpr float kReturnPace = 30;      ///< Pixels a tick, back to the seat.
constexpr float kNoSpot = 99999;
constexpr Vec2 kFistSign{96, 96};     ///< Pixels, of the sign where a fist will land.
constexpr Vec2 kBoulderSign{80, 80};  ///< On Vezar, before its combo throws.
/// Its combo's boulders strike the terrain within this reach, felt for by a circle this big at each step, and
/// are signed this far round where they strike.
constexpr float kThrowReach = 1200;
constexpr float kThrowStep = 8;
constexpr float kThrowProbe = 8;
constexpr float kThrowSignMargin = 40;
constexpr float kThrowSignAfter = 8;     ///< Ticks past a boulder's flight, for its blast.
constexpr float kBoulderSignTicks = 40;  ///< At most; the throw takes it down.
/// Flat on the ground where Vezar will come down, this far in toward the room's middle, for his body, and out
/// as far as the flames that his landing sends toward the nearer wall.
constexpr float kLandingInward = 48;
constexpr float kLandingSignHeight = 48;
constexpr float kLandingSignBelow = 24;  ///< Pixels below the spot, on the floor.
constexpr float kBandNear = 128;      ///< Pixels from the band's middle to a hero, within which it is signed.
constexpr float kBandSignMargin = 8;  ///< Pixels round the band, on each side.
constexpr float kSignStep = 8;        ///< Pixels along a fist's way, searching for where it lands.
constexpr float kFistGlow = 0.6f;     ///< Of the fists' green and blue taken off, fully planted.
constexpr float kSweepSignTicks = 20;  ///< Of the turn ahead, that the fists' signs reach over.

}  // namespace

void VazizaRorirav::EnterPhaseChange() {
    state = &VazizaRorirav::State_PhaseChange;
    genericTimer = kPhaseChangeWait;
    topAnimator->Play("Uppercut");
}

// It floats while Vezar squares up to the hero and throws its combo.
void VazizaRorirav::State_Rotate() {
    currentAnimation = Max(currentAnimation - kFloatBack * HXStage::deltaTime, 0);
    if (Bottom().invincibility <= 0) {
        bottomAnimator->Play("Default");
        Action_AvuFacePlayer();
    }
    if (topWeakpoint->boulderSign && topWeakpoint->rockType == 0) SignThrow(false);
    if (genericTimerB < kTracksFor) {
        // The sign goes up as Vezar squares up to the hero, a good while before the combo throws.
        if (genericTimerB == 0) WarnOfBoulders();
        Action_VezarFacePlayer();
        topAnimator->Play("FightStance");
        genericTimerB += HXStage::deltaTime;
        if (genericTimerB >= kTracksFor) topAnimator->Play("JabCombo");
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kJabTicks) {
        genericTimer = 0;
        genericTimerB = 0;
        if (PhaseChangeDue()) {
            EnterPhaseChange();
        } else {
            state = &VazizaRorirav::State_Punch;
            comingAim = NextAim();
            topAnimator->Play("Uppercut");
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

// It plants itself, turns a quarter turn clockwise and hammers the wall below with either fist in turn.
void VazizaRorirav::State_Punch() {
    if (Bottom().invincibility <= 0) {
        const int aim = static_cast<int>(targetAngle);
        if (aim == 0 || aim == 180) bottomAnimator->Play("Pose4");
        if (aim == 90 || aim == 270) bottomAnimator->Play("Pose5");
    }
    if (currentAnimation < 1) {
        currentAnimation = Min(currentAnimation + kPlantRate * HXStage::deltaTime, 1);
        SignFists(currentAnimation < 1 ? currentAnimation : 0, SweepAhead(comingAim), FistSign::Planted);
        if (currentAnimation >= 1) AimTheTurn();
    }
    if (currentAnimation >= 1) {
        RotateTowards(targetAngle, kTurnRate);
        if (genericTimer < kPunchingTicks) {
            FistCycle(true);
            SignFists(0, SweepAhead(targetAngle), FistSign::Thrust);
        } else {
            WithdrawFists(kWithdrawAtEnd);
            EndFistSigns();
        }
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kPunchTicks) {
        genericTimer = -1;
        BossWeakpoint& vezar = Top();
        const bool left = targetPlayer && targetPlayer->position.x < vezar.object->Position().x;
        vezar.direction = left ? FACING_LEFT : FACING_RIGHT;
        vezar.object->SetLocalScale(Vec3(left ? -1 : 1, 1, 1));
        if (PhaseChangeDue()) {
            EnterPhaseChange();
        } else {
            LeapOut();
        }
        bottomAnimator->Play("Default");
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Each turn is a quarter turn clockwise from the last; but the first sweeps the fists away from the hero,
// who has just come in by a wall: swept toward her, they would pound her against it before she can read them.
// It is chosen as the machine plants itself, so that the fists' signs can show it before the turn begins.
float VazizaRorirav::NextAim() const {
    if (!hasTurned && targetPlayer) return targetPlayer->position.x < position.x ? kFistsRight : kFistsLeft;
    return targetAngle < 90 ? targetAngle + 270 : targetAngle - 90;
}

void VazizaRorirav::AimTheTurn() {
    hasTurned = true;
    sweepWay = Sign(DeltaAngle(angle, comingAim));
    targetAngle = comingAim;
}

// Of the turn toward `aim`, the part that the fists' signs reach ahead over.
float VazizaRorirav::SweepAhead(float aim) const {
    const float turn = DeltaAngle(angle, aim);
    return Sign(turn) * Min(Abs(turn), kTurnRate * kSweepSignTicks);
}

void VazizaRorirav::WarnOfBoulders() {
    if (topWeakpoint->rockType != 0) return;
    topWeakpoint->boulderSign =
        AttackWarning{.parent = Top().object, .size = kBoulderSign, .ticks = kBoulderSignTicks, .snap = false}
            .Show();
}

// The sign on Vezar says that his combo comes, but its boulders fly on and strike where he faces, down onto
// the floor under him once the machine has turned: where each will strike is signed too.
void VazizaRorirav::SignThrow(bool thrown) {
    if (!targetPlayer) return;
    const BossWeakpoint& vezar = Top();
    const float b = (vezar.direction == FACING_RIGHT ? 0.0f : 180.0f) + angle;
    const Vec2 from = vezar.position + Direction(b) * VazizaRoriravPilot::kLeaveAt;
    for (int k = 0; k < throwSigns.Count(); ++k) {
        const Vec2 way = Direction(b + VazizaRoriravPilot::kThrowSpread * static_cast<float>(k - 1));
        float d = 0;
        while (d < kThrowReach &&
               !HXCollision::CheckTerrainCircle(from + way * d, targetPlayer->collisionLayer, kThrowProbe))
            d += kThrowStep;
        HoldSign(throwSigns[k], from + way * d, Vec2(2 * kThrowSignMargin));
        if (thrown && throwSigns[k])
            throwSigns[k]->duration = d / VazizaRoriravPilot::kThrowSpeed + kThrowSignAfter;
    }
}

// The band turns with the head, so its sign spans the band as it lies now. It is the body's sign, not the
// machine's: a burst's sign outlives its holding, and the pool may hand it on to another sign of the same
// parent, which would then be taken for it.
void VazizaRorirav::WarnOfTheBand() {
    if (!hbBlock.enabled || !targetPlayer || !parts[PART_BODY]) return;
    const Vec2 middle =
        position + Rotated(Vec2(hbBlock.left + hbBlock.right, hbBlock.top + hbBlock.bottom) / 2.0f, angle);
    if (Distance(targetPlayer->position, middle) > kBandNear) return;
    const float c = Abs(CosDeg(angle));
    const float s = Abs(SinDeg(angle));
    const Vec2 spans(c * hbBlock.Width() + s * hbBlock.Height(), s * hbBlock.Width() + c * hbBlock.Height());
    headlong::HoldSign(bandSign, {.parent = parts[PART_BODY]->object,
                                  .size = spans + Vec2(2 * kBandSignMargin),
                                  .snap = false,
                                  .at = middle});
}

Vec2 VazizaRorirav::FistLanding(Vec2 hand, float turned) const {
    const Vec2 down(SinDeg(turned), -CosDeg(turned));
    if (!targetPlayer) return hand + down * kFistReach;
    for (float d = 0; d < kFistReach; d += kSignStep) {
        if (HXCollision::CheckTerrainCircle(hand + down * d, targetPlayer->collisionLayer, kFistRadius))
            return hand + down * d;
    }
    return hand + down * kFistReach;
}

void VazizaRorirav::HoldSign(Ref<Warning>& sign, Vec2 at, Vec2 size) {
    headlong::HoldSign(sign, {.parent = object, .size = size, .snap = false, .at = at});
}

void VazizaRorirav::DropSign(Ref<Warning>& sign) {
    headlong::DropSign(sign, *object);
}

void VazizaRorirav::EndFistSigns() {
    for (int i = 0; i < 2; ++i) {
        if (const Ref<Renderer>& hand = parts[i == 0 ? PART_HANDL : PART_HANDR]) hand->color = kWhite;
        DropSign(fistSigns[i]);
    }
}

void VazizaRorirav::EndSigns() {
    EndFistSigns();
    DropSign(landingSign);
    DropSign(crystalSign);
    if (parts[PART_BODY]) headlong::DropSign(bandSign, *parts[PART_BODY]->object);
}

// The pose moves the fists as it plants, and the turn sweeps them round as they pound, so each sign follows
// its fist to where it will next meet the terrain, and reaches on over where the turn will sweep it next: a
// hero who reads the way they go steps back out of it, behind them, rather than on ahead of them. Thrust
// across the room, it spans each fist's whole way from where it is drawn back: low along a wall, a fist
// struck a hero on the floor on its way out, short of the sign where it landed. While the machine plants
// itself the fists strike nothing yet: the sign stands where they will first strike from the planted pose,
// not under them as they come in from floating wider.
void VazizaRorirav::SignFists(float glow, float sweep, FistSign from) {
    const float g = kFistGlow * Clamp01(glow);
    // Thrust nearer level than plumb, a fist comes at a hero on the floor all along its way.
    const bool across = from != FistSign::Landing && Abs(SinDeg(angle)) > Abs(CosDeg(angle));
    for (int i = 0; i < 2; ++i) {
        const Ref<Renderer>& hand = parts[i == 0 ? PART_HANDL : PART_HANDR];
        if (!hand) continue;
        hand->color = Color{1, 1 - g, 1 - g, 1};
        const Vec2 at = from == FistSign::Planted ? PlantedFist(i == 0) : Vec2(hand->object->Position());
        const Vec2 now = FistLanding(at, angle);
        const Vec2 next = FistLanding(position + Rotated(at - position, sweep), angle + sweep);
        Vec2 lo(Min(now.x, next.x), Min(now.y, next.y));
        Vec2 hi(Max(now.x, next.x), Max(now.y, next.y));
        if (across) {
            const Vec2 back = from == FistSign::Planted ? at : DrawnBackFist(i == 0);
            for (const Vec2 start : {back, position + Rotated(back - position, sweep)}) {
                lo = {Min(lo.x, start.x), Min(lo.y, start.y)};
                hi = {Max(hi.x, start.x), Max(hi.y, start.y)};
            }
        }
        HoldSign(fistSigns[i], (lo + hi) / 2.0f, hi - lo + kFistSign);
    }
}

void VazizaRorirav::LeapOut() {
    BossWeakpoint& vezar = Top();
    vezar.object->SetParent(nullptr);
    vezar.object->SetAngle(0);
    topAnimator->Play("Jumping");
    vezar.velocity = {vezar.direction == FACING_RIGHT ? kLeap.x : -kLeap.x, kLeap.y};
    state = &VazizaRorirav::State_WaitForVezar;
}

void VazizaRorirav::WithdrawFists(float rate) {
    handOffsetL = Max(handOffsetL - rate * HXStage::deltaTime, 0);
    handOffsetR = Max(handOffsetR - rate * HXStage::deltaTime, 0);
}

void VazizaRorirav::FistCycle(bool icicles) {
    const bool leftThrusts = Remainder(genericTimer, kFistCycle) < kFistCycle / 2;
    Thrust(leftThrusts, icicles);
    float& back = leftThrusts ? handOffsetR : handOffsetL;
    back = Max(back - kFistWithdraw * HXStage::deltaTime, 0);
    (leftThrusts ? handHitR : handHitL) = false;
}

// A fist thrusts out until it meets the terrain, and stops there for the rest of its thrust.
void VazizaRorirav::Thrust(bool left, bool icicles) {
    bool& hit = left ? handHitL : handHitR;
    if (hit) return;
    float& offset = left ? handOffsetL : handOffsetR;
    offset = Min(offset + kFistThrust * HXStage::deltaTime, kFistReach);
    if (punch[left ? 0 : 1]) CollisionCheck(*punch[left ? 0 : 1]);
    const Ref<Renderer>& hand = parts[left ? PART_HANDL : PART_HANDR];
    if (!hand || !targetPlayer) return;
    const Vec2 fist(hand->object->Position());
    if (!HXCollision::CheckTerrainCircle(fist, targetPlayer->collisionLayer, kFistRadius)) return;
    hit = true;
    Strike(fist, left, icicles);
}

// Each impact raises a shockwave, and in the first phase two icicles. In the ground punch the shockwaves
// face either way in turn; while the machine turns, they run on ahead, the way the fists sweep: run back,
// they met the hero on the floor that the fists had just left, where she stood clear of them.
void VazizaRorirav::Strike(Vec2 fist, bool left, bool icicles) {
    const Vec2 down(SinDeg(angle), -CosDeg(angle));
    bool& flip = left ? shockwaveL : shockwaveR;
    const Vec2 face = FaceBelow(fist);
    const float x = icicles ? FlameWay(face) : (flip == left) ? 1.0f : -1.0f;
    if (const Ref<SmallShockwave> wave = SmallShockwave::Spawn(face)) {
        wave->SetScale({x, 1, 0});
        wave->angle = angle;
        wave->faction = faction;
    }
    flip = !flip;
    // The flame runs on along the terrain past the fist's sign, one way.
    const Vec2 along = Direction(angle) * x;
    const Vec2 flame = face + along * (kWaveRunsFrom + kWaveLength / 2) - down * (kWaveHeight / 2);
    const Vec2 reach(Abs(along.x) * kWaveLength + Abs(down.x) * kWaveHeight,
                     Abs(along.y) * kWaveLength + Abs(down.y) * kWaveHeight);
    AttackWarning{.parent = object, .size = reach, .ticks = kWaveTicks, .snap = false, .at = flame}.Show();
    HXCamera::Shake(kImpactShake);
    if (!sfxGroundPound.empty())
        HXAudio::PlayStaticSfx(sfxGroundPound[Random::Int(0, sfxGroundPound.Count())]);
    if (!icicles) return;
    IceSign& ice = iceSigns.emplace_back();
    for (SpawnRef<BossIcicle>& spike : ice.spikes) {
        const float tilt = angle + Random::Float(-kIcicleScatter, kIcicleScatter);
        spike = BossIcicle::Spawn(fist + down * kIciclesBeyond);
        if (!spike) continue;
        spike->angle = tilt;
        spike->faction = faction;
    }
    SignIce(ice);
}

// On ahead while the rest of the turn carries the fist at least as far as its flame runs; the last blows of
// the turn send theirs back over the terrain that the fists have swept and iced, so that past where the turn
// ends the floor stays clear: run on there, they left no floor in the room to stand on.
float VazizaRorirav::FlameWay(Vec2 face) const {
    const float left = Abs(DeltaAngle(angle, targetAngle)) * kDegToRad * Distance(face, position);
    return left >= kWaveRunsFrom + kWaveLength ? sweepWay : -sweepWay;
}

// The fist stops within a thrust's step of the terrain, or, swept round by the turn, a little way into it:
// the face lies that far on along its way, or back.
Vec2 VazizaRorirav::FaceBelow(Vec2 fist) const {
    const Vec2 down(SinDeg(angle), -CosDeg(angle));
    if (!targetPlayer) return fist + down * kShockwaveBeyond;
    const auto solid = [&](float d) {
        return HXCollision::CheckTerrainCircle(fist + down * d, targetPlayer->collisionLayer, kFaceProbe);
    };
    const float way = solid(0) ? -1.0f : 1.0f;
    for (float d = kFaceStep; d <= kFistRadius + kFistThrust; d += kFaceStep) {
        if (solid(way * d) != (way < 0)) return fist + down * (way < 0 ? -(d - kFaceStep) : d);
    }
    return fist + down * kShockwaveBeyond;
}

// The ice stands on where the fist struck long after the fist's own sign has swept on round the room, so
// its own sign stands over the spikes for as long as they hurt: as tall as they will grow from the blow, then
// sinking with them.
void VazizaRorirav::SignIce(IceSign& ice) {
    Vec2 lo(std::numeric_limits<float>::max());
    Vec2 hi(std::numeric_limits<float>::lowest());
    for (const SpawnRef<BossIcicle>& spike : ice.spikes) {
        if (!spike) continue;
        const HXHitBox& box = spike->hbTouch;
        // Sunk to its last pixel, it is signed until it goes.
        const float top = spike->sizeTimer < 1 ? BossIcicle::kFullHeight : Max(box.top, 1);
        for (const Vec2 corner :
             {Vec2(box.left, 0), Vec2(box.right, 0), Vec2(box.left, top), Vec2(box.right, top)}) {
            const Vec2 at = spike->position + Rotated(corner, spike->angle);
            lo = {Min(lo.x, at.x), Min(lo.y, at.y)};
            hi = {Max(hi.x, at.x), Max(hi.y, at.y)};
        }
    }
    if (lo.x > hi.x) return DropSign(ice.sign);
    HoldSign(ice.sign, (lo + hi) / 2.0f, hi - lo + Vec2(2 * kIceSignMargin));
}

void VazizaRorirav::SignTheIce() {
    for (IceSign& ice : iceSigns) SignIce(ice);
    std::erase_if(iceSigns, [](const IceSign& ice) {
        return !ice.sign && std::ranges::none_of(ice.spikes, [](const auto& spike) { return bool(spike); });
    });
}

float VazizaRorirav::FlameRun(Vec2 floor, float side) const {
    if (!targetPlayer) return kFlameReach;
    float d = 0;
    while (d < kFlameReach &&
           !HXCollision::CheckTerrainCircle(floor + Vec2(side * (d + kSignStep), kWallAbove),
                                            targetPlayer->collisionLayer, kFlameProbe))
        d += kSignStep;
    // Up to the wall's face, wherever the circle that met it stood.
    return d < kFlameReach ? d + kSignStep + kFlameProbe : d;
}

void VazizaRorirav::SignFlames(Vec2 bomb, float only) {
    if (!targetPlayer) return;
    const Vec2 floor = bomb - Vec2(0, kFlameDrop);
    const float left = only > 0 ? 0 : FlameRun(floor, -1);
    const float right = only < 0 ? 0 : FlameRun(floor, 1);
    AttackWarning{.parent = object,
                  .size = {left + right, kFlameSignHeight},
                  .ticks = kFlameTicks,
                  .snap = false,
                  .at = floor + Vec2((right - left) / 2, kFlameSignHeight / 2)}
        .Show();
}

void VazizaRorirav::CollisionCheck(BossWeakpoint& w) {
    const float down = angle - 90;
    HazardHit::Touch(w.hbBlock, {.damage = kFistDamage,
                                 .rule = PendingHurt::ADD,
                                 .knockbackX = kFistKnockback * CosDeg(down),
                                 .knockbackY = kFistKnockback * SinDeg(down)})
        .Strike(w);
}

// Vezar leaps out of the seat, dives onto the spot nearest the hero, jumps again and flies back.
void VazizaRorirav::State_WaitForVezar() {
    BossWeakpoint& vezar = Top();
    const float dt = HXStage::deltaTime;
    const auto rise = [&] {
        vezar.object->Translate(vezar.velocity * dt);
        vezar.velocity.y -= kHopGravity * dt;
    };
    if (genericTimer == -1 && vezar.velocity.y > 0) {
        rise();
        if (vezar.velocity.y <= 0) {
            vezar.velocity.y = kDiveSpeed;
            pathStart = Vec2(vezar.object->Position());
            float best = kNoSpot;
            pathEnd = pathStart;
            for (const Ref<Object>& spot : groundPoundSpots) {
                if (!spot) continue;
                const float d = Distance(Vec2(spot->Position()), targetPlayer->position);
                if (d < best) {
                    best = d;
                    pathEnd = Vec2(spot->Position());
                }
            }
            topAnimator->Play("GroundPound");
            const float dive = Distance(pathStart, pathEnd) / kDivePace;
            const Vec2 floor = pathEnd - Vec2(0, kLandingSignBelow);
            const float outward = Sign(pathEnd.x - start.x);
            const float run = FlameRun(floor, outward);
            AttackWarning{.parent = object,
                          .size = {run + kLandingInward, kLandingSignHeight},
                          .ticks = 1 / kHangRate + dive + 1 / kLandingRate,
                          .snap = false,
                          .at = floor + Vec2(outward * (run - kLandingInward) / 2, 0)}
                .Show();
        }
    } else if (genericTimer < 1) {
        currentAnimation = Max(currentAnimation - kFloatBack * dt, 0);
        if (genericTimer < 0) {
            genericTimer = Min(genericTimer + kHangRate * dt, 0);
        } else {
            const float length = Max(Distance(pathStart, pathEnd), 1.0f);
            genericTimer = Clamp(genericTimer + kDivePace / length * dt, 0, 1);
            vezar.position = pathStart + (pathEnd - pathStart) * genericTimer;
            vezar.object->SetPosition(vezar.position);
            vezar.object->SetLocalAngle(AngleOf(pathEnd - pathStart) + 90);
            if (genericTimer >= 1) {
                topWeakpoint->rockType = 1;
                vezar.object->SetLocalAngle(0);
                topAnimator->Play("GroundPound_End");
            }
        }
    } else if (genericTimer < 2) {
        genericTimer = Min(genericTimer + kLandingRate * dt, 2);
        if (genericTimer >= 2) {
            vezar.velocity.y = kSecondJump.y;
            vezar.direction = vezar.direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            const Vec3 s = vezar.object->LocalScale();
            vezar.object->SetLocalScale(Vec3(-s.x, 1, 1));
            vezar.velocity.x = vezar.direction == FACING_RIGHT ? kSecondJump.x : -kSecondJump.x;
            topAnimator->Play("Jumping");
        }
    } else if (genericTimer < 3) {
        rise();
        if (vezar.velocity.y <= 0) {
            genericTimer = 3;
            pathEnd = Vec2(vezar.object->Position());
            HXAudio::PlaySfx(sfxWarp);
        }
    } else {
        const Vec2 seat = Seat();
        const float length = Max(Distance(pathEnd, seat), 1.0f);
        genericTimer = Clamp(genericTimer + kReturnPace / length * dt, 3, 4);
        vezar.position = pathEnd * (4 - genericTimer) + seat * (genericTimer - 3);
        vezar.object->SetPosition(vezar.position);
        if (genericTimer >= 4) {
            genericTimer = 0;
            topWeakpoint->rockType = 0;
            vezar.object->SetParent(parts[PART_BODY]->object);
            vezar.object->SetLocalPosition(topOffset);
            vezar.object->SetLocalAngle(0);
            if (PhaseChangeDue()) {
                Top().invincibility = terrainRetractionLength + 5;
                Bottom().invincibility = terrainRetractionLength + 5;
                EnterPhaseChange();
            } else {
                state = &VazizaRorirav::State_Rotate;
                topAnimator->Play("FightStance");
            }
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

}  // namespace headlong
