#include "game/bosses/shell_growth/shell_growth.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/backgrounds/background_scrolling.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFirstGravity = 0.33f;  ///< Per tick, in its first leap.
constexpr float kGravity = 0.15f;
constexpr float kBuoyancy = 0.2f;
constexpr float kSwimBack = -4;  ///< Its drift under water, and at the water line.
constexpr float kPoseDownBelow = -5;
constexpr float kPoseMidBelow = 3;
constexpr float kDiveHalvedBelow = -5;
constexpr float kDriftEase = 0.2f;
constexpr float kSettle = 16;  ///< Of the body below the water line, as it floats.
constexpr float kSunk = -60;   ///< Of the body against the water line, as it bites from below.
constexpr float kSplashSpread = 48;
constexpr float kSurfaceSplash = -36;
constexpr float kSurfaceSideSplash = -30;
constexpr float kDiveSplash = 60;
constexpr float kDiveSideSplash = 48;
constexpr float kBiteSplash = 36;
constexpr float kBiteSideSplash = 30;

// The jump over the reef.
constexpr Vec2 kReefProbe{80, 8};
constexpr float kReefProbeRadius = 8;
constexpr Vec2 kClimb{3.5f, 9};
constexpr float kClimbFade = 0.375f;
constexpr float kClimbEnd = 3;

constexpr float kStartAfter = 40;  ///< Ticks afloat before a bite.
constexpr float kOpenSpeed = 6;    ///< Pixels per tick of the top half.
constexpr float kTopRaise = 120;   ///< Of the top half, over its start, while it bites from above.
constexpr float kBottomRaise = 180;
constexpr float kRapidRaise = 240;
constexpr float kTopTravel = 4;  ///< Pixels per tick.
constexpr float kTopReach = 460;
// In the bite from below the body comes after its top half towards the seal, but stops this far right of the
// arena's middle: a hero who follows its pearl there stands clear of the seal, where the bike, pushed on at
// it, would ride up its face and out of the fight while the pearl lay open beside it.
constexpr float kBiteFromBelowEnds = 190;
constexpr float kToothAfter = 40;  ///< Ticks before the first tooth of a bite from above or below.
constexpr float kToothRewind = 20;
constexpr float kRapidEase = 20;
constexpr float kRapidLead = 40;  ///< Pixels that it aims short of the player.
constexpr float kPauseBeforeLeaving = 50;
// Open, the pearl swells up out of its mouth to stand a little over the planks, so that a blow struck
// standing on them meets it however the body bobs or sinks: a whip, and the bike's jab, which rides higher.
constexpr float kPearlRise = 24;
constexpr float kPearlRiseSpeed = 2;  ///< Pixels per tick.

// The signs of a bite's teeth: a column over the planks where each tooth will leave, and where it crosses
// them in flight, from the water line to over the head of a hero there. It reaches a hero's half width past
// the tooth to either side, so that a hero whose middle stands outside it is never touched.
constexpr float kToothSignWidth = 40;
constexpr float kToothSignHeight = 150;
// That the sign of a tooth in flight stands, as it crosses: one from above is past a hero's height at once
// and under the water by then, while one from below comes up through the planks only after half a second, so
// its sign stands until it bursts.
constexpr float kToothSignTicks = 30;
// How long before a tooth leaves its sign stands still where it will leave, so that a hero there has the
// time a player takes to see it and step out: a tooth from above is at her head at once, one from below
// comes up to the planks half a second after it leaves.
constexpr float kTopToothSigned = 50;
constexpr float kBottomToothSigned = 26;
// Ticks between the teeth of a bite from above or below: the clock is rewound to 20 and lets the next go once
// it has passed 40.
constexpr float kToothSpacing = 21;
// Where a tooth will leave is foretold to within a tick of its half's travel.
constexpr float kForetold = 4;
// In the rapid bite each half is bound at its turn for where the hero stood this long before it, when its
// sign went up over the way there: its teeth leave from 20 ticks after the turn.
constexpr float kRapidAimAhead = 28;
constexpr float kRapidToothFirst = 20;  ///< Ticks after a half's turn, until 60.
constexpr float kRapidToothLast = 60;
// The sign of its leap over the reef, from the moment that the reef sets off until it is back in the water:
// it stands still over the whole stretch of planks where the shell comes up through them and comes down again
// ahead, from a little behind where it set off, and up over the top of its arc, about 150 over the planks, so
// that a hero who jumps there is still in the sign, and reads that the body will meet her in the air too.
constexpr float kLeapSignHeight = 240;
// Its body has moved on a little by the time it comes up through the planks, so that the sign begins just
// behind it there, leaving the shore side room for a hero to stand clear. At either end the sign reaches a
// hero's half width past its body, from the planks up over a hero who jumps there, so that a hero whose
// middle stands outside it is never touched.
constexpr float kLeapSignBehind = 42;
constexpr float kLeapSignAhead = 386;

}  // namespace

