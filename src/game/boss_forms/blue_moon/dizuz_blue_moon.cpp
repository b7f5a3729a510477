#include "game/boss_forms/blue_moon/dizuz_blue_moon.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_square.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kSecond = 1 / HXStage::kTicksPerSecond;
constexpr float kSideExtra = 5;           ///< Ticks more between released waterfalls sideways.
constexpr float kWaterfallsUntil = 2.2f;  ///< Seconds of the attack in which they are released.
constexpr float kAttackLength = 4;
constexpr float kAttackEnding = 3.5f;
constexpr float kLoudShake = 0.1f;
constexpr float kFloatLength = 0.5f;
constexpr float kBesideTheHero = 300;
constexpr float kFloatHeight = 120;
constexpr float kBombHeight = 200;
constexpr float kJumpBelow = 150;
constexpr float kRiseFast = 80;
constexpr float kGuardLength = 2;  ///< Seconds, counted from 1.
constexpr float kJumpHome = 10;
constexpr float kBubbleSpacing = 3;  ///< Ticks.
constexpr float kBigBubbleSpacing = 8;
constexpr float kSparkleSpacing = 4;
constexpr float kWaterDrain = 35;  ///< Ticks after the knock-out.
constexpr float kSwimRadius = 320;
constexpr int kMetal = 4;
constexpr float kWaterfallReachesTheHero = 32;  ///< Under the floor line: a standing hero's feet.
constexpr float kWaterfallSignHeight = 64;
constexpr float kLongestWaterfallSign = 180;  ///< Ticks.
/// Half the width of what a column touches: a hero whose middle is off its sign is clear of it.
constexpr float kHeroHalfWidth = 12;
constexpr float kLeapingHeroReach = 216;  ///< Over the floor line: a hero's head at the top of a jump.
constexpr float kClearOfHerGlow = 12;     ///< Over and under her glow, kept clear by a sweeping waterfall.
constexpr float kDashSignHeight = 96;     ///< Her body and a little over, so a hero under it is clear.
/// Past the bounds a sweeping waterfall's lane runs, to the arena's walls.
constexpr float kBeyondArena = 300;
constexpr float kBigBubbleHangs = 31;  ///< Ticks a big bubble holds where it was let go before it falls.
constexpr float kBigBubbleHalf = 16;   ///< Of what it touches, round its middle.
constexpr float kBigBubbleBursts = 4;  ///< Ticks on the floor before it bursts.
constexpr float kBigBubbleMeetsGround = 12;  ///< Its middle over the ground where it meets it.

float Frac(float v) {
    return v - std::floor(v);
}

}  // namespace

DESCRIBE_CLASS(DizuzBlueMoon, DizuzForm) {
    FIELDS(waterfall, waterFront, waterHeightLow, waterHeightHigh, waterBubble, bigBubbleAnimator,
           armorContainer, sfxWaterfall, sfxBlock, sfxBigBubbleHit, animOffset, waterfallRise, waterfallEvery,
           clearOfHer);
}

void DizuzBlueMoon::CheckContent(const Node& where) const {
    DizuzForm::CheckContent(where);
    if (object->IsTemplate()) return;
    if (!waterfall) where.Report("it needs its `waterfall`, the template of the hazards of its attack");
    if (!waterFront) where.Report("it needs its `waterFront`, the water that its attacks raise and lower");
    // Its entrance ends only once it comes down within 100 of the middle, where it was placed.
    const Vec2 placed = Vec2(object->Position());
    if (Abs(placed.x - (minX + maxX) / 2) >= 100)
        where.Report("placed more than 100 from the middle of its arena, its entrance would never end");
    // A rising waterfall retires only above world height 512.
    if (placed.y + startYOffset > kRetireAbove - 400)
        where.Report("its floor must lie well below world height 512, where its waterfalls retire");
}

