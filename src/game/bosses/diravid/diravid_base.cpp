/*
 * Holds the machinery that a concrete machine builds its fight from: jaw, wheels, cannon, hatches,
 * flame jets, and the hits it takes from blasts and from the drill. The derived class calls
 * SetUpMachinery first, since the animation works from the rest positions recorded there. RunLaser
 * and RunMissiles are called once per tick and return true when the attack is over, with
 * `genericTimer` back at 0. The parts are posed by MoveParts, after the boss's own tick. Once
 * OnClimax sets `isDismantled`, the eye and jaw stop and the roof no longer throws anyone.
 */
#include "game/bosses/diravid/diravid_base.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_emitter.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/ph/ph_drill_ride.hpp"

namespace headlong {
namespace {

constexpr float kBlastInvincibility = 15;
constexpr float kDrillInvincibility = 5;
constexpr float kGlowStart = 2;        ///< Times its size, as the charge begins.
constexpr float kGlowClosing = 0.05f;  ///< Of its size, per tick.
constexpr float kGlowFading = 0.025f;  ///< Of its opacity, per tick.
constexpr float kFirstShot = 40;       ///< Ticks into the charge.
constexpr float kSecondShot = 80;
constexpr float kLaserEnd = 100;
constexpr float kPauseAtFullHealth = 80;  ///< Ticks after an attack, shrinking with its health.
constexpr float kRocketRise = 160;        ///< Above the hatch, where a rocket eases to before it flies.
constexpr float kRocketDropGravity = -0.375f;
constexpr Vec2 kRocketWarning{64, 64};
constexpr float kRocketWarningTicks = 60;
constexpr float kRocketWarningAbove = -120;
constexpr Vec2 kChargeWarning{64, 200};
constexpr float kChargeWarningTicks = 120;
constexpr float kKnockOutShake = 15;
// The flame jets behind it: a 150-tick cycle of quiet, low puffs and flames, then high puffs and flames.
constexpr float kFlameQuiet = 25;
constexpr float kFlameLowShots = 70;
constexpr float kFlameHigh = 100;
constexpr float kFlameHighShots = 120;
constexpr float kFlameCycle = 150;
constexpr float kPuffEvery = 3;
constexpr float kJetBehind = 328;
constexpr float kLowJet = -8;
constexpr float kHighJet = 24;
constexpr float kPuffSpeed = -6;
constexpr float kFlameSpeed = -12;
constexpr float kFlamePower = 1;

}  // namespace

DESCRIBE_CLASS(DiravidBase, BossBase) {
    FIELDS(projectileAnimator, rocketAnimator, drill, emitters, body, eyePupil, eyelid, wheels, missileHatch,
           laserCannon, laserCannonGlow, jaw, sfxBlock, sfxMissileLaunch, sfxMissileHit, sfxCannon,
           missileFireSpacing);
    EVENTS(CreateWarning);
}

void DiravidBase::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!jaw || !laserCannon || !laserCannonGlow || !body)
        where.Report("the machine needs its jaw, its laser cannon with its glow, and its body");
}

// Uses the jaw and the cannon untested; CheckContent reports content that lacks them.
void DiravidBase::SetUpMachinery() {
    position = start;
    object->SetPosition(Vec3(start, 0));
    // This is the pose at offset 0, wide open, so the jaw has to be placed open in the content.
    jawStart = Vec2(jaw->LocalPosition());
    laserCannonStartX = laserCannon->LocalPosition().x;
    isDismantled = false;
    hatchClose.clear();
    // An empty hatch still adds an empty entry, so that both lists share one index in RunMissiles.
    // The clear above keeps a second set-up from doubling the list.
    for (const Ref<Object>& hatch : missileHatch)
        hatchClose.push_back(hatch ? hatch->GetInChildren<SpriteRenderer>() : nullptr);
    audioChannel = AudioCheck::CreateSource("ASCannonAudioSource", object);
    audioChannel->clip = sfxCannon;
    colliderPlatform = object->Get<Collider>();
}