DESCRIBE_CLASS(ShellGrowth, ShellBase) {
    FIELDS(waterSurface, arenaCenter, scrollingTerrain, bgScroller, conveyor);
}

void ShellGrowth::SetUp() {
    SetUpShell();
    pearlRestY = childWeakpoint->object->LocalPosition().y;
    toothSigns.resize(topShellTeeth.Count() + bottomShellTeeth.Count());
    if (scrollingTerrain) scrollingTerrainStartX = scrollingTerrain->Position().x;
}

float ShellGrowth::WaterLevel() const {
    return waterSurface->position.y;
}

float ShellGrowth::ArenaX() const {
    return arenaCenter->object->Position().x;
}

void ShellGrowth::Tick() {
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    if (state == &BossBase::State_Death || state == &ShellGrowth::State_DeathPause) {
        DropSign(topTeethSign, *object);
        DropSign(bottomTeethSign, *object);
        DropSign(topNextSign, *object);
        DropSign(bottomNextSign, *object);
        for (Ref<Warning>& sign : toothSigns) DropSign(sign, *object);
        DropSign(leapSign, *object);
        return;
    }
    ShowTheShell();
    KeepThePearlUp();
    SignTheTeeth();
}

void ShellGrowth::KeepThePearlUp() {
    const bool open = childWeakpoint->hbWeakpoint.enabled;
    const float sunk = open ? Max(WaterLevel() + kSettle - position.y, 0.0f) : 0;
    pearlRise = MoveTowards(pearlRise, open ? kPearlRise : 0, kPearlRiseSpeed * HXStage::deltaTime);
    const Vec3 at = childWeakpoint->object->LocalPosition();
    childWeakpoint->object->SetLocalPosition(Vec3(at.x, pearlRestY + pearlRise + sunk, at.z));
}

Vec2 ShellGrowth::ToothSignAt(float x) const {
    return {x, WaterLevel() + kToothSignHeight / 2};
}

void ShellGrowth::SignTheTeeth() {
    const bool opening = state == &ShellGrowth::State_OpenShell;
    const bool fromAbove = state == &ShellGrowth::State_TopShell || (opening && nextAttack % 4 <= 1);
    const bool fromBelow = state == &ShellGrowth::State_BottomShell;
    for (int i = 0; i < static_cast<int>(toothSigns.size()); ++i) {
        const bool top = i < topShellTeeth.Count();
        const int tooth = top ? i : i - topShellTeeth.Count();
        const std::optional<float> at =
            (top ? fromAbove : fromBelow) ? ToothLeavesAt(top, tooth) : std::nullopt;
        // Once its tooth has left, its sign lapses as the sign of the tooth in flight comes up in its place.
        if (!at) continue;
        HoldSign(toothSigns[i], {.parent = object,
                                 .size = {kToothSignWidth + 2 * kForetold, kToothSignHeight},
                                 .snap = false,
                                 .at = ToothSignAt(*at),
                                 .underHeroes = true});
    }
    SignTheRapidHalf(topTeethSign, topNextSign, true);
    SignTheRapidHalf(bottomTeethSign, bottomNextSign, false);

    const bool leaping = (state == &ShellGrowth::State_SelectAttack && scrollTerrainEnabled) ||
                         (state == &ShellGrowth::State_Intro && !firstJump && !underwater);
    if (!leaping) return DropSign(leapSign, *object);
    HoldSign(leapSign, {.parent = object,
                        .size = {kLeapSignBehind + kLeapSignAhead, kLeapSignHeight},
                        .snap = false,
                        .at = Vec2(leapFrom + (kLeapSignAhead - kLeapSignBehind) / 2,
                                   WaterLevel() + kLeapSignHeight / 2),
                        .underHeroes = true});
}