void DizuzBlueMoon::SetUpForm() {
    if (!armourContainer) armourContainer = armorContainer;
    audioChannel = AudioCheck::CreateSource("WaterfallAudioSource", object);
    audioChannel->volume = 0;
    audioChannel->clip = sfxWaterfall;
    audioChannel->loop = true;
    audioChannel->Play();
    if (waterfall) {
        for (int i = 0; i < kWaterfalls; ++i) {
            const float x = Lerp(minX, maxX, Frac(0.225f * static_cast<float>(i) + 0.4f));
            const Ref<SpikeTerrain> copy =
                Instantiate(waterfall, {.at = Vec2(x, start.y - kWaterfallParked)});
            copy->object->SetActive(false);
            waterfalls.push_back(copy);
        }
    }
    if (waterFront) waterFront->activationMode = NEVER_ACTIVE;
    boostPass = 0;
}

void DizuzBlueMoon::OnEntrance() {
    velocity = {0, 20};
    if (animator) animator->Play("Jumping");
    if (waterFront) waterFront->activationMode = ALWAYS_ACTIVE;
}

bool DizuzBlueMoon::GuardsLanding() const {
    return state != &DizuzForm::State_Jumping || velocity.y < 0;
}

void DizuzBlueMoon::AtTopOfJump() {
    if (position.x <= start.x - 100 || position.x >= start.x + 100) return;
    EnterWaterfall();
}

void DizuzBlueMoon::EnterWaterfall() {
    SetWaterfallPosition(position.x);
    state = &DizuzBlueMoon::State_Waterfall;
}

void DizuzBlueMoon::ReactToDamage(DamageResult result) {
    if (result == BLOCKED) PlaySound(sfxBlock);
    DizuzForm::ReactToDamage(result);
}

void DizuzBlueMoon::CleanUpAtKnockOut() {
    startWaterHeight = WaterY();
    targetWaterHeight = waterHeightLow;
    PutOutFlame();
}

void DizuzBlueMoon::WhileDying() {
    if (state == &BossBase::State_Death) {
        // The water drains to its low level, then goes, and the hero is let out of it.
        SetWaterY(Lerp(startWaterHeight, targetWaterHeight,
                       (genericTimer - HXStage::deltaTime - kMarks.start) / kWaterDrain));
        if (genericTimer >= kMarks.bigBlasts && genericTimer < kMarks.climax) {
            if (waterFront) waterFront->activationMode = NEVER_ACTIVE;
            if (targetPlayer) targetPlayer->Action_SetWaterFlag(nullptr, true);
        }
    }
    DizuzForm::WhileDying();
}

float DizuzBlueMoon::WaterY() const {
    return waterFront ? waterFront->object->Position().y : 0;
}

void DizuzBlueMoon::SetWaterY(float y) {
    if (!waterFront) return;
    waterFront->position.y = y;
    waterFront->UpdateTransform();
}

void DizuzBlueMoon::AfterMotion() {
    MoveWaterfalls();
}

void DizuzBlueMoon::MoveWaterfalls() {
    float loudness = 0;
    const float dt = HXStage::deltaTime;
    sweepSigns.resize(waterfalls.size());
    for (size_t i = 0; i < waterfalls.size(); ++i) {
        SpikeTerrain& fall = *waterfalls[i];
        Object& it = *fall.object;
        if (!it.IsActive()) continue;
        Vec2 at = Vec2(it.Position());
        bool retired = false;
        const WaterfallWay way = WayOf(it);
        at += WaterfallStep(at, way) * dt;
        if (way == WaterfallWay::Leftward) {
            loudness = Max(loudness, 1 - Abs(at.x - start.x) / 1000);
            retired = at.x < minX - kSideRetire;
        } else if (way == WaterfallWay::Rightward) {
            loudness = Max(loudness, 1 - Abs(at.x - start.x) / 500);
            retired = at.x > maxX + kSideRetire;
        } else {
            loudness = Max(loudness, 1 - Abs(at.y - start.y) / 500);
            retired = at.y > kRetireAbove;
        }
        if (retired) {
            at.y = start.y - kWaterfallParked;
            it.SetActive(false);
        }
        it.SetPosition(Vec3(at.x, at.y, it.Position().z));
        if (!retired) SignSweep(fall, sweepSigns[i]);
    }
    if (audioChannel) audioChannel->volume = loudness * Settings::volumeSfx * 0.5f;
    if (loudness > kLoudShake) ScreenShake(3 * loudness);
}