void DiravidBase::Tick() {
    if (!HXStage::objectsRegistered) return;
    // Copied every tick, so a change of the volume setting reaches a cannon sound that is already
    // playing.
    audioChannel->volume = Settings::volumeSfx;
    BossBase::Tick();
    // Comes after the boss's tick, so the parts are posed from the jaw and recoil values that this
    // tick's state has just set.
    MoveParts();
}

void DiravidBase::LookAtTarget(float xSign) {
    if (!targetPlayer || isDismantled || !eyePupil) return;
    const float a =
        AngleOf(Vec2(targetPlayer->position.x - position.x, position.y - targetPlayer->position.y));
    const Vec3 at = eyePupil->LocalPosition();
    // The pupil runs on an ellipse 10 wide and 4 high to each side, centred 4 below its origin.
    // The y difference was flipped above and is flipped back here: a hero straight overhead gives
    // y 0, one straight below gives -8, and one level to the right gives (10, -4) for an `xSign`
    // of 1.
    eyePupil->SetLocalPosition(Vec3(xSign * 10 * CosDeg(a), -4 * SinDeg(a) - 4, at.z));
}

void DiravidBase::AnimateJaw() {
    if (isDismantled) return;
    // One offset moves both axes, so the jaw slides along a diagonal: 0 is open, kJawClosed is
    // shut. The pose is written before the offset changes and so shows the value from the tick
    // before.
    jaw->SetLocalPosition(Vec3(jawStart.x + jawOffset, jawStart.y + jawOffset, jaw->LocalPosition().z));
    const float step = kJawSpeed * HXStage::deltaTime;
    // Wide open, it shivers between 0 and 2: the jaw rattles while it holds the drill out.
    if (openJaw && jawOffset > 0) {
        jawOffset = std::max(jawOffset - step, 0.0f);
    } else if (jawOffset < kJawClosed) {
        jawOffset = std::min(jawOffset + step, kJawClosed);
    }
}

void DiravidBase::TurnWheels(float degrees) {
    if (state == &BossBase::State_Death) return;
    wheelAngle += degrees;
    // One turn is taken off at most, so a step must stay below 360 degrees to keep the angle in
    // range.
    if (wheelAngle >= 360) wheelAngle -= 360;
    if (wheelAngle < 0) wheelAngle += 360;
    for (const Ref<Object>& wheel : wheels) {
        if (wheel) wheel->SetLocalAngle(-wheelAngle);
    }
}

void DiravidBase::RecoverCannon() {
    const float step = kRecoilReturn * HXStage::deltaTime;
    // Eases to 0 from either side and stops there, since the sign of the kick depends on the
    // derived class.
    laserCannonOffset = laserCannonOffset < 0 ? std::min(laserCannonOffset + step, 0.0f)
                                              : std::max(laserCannonOffset - step, 0.0f);
    const Vec3 at = laserCannon->LocalPosition();
    laserCannon->SetLocalPosition(Vec3(laserCannonStartX + laserCannonOffset, at.y, at.z));
}

void DiravidBase::Bob(float degrees) {
    animTimer += degrees;
    if (animTimer >= 360) animTimer -= 360;
    if (animTimer < 0) animTimer += 360;
    const Vec3 at = body->LocalPosition();
    // The body's placed height is replaced: it swings between 23 and 25, whatever the content
    // says.
    body->SetLocalPosition(Vec3(at.x, 24 + SinDeg(animTimer), at.z));
}

float DiravidBase::PauseAfterAttack() const {
    // A wounded machine attacks more often: at half health the pause is 40 ticks, and near defeat
    // almost none.
    return kPauseAtFullHealth * health / startHealth;
}

