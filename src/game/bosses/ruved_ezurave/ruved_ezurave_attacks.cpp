/*
 * Drives the core's attacks from throw to impact, along with the crosshair that announces them.
 * State_ChooseAttack hands over to State_Crosshair for a barrage or to State_LaserCharge for the
 * beam, and a finished barrage hands back to it. The states share two counters: explodeTimer holds
 * the volleys finished, and shootTimer the ticks toward the next throw or the beam.
 * ThrowCannonball fixes a shell's landing point and starts its timer, FlyCannonballs runs the
 * timer down to Land, and DrawCannonballs derives the shell's place and size from the same timer.
 * SetUpAttackParts has to run before any of these, since they index the arrays it fills.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/ruved_ezurave/ruved_ezurave.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/bf/bf_vertical_drop.hpp"

namespace headlong {
namespace {

// Divisor of the core's easing: at 30 it covers a thirtieth of the remaining distance in a step.
constexpr float kAimEase = 30;
constexpr float kChargeEase = 60;
// Scale the crosshair jumps to when its target changes. Shrinking by 0.15 a tick, it is back at
// its smallest, 0.5, after 14 ticks.
constexpr float kLockPulse = 2.5f;
constexpr float kCrosshairShrink = 0.15f;
constexpr float kCrosshairSmallest = 0.5f;
constexpr float kCrosshairTint = 0.1f;  ///< Of the way back to its colour, a tick.
constexpr float kLineReach = 48;        ///< Pixels from the crosshair to where its lines start, at scale 1.
constexpr float kLineStart = 30;
constexpr float kLaserEvery = 60;  ///< Ticks of shut jaws before the beam.
constexpr Vec2 kLeftCorner{40, -320};
constexpr Vec2 kRightCorner{600, -320};
constexpr int kImpactBursts = 8;
constexpr float kImpactScatter = 64;
constexpr float kImpactShake = 4;
constexpr float kShellKnockback = 0.6f;
constexpr float kShellFarthest = 10;  ///< Of z, as it lands.
constexpr float kShellSmallest = 0.15f;
/// The sign on the way a shell that falls back on the core will leave it as a beam: pixels out from the core,
/// its size, and the ticks it stands after the shell lands, while the beam charges and sets off.
constexpr float kReflectionSignReach = 120;
constexpr Vec2 kReflectionSign{64, 64};
constexpr float kReflectionSignAfterLanding = 45;

}  // namespace

// Builds the beam's chain, the crosshair's lines and the pool of shells. The shell arrays must all
// reach MAX_CANNONBALLS entries here, because the throwing code indexes them without checking.
void RuvedEzurave::SetUpAttackParts() {
    beam.MakeChain(*object, {.count = waypointsNumber,
                             .lit = pfWaypoint,
                             .unlit = pfWaypointUnlit,
                             .unlitPerLit = waypointsUnlitToLitRatio,
                             .mostLit = maxLitWaypoints});
    if (crosshair) {
        crosshairSprite = crosshair->Get<SpriteRenderer>();
        // Kept before any lock-on can turn the sprite white, as this is the colour State_Crosshair
        // fades back to.
        if (crosshairSprite) crosshairColor = crosshairSprite->color;
    }
    crosshairLines.clear();
    for (int i = 0; i < crosshairCorner.Count() && crosshair && console; ++i) {
        const Vec3 at = crosshair->Position();
        const Ref<Object> copy = Instantiate(
            pfCrosshairLine, {.position = at, .parent = console->object, .keep = Keep::WorldPose});
        Ref<LineRenderer> line = copy ? copy->Get<LineRenderer>() : Ref<LineRenderer>();
        if (line) {
            const float a = (45 + 90 * static_cast<float>(i)) * kDegToRad;
            // The points below are world positions, so the lines must not add the transform of the
            // console they hang from.
            line->useWorldSpace = true;
            line->points.resize(2);
            line->points[1] = at + Vec3(kLineStart * std::cos(a), kLineStart * std::sin(a), 0);
            line->points[0] = crosshairCorner[i] ? crosshairCorner[i]->Position() : at;
            line->sortingOrder = console->sortingOrder - 1;
        }
        // Pushed even when empty, so that line i always belongs to corner i.
        crosshairLines.push_back(line);
    }
    // The aim and its lines show only while it takes aim.
    SetCrosshairShown(false);
    cannonball.clear();
    cannonballTimer.assign(MAX_CANNONBALLS, 0.0f);
    cannonballOffset.clear();
    cannonballTargetOffset.assign(MAX_CANNONBALLS, Vec2());
    // Shells are made once and reused. Even slots fly from the left corner and odd ones from the
    // right, so a volley alternates sides. Without a prefab the slots stay empty, yet their timers
    // still run and Land still takes effect.
    for (int i = 0; i < MAX_CANNONBALLS; ++i) {
        cannonball.push_back(pfCannonball ? Instantiate(pfCannonball) : Ref<Object>());
        if (cannonball.back()) cannonball.back()->SetActive(false);
        cannonballOffset.push_back(i % 2 == 0 ? kLeftCorner : kRightCorner);
    }
}

// Switches the lines along with the crosshair, so during set-up it has to come after the lines are
// made.
void RuvedEzurave::SetCrosshairShown(bool shown) {
    if (crosshair) crosshair->SetActive(shown);
    for (const Ref<LineRenderer>& line : crosshairLines) {
        if (line) line->object->SetActive(shown);
    }
}

bool RuvedEzurave::Targeting() const {
    // The first two volleys (explodeTimer 0 and 1) aim at the hero wherever she is; later ones
    // only when she is over 400 pixels from the core. The first test passes without a target, so a
    // true result does not prove that targetPlayer is set.
    return explodeTimer < 2 || (targetPlayer && Length(targetPlayer->position - position) > kTargetRange);
}

Vec2 RuvedEzurave::OrbitPoint() const {
    // Four degrees for each unit of platformTimer, a full turn in 90. Throws 10 units apart
    // therefore land 40 degrees apart around the core.
    const float a = 4 * HXStage::platformTimer * kDegToRad;
    return position + kOrbitRadius * Vec2(std::cos(a), std::sin(a));
}

// Two barrages for every beam: the beam comes once the jaws have stood shut a second.
void RuvedEzurave::State_ChooseAttack() {
    if (jaws && jaws->IsClosed()) shootTimer += HXStage::deltaTime;
    // A finished barrage leaves explodeTimer at 4, which keeps this branch shut until the counter
    // is zeroed.
    if (explodeTimer < 3) {
        SetCrosshairShown(true);
        state = &RuvedEzurave::State_Crosshair;
    }
    if (shootTimer > kLaserEvery) {
        explodeTimer = 0;
        shootTimer = 0;
        Show(crosshairA, true);
        Show(crosshairB, true);
        state = &RuvedEzurave::State_LaserCharge;
        if (jaws) {
            jaws->Open();
            HXAudio::PlaySfx(jaws->sfxFall);
        }
        HXAudio::PlaySfx(sfxLaserCharge);
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Four volleys of ten shells from the window's lower corners; the last two aim at a hero near the core only
// if she keeps away, and otherwise fall back about the core, off whose shield they come back as beams.
void RuvedEzurave::State_Crosshair() {
    if (targetPlayer) {
        const float k = kAimEase * HXStage::frameScale;
        // Across, the core eases back to its starting place; up and down, it follows the hero.
        // With k at 30, a core 300 pixels from start.x moves to 290 away.
        position.x = (start.x + (k - 1) * position.x) / k;
        position.y = ((k - 1) * position.y + targetPlayer->position.y) / k;
        const bool locked = Targeting();
        // The pulse, flash and sound belong to the change between hero and core, in either
        // direction, not to each tick of aiming.
        if (locked != targetingPlayer) {
            targetingPlayer = locked;
            if (crosshair) {
                const Vec3 scale = crosshair->LocalScale();
                crosshair->SetLocalScale(Vec3(kLockPulse, kLockPulse, scale.z));
            }
            if (crosshairSprite) crosshairSprite->color = kWhite;
            HXAudio::PlaySfx(sfxLockOn);
        }
        const HXCamera& view = *HXCamera::stageCamera;
        const Vec2 aim = targetingPlayer ? targetPlayer->position : OrbitPoint();
        PlaceCrosshair(Vec2(aim.x - view.left, aim.y - view.top));
    }
    if (crosshair) {
        Vec3 scale = crosshair->LocalScale();
        scale.x = std::max(scale.x - kCrosshairShrink * HXStage::deltaTime, kCrosshairSmallest);
        scale.y = std::max(scale.y - kCrosshairShrink * HXStage::deltaTime, kCrosshairSmallest);
        crosshair->SetLocalScale(scale);
    }
    if (crosshairSprite) {
        const Color c = crosshairSprite->color;
        // Each call closes a tenth of the gap: 90% of the flash is left after one, 81% after two.
        crosshairSprite->color = Lerp(c, crosshairColor, kCrosshairTint);
    }
    DrawCrosshairLines();
    // Once she is knocked out the throw timer stands still, though the aim goes on moving.
    if (targetPlayer && !targetPlayer->IsKOd(false)) {
        shootTimer += HXStage::deltaTime;
        if (shootTimer > kFirstThrow) ThrowCannonball();
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Takes pixels from the view's top left and divides by the zoom to reach the console's scale: 300
// across at zoom 1.5 becomes 200. The clamp needs a window at least 48 wide and high, twice the
// margin; otherwise its bounds cross, which std::clamp does not allow.
void RuvedEzurave::PlaceCrosshair(Vec2 onScreen) {
    if (!crosshair || crosshairCorner.Count() < 4) return;
    const float zoom = HXCamera::stageCamera->GetZoom();
    const Vec3 topRight = crosshairCorner[0]->Position();
    const Vec3 topLeft = crosshairCorner[1]->Position();
    const Vec3 bottomLeft = crosshairCorner[2]->Position();
    const float x =
        std::clamp(onScreen.x / zoom, topLeft.x + kCrosshairMargin, topRight.x - kCrosshairMargin);
    const float y =
        std::clamp(onScreen.y / zoom, bottomLeft.y + kCrosshairMargin, topLeft.y - kCrosshairMargin);
    crosshair->SetPosition(Vec3(x, y, crosshair->Position().z));
}

void RuvedEzurave::DrawCrosshairLines() {
    if (!crosshair) return;
    const Vec3 at = crosshair->Position();
    const float s = crosshair->LocalScale().x;
    for (int i = 0; i < crosshairLines.Count() && i < crosshairCorner.Count(); ++i) {
        LineRenderer* line = crosshairLines[i].Get();
        if (!line || !crosshairCorner[i]) continue;
        // 45, 135, 225 and 315 degrees, matching the corners' order from top right round to bottom
        // right. The gap about the crosshair grows with its scale: 120 pixels at 2.5, 24 at 0.5.
        const float a = (45 + 90 * static_cast<float>(i)) * kDegToRad;
        line->points[0] = at + Vec3(kLineReach * s * std::cos(a), kLineReach * s * std::sin(a), 0);
        line->points[1] = crosshairCorner[i]->Position();
    }
}

// Call only with targetPlayer set, as State_Crosshair does, since the aimed branch reads it
// unchecked.
void RuvedEzurave::ThrowCannonball() {
    // Subtracting rather than zeroing brings the timer back over kFirstThrow ten ticks later and
    // carries any excess over.
    shootTimer -= kThrowSpacing;
    const int c = currentCannonball;
    // Anything above zero marks the shell as flying; at zero FlyCannonballs would skip it. A slot
    // comes round again after ten throws, about 100 ticks, well past a flight of 35.
    cannonballTimer[c] = std::max(cannonballTimer[c], 0.01f);
    if (cannonball[c]) cannonball[c]->SetActive(true);
    if (Targeting()) {
        cannonballTargetOffset[c] = targetPlayer->position;
        AttackWarning{.parent = targetPlayer->object,
                      .size = {hbCannonball.right, hbCannonball.top},
                      .ticks = cannonballImpactTime,
                      .snap = false}
            .Show();
    } else {
        cannonballTargetOffset[c] = OrbitPoint();
        SignTheReflection(cannonballTargetOffset[c]);
    }
    currentCannonball = c + 1;
    if (currentCannonball >= MAX_CANNONBALLS) {
        currentCannonball = 0;
        explodeTimer += 1;
        // After the first and second volleys the timer restarts at 30, a pause of some 90 ticks.
        // The third sets no pause, so the fourth follows at the ordinary spacing.
        if (explodeTimer < 3) shootTimer = kVolleyRest;
        if (explodeTimer >= kVolleys) {
            SetCrosshairShown(false);
            targetingPlayer = false;
            state = &RuvedEzurave::State_ChooseAttack;
        }
    }
    HXAudio::PlaySfx(sfxCannonball);
}

// The beam leaves along the line from the core through where the shell lands, so the sign stands on that
// line, clear of the core, from the throw until the beam has gone by it.
void RuvedEzurave::SignTheReflection(Vec2 landing) const {
    // A shell landing 20 pixels right of the core puts the sign 140 pixels right of it. The
    // landing must differ from the core's position to give a direction; the orbit's radius sees to
    // that.
    const Vec2 out = Normalized(landing - position);
    AttackWarning{.parent = object,
                  .size = kReflectionSign,
                  .ticks = cannonballImpactTime + kReflectionSignAfterLanding,
                  .snap = false,
                  .at = landing + kReflectionSignReach * out}
        .Show();
}

void RuvedEzurave::FlyCannonballs() {
    for (int i = 0; i < cannonballTimer.Count(); ++i) {
        if (cannonballTimer[i] <= 0) continue;
        // From 0.01, a flight of 35 ticks reaches 1 on the 35th.
        cannonballTimer[i] += HXStage::deltaTime / cannonballImpactTime;
        if (cannonballTimer[i] < 1) continue;
        cannonballTimer[i] = 0;
        if (cannonball[i]) cannonball[i]->SetActive(false);
        Land(i);
    }
}

// A shell that falls back on the core comes off its shield as a beam; any other bursts where it lands.
void RuvedEzurave::Land(int i) {
    const Vec2 at = cannonballTargetOffset[i];
    // Measured from where the core is now, not where it was at the throw. A shell aimed at a hero
    // close to the core can thus come back too.
    if (Length(at - position) < kReflectRange) {
        if (ChargeBeam::IsRegistered()) {
            // This local beam hides the member of the same name, which is the cannon's own.
            if (const Ref<ChargeBeam> beam = ChargeBeam::Spawn(at)) {
                beam->direction = FACING_RIGHT;
                beam->angle = AimAngle(position, at);
                beam->parentObject = childWeakpoint ? childWeakpoint->object : object;
                beam->showLaser = true;
                beam->ruvedEzuraveMode = true;
                beam->faction = faction;
            }
        }
        HXAudio::PlaySfx(sfxReflect);
        return;
    }
    for (int b = 0; b < kImpactBursts; ++b)
        WhiteBurst::Spawn(at + Vec2(Random::Float(-kImpactScatter, kImpactScatter),
                                    Random::Float(-kImpactScatter, kImpactScatter)));
    HXCamera::Shake(kImpactShake);
    HXAudio::PlaySfx(sfxCannonballHit);
    // The hit box is tested relative to the core, so it is shifted by the landing's offset: a left
    // edge of -30 becomes 120 for a landing 150 pixels to the right.
    const Vec2 shift = at - position;
    hbTemp = {hbCannonball.left + shift.x, hbCannonball.top + shift.y, hbCannonball.right + shift.x,
              hbCannonball.bottom + shift.y, true};
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbTemp, player, player.hbTouch))
            continue;
        PendingHurt{.damage = 1,
                    .knockbackX = velocity.x * kShellKnockback,
                    .knockbackY = velocity.y * kShellKnockback}
            .On(player, HurtSource::Box(*this, hbTemp));
        player.Action_HitSpark(*this);
        HXSaveManager::previousBoss = kBoss.name;
    }
}

// Each shell flies from its corner of the window, shrinking into the distance as it falls.
void RuvedEzurave::DrawCannonballs() {
    if (!HXCamera::stageCamera) return;
    const HXCamera& view = *HXCamera::stageCamera;
    const float zoom = view.GetZoom();
    for (int i = 0; i < cannonball.Count(); ++i) {
        if (!cannonball[i]) continue;
        const float p = cannonballTimer[i];
        // The starting corner is worked out afresh from the view, so the shell stays tied to the
        // window as the camera moves, while its landing point stays fixed in the stage.
        const Vec2 from{view.left + cannonballOffset[i].x * zoom, view.top + cannonballOffset[i].y * zoom};
        const Vec2 to = cannonballTargetOffset[i];
        cannonball[i]->SetPosition(
            Vec3(Lerp(from.x, to.x, p), Lerp(from.y, to.y, p), Lerp(0.0f, kShellFarthest, p)));
        // Halfway through a flight at zoom 1 the scale is 0.575 and z is 5.
        const float s = Lerp(zoom, kShellSmallest, p);
        cannonball[i]->SetLocalScale(Vec3(s, s, s));
    }
}

}  // namespace headlong