void DizuzBlueMoon::FlipWaterfallHitbox() {
    for (const Ref<SpikeTerrain>& fall : waterfalls) {
        HXHitBox& box = fall->hbTouch;
        const HXHitBox old = box;
        box.left = old.bottom;
        box.top = old.right;
        box.right = old.top;
        box.bottom = old.left;
    }
}

void DizuzBlueMoon::SetWaterfallPosition(float center) {
    if (health <= desperationAttackHealth) {
        if (sideWaterfalls == 0) FlipWaterfallHitbox();
        if (++sideWaterfalls == 3) {
            sideWaterfalls = 0;
            FlipWaterfallHitbox();
        }
    }
    const bool sideways = sideWaterfalls > 0;
    if (sideways) direction = position.x <= start.x ? FACING_RIGHT : FACING_LEFT;
    if (animator) animator->Play(sideways ? "AimStraight" : "AimUp90", animOffset);
    for (int i = 0; i < static_cast<int>(waterfalls.size()); ++i) {
        Object& it = *waterfalls[i]->object;
        if (it.IsActive()) continue;
        const float fi = static_cast<float>(i);
        Vec2 at;
        float turn = 0;
        if (sideways) {
            const bool left = direction == FACING_LEFT;
            turn = left ? 90 : -90;
            at = {left ? maxX + 600 : minX - 600,
                  SweepClearOfHer(Lerp(waterHeightHigh + 250, start.y - 250, Frac(0.325f * fi + 0.4f)),
                                  waterfalls[i]->hbTouch)};
        } else {
            at.y = start.y - kWaterfallParked;
            const float spread[] = {center, center - 400, center + 400};
            at.x = center != 0 && i < 3 ? spread[i] : Lerp(minX, maxX, Frac(0.225f * fi + 0.4f));
            at.x = AwayFromHer(at.x, center);
        }
        it.SetAngle(turn);
        it.SetPosition(Vec3(at.x, at.y, it.Position().z));
    }
    startWaterHeight = WaterY();
    targetWaterHeight = targetWaterHeight == waterHeightHigh ? waterHeightLow : waterHeightHigh;
}

// With `clearOfHer` she pours her waterfalls round her, never up through herself: under her is where a hero
// leaps to strike her glow, so a column that would rise there rises at that distance instead, on the side of
// the arena's middle.
float DizuzBlueMoon::AwayFromHer(float x, float center) const {
    if (Abs(x - center) >= clearOfHer) return x;
    const float middle = (minX + maxX) / 2;
    const float side = x != center ? Sign(x - center) : (center <= middle ? 1.0f : -1.0f);
    return center + side * clearOfHer;
}

// With `clearOfHer` none sweeps across at the height of her glow either, where a hero strikes it from a
// blow's length or leaps at it: those that would sweep as much lower as takes them under it, where a hero
// leaps them as she strikes her, or, with her low over the floor, under the floor.
float DizuzBlueMoon::SweepClearOfHer(float y, const HXHitBox& box) const {
    if (clearOfHer <= 0) return y;
    const float glowLow = position.y + hbWeakpoint.bottom - kClearOfHerGlow;
    const float glowHigh = position.y + hbWeakpoint.top + kClearOfHerGlow;
    if (y + box.top < glowLow || y + box.bottom > glowHigh) return y;
    return y - (glowHigh - glowLow) - (box.top - box.bottom) - 1;
}

DizuzBlueMoon::WaterfallWay DizuzBlueMoon::WayOf(const Object& fall) const {
    if (sideWaterfalls == 0) return WaterfallWay::Up;
    return fall.Angle() > 0 && fall.Angle() < 180 ? WaterfallWay::Leftward : WaterfallWay::Rightward;
}