bool DiravidBase::RunLaser() {
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    // Over the 40 ticks before the first shot the glow shrinks from twice its size to nothing,
    // while its opacity climbs from 0 to 1.
    const float glow = std::max(kGlowStart - kGlowClosing * t, 0.0f);
    laserCannonGlow->object->SetLocalScale(Vec3(glow, glow, 1));
    laserCannonGlow->color = Color(1, 1, 1, std::min(kGlowFading * t, 1.0f));
    if (t > kFirstShot && t < kFirstShot + 20) {
        // Jumping to the end of the window makes each window fire once, as the next tick already
        // lies past it. At a deltaTime of 1, the first shot comes at 41 and sets the timer to 60;
        // 21 ticks later it reads 81, fires again and goes to 100. A step of 20 ticks or more
        // could leap over a window and lose its shot.
        genericTimer = kFirstShot + 20;
        ShootLaser();
    } else if (t > kSecondShot && t < kLaserEnd) {
        genericTimer = kLaserEnd;
        ShootLaser();
    } else if (t > kLaserEnd + PauseAfterAttack()) {
        genericTimer = 0;
        return true;
    }
    return false;
}

void DiravidBase::ShootLaser() {
    const float kick = RecoilSign() * kRecoil;
    // The kick goes into the offset, which RecoverCannon works off, and straight into the pose, so
    // the cannon has already recoiled when the beam is placed.
    laserCannonOffset += kick;
    const Vec3 at = laserCannon->LocalPosition();
    laserCannon->SetLocalPosition(Vec3(at.x + kick, at.y, at.z));
    // Faction and facing are its own: a pooled beam keeps whatever its last gun gave it.
    ASCannonLaser::Fire({.at = Vec2(laserCannonGlow->object->Position()),
                         .angle = angle,
                         .faction = faction,
                         .direction = FACING_RIGHT});
    ScreenShake(kLaserShake);
    // A slight change of pitch keeps the two shots of one attack from sounding alike.
    audioChannel->pitch = Random::Float(0.9f, 1.1f);
    audioChannel->Play();
}

bool DiravidBase::RunMissiles(bool warnsOfRockets) {
    genericTimer += HXStage::deltaTime;
    const int hatches = missileHatch.Count();
    // `missilesFired` counts the launches first and then the closing lids, up to twice the number
    // of hatches. With 3 hatches and a spacing of 10, rockets leave as the timer passes 0, 10 and
    // 20, the lids return past 30, 40 and 50, and the attack ends past 60 plus the pause. The
    // loops catch up when one step covers several marks.
    while (missilesFired < hatches && genericTimer > missileFireSpacing * static_cast<float>(missilesFired)) {
        // An empty hatch fires nothing but still takes its turn, so the rhythm does not change.
        if (missileHatch[missilesFired]) ShootRocket(*missileHatch[missilesFired], warnsOfRockets);
        if (hatchClose[missilesFired]) hatchClose[missilesFired]->SetEnabled(false);
        ++missilesFired;
    }
    while (missilesFired >= hatches && missilesFired < 2 * hatches &&
           genericTimer > missileFireSpacing * static_cast<float>(missilesFired)) {
        if (hatchClose[missilesFired - hatches]) hatchClose[missilesFired - hatches]->SetEnabled(true);
        ++missilesFired;
    }
    if (genericTimer > PauseAfterAttack() + 2 * static_cast<float>(hatches) * missileFireSpacing) {
        missilesFired = 0;
        genericTimer = 0;
        return true;
    }
    return false;
}

