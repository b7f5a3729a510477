#include "game/bosses/rail_driver/rail_driver.hpp"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/enemies/troopers/blade_bomb.hpp"
#include "game/gimmicks/rides/hamster_ball.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/terrain/placed_terrain.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr int kOpen = 0, kShut = 1;
constexpr float kIntroStart = -160;    ///< Ticks before the first wheel moves.
constexpr float kWheelSlide = 4;       ///< Pixels per tick of a wheel to its corner.
constexpr float kWheelRest = -20;      ///< Ticks between the wheels,
constexpr float kLastWheelRest = -80;  ///< and after the last.
constexpr float kBodyRise = 10;        ///< Pixels per tick.
constexpr float kIntroHold = 30;
constexpr float kStepPace = 6;      ///< Degrees of the ease a tick: 30 ticks a step.
constexpr float kFastStepPace = 3;  ///< More, in the last phase: 20 ticks.
constexpr float kWheelStretch = 2;  ///< Of the step's speed, in the wheels' spread.
constexpr float kSpreadTicks = 20;
constexpr float kSpreadShare = 0.05f;  ///< Of the formation per tick of the spread.
constexpr float kBeamsWide = 50;       ///< The beams open past this tick of the volley,
constexpr float kBeamsHurtUntil = 60;  ///< hurt until this one,
constexpr float kBeamsThin = 70;       ///< and narrow after this one.
constexpr float kVolleyEnd = 80;
constexpr float kAimUntil = 35;
constexpr float kWideBeam = 0.5f;   ///< The beams' x scale while they fire,
constexpr float kThinBeam = 0.05f;  ///< and while they charge.
constexpr float kBeamShake = 10;
constexpr float kRecoilShut = 116;  ///< Of the recoil's ticks left, below which only the hatch is bare.
constexpr float kScreamUntil = 30;  ///< Of the recoil's ticks left.
constexpr float kSlowShot = 1;      ///< Invincibility above which a blow holds its next shot.
constexpr float kAttackStart = -40;
constexpr float kFirstTurnUntil = -20;
constexpr float kBurstFrom = 5;
constexpr float kAimFrom = 20;
constexpr float kShootFrom = 50;
constexpr float kAttackEnd = 110;
constexpr float kFlinchEndsAttack = 30;  ///< Ticks of invincibility that end the hatch's bursts.
constexpr float kDebrisDrift = 0.02f;
constexpr float kDebrisRise = 8;
constexpr float kWallSpeed = 6;        ///< Pixels per tick.
constexpr float kWallWait = 60;        ///< Ticks of the rise before the walls move.
constexpr float kCardHover = 48;       ///< Pixels over the floor at which its card waits.
constexpr float kCurtainLength = 640;  ///< Of each beam, down from its wheel.
constexpr float kCurtainSignWidth = 48;
constexpr float kAimSignSize = 56;
constexpr float kAimReach = 800;  ///< Along the cannon's aim, the farthest a shot is marked.
constexpr float kAimProbe = 8;    ///< Pixels between the points tried along it.

// Where each wheel sits at rest, from the middle.
const Vec2 kCorners[RailDriver::kWheels] = {{RailDriver::kCorner, RailDriver::kCorner},
                                            {-RailDriver::kCorner, RailDriver::kCorner},
                                            {-RailDriver::kCorner, -RailDriver::kCorner},
                                            {RailDriver::kCorner, -RailDriver::kCorner}};

float Ease(float degrees) {
    return 0.5f - 0.5f * CosDeg(degrees);
}

/// Whether a timer that went from `was` to `now` has just reached `mark`.
bool Reached(float was, float now, float mark) {
    return was < mark && now >= mark;
}

}  // namespace

DESCRIBE_RECORD(RailDriverPattern) {
    FIELDS(pattern);
}

DESCRIBE_CLASS(RailDriver, BossBase) {
    FIELDS(hbTouch, hbAttack, laserPatterns, phaseBHealth, phaseCHealth, projectileAnimator, scroller,
           disableOnDefeat, terrainChangeHealth, terrainChangeOffset, walls, wallDistance, firstCamera,
           lasers, laserSprites, laserCannon, pilot, top, topSprites, marquee, vaAttack, vaHit, vaSmallHit,
           vaKO, sfxIntro, sfxIntroB, sfxLaserCharge, sfxLaserShoot, sfxOpenDoor, sfxShoot, sfxProjectileHit,
           sfxBlock, sfxMoveFloor, vaSmallHitInterval);
    EVENTS(Action_RemoveBombs);
}