// Upright ones rise fast from far below and slow to 10 a tick from 400 under the floor; sideways ones come in
// at 10 a tick and speed up past the middle.
Vec2 DizuzBlueMoon::WaterfallStep(Vec2 at, WaterfallWay way) const {
    switch (way) {
        case WaterfallWay::Leftward: return {-Max(10.0f, (start.x + 400 - at.x) * 0.02f + 10), 0};
        case WaterfallWay::Rightward: return {Max(10.0f, (start.x - 400 - at.x) * 0.02f + 10), 0};
        case WaterfallWay::Up: break;
    }
    return {0, Max(10.0f, (start.y - 400 - at.y) * 0.04f + 10)};
}

void DizuzBlueMoon::ReleaseWaterfall() {
    if (waterfalls.empty()) return;
    const Ref<SpikeTerrain>& fall = waterfalls[currentWaterfall];
    fall->object->SetActive(true);
    WarnOfWaterfall(*fall);
    currentWaterfall = (currentWaterfall + 1) % static_cast<int>(waterfalls.size());
}

// A waterfall rises from out of sight under the floor: a sign marks where it will break through, and stays
// on until its column has risen clear of a hero who leaps there to strike her, since the column hurts all the
// way up; it is as wide as the strip in which the column touches a hero. One that sweeps across is signed
// along its way as it goes (`SignSweep`).
void DizuzBlueMoon::WarnOfWaterfall(const SpikeTerrain& fall) {
    if (WayOf(*fall.object) != WaterfallWay::Up) return;
    const HXHitBox& box = fall.hbTouch;
    Vec2 at = Vec2(fall.object->Position());
    float ticks = 0;
    while (at.y + box.top < FloorY() - kWaterfallReachesTheHero && ticks < kLongestWaterfallSign) {
        at += WaterfallStep(at, WaterfallWay::Up);
        ++ticks;
    }
    if (ticks <= 0) return;
    const float breaksIn = at.x;
    float pouring = 0;
    while (at.y + box.bottom < FloorY() + kLeapingHeroReach && pouring < kLongestWaterfallSign) {
        at += WaterfallStep(at, WaterfallWay::Up);
        ++pouring;
    }
    AttackWarning{.parent = object,
                  .size = Vec2(box.right - box.left + 2 * kHeroHalfWidth, kWaterfallSignHeight),
                  .ticks = ticks + pouring,
                  .snap = false,
                  .everyEdge = true,
                  .at = Vec2(breaksIn, FloorY())}
        .Show();
}

// A waterfall on its side sweeps the whole arena at its height: from the moment it sets off a lane marks the
// band it will cross, from just behind it to beyond the far wall, and draws in behind it as it goes, so that
// a hero it has passed, or who has leapt it, stands clear. One that passes under the floor or over a leap is
// not signed, since it touches no one.
void DizuzBlueMoon::SignSweep(SpikeTerrain& fall, Ref<Warning>& sign) {
    const WaterfallWay way = WayOf(*fall.object);
    const HXHitBox& box = fall.hbTouch;
    const Vec2 at = Vec2(fall.object->Position());
    const float low = at.y + box.bottom;
    const float high = at.y + box.top;
    if (way == WaterfallWay::Up || high < FloorY() - kWaterfallReachesTheHero ||
        low > FloorY() + kLeapingHeroReach)
        return;
    const bool leftward = way == WaterfallWay::Leftward;
    const float wall = leftward ? minX - kBeyondArena : maxX + kBeyondArena;
    const float behind = at.x + (leftward ? box.right + kHeroHalfWidth : box.left - kHeroHalfWidth);
    const float from = leftward ? wall : Max(behind, minX - kBeyondArena);
    const float to = leftward ? Min(behind, maxX + kBeyondArena) : wall;
    if (to <= from) return;
    HoldSign(sign, {.parent = object,
                    .size = {to - from, high - low},
                    .snap = false,
                    .everyEdge = true,
                    .at = Vec2((from + to) / 2, (low + high) / 2)});
}