void DiravidBase::ShootRocket(const Object& hatch, bool warns) {
    const Vec2 at = Vec2(hatch.Position());
    WhiteBurst::Spawn(at);
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(at);
    if (!rocket) return;
    rocket->startOffset = at + Vec2(0, kRocketRise);
    rocket->SetLook(rocketAnimator);
    rocket->direction = direction;
    // Aimed from the point 160 above the hatch, where the rocket will be when it sets off, and not
    // from the hatch itself. With no target it aims to the left.
    const Vec2 aim = targetPlayer ? targetPlayer->position - rocket->startOffset : Vec2(-1, 0);
    // The stored angle is the aim turned half round: the default aim (-1, 0) lies at 180 and
    // becomes 360.
    rocket->angle = AngleOf(aim) + 180;
    rocket->explodeType = HXExplodeType::EXPLOSION;
    rocket->rocketType = HXRocketType::SMOOTH;
    rocket->dropGravity = kRocketDropGravity;
    rocket->sfxLaunch = sfxMissileLaunch;
    rocket->sfxExplode = sfxMissileHit;
    rocket->parentObject = this;
    rocket->faction = faction;
    // The rocket is complete by now, so leaving here drops only the warning.
    if (!warns) return;
    if (const Ref<Warning> warning = AttackWarning{.parent = rocket->object,
                                                   .size = kRocketWarning,
                                                   .ticks = kRocketWarningTicks,
                                                   .left = true,
                                                   .right = true,
                                                   .bottom = true}
                                         .Show())
        warning->parentOffset = {0, kRocketWarningAbove};
}

void DiravidBase::CreateWarning() {
    AttackWarning{.parent = object,
                  .size = kChargeWarning,
                  .ticks = kChargeWarningTicks,
                  .left = direction == FACING_RIGHT,
                  .right = direction != FACING_RIGHT}
        .Show();
}

void DiravidBase::RunFlameJets() {
    flameTimer += HXStage::deltaTime;
    const float f = flameTimer;
    if (f > kFlameQuiet && f < kFlameHigh) {
        FlamePuffs(kLowJet, f > kFlameLowShots);
    } else if (f >= kFlameHigh) {
        FlamePuffs(kHighJet, f > kFlameHighShots);
    } else {
        // Only the quiet stretch clears the puff timer. Between the low and the high jet it runs
        // on, so the puffs keep their beat.
        flameFiringTimer = 0;
    }
    if (flameTimer > kFlameCycle) flameTimer = 0;
}

void DiravidBase::FlamePuffs(float height, bool shoots) {
    flameFiringTimer += HXStage::deltaTime;
    // A long step lets out all the puffs it covers. With 7 on the timer, two leave: one 4 ticks
    // late and one 1 tick late.
    while (flameFiringTimer >= kPuffEvery) {
        flameFiringTimer -= kPuffEvery;
        // Each where it would be had it left exactly on its mark.
        const float late = flameFiringTimer;
        // The 6 here and the 12 below are the puff's and the flame's speeds, so a puff 4 ticks
        // late starts 24 pixels farther back and a flame 48. Change a speed and its factor
        // together, or the stream becomes uneven.
        Dust::Blow(
            {.at = {position.x - kJetBehind - 6 * late, position.y + height}, .velocity = {kPuffSpeed, 0}});
        if (!shoots) continue;
        SpawnShot({.at = {position.x - kJetBehind - 12 * late, position.y + height},
                   .velocity = {kFlameSpeed, 0},
                   .direction = FACING_RIGHT,
                   .angle = 180,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::FIREBURST,
                   .owner = this,
                   .faction = faction,
                   .element = HXResources::ELEMENT_FIRE,
                   .attackPower = kFlamePower,
                   .destroyOnHit = true,
                   .ignoreTerrain = true});
    }
}

std::optional<DamageResult> DiravidBase::ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) {
    // The casts hold only because the slot names the attacker's type. For other slots the empty
    // result means that no replacement is made.
    if (slot == DamageSlot::BigExplosion) return BlastCheck(static_cast<BigExplosion&>(attacker));
    if (slot == DamageSlot::PHDrillRide) return DrillCheck(static_cast<PHDrillRide&>(attacker));
    return std::nullopt;
}