std::optional<float> ShellGrowth::ToothLeavesAt(bool top, int tooth) const {
    const int next = currentTooth;
    if (tooth < next || tooth >= (top ? topShellTeeth : bottomShellTeeth).Count()) return std::nullopt;
    // Until the first tooth leaves, the half waits where it is; from then on it sails on at its pace.
    const float first = state == &ShellGrowth::State_OpenShell
                            ? Max(kOpenAbove - topOffset.y, 0.0f) / kOpenSpeed + kToothAfter + 1
                            : Max(kToothAfter + 1 - genericTimer, 0.0f);
    const float until = first + static_cast<float>(tooth - next) * kToothSpacing;
    if (until > (top ? kTopToothSigned : kBottomToothSigned)) return std::nullopt;
    // A half sets off in the tick after its first tooth leaves, and a tooth from above leaves from where its
    // half was drawn a tick before.
    const float sailing = Max(next > 0 ? until - (top ? 1 : 0) : until - first - 1, 0.0f);
    const float x = (top ? topShellTeeth : bottomShellTeeth)[tooth]->Position().x;
    if (top) return x + kTopTravel * sailing;
    return x + Min(kTopTravel * sailing, Max(ArenaX() + kBiteFromBelowEnds - position.x, 0.0f));
}

float ShellGrowth::RapidEased(float x, float bound, float ticks) {
    return bound + (x - bound) * std::pow(1 - 1 / kRapidEase, Max(ticks, 0.0f));
}

void ShellGrowth::SignTheRapidHalf(Ref<Warning>& sign, Ref<Warning>& nextSign, bool top) {
    const Array<Ref<Object>>& teeth = top ? topShellTeeth : bottomShellTeeth;
    const int next = top ? currentTooth : currentToothB;
    // Once its last tooth has left, its signs lapse as the sign of that tooth in flight comes up.
    if (state != &ShellGrowth::State_RapidShell || next >= teeth.Count()) return;
    // Where its teeth from `from` to `to` stand across its base, from the leftmost to the rightmost.
    const auto row = [&](int from, int to) {
        Vec2 span{1e9f, -1e9f};
        for (int i = Max(from, 0); i <= Min(to, teeth.Count() - 1); ++i) {
            const float offset = teeth[i]->Position().x - (top ? topBase->Position().x : position.x);
            span = {Min(span.x, offset), Max(span.y, offset)};
        }
        return span;
    };
    // Over the stretch from where the half will be as its first tooth for `bound` can leave, to `bound`, for
    // the teeth in `span`. A tooth leaves from where its half was drawn a tick before.
    const auto over = [&](Ref<Warning>& held, float x, float bound, float setsOff, Vec2 span) {
        const float leaves = RapidEased(x, bound, setsOff - 1);
        float left = Min(leaves, bound) + span.x - kToothSignWidth / 2 - kForetold;
        float right = Max(leaves, bound) + span.y + kToothSignWidth / 2 + kForetold;
        // And over the tooth that has just left, until the sign of its flight comes up in the next frame.
        const ToothLeft& justLeft = lastToothLeft[top ? 0 : 1];
        if (Time::frameCount - justLeft.frame <= 1) {
            left = Min(left, justLeft.x - kToothSignWidth / 2);
            right = Max(right, justLeft.x + kToothSignWidth / 2);
        }
        HoldSign(held, {.parent = object,
                        .size = {right - left, kToothSignHeight},
                        .snap = false,
                        .at = ToothSignAt((left + right) / 2),
                        .underHeroes = true});
    };
    // A half is bound anew at every other turn, the top half first, and lets its teeth go from 20 to 60 ticks
    // after.
    const float now = top ? position.x + topOffset.x : position.x;
    const float bound = top ? targetXTop : targetXBottom;
    const float sinceItsTurn = genericFlag == top ? genericTimer : genericTimer + kRapidTurn;
    // Two of its teeth leave for each place it is bound for, the last two of the place before having left by
    // the time the next is taken.
    if (rapidTurns >= (top ? 1 : 2) && sinceItsTurn <= kRapidToothLast)
        over(sign, now, bound, kRapidToothFirst - sinceItsTurn, row(next, next + 1));
    if (aimTaken && genericFlag != top) {
        over(nextSign, RapidEased(now, bound, kRapidTurn - genericTimer), nextAim, kRapidToothFirst,
             row(next, next + 1));
    }
}