void DizuzBlueMoon::State_Waterfall() {
    float& move = timers.move;
    float& shoot = timers.shoot;
    SetWaterY(Lerp(startWaterHeight, targetWaterHeight, (move - 1) / 3));
    const float drift = Max(waterfallRise - 0.75f * move, 0.0f) * HXStage::deltaTime;
    if (sideWaterfalls == 0) {
        position.y += drift;
    } else {
        position.x -= Side() * drift;
    }
    move += HXStage::deltaTime * kSecond;
    shoot += HXStage::deltaTime;
    if (move < kWaterfallsUntil && shoot >= 10) {
        shoot -= waterfallEvery + (sideWaterfalls > 0 ? kSideExtra : 0);
        ReleaseWaterfall();
    }
    if (move > kAttackLength) {
        shoot = 0;
        move = 0;
        currentWaterfall = 0;
        const float s = Side();
        if (targetWaterHeight > waterHeightLow) {
            const Vec2 hero = targetPlayer ? targetPlayer->position : position;
            targetPosition = {Clamp(hero.x - kBesideTheHero * s, minX, maxX),
                              Clamp(hero.y, start.y, start.y + kFloatHeight)};
            state = &DizuzBlueMoon::State_Float;
        } else {
            FaceX(start.x);
            if (position.y < start.y + kJumpBelow) {
                if (animator) animator->Play("JumpUp");
                PlaySound(sfxJump);
            }
            if (position.y < start.y + kBombHeight) {
                onGround = false;
                state = &DizuzBlueMoon::State_JumpToBoost;
            } else {
                targetPosition = {position.x, start.y + kBombHeight};
                dropBombs = true;
                state = &DizuzBlueMoon::State_Float;
            }
        }
        velocity = {0, position.y < start.y + kRiseFast ? 10.0f : 2.0f};
    } else if (move > kAttackEnding && animator) {
        const std::string_view now = animator->StateName();
        if (now != "Float" && now != "AimUp90_End" && now != "AimStraight_End")
            animator->Play(sideWaterfalls > 0 ? "AimStraight_End" : "AimUp90_End");
    }
    InteractWithObjects();
    ShaderUpdate();
}

void DizuzBlueMoon::State_Float() {
    FaceX(start.x);
    const float k = 15 * HXStage::frameScale;
    position = (targetPosition + position * (k - 1)) / k;
    float& move = timers.move;
    const bool heroDown =
        targetPlayer && (targetPlayer->IsKOd() || targetPlayer->IsKOdRecoverablyOrRecovering());
    if (!heroDown) move += HXStage::deltaTime * kSecond;
    if (move > kFloatLength) {
        move = 0;
        velocity = {};
        if (animator) animator->Play("Rolling");
        WarnOfDash(dropBombs ? kDoubleDashEdge : kDashEdge, false);
        if (dropBombs) {
            dropBombs = false;
            state = &DizuzBlueMoon::State_Boost;
        } else {
            state = &DizuzBlueMoon::State_BoostOnce;
        }
        AttackWarning{
            .parent = object, .size = {64, 64}, .ticks = 60, .everyEdge = true, .at = Vec2(-600, 600)}
            .Show();
        PlaySound(sfxBoostStart);
    }
    InteractWithObjects();
    ShaderUpdate();
}

// The dash crosses the arena at her height: a band marks the lane, from where she winds up to where she
// stops, until she has passed through it, and draws in behind her as she dashes (`DrawInDashLane`).
void DizuzBlueMoon::WarnOfDash(float inset, bool backsAway) {
    const float s = Side();
    const float from = position.x - (backsAway ? s * kBackAway * kWindUp / kSecond : 0);
    const float to = s > 0 ? maxX - inset : minX + inset;
    const float length = Abs(to - from) + 2 * kBoxHalfWidth;
    if (s * (to - from) <= 0) return;
    dashLane = AttackWarning{.parent = object,
                             .size = {length, kDashSignHeight},
                             .ticks = kWindUp / kSecond + length / kDashSpeed,
                             .snap = false,
                             .at = Vec2((from + to) / 2, position.y)}
                   .Show();
    if (dashLane) dashLaneSpawn = dashLane->spawnCount;
}