DamageResult DiravidBase::BlastCheck(BigExplosion& blast) {
    // Leaves out blasts that are only for show, such as the one OnKnockOut sets off at the drill.
    if (blast.isNonDamaging) return NO_DAMAGE;
    const Contact contact = ContactWith(blast, blast.hbTouch);
    if (!contact) return NO_DAMAGE;
    return TakeHit(contact, {.from = blast.position,
                             .damage = kBlastDamage,
                             .isFlat = true,
                             .invincibility = kBlastInvincibility,
                             .blockInvincibility = 5,
                             .knockback = Direction(AngleOf(position - blast.position)) * 12.0f,
                             .spinsByFacing = true,
                             .sparkSpread = 20,
                             .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

DamageResult DiravidBase::DrillCheck(PHDrillRide& ride) {
    const Contact contact = ContactWith(ride, ride.hbAttack);
    if (!contact) return NO_DAMAGE;
    // The damage comes from the derived class. The invincibility is 5 against 15 for a blast, so
    // the drill can hit again sooner, and the push follows the drill's own angle and speed.
    return TakeHit(contact, {.from = ride.position,
                             .damage = DrillDamage(),
                             .isFlat = true,
                             .invincibility = kDrillInvincibility,
                             .blockInvincibility = 2,
                             .knockback = Direction(ride.angle) * ride.drillSpeed,
                             .sparkSpread = 10,
                             .hitSfx = HXAudio::SFX_HIT_HEAVY});
}

void DiravidBase::OnKnockOut() {
    if (drill) {
        // The hero gets off before the drill is destroyed, and the drill's position and sound are
        // read while it still exists, so the destruction has to come last.
        drill->DismountPlayer();
        if (const Ref<BigExplosion> blast = BigExplosion::Spawn(drill->position)) blast->isNonDamaging = true;
        ScreenShake(kKnockOutShake);
        HXAudio::PlaySfx(drill->sfxExplode);
        HXStage::DestroyStageObject(drill.Get());
    }
    if (laserCannonGlow) laserCannonGlow->object->SetActive(false);
    for (const Ref<ProjectileEmitter>& emitter : emitters) {
        if (emitter) emitter->Stop();
    }
}

void DiravidBase::OnClimax() {
    Ref<Object> copy = deathExplosion;
    for (const Ref<ProjectileEmitter>& emitter : emitters) {
        if (!emitter || !copy) continue;
        // Puts one explosion at each emitter, each copied from the one before, starting from
        // `deathExplosion`. If that is not set, none appear.
        copy = Instantiate(copy, {.at = Vec2(emitter->object->Position())});
    }
    // From here on nobody can stand on the machine, so the wreck carries no riders.
    if (colliderPlatform) colliderPlatform->SetEnabled(false);
    isDismantled = true;
}

void DiravidBase::ShaderUpdateEyelid() {
    ShaderUpdate();
    // Hidden while the flash is on, so the lid does not cover the flashing figure.
    if (eyelid) eyelid->SetActive(!flash.on);
}

void DiravidBase::ThrowOffTheRoof(Vec2 velocity) {
    if (!colliderPlatform || isDismantled) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Touching the collider is not enough: the hero must be standing on it, and one who is
        // knocked out or recovering is left alone.
        if (player.colliderGround != colliderPlatform || !player.onGround || player.IsKOdOrRecovering())
            continue;
        player.ReleaseIntoAir();
        player.onGround = false;
        player.angle = 0;
        player.groundVel = 0;
        // Written after the release and the cleared ground speed, so the throw is what remains.
        player.velocity = velocity;
        HXAudio::PlaySfx(sfxBlock);
    }
}

void DiravidBase::CarryPlayers(Vec2 moved) {
    // Without movement nothing is written, so `platformVelocity` keeps its earlier value.
    if (!colliderPlatform || (moved.x == 0 && moved.y == 0)) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderPlatform) {
            // A rider gets the whole movement, and half of it as platform velocity: a roll of 6
            // pixels moves them 6 and stores 3.
            player.position += moved;
            player.platformVelocity = moved / 2.0f;
        } else if (player.colliderWall == colliderPlatform) {
            // Against the side only the horizontal part is passed on, and under the machine only
            // the vertical. The first contact that matches wins, so nobody is moved twice.
            player.position.x += moved.x;
        } else if (player.colliderRoof == colliderPlatform) {
            player.position.y += moved.y;
        }
    }
}

}  // namespace headlong