void RailDriver::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (laserPatterns.empty()) where.ReportAt("laserPatterns", "it needs one laser formation at least");
    for (int i = 0; i < laserPatterns.Count(); ++i) {
        if (laserPatterns[i].pattern.Count() != kWheels)
            where.ReportAt("laserPatterns",
                           fmt::format("formation {} has {} offsets: one for each of its four wheels", i,
                                       laserPatterns[i].pattern.Count()));
    }
    if (parts.Count() <= PART_CANNON)
        where.ReportAt("parts", "`parts` starts with its four wheels and its cannon");
    if (lasers.Count() < 2)
        where.ReportAt("lasers", "`lasers` holds the cannon's glow, then a beam at least");
    if (laserSprites.empty()) where.ReportAt("laserSprites", "the lasers need a frame at least");
    if (topSprites.Count() < 2) where.ReportAt("topSprites", "`topSprites` needs the hatch open, then shut");
    if (!top) where.ReportAt("top", "it needs its hatch");
    if (!laserCannon) where.ReportAt("laserCannon", "it needs its cannon, which turns to aim");
    const AnimatorController* clips = pilot ? pilot->Controller().Get() : nullptr;
    for (const char* clip : {"Default", "Scream", "Pose5"}) {
        if (!clips || clips->FindState(clip) < 0)
            where.ReportAt("pilot", fmt::format("its `pilot` needs the clip \"{}\"", clip));
    }
    if (vaHit.empty()) where.ReportAt("vaHit", "`vaHit` needs a line at least");
    if (!hbBlock.enabled) where.ReportAt("hbBlock", "its armour starts shut: `hbBlock` on");
    if (hbWeakpoint.enabled) where.ReportAt("hbWeakpoint", "the hatch starts shut: `hbWeakpoint` off");
    if (walls.Count() >= 2 && wallDistance <= 0)
        where.ReportAt("wallDistance", "its walls open by a `wallDistance` above 0");
    // The terrain change slides the first two apart, so both must be there.
    if (walls.Count() >= 2 && (!walls[0] || !walls[1]))
        where.ReportAt("walls", "the two walls that slide apart must both be there");
}

void RailDriver::SetUp() {
    nodeStart = nodeEnd = start;
    wheelOffset = Array<Vec2>(kWheels);
    hbBackupWeakpoint = hbWeakpoint;
    voiceChannel = AudioCheck::CreateSource("RailDriverAudioSource", object);
    voiceChannel->volume = Settings::volumeVoices;
    ShowLasers(false);
}

void RailDriver::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    UpdateMarquee();
    PlaceWheels();
    vaSmallHitTimer = Max(vaSmallHitTimer - HXStage::deltaTime, 0.0f);
}

// Waiting, and building itself.

void RailDriver::WhileWaiting() {
    for (int i = 0; i < kWheels; ++i) wheelOffset[i] = Vec2(0, kHiddenBelow) - kCorners[i];
    position = {start.x, start.y - kHiddenBelow};
}

bool RailDriver::ReadyToFight() const {
    const Vec2 hero = targetPlayer->position;
    return Abs(hero.x - position.x) < kBoss.activationRange && hero.y < position.y + kWakesBelow;
}

void RailDriver::EnterFight() {
    genericTimer = kIntroStart;
    slides = 0;
    state = &RailDriver::State_Intro;
}