void ShellGrowth::OnToothFired(ProjectileBasic& tooth) {
    lastToothLeft[tooth.velocity.y > 0 ? 1 : 0] = {tooth.position.x, Time::frameCount};
    AttackWarning{.parent = object,
                  .size = {kToothSignWidth, kToothSignHeight},
                  .ticks = tooth.velocity.y > 0 ? kToothLife : kToothSignTicks,
                  .snap = false,
                  .at = ToothSignAt(tooth.position.x),
                  .underHeroes = true}
        .Show();
}

void ShellGrowth::LateTick() {
    if (!HXStage::objectsRegistered) return;
    if (scrollTerrainEnabled && HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) player.position.x += kScrollSpeed * HXStage::deltaTime;
    }
    HXBaseObject::LateTick();
}

void ShellGrowth::ScrollTerrain() {
    if (!scrollTerrainEnabled) return;
    const float step = kScrollSpeed * HXStage::deltaTime;
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) player.position.x -= step;
    }
    if (scrollingTerrain) scrollingTerrain->Translate({-step, 0});
}

void ShellGrowth::ResetTheScroll() {
    if (scrollingTerrain) {
        const Vec3 at = scrollingTerrain->Position();
        scrollingTerrain->SetPosition(scrollingTerrainStartX, at.y, at.z);
    }
    if (bgScroller && bgScroller->chaseWater)
        bgScroller->chaseWater->ShiftSurfaceScrollOffset(-bgScroller->chaseWater->surfaceScrollOffset);
}

void ShellGrowth::Splash(float displacement, float sideDisplacement) {
    waterSurface->CreateSplash(position.x, displacement, true);
    waterSurface->CreateSplash(position.x - kSplashSpread, sideDisplacement, false);
    waterSurface->CreateSplash(position.x + kSplashSpread, sideDisplacement, false);
}

bool ShellGrowth::ReadyToFight() const {
    if (!waterSurface) return false;
    const float x = targetPlayer->position.x;
    return x > position.x + kWakeNear && x < position.x + kWakeFar;
}

void ShellGrowth::EnterFight() {
    velocity = kLeap;
    state = &ShellGrowth::State_Intro;
}

void ShellGrowth::InteractWithObjects() {
    BossBase::InteractWithObjects();
    ScrollTerrain();
}

void ShellGrowth::AfterFlinch() {
    ShowFace(state == &ShellGrowth::State_BottomShell ? 1 : 0);
}

// ---- The leap, and each dive after a jump.