// What she has dashed past is clear: a hero who leapt her, or whom she passed by, lands out of the lane.
void DizuzBlueMoon::DrawInDashLane(float inset) {
    if (!dashLane || dashLane->parentObject.Get() != object || dashLane->spawnCount != dashLaneSpawn) return;
    const float s = Side();
    const float behind = position.x - s * (kBoxHalfWidth + kHeroHalfWidth);
    const float to = (s > 0 ? maxX - inset : minX + inset) + s * kBoxHalfWidth;
    const float length = s * (to - behind);
    if (length <= 0) return;
    dashLane->Resize({length, kDashSignHeight});
    dashLane->position = dashLane->start = Vec2((behind + to) / 2, dashLane->start.y);
}

void DizuzBlueMoon::State_JumpToBoost() {
    InteractWithObjects();
    FormPhysics();
    ShaderUpdate();
    if (Stopped() || velocity.y > 0) return;
    if (animator) animator->Play("Rolling");
    state = &DizuzBlueMoon::State_Boost;
    WarnOfDash(kDoubleDashEdge, false);
    PlaySound(sfxBoostStart);
}

void DizuzBlueMoon::DashBoxes() {
    hbWeakpoint.enabled = false;
    hbBlock.enabled = true;
    hbBlock.left = -kBoxHalfWidth;
    hbBlock.right = kBoxHalfWidth;
}

bool DizuzBlueMoon::WindUp(bool backsAway) {
    float& move = timers.move;
    float& shoot = timers.shoot;
    if (move < kWindUp) {
        if (backsAway) position.x -= kBackAway * Side() * HXStage::deltaTime;
        move += HXStage::deltaTime * kSecond;
        if (move >= kWindUp) {
            move = kWindUp;
            shoot = 0;
            PlaySound(sfxBoostLaunch);
            if (armorContainer) armorContainer->SetActive(false);
            if (animator) animator->Play("DragonBoost2");
            if (!newBoostFlame) newBoostFlame = DragonBoost::Light(*this);
        }
        shoot += HXStage::deltaTime;
        if (shoot >= 1) {
            shoot -= kSparkleSpacing;
            Sparkle::Spawn(position + Scatter(24));
        }
        return false;
    }
    return true;
}

bool DizuzBlueMoon::AtEdge(float inset) const {
    return (direction == FACING_RIGHT && position.x > maxX - inset) ||
           (direction == FACING_LEFT && position.x < minX + inset);
}

void DizuzBlueMoon::PutOutFlame() {
    if (newBoostFlame) HXStage::DestroyStageObject(newBoostFlame);
    newBoostFlame = nullptr;
}

void DizuzBlueMoon::TrailBubbles() {
    if (HXStage::FindObjectType("Bubble") < 0) return;
    const float widths[] = {40, 44, 48};
    for (int i = 0; i < 3; ++i) {
        const Ref<Bubble> bubble = Bubble::Spawn(position.x, object->Position().y - 8);
        if (!bubble) continue;
        bubble->splashBubble = true;
        bubble->xSpeed = Random::Float(2, 4) * (i == 1 ? -1.0f : 1.0f);
        bubble->ySpeed = Random::Float(-6, -1);
        bubble->width = widths[i];
        bubble->waterSurfaceY = WaterY();
    }
}

void DizuzBlueMoon::State_BoostOnce() {
    DashBoxes();
    if (!WindUp(boostPass >= 1)) return;
    float& shoot = timers.shoot;
    const float s = Side();
    if (!AtEdge(kDashEdge)) {
        velocity.x = 5 * s;
        position.x += kDashSpeed * s * HXStage::deltaTime;
        DrawInDashLane(kDashEdge);
        PlayerCheck();
        shoot += HXStage::deltaTime;
        if (shoot >= 1) {
            shoot -= kBubbleSpacing;
            TrailBubbles();
        }
        return;
    }
    PutOutFlame();
    hbBlock.enabled = false;
    hbWeakpoint.enabled = true;
    if (armorContainer) armorContainer->SetActive(true);
    EnterWaterfall();
}