// The wheels slide one by one from where they stand stacked to the corners of the square round its place,
// then the body rises into them.
void RailDriver::State_Intro() {
    const float dt = HXStage::deltaTime;
    if (slides < kWheels) {
        genericTimer = Min(genericTimer + kWheelSlide * dt, kCorner);
        const float c = Max(genericTimer, 0.0f);
        wheelOffset[slides] = Vec2(0, kHiddenBelow) - kCorners[slides] + kCorners[slides] * (c / kCorner);
        if (genericTimer >= kCorner) {
            if (parts.HasIndex(slides) && parts[slides])
                GuardFlash::Spawn(Vec2(parts[slides]->object->Position()));
            HXAudio::PlaySfx(sfxIntro);
            ++slides;
            genericTimer = slides == kWheels ? kLastWheelRest : kWheelRest;
        }
    } else if (slides == kWheels) {
        genericTimer = Min(genericTimer + kBodyRise * dt, kHiddenBelow);
        const float c = Max(genericTimer, 0.0f);
        position.y = start.y - kHiddenBelow + c;
        // The wheels keep their place as the body rises between them.
        for (Vec2& offset : wheelOffset) offset = {0, kHiddenBelow - c};
        if (genericTimer >= kHiddenBelow) {
            GuardFlash::Spawn(position);
            genericTimer = 0;
            ++slides;
            HXAudio::PlaySfx(sfxIntroB);
        }
    } else {
        genericTimer += dt;
        if (genericTimer > kIntroHold) {
            slides = 0;
            genericTimer = 0;
            SetMoveDirection();
            state = &RailDriver::State_Slide;
            if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
        }
    }
    ShaderUpdate();
}

void RailDriver::SetMoveDirection() {
    if (!targetPlayer) return;
    velocity.x = targetPlayer->position.x < position.x ? -1 : 1;
    velocity.y = targetPlayer->position.y < position.y ? -1 : 1;
}

// On the rails.

float RailDriver::StepSpeedUp() const {
    return Abs(nodeStart.y - nodeEnd.y) > kLongDrop ? 1 : kStepPace;
}

void RailDriver::MoveOnTheRails() {
    const float dt = HXStage::deltaTime;
    genericTimer = Min(genericTimer + StepSpeedUp() * dt, kEaseEnd);
    if (StepSpeedUp() > 1 && PhaseC()) genericTimer = Min(genericTimer + kFastStepPace * dt, kEaseEnd);
    const Vec2 was = position;
    position = Lerp(nodeStart, nodeEnd, Ease(genericTimer));
    if (PhaseB()) RotateCannon(2.5f - 2.5f * CosDeg(genericTimer));
    StretchWheels(was);
}

// Moving sideways spreads the wheels across and draws them together up and down; moving up or down the
// reverse. At rest they sit at their corners.
void RailDriver::StretchWheels(Vec2 was) {
    const Vec2 d = was - position;
    const float a = Abs(d.x);
    const float b = Abs(d.y);
    wheelOffset[0] = kWheelStretch * Vec2(a - b, b - a);
    wheelOffset[1] = kWheelStretch * Vec2(b - a, b - a);
    wheelOffset[2] = kWheelStretch * Vec2(b - a, a - b);
    wheelOffset[3] = kWheelStretch * Vec2(a - b, a - b);
}

void RailDriver::State_Slide() {
    MoveOnTheRails();
    if (genericTimer >= kEaseEnd) {
        genericTimer = 0;
        if (slides >= 2) {
            slides = 0;
            ShowLasers(true);
            state = &RailDriver::State_Expand;
            HXAudio::PlaySfx(sfxLaserCharge);
            MarkTheCurtains();
        }
        nodeStart = nodeEnd;
        ChooseNextNode();
        ++slides;
    }
    Interact();
}

// Across and up or down in turn, within the grid round its start: a step that would leave it goes the other
// way instead.
void RailDriver::ChooseNextNode() {
    if (slides % 2 == 1) {
        float y = position.y + kStep * velocity.y;
        if (y < start.y) y += 2 * kStep;
        if (y > start.y + kRailsUp) y -= 2 * kStep;
        nodeEnd = {position.x, y};
    } else {
        float x = position.x + kStep * velocity.x;
        if (x < start.x - kRailsAcross) x += 4 * kStep;
        if (x > start.x + kRailsAcross) x -= 4 * kStep;
        nodeEnd = {x, position.y};
    }
}

// The wheels.

void RailDriver::PlaceWheels() {
    for (int i = 0; i < kWheels; ++i) {
        if (!parts.HasIndex(i) || !parts[i]) continue;
        Object& wheel = *parts[i]->object;
        wheel.SetLocalPosition(Vec3(wheelOffset[i] + kCorners[i], wheel.LocalPosition().z));
    }
}

void RailDriver::SpreadWheels(float share) {
    const Array<Vec2>& formation = laserPatterns[laserCycle].pattern;
    for (int i = 0; i < kWheels; ++i) wheelOffset[i] = Lerp(Vec2(0), formation[i], share);
}