void ShellGrowth::State_Intro() {
    if (!underwater && velocity.y < kPoseDownBelow) {
        currentTopPose = currentBottomPose = POSE_DOWN;
    } else if (velocity.y < kPoseMidBelow) {
        currentTopPose = currentBottomPose = POSE_MID;
    }
    position += velocity * HXStage::deltaTime;
    if (underwater) {
        velocity.y += kBuoyancy * HXStage::deltaTime;
        if (velocity.x > kSwimBack) velocity.x = Max(velocity.x - HXStage::deltaTime, kSwimBack);
        if (position.y > WaterLevel()) {
            Splash(kSurfaceSplash, kSurfaceSideSplash);
            currentTopPose = currentBottomPose = POSE_MID;
            velocity.y = kFloating;
            state = &ShellGrowth::State_SelectAttack;
        }
    } else {
        velocity.y -= (firstJump ? kFirstGravity : kGravity) * HXStage::deltaTime;
        if (velocity.y < 0 && position.y < WaterLevel()) {
            underwater = true;
            if (velocity.y < kDiveHalvedBelow) {
                velocity.y /= 2;
                Splash(kDiveSplash, kDiveSideSplash);
            }
            if (!musicStarted && bgmBoss) {
                HXAudio::PlayMusic(bgmBoss, 0);
                musicStarted = true;
            }
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

// ---- Afloat: the drift, the jumps and the start of each bite.

void ShellGrowth::State_SelectAttack() {
    const float dt = HXStage::deltaTime;
    if (velocity.y <= kFloating) {
        position.y = Ease(position.y, WaterLevel() + kSettle + Bob(), 10);
        topOffset.x = Ease(topOffset.x, topOffsetStart.x, 10);
        topOffset.y = Ease(topOffset.y, topOffsetStart.y, 10);
        if (position.x < ArenaX() - kRestLeftOfCentre) {
            velocity.x = Min(velocity.x + kDriftEase * dt, 0.0f);
        } else {
            velocity.x = Max(velocity.x - dt, kSwimBack);
        }
    }
    AdvanceBob();
    position.x += velocity.x * dt;
    genericTimer += dt;
    if (nextAttack % 2 == 1 && scrollingTerrain) {
        JumpPhase();
    } else {
        if (!targetPlayer) return;
        StartAttack();
    }
    InteractWithObjects();
    ShaderUpdate();
}

bool ShellGrowth::TerrainAhead() const {
    return HXCollision::CheckTerrainCircle(position + kReefProbe, collisionLayer, kReefProbeRadius);
}

void ShellGrowth::JumpPhase() {
    const float dt = HXStage::deltaTime;
    // The reef sets off only once it has drifted back to rest: so it leaps from its place left of the middle,
    // never from where a bite from below carried it, hard by the seal, where a hero who followed its pearl
    // would have nowhere to step clear of the sign.
    const bool afloat = velocity.y <= kFloating;
    if (afloat && velocity.x != 0) return;
    if (!scrollTerrainEnabled) leapFrom = position.x;
    scrollTerrainEnabled = true;
    if (TerrainAhead()) {
        currentTopPose = currentBottomPose = POSE_UP;
        velocity = kClimb;
        position.y += kClimb.y * dt;
        return;
    }
    // Afloat, it waits for the reef; over it, it eases off its climb and falls back in.
    if (afloat) return;
    if (velocity.y > kClimbEnd) velocity.y -= kClimbFade * dt;
    if (velocity.y <= kClimbEnd) {
        underwater = false;
        ++nextAttack;
        firstJump = false;
        state = &ShellGrowth::State_Intro;
    }
    position.y += velocity.y * dt;
}

void ShellGrowth::StartAttack() {
    const float x = targetPlayer->position.x;
    if (velocity.x != 0 || x <= ArenaX() - kArenaHalf || x >= ArenaX() + kArenaHalf ||
        genericTimer <= kStartAfter)
        return;
    genericTimer = toothTimer = 0;
    genericFlag = false;
    aimTaken = false;
    rapidTurns = 0;
    currentTooth = currentToothB = 0;
    currentTopPose = POSE_UP;
    SetWeakpointOpen(true);
    scrollTerrainEnabled = false;
    ResetTheScroll();
    state = &ShellGrowth::State_OpenShell;
}

// ---- The bites.

void ShellGrowth::State_OpenShell() {
    topOffset.y += kOpenSpeed * HXStage::deltaTime;
    if (topOffset.y > kOpenAbove) {
        if (nextAttack % 4 > 1) {
            currentBottomPose = POSE_DOWN;
            targetXTop = targetXBottom = position.x;
            state = &ShellGrowth::State_RapidShell;
        } else {
            state = &ShellGrowth::State_TopShell;
        }
        nextAttack = nextAttack + 1 > 3 ? 0 : nextAttack + 1;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ShellGrowth::State_TopShell() {
    const float dt = HXStage::deltaTime;
    position.y = Ease(position.y, WaterLevel() + kSettle + Bob(), 10);
    topOffset.y = Ease(topOffset.y, topOffsetStart.y + kTopRaise - Bob(), 10);
    AdvanceBob();
    genericTimer += dt;
    if (currentTooth > 0) topOffset.x += kTopTravel * dt;
    if (genericTimer > kToothAfter && currentTooth < topShellTeeth.Count()) {
        genericTimer = kToothRewind;
        FireTooth(topShellTeeth, currentTooth, -kToothSpeed);
    }
    if (topOffset.x >= kTopReach) {
        currentTooth = 0;
        genericTimer = 0;
        currentBottomPose = POSE_DOWN;
        Splash(kBiteSplash, kBiteSideSplash);
        state = &ShellGrowth::State_BottomShell;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ShellGrowth::State_BottomShell() {
    const float dt = HXStage::deltaTime;
    position.y = Ease(position.y, WaterLevel() + kSunk, 10);
    topOffset.y = Ease(topOffset.y, topOffsetStart.y + kBottomRaise, 10);
    genericTimer += dt;
    if (currentTooth > 0) {
        // The top half keeps its place while the body comes to it, and sails back to meet it once it stops.
        topOffset.x -= kTopTravel * dt;
        position.x = Min(position.x + kTopTravel * dt, Max(position.x, ArenaX() + kBiteFromBelowEnds));
    }
    if (genericTimer > kToothAfter && currentTooth < bottomShellTeeth.Count()) {
        genericTimer = kToothRewind;
        FireTooth(bottomShellTeeth, currentTooth, kToothSpeed);
    }
    if (topOffset.x <= topOffsetStart.x) {
        genericTimer = 0;
        topOffset.x = topOffsetStart.x;
        currentBottomPose = POSE_MID;
        state = &ShellGrowth::State_CloseShell;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ShellGrowth::State_RapidShell() {
    position.y = Ease(position.y, WaterLevel() + kSunk, kRapidEase);
    topOffset.y = Ease(topOffset.y, topOffsetStart.y + kRapidRaise, kRapidEase);
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kRapidTurn) {
        if (!targetPlayer) return;
        const float centre = ArenaX();
        if (currentTooth >= topShellTeeth.Count() && targetXBottom == centre &&
            targetXTop == centre + topOffsetStart.x) {
            currentBottomPose = POSE_MID;
            state = &ShellGrowth::State_CloseShell;
        }
        genericTimer -= kRapidTurn;
        ++rapidTurns;
        const bool wasSet = genericFlag;
        genericFlag = !genericFlag;
        const float aim = aimTaken ? nextAim : targetPlayer->position.x - kRapidLead;
        aimTaken = false;
        if (wasSet) {
            targetXBottom = currentToothB < bottomShellTeeth.Count() ? aim : centre;
        } else {
            targetXTop = currentTooth < topShellTeeth.Count() ? aim : centre + topOffsetStart.x;
        }
    }
    if (!aimTaken && genericTimer >= kRapidTurn - kRapidAimAhead) {
        if (!targetPlayer) return;
        nextAim = targetPlayer->position.x - kRapidLead;
        aimTaken = true;
    }
    MoveRapid(kRapidEase);
    RapidTeeth();
    InteractWithObjects();
    ShaderUpdate();
}

void ShellGrowth::State_CloseShell() {
    if (CloseShellAt(WaterLevel() + kSettle)) state = &ShellGrowth::State_SelectAttack;
    InteractWithObjects();
    ShaderUpdate();
}

// ---- The end of the chase.

void ShellGrowth::OnClimax() {
    scrollTerrainEnabled = true;
    ResetTheScroll();
}

void ShellGrowth::LeaveReward() {
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position)) {
            const Vec3 centre = arenaCenter->object->Position();
            card->targetPosition = {centre.x + kCardRightOfCentre, centre.y};
        }
    }
    Shade::Spawn(position);
    genericTimer = 0;
    state = &ShellGrowth::State_DeathPause;
}

void ShellGrowth::State_DeathPause() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kPauseBeforeLeaving) {
        bgScroller->Deactivate();
        conveyor->activationMode = NEVER_ACTIVE;
        HXCamera::stageCamera->ResetRequestCameraHotspot(arenaCenter);
        arenaCenter->SetEnabled(false);
        if (HXPlayer::IsRegistered()) {
            for (HXPlayer& player : HXPlayer::Active()) player.platformVelocityReset = true;
        }
        arenaCenter->right = false;
        // Its last tick scrolls nothing, so its late step must not make up for a scroll either.
        scrollTerrainEnabled = false;
        HXStage::DestroyStageObject(this);
        return;
    }
    ScrollTerrain();
}

}  // namespace headlong