void DizuzBlueMoon::DropBigBubble() {
    const Ref<ProjectileRocket> bubble = ProjectileRocket::Spawn(position);
    if (!bubble) return;
    bubble->startOffset = position;
    bubble->animatorController = bigBubbleAnimator;
    if (const Ref<Animator> look = bubble->object->Get<Animator>()) look->SetController(bigBubbleAnimator);
    bubble->direction = FACING_RIGHT;
    bubble->explodeType = HXExplodeType::SPLASHBOMB;
    bubble->damageElementType = kMetal;
    bubble->rocketType = HXRocketType::SMOOTH;
    bubble->dropGravity = 0;
    bubble->angle = 270 + 0.075f * (position.x - start.x);
    bubble->sfxLaunch = nullptr;
    bubble->sfxExplode = sfxBigBubbleHit;
    bubble->parentObject = this;
    bubble->faction = faction;
    bubble->destroyOnPlatforms = true;
    bubble->launchAnimationName = "";
    WarnOfBigBubble(*bubble);
}

// A big bubble hangs a moment where she let it go, over a leaping hero's head, then falls, leaning out from
// the middle: a sign on the floor marks the strip where it comes down through a standing hero, from the
// moment it is let go until it bursts, so that a hero sees where to stand clear of it as she passes overhead.
void DizuzBlueMoon::WarnOfBigBubble(const ProjectileRocket& bubble) {
    const Vec2 way = Direction(bubble.angle);
    const float ground = FloorY() - kWaterfallReachesTheHero + kBigBubbleMeetsGround;
    Vec2 at = bubble.position;
    float speed = 0;
    float ticks = kBigBubbleHangs;
    float from = at.x;
    float to = at.x;
    bool reaches = false;
    while (at.y > ground && ticks < kLongestWaterfallSign) {
        speed = Min(speed + bubble.acceleration, bubble.topSpeed);
        at += way * speed;
        ++ticks;
        if (at.y - kBigBubbleHalf > FloorY() + kLeapingHeroReach) continue;
        from = reaches ? Min(from, at.x) : at.x;
        to = reaches ? Max(to, at.x) : at.x;
        reaches = true;
    }
    if (!reaches) return;
    AttackWarning{.parent = object,
                  .size = Vec2(to - from + 2 * (kBigBubbleHalf + kHeroHalfWidth), kWaterfallSignHeight),
                  .ticks = ticks + kBigBubbleBursts,
                  .snap = false,
                  .everyEdge = true,
                  .at = Vec2((from + to) / 2, FloorY())}
        .Show();
}