void RailDriver::ShowLasers(bool shown) {
    for (const Ref<SpriteRenderer>& laser : lasers) {
        if (laser) laser->object->SetActive(shown);
    }
}

// The volley: the wheels spread into the formation, the beams charge thin, open wide between them and the
// cannon fires, and the wheels come back.

void RailDriver::State_Expand() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    if (PhaseC()) genericTimer += dt;
    if (genericTimer >= kSpreadTicks) {
        genericTimer = kSpreadTicks;
        state = &RailDriver::State_Laser;
    }
    SpreadWheels(genericTimer * kSpreadShare);
    if (PhaseB()) RotateCannon(5);
    Interact();
}

// From the moment the wheels begin to spread, a red box stands on the floor under each, where its curtain
// will burn, until the beams stop hurting: a newcomer sees where not to stand before the thin sights appear.
void RailDriver::MarkTheCurtains() {
    const float spread = PhaseC() ? kSpreadTicks / 2 : kSpreadTicks;
    const float ticks = spread + kBeamsHurtUntil - kSpreadTicks;
    const Array<Vec2>& formation = laserPatterns[laserCycle].pattern;
    for (int i = 0; i < kWheels; ++i) {
        if (!lasers.HasIndex(i + 1) || !lasers[i + 1]) continue;
        const Vec2 wheel = MuzzlePoint(*this, kCorners[i] + formation[i]);
        const float floor = PlacedTerrain::Below(wheel, kCurtainLength).value_or(wheel.y - kCurtainLength);
        const float height = wheel.y - floor;
        AttackWarning{.parent = object,
                      .size = {kCurtainSignWidth, height},
                      .ticks = ticks,
                      .snap = false,
                      .at = Vec2(wheel.x, floor + height / 2)}
            .Show();
    }
}

// Where the cannon's next shots will strike, along its aim as it stops turning, marked until the last of
// them is out: a newcomer sees the floor about to be raked in time to leave it.
void RailDriver::MarkTheAim(float ticks) {
    if (!laserCannon || !parts.HasIndex(PART_CANNON) || !parts[PART_CANNON]) return;
    const Vec2 muzzle = Vec2(parts[PART_CANNON]->object->Position());
    const Vec2 way = Direction(laserCannon->Angle());
    Vec2 strikes = muzzle + way * kAimReach;
    for (float along = kAimProbe; along < kAimReach; along += kAimProbe) {
        if (HXCollision::CheckTerrainCircle(muzzle + way * along, collisionLayer, 1)) {
            strikes = muzzle + way * (along - kAimSignSize / 2);  // the box stands on what it strikes
            break;
        }
    }
    AttackWarning{.parent = object, .size = Vec2(kAimSignSize), .ticks = ticks, .snap = false, .at = strikes}
        .Show();
}

void RailDriver::State_Laser() {
    genericTimer += HXStage::deltaTime;
    if (Reached(genericTimer - HXStage::deltaTime, genericTimer, kAimUntil))
        MarkTheAim(kVolleyEnd - genericTimer);
    const int frames = laserSprites.Count();
    const Asset<Sprite>& frame = laserSprites[static_cast<int>(genericTimer * 0.5f) % Max(frames, 1)];
    for (int i = 0; i < lasers.Count(); ++i) {
        if (!lasers[i]) continue;
        lasers[i]->sprite = frame;
        if (i == 0) continue;
        Object& beam = *lasers[i]->object;
        const Vec3 size = beam.LocalScale();
        if (genericTimer > kBeamsWide && genericTimer <= kBeamsHurtUntil) {
            beam.SetLocalScale(kWideBeam, size.y, size.z);
            CollisionCheck(beam);
        } else if (genericTimer > kBeamsThin) {
            beam.SetLocalScale(kThinBeam, size.y, size.z);
        }
    }
    if (genericTimer > kBeamsWide && !genericFlag) {
        genericFlag = true;
        ScreenShake(kBeamShake);
        HXAudio::PlaySfx(sfxLaserShoot);
    }
    if (genericTimer > kVolleyEnd) {
        ShowLasers(false);
        genericFlag = false;
        genericTimer = kSpreadTicks;
        shootTimer = 0;
        state = &RailDriver::State_Retract;
    }
    if (genericTimer > kBeamsWide) {
        ShootProjectiles();
    } else if (genericTimer < kAimUntil && PhaseB()) {
        RotateCannon(1);
    }
    Interact();
}

void RailDriver::CollisionCheck(const Object& source) {
    if (!HXPlayer::IsRegistered()) return;
    const Vec2 kept = position;
    const float keptAngle = angle;
    position = Vec2(source.Position());
    angle = source.Angle();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch))
            continue;
        PendingHurt{.damage = 1}.On(player, HurtSource::Box(*this, hbAttack));
        player.Action_HitSpark(*this);
        HXSaveManager::previousBoss = kBoss.name;
    }
    position = kept;
    angle = keptAngle;
}

void RailDriver::ShootProjectiles() {
    shootTimer += HXStage::deltaTime;
    if (shootTimer <= 0) return;
    shootTimer = -kShotGap;
    const float aim = laserCannon->Angle();
    SpawnShot({.at = Vec2(parts[PART_CANNON]->object->Position()),
               .velocity = Direction(aim) * kShotSpeed,
               .direction = FACING_RIGHT,
               .angle = aim,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
}

void RailDriver::RotateCannon(float speed) {
    if (!targetPlayer || !laserCannon) return;
    const float turned = TurnHeadToward(laserCannon->LocalAngle(), position, targetPlayer->position,
                                        speed * HXStage::deltaTime);
    laserCannon->SetLocalAngle(turned);
    cannonAngle = laserCannon->Angle();
}

void RailDriver::State_Retract() {
    const float dt = HXStage::deltaTime;
    genericTimer -= dt;
    if (PhaseC()) genericTimer -= dt;
    if (genericTimer > 0) {
        SpreadWheels(genericTimer * kSpreadShare);
        return Interact();
    }
    genericTimer = 0;
    if (recoilTimer <= 0 && targetPlayer && !targetPlayer->IsKOdOrRecovering(false)) {
        state = &RailDriver::State_Slide;
        laserCycle = (laserCycle + 1) % laserPatterns.Count();
        if (--stepsToBombThrow <= 0) {
            stepsToBombThrow = kVolleysPerHatch;
            OpenHatch();
            state = &RailDriver::State_Attack;
            genericTimer = kAttackStart;
            slides = 0;
            if (lasers[0]) lasers[0]->object->SetActive(true);
        }
    }
    Interact();
}

// The hatch: it turns its cannon on the hero, fires a burst, then six aimed ones, its pilot bare.

void RailDriver::OpenHatch() {
    top->sprite = topSprites[kOpen];
    GuardFlash::SpawnOn(*this);
    HXAudio::PlaySfx(sfxOpenDoor);
    hbWeakpoint = hbBackupWeakpoint;
    hbWeakpoint.enabled = true;
    hbBlock.enabled = false;
}

void RailDriver::CloseHatch() {
    top->sprite = topSprites[kShut];
    GuardFlash::SpawnOn(*this);
    hbWeakpoint.enabled = false;
    hbBlock.enabled = true;
}

void RailDriver::State_Attack() {
    if (targetPlayer && pilot)
        pilot->object->SetLocalScale(Vec3(position.x > targetPlayer->position.x ? -1 : 1, 1, 1));
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    const float was = t - HXStage::deltaTime;
    const bool hit = invincibility > 0;
    bool ending = false;
    if (Reached(was, t, kFirstTurnUntil)) MarkTheAim(kAimFrom - t);
    if (Reached(was, t, kAimUntil)) MarkTheAim(kVolleyEnd - t);
    if (t > kVolleyEnd) {
        pilot->Play(hit ? "Scream" : "Default");
        recoilTimer = 0;
    } else if (t >= kAimFrom) {
        pilot->Play(hit ? "Scream" : "Pose5");
        recoilTimer = 0;
        if (invincibility > kFlinchEndsAttack) {
            genericTimer = kVolleyEnd;
            slides = kHatchBursts;
            ending = true;
        }
    }
    if (!ending) {
        if (t < kFirstTurnUntil) RotateCannon(3.5f);
        if (t >= kAimFrom && t < kShootFrom) {
            if (t < kAimUntil) RotateCannon(3);
        } else if (t >= kBurstFrom && t < kVolleyEnd) {
            if (!hit) ShootProjectiles();
        } else if (t >= kVolleyEnd && slides <= kHatchBursts - 1) {
            ++slides;
            genericTimer = kAimFrom;
            return Interact();
        }
    }
    if (genericTimer > kAttackEnd) {
        slides = 0;
        genericTimer = 0;
        genericFlag = false;
        if (recoilTimer <= 0) {
            CloseHatch();
            pilot->Play("Default");
            HXAudio::PlaySfx(sfxOpenDoor);
        }
        if (lasers[0]) lasers[0]->object->SetActive(false);
        SetMoveDirection();
        state = &RailDriver::State_Slide;
    }
    Interact();
}

// What it meets.

void RailDriver::Interact() {
    WeakpointCheck();
    InteractWithObjects();
    BladeBomb::BurstAgainst(*this, hbTouch, faction);
    CountDownRecoil();
    ShaderUpdate();
}

void RailDriver::ReactToDamage(DamageResult result) {
    if (result == BLOCKED) HXAudio::PlaySfx(sfxBlock);
    if (result != DAMAGED) return;
    flash.Hit();
    if (invincibility <= kSlowShot) return;
    shootTimer = -kShotGap;
    if (vaSmallHitTimer <= 0 && !vaSmallHit.empty()) {
        vaSmallHitTimer = vaSmallHitInterval;
        Action_PlayVoice(vaSmallHit[Random::Int(0, vaSmallHit.Count())]);
    }
}

void RailDriver::SayNextHit() {
    if (vaHit.empty()) return;
    Action_PlayVoice(vaHit[currentVoice]);
    currentVoice = (currentVoice + 1) % vaHit.Count();
}

void RailDriver::OnFlinch() {
    SayNextHit();
    if (!terrainChange && walls.Count() >= 2 && health <= terrainChangeHealth) StartTerrainChange();
}

void RailDriver::WeakpointCheck() {
    if (recoilTimer > 0 || invincibility > 0) return;
    if (BigExplosion::IsRegistered()) {
        for (BigExplosion& blast : BigExplosion::Active()) {
            if (blast.isNonDamaging || !HXCollision::CheckOOBB(*this, hbTouch, blast, blast.hbTouch))
                continue;
            return Action_Recoil();
        }
    }
    if (!HamsterBall::IsRegistered()) return;
    for (HamsterBall& ball : HamsterBall::Active()) {
        if (ball.state != &HamsterBall::State_Bouncing) continue;
        if (!HXCollision::CheckOOBB(ball, ball.hbAttack, *this, hbBlock) &&
            !HXCollision::CheckOOBB(ball, ball.hbAttack, *this, hbWeakpoint))
            continue;
        flash.time = 2;
        health -= kHamsterDamage;
        ball.bounceNum = 0;
        return Action_Recoil();
    }
}

std::optional<DamageResult> RailDriver::ReplaceDamageCheck(DamageSlot slot, HXBaseObject& /*attacker*/) {
    if (slot == DamageSlot::HamsterBall) return NO_DAMAGE;
    return std::nullopt;
}

void RailDriver::Action_Recoil() {
    top->sprite = topSprites[kOpen];
    WhiteBurst::Spawn(position);
    hbWeakpoint = hbTouch;
    hbWeakpoint.enabled = true;
    hbBlock.enabled = false;
    recoilTimer = kRecoilTicks;
    invincibility = 0;
    SayNextHit();
}

// For a moment the whole machine is bare, then only its cockpit, until the hatch shuts again.
void RailDriver::CountDownRecoil() {
    if (recoilTimer <= 0) return;
    recoilTimer -= HXStage::deltaTime;
    if (recoilTimer < kRecoilShut && hbWeakpoint.top != hbBackupWeakpoint.top) {
        hbWeakpoint = hbBackupWeakpoint;
        hbWeakpoint.enabled = true;
    }
    if (pilot) pilot->Play(recoilTimer >= kScreamUntil ? "Scream" : "Default");
    if (recoilTimer > 0) return;
    top->sprite = topSprites[kShut];
    GuardFlash::SpawnOn(*this);
    hbWeakpoint.enabled = false;
    hbBlock.enabled = true;
    HXAudio::PlaySfx(sfxOpenDoor);
}

void RailDriver::Action_RemoveBombs() {
    BladeBomb::RemoveAll();
}

// Worn down: it rises out of sight, the walls slide apart, and it comes down at its new start.

void RailDriver::StartTerrainChange() {
    genericTimer = 0;
    genericFlag = false;
    ShowLasers(false);
    nodeStart = position;
    nodeEnd = position + Vec2(0, kTerrainRise);
    terrainChange = true;
    wallsMoved = 0;
    state = &RailDriver::State_TerrainChange;
}

void RailDriver::State_TerrainChange() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    const Vec2 was = position;
    position = Lerp(nodeStart, nodeEnd, Ease(Min(genericTimer, kEaseEnd)));
    if (PhaseB()) RotateCannon(2.5f - 2.5f * CosDeg(genericTimer));
    StretchWheels(was);
    if (!genericFlag) {
        if (genericTimer >= kWallWait) {
            CloseHatch();
            if (pilot) pilot->Play("Default");
            if (firstCamera && HXCamera::stageCamera) {
                HXCamera::stageCamera->ResetRequestCameraHotspot(firstCamera);
                firstCamera->object->SetActive(false);
            }
            genericFlag = true;
            HXAudio::PlaySfx(sfxMoveFloor);
        }
        return ShaderUpdate();
    }
    // Each wall stops once it has opened its half of the way, whether or not the hero has come on yet.
    const float slide = Min(kWallSpeed * dt, wallDistance / 2 - wallsMoved);
    if (slide > 0) {
        walls[0]->Translate({-slide, 0});
        walls[1]->Translate({slide, 0});
        wallsMoved += slide;
    }
    genericTimer += dt;
    const float oldStartY = start.y;
    if (genericTimer >= wallDistance / kWallSpeed + kWallWait && targetPlayer &&
        targetPlayer->position.y < oldStartY + kHiddenBelow) {
        genericTimer = 0;
        nodeStart = position;
        start += terrainChangeOffset;
        nodeEnd = start;
        SetMoveDirection();
        state = &RailDriver::State_Slide;
    }
    ShaderUpdate();
}

// The scoreboard.

std::string RailDriver::MarqueeText() const {
    if (state == &BossBase::State_Death) return "*** GAME OVER *** GAME OVER *** GAME OVER ";
    const HXStage* stage = HXStage::currentStage.Get();
    return fmt::format("* AVU * SCORE:{:04d} * TIME:{:02d}'{:02d} * LIFE:{:03d}",
                       targetPlayer ? targetPlayer->totalCrystals : 0, stage ? stage->minutes : 0,
                       stage ? stage->seconds : 0, static_cast<int>(std::nearbyint(Max(health, 0.0f))));
}

void RailDriver::UpdateMarquee() {
    if (!targetPlayer) return;
    const std::string text = MarqueeText();
    for (const Ref<TextMesh>& sign : marquee) {
        if (sign) sign->SetText(text);
    }
}

// Its end.

void RailDriver::OnKnockOut() {
    ShowLasers(false);
    Action_RemoveBombs();
}

void RailDriver::WhileDying() {
    if (genericTimer < kBoss.marks.bigBlasts) {
        if (pilot) pilot->Play("Scream");
    } else if (!koVoiced) {
        koVoiced = true;
        Action_PlayVoice(vaKO);
    }
}

void RailDriver::OnClimax() {
    if (pilot) Destroy(pilot->object);
    pilot = nullptr;
    if (!HXStage::ConfirmClassWithPoolTypeID(typeid(DebrisSolid), DebrisSolid::classID)) return;
    if (const Ref<DebrisSolid> piece = DebrisSolid::Spawn(position))
        piece->velocity = {(start.x - position.x) * kDebrisDrift, kDebrisRise};
}

// Its card flies down to where it waited, or, where the floor lies above that, to just over the floor, so
// that a hero can always reach it.
Vec2 RailDriver::CardPlace() const {
    Vec2 place{start.x, start.y - kHiddenBelow};
    if (const std::optional<float> floor = PlacedTerrain::Below(start, kHiddenBelow))
        place.y = Max(place.y, *floor + kCardHover);
    return place;
}

void RailDriver::LeaveReward() {
    if (leavesStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position)) card->targetPosition = CardPlace();
    }
    for (const Ref<HXBaseObject>& gone : disableOnDefeat) {
        if (gone) gone->activationMode = NEVER_ACTIVE;
    }
    if (scroller) scroller->speed = {};
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