void DizuzBlueMoon::State_Boost() {
    ShaderUpdate();
    float& move = timers.move;
    float& shoot = timers.shoot;
    int& pass = boostPass;
    if (move < 1) DashBoxes();
    if (move < 1 && !WindUp(pass >= 1)) return;
    const float s = Side();
    if (move < 1 && !AtEdge(kDoubleDashEdge)) {
        velocity.x = 5 * s;
        position.x += kDashSpeed * s * HXStage::deltaTime;
        DrawInDashLane(kDoubleDashEdge);
        shoot += HXStage::deltaTime;
        if (shoot >= 1) {
            shoot -= kBigBubbleSpacing;
            DropBigBubble();
        }
        PlayerCheck();
        return;
    }
    if (move < 1 && pass < 1) {
        FaceX(start.x);
        if (animator) animator->Play("Rolling");
        move = 0;
        pass = 1;
        if (armorContainer) armorContainer->SetActive(true);
        WarnOfDash(kDoubleDashEdge, true);
        PlaySound(sfxBoostStart);
        PutOutFlame();
        return;
    }
    if (move < 1) {
        // The fall, drifting on from the dash.
        hbBlock.enabled = false;
        hbWeakpoint.enabled = true;
        if (armorContainer) armorContainer->SetActive(true);
        if (animator) animator->Play("Jumping_Loop");
        FormPhysics();
        if (onGround || position.y < start.y) {
            position.y = start.y;
            move = 1;
            if (animator) animator->Play("Crouching");
        }
        PutOutFlame();
        InteractWithObjects();
        return;
    }
    // The guard, until it leaps home.
    hbBlock.enabled = true;
    hbWeakpoint.enabled = false;
    velocity.x = 0;
    groundVel = 0;
    if (invincibility > 0) {
        if (animator) animator->Play("Block");
        if (targetPlayer) FaceX(targetPlayer->position.x);
    }
    move = Min(move + HXStage::deltaTime * kSecond, kGuardLength);
    const bool heroDown =
        targetPlayer && (targetPlayer->IsKOd() || targetPlayer->IsKOdRecoverablyOrRecovering());
    if (!heroDown && move >= kGuardLength) {
        hbWeakpoint.enabled = true;
        hbBlock.enabled = false;
        if (animator) animator->Play("Jumping");
        move = 0;
        shoot = 0;
        pass = 0;
        FaceX(start.x);
        JumpToX(start.x, kJumpHome);
    }
    InteractWithObjects();
}

void DizuzBlueMoon::PlayerCheck() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch))
            continue;
        PendingHurt{.damage = 1, .knockbackX = velocity.x * 0.6f, .knockbackY = velocity.y * 0.6f}.On(
            player, HurtSource::Box(*this, hbBlock));
        player.Action_HitSpark(*this);
        HXSaveManager::previousBoss = "Dizuz";
    }
}

// Nothing in the fight leads here: a swim in a bubble of water, kept for a fight that wants it.
void DizuzBlueMoon::State_SpawnBubble() {
    float& move = timers.move;
    float& shoot = timers.shoot;
    position.y += Max(2 - 0.5f * move, 0.0f) * HXStage::deltaTime;
    move += HXStage::deltaTime * kSecond;
    shoot += HXStage::deltaTime;
    if (shoot >= 18) {
        shoot -= 18;
        ReleaseWaterfall();
    }
    if (move > 1.5f && waterBubble) {
        shoot = 0;
        Object& bubble = *waterBubble->object;
        const float grown = bubble.LocalScale().x + 0.01f * HXStage::deltaTime;
        const float a = Min(grown, 1.0f);
        bubble.SetLocalScale({a, a, 1});
        waterBubble->hbTouch = {-400 * a, 400 * a, 400 * a, -400 * a, true};
        waterBubble->RedrawCircle();
        if (a >= 1) {
            move = 0;
            if (animator) animator->Play("Rolling");
            direction = FACING_RIGHT;
            state = &DizuzBlueMoon::State_Swim;
            PlaySound(sfxBoostStart);
        }
    }
    if (move > 0.3f && animator && animator->Finished()) animator->Play("AimUp90", 0.5f);
    InteractWithObjects();
    ShaderUpdate();
}

void DizuzBlueMoon::State_Swim() {
    if (!waterBubble) return;
    float& move = timers.move;
    const float before = move;
    move += HXStage::deltaTime * kSecond;
    const Vec2 centre = Vec2(waterBubble->object->Position());
    if (before < 0.5f) {
        const float k = 8 * HXStage::frameScale;
        position = (centre + position * (k - 1)) / k;
        if (move >= 0.5f) {
            PlaySound(sfxBoostLaunch);
            if (armorContainer) armorContainer->SetActive(false);
            if (animator) animator->Play("DragonBoost2");
        }
        return;
    }
    const Vec2 last = position;
    const float radius = kSwimRadius * Min(2 * (move - 0.5f), 1.0f);
    position = centre + Direction(360 * move) * radius;
    angle = WrapAngle(AimAngle(last, position));
}

}  // namespace headlong
