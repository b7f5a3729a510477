#include "game/shooter/player_ship.hpp"

#include <array>
#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/element_shield.hpp"
#include "game/player/hidden_rider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {
namespace {

constexpr float kShotSpeed = 12;  ///< Pixels per tick, forward.
constexpr int kLightHitSfx = 4;
constexpr int kFireworks = 4;
constexpr float kFireworkScatter = 16;
constexpr float kFastFlash = 2;  ///< Ticks a phase.
constexpr float kSlowFlash = 20;
constexpr float kCrashReach = 640;  ///< Damage terrain farther off than this is not tested.
constexpr float kCrashRecoil = 12;  ///< Pixels per tick at the blow.
constexpr float kGlance = 0.5f;     ///< Of the blow's throw, over or under the hull that threw the ship back.
constexpr float kClearance = 0.5f;  ///< Pixels between a hull and a ship put out of it.
constexpr float kReachSlack = 0.5f;  ///< Pixels beyond its reach that a way out of a hull may still take it.
constexpr float kBlastGap = 5;       ///< Ticks between the blasts of the fall.
constexpr float kBlastScatter = 24;
constexpr float kFallenAt = -220;  ///< Below the middle of the view.
constexpr Vec2 kPetalPull{64, 128};
/// A weak point brought to nothing takes no more hits, so it never falls below this.
constexpr float kLeastWeakPointHealth = 2;
/// What the move guide shows for a key that does nothing of its own aboard.
constexpr std::string_view kIdleKey = "-";

/// Where the ship may fly, in the view.
Vec2 InReach(Vec2 offset) {
    return {Clamp(offset.x, -PlayerShip::kReach.x, PlayerShip::kReach.x),
            Clamp(offset.y, -PlayerShip::kReach.y, PlayerShip::kCeiling)};
}

Asset<AudioClip> AnyOf(const Array<Asset<AudioClip>>& clips) {
    return clips.Count() > 0 ? Random::Pick(clips) : Asset<AudioClip>();
}

}  // namespace

DESCRIBE_CLASS(PlayerShip, HXBaseObject) {
    FIELDS(moveSpeed, weakPoint, invincible, projectileAnimator, sfxShoot, sfxFireworks, sfxDie, sfxCrash,
           cutsceneMode);
}

void PlayerShip::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (object && object->ChildCount() == 0)
        where.Report("the ship's first child marks where its shots leave");
    if (!weakPoint) where.ReportAt("weakPoint", "the ship needs a weak point to be hit on");
    // The ship counts the weak point's hits itself; a parent would lose health by them as well.
    if (weakPoint && weakPoint->parentObject)
        where.ReportAt("weakPoint", "the ship's weak point has no parent object");
}

void PlayerShip::Begin() {
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current) {
        cameraProxy = segment->cameraProxy;
        object->SetParent(cameraProxy);
    }
    shootPoint = object->Child(0);
    anim = object->Get<Animator>();
    render = object->GetAllInChildren<Renderer>(Inactive::Include);
    flashParts.insert(flashParts.end(), render.begin(), render.end());
    state = &PlayerShip::State_Intro;
    startPos = Vec2(object->LocalPosition());
    checkTerrainCollision = true;
    weakPoint->cannotBeKilled = true;
    weakPoint->health = Max(weakPoint->health, kLeastWeakPointHealth);
    HXSaveManager::guardlessRun = false;
    StageObject::Begin();
}

Vec2 PlayerShip::Offset() const {
    return Vec2(object->LocalPosition());
}

void PlayerShip::PlaceAt(Vec2 offset) {
    object->SetLocalPosition(offset);
    position = Vec2(object->Position());
}

void PlayerShip::Tick() {
    state.Run(*this);
    if (targetPlayer) HoldPlayer();
}

void PlayerShip::HoldPlayer() {
    HXPlayer& rider = *targetPlayer;
    HiddenRider::Hold(rider);
    rider.position = position;
    // Jump, attack and special all fire the cannons: the guide names them once, on attack, and leaves the
    // other keys idle rather than say the same thing three times.
    rider.displayMoveAttack = "Cannons";
    rider.displayMoveJump = rider.displayMoveSpecial = rider.displayMoveGuard = kIdleKey;
}

void PlayerShip::FlyIn(HXObjectState then) {
    Vec2 offset = Offset();
    offset.x += HXStage::frameTime * moveSpeed;
    PlaceAt(offset);
    if (offset.x < 0) return;
    state = then;
}

void PlayerShip::State_Intro() {
    FlyIn(&PlayerShip::State_Moving);
    if (state != &PlayerShip::State_Moving) return;
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current) segment->player = this;
}

void PlayerShip::State_Moving() {
    Vec2 offset = Offset();
    if (!targetPlayer) HidePlayer();
    // With nobody aboard, it holds its place and waits.
    if (!targetPlayer) return;
    HXPlayer& rider = *targetPlayer;
    // While a scene has the hero out of play, the results of the flight say, the ship glides on unhurt.
    if (!rider.object->IsActive()) {
        weakPoint->health = weakPoint->initialHealth;
        return;
    }
    if (rider.invincibilityTime > 0) rider.invincibilityTime -= HXStage::deltaTime;
    ShaderUpdate();
    HealthUpdate();
    if (state != &PlayerShip::State_Moving) return;

    rider.ReadInput(HXPlayerInput::SameFramePressResolution::Neutralize);
    // Thrown back by a crash, the ship tumbles clear before the stick has it again.
    if (recoilTime > 0) {
        Recoil(offset);
    } else {
        Fly(offset);
    }
    if (shotTimer <= 0 && WantsToFire()) Action_Projectile();
    PlaceAt(offset);
    AttractPetals();
    if (checkTerrainCollision) CrashTest();
}

void PlayerShip::Fly(Vec2& offset) {
    const HXPlayerInput& input = targetPlayer->input;
    const float step = HXStage::deltaTime / StageTime::kTicksPerSecond * moveSpeed;
    const float before = offset.y;
    if (input.up) offset.y += step;
    if (input.down) offset.y -= step;
    if (input.left) offset.x -= step;
    if (input.right) offset.x += step;
    shotTimer -= HXStage::deltaTime / StageTime::kTicksPerSecond;

    // Up and down show as the ship pulls at the stick, even against the edge of its reach.
    const float climb = offset.y - before;
    if (anim) {
        anim->SetFloat("YSpeed", climb);
        anim->Play(climb == 0 ? "Default" : climb > 0 ? "Up" : "Down");
    }
    offset = InReach(offset);
}

void PlayerShip::Recoil(Vec2& offset) {
    if (recoilTime <= 0) return;
    // Strongest at the blow, fading out over its ticks.
    shotTimer -= HXStage::deltaTime / StageTime::kTicksPerSecond;
    offset += recoil * (recoilTime / kRecoilTicks) * HXStage::deltaTime;
    recoilTime = Max(recoilTime - HXStage::deltaTime, 0.0f);
    offset = InReach(offset);
}

bool PlayerShip::WantsToFire() const {
    const HXPlayerInput& input = targetPlayer->input;
    return (input.attackHold && !cutsceneMode) || input.attackPress || input.specialHold ||
           input.specialPress || input.jumpHold || input.jumpPress;
}

void PlayerShip::Action_Projectile() {
    HXAudio::PlayStaticSfx(AnyOf(sfxShoot));
    const Vec2 muzzle(shootPoint ? shootPoint->Position() : object->Position());
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    const Ref<ProjectileBasic> shot = SpawnShot({.at = muzzle,
                                                 .velocity = {kShotSpeed, 0},
                                                 .direction = direction,
                                                 .look = projectileAnimator,
                                                 .rides = segment ? segment->cameraProxyRef : nullptr,
                                                 .faction = weakPoint->faction,
                                                 .attackPower = Projectile::kDefaultPower,
                                                 .destroyOnHit = false,
                                                 .ignoreTerrain = false,
                                                 .onExplode = {this, &PlayerShip::ProjectileExplode}});
    if (shot) shot->sfxEnemyHit = kLightHitSfx;

    shotTimer = kBurstGap;
    if (++shotCount >= kBurstShots) {
        shotTimer = kBurstRest;
        shotCount = 0;
    }
}

void PlayerShip::ProjectileExplode(ProjectileBasic& shot) {
    for (int i = 0; i < kFireworks; ++i) {
        const Vec2 at = shot.position + Scatter(kFireworkScatter);
        const Ref<FireworkExplosion> burst = FireworkExplosion::Spawn(at);
        if (burst && cameraProxy) burst->object->SetParent(cameraProxy);
    }
    HXAudio::PlaySfx(AnyOf(sfxFireworks));
}

void PlayerShip::AttractPetals() {
    for (ItemPetal& petal : ItemPetal::Active()) {
        const Vec2 apart = petal.position - position;
        if (Abs(apart.x) < kPetalPull.x && Abs(apart.y) < kPetalPull.y) petal.SetMagnetic(targetPlayer);
    }
}

void PlayerShip::ShaderUpdate() {
    if (weakPoint->invincibility <= 0) {
        SetMaterial(HXResources::MATERIAL_DEFAULT, render);
        invincible = false;
        return;
    }
    const float period = invincible ? kSlowFlash : kFastFlash;
    flashTime += HXStage::deltaTime;
    if (flashTime < period) return;
    flashTime -= period;
    if (mat) {
        SetMaterial(HXResources::MATERIAL_LOWFLASH, invincible ? render : flashParts);
    } else {
        SetMaterial(HXResources::MATERIAL_DEFAULT, render);
    }
    mat = !mat;
}

void PlayerShip::SetMaterial(int materialID, const Array<Ref<Renderer>>& parts) {
    for (const Ref<Renderer>& part : parts) part->material = HXResources::material[materialID];
}

void PlayerShip::HealthUpdate() {
    if (weakPoint->initialHealth - weakPoint->health <= 0) return;
    HXSaveManager::perfectRun = false;
    TakeDamage();
}

void PlayerShip::TakeDamage() {
    HXPlayer& rider = *targetPlayer;
    rider.health -= 1;
    weakPoint->health = weakPoint->initialHealth;
    weakPoint->invincibility = kHitInvincibility;
    if (rider.health >= 0) return;
    recoilTime = 0;
    if (rider.lives != 0) ++HXSaveManager::KOs;
    state = &PlayerShip::State_Death;
}

void PlayerShip::CrashTest() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    for (const Ref<SpikeTerrain>& terrain : segment->damageTerrain) {
        if (!terrain) continue;
        const Object& piece = *terrain->object;
        const Vec2 at(object->Position());
        const Vec2 halfHull(Max(Abs(terrain->hbTouch.left), Abs(terrain->hbTouch.right)),
                            Max(Abs(terrain->hbTouch.top), Abs(terrain->hbTouch.bottom)));
        if (Distance(Vec2(piece.Position()), at) >= kCrashReach + Length(halfHull)) continue;
        const BoxPose hull{.position = Vec2(piece.Position()), .scale = piece.LocalScale()};
        const BoxPose hullOfShip{.position = Vec2(weakPoint->object->Position()),
                                 .angle = weakPoint->angle,
                                 .useRotation = weakPoint->useRotation,
                                 .scale = weakPoint->scale};
        if (!HXCollision::CheckOOBB(hullOfShip, weakPoint->hbWeakpoint, hull, terrain->hbTouch)) continue;
        // A hull is solid: the ship never stays inside one, hurt or not.
        const Vec2 out = WayOut(hull, terrain->hbTouch, hullOfShip, weakPoint->hbWeakpoint, Offset());
        const Vec2 offset = Offset() + out;
        PlaceAt(InReach(offset));
        if (weakPoint->invincibility > 0) continue;
        HXAudio::PlaySfx(sfxCrash);
        TakeDamage();
        if (state != &PlayerShip::State_Moving) return;
        // The blow throws the ship clear, whichever way the stick is held. Where the flight overtakes a
        // hull faster than the blow throws the ship back (on average half its start), the ship also glances
        // over or under it, which the hull would otherwise catch again as soon as it could be hurt.
        const float length = Length(out);
        recoil = length > 0 ? out / length * kCrashRecoil : Vec2(-kCrashRecoil, 0);
        if (recoil.y == 0 && segment->FlightSpeed() / StageTime::kTicksPerSecond > kCrashRecoil / 2)
            recoil.y = Sign(hullOfShip.position.y - hull.position.y) * kCrashRecoil * kGlance;
        recoilTime = kRecoilTicks;
    }
}

Vec2 PlayerShip::WayOut(const BoxPose& hull, const HXHitBox& hullBox, const BoxPose& ship,
                        const HXHitBox& shipBox, Vec2 offset) {
    const HXHitBox solid = hullBox.MirroredIf(hull.scale.x < 0);
    const HXHitBox box = shipBox.MirroredIf(ship.scale.x < 0);
    const float toLeft = (hull.position.x + solid.left) - (ship.position.x + box.right);
    const float toRight = (hull.position.x + solid.right) - (ship.position.x + box.left);
    const float toBottom = (hull.position.y + solid.bottom) - (ship.position.y + box.top);
    const float toTop = (hull.position.y + solid.top) - (ship.position.y + box.bottom);
    // A box that only touches the hull still crashes into it, so each way out leaves a little room.
    const std::array<Vec2, 4> ways{Vec2(toLeft - kClearance, 0), Vec2(toRight + kClearance, 0),
                                   Vec2(0, toBottom - kClearance), Vec2(0, toTop + kClearance)};
    const auto fits = [&](Vec2 way) {
        const Vec2 to = offset + way;
        return Abs(to.x) <= kReach.x + kReachSlack && to.y >= -kReach.y - kReachSlack &&
               to.y <= kCeiling + kReachSlack;
    };
    Vec2 best = ways[0];
    bool bestFits = fits(best);
    for (const Vec2 way : ways) {
        const bool wayFits = fits(way);
        if ((wayFits && !bestFits) || (wayFits == bestFits && Length(way) < Length(best))) {
            best = way;
            bestFits = wayFits;
        }
    }
    return best;
}

void PlayerShip::HidePlayer() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering()) continue;
        targetPlayer = &player;
        break;
    }
    if (!targetPlayer) return;
    HXPlayer& rider = *targetPlayer;
    HiddenRider::Hold(rider);
    rider.position = Vec2(object->Position());
    rider.hbTouch.enabled = false;
    activationMode = ALWAYS_ACTIVE;
    HXStage::currentStage->noDrowning = true;
    rider.health = rider.IsPowerupActive(HXPowerup::ONE_HIT_KO) ? 0 : rider.healthMax;
    HiddenRider::Paint(rider, {0, 0, 0, 1}, HiddenRider::kBehindEverything);
    rider.shieldHealth = 0;
    for (ShieldOrb& orb : ShieldOrb::Active()) {
        if (orb.parentObject == targetPlayer) orb.Despawn();
    }
}

void PlayerShip::State_Death() {
    explosionTimer += HXStage::deltaTime;
    if (explosionTimer > kBlastGap) {
        Explosion::Spawn(position + Scatter(kBlastScatter));
        HXAudio::PlaySfx(AnyOf(sfxDie));
        explosionTimer = 0;
    }
    const float step = HXStage::deltaTime / StageTime::kTicksPerSecond * moveSpeed;
    const Vec2 offset = Offset() - Vec2(step);
    PlaceAt(offset);
    if (offset.y > kFallenAt) return;
    state = &PlayerShip::State_Null;
    TryRevive();
}

void PlayerShip::TryRevive() {
    HXPlayer& rider = *targetPlayer;
    if (rider.lives == 0) {
        rider.Action_SetCrushStatusForcefully();
        rider.state = &HXPlayer::State_CrushKO;
        targetPlayer = nullptr;
        HXAudio::FadeMusic();
        return;
    }
    PlaceAt(startPos);
    state = &PlayerShip::State_Revive;
    if (rider.vaRevive.Count() > 0)
        rider.audioChannel[HXPlayer::CHANNEL_VOICE]->PlayOneShot(Random::Pick(rider.vaRevive));
    weakPoint->hbWeakpoint.enabled = false;
    // A life brings a whole new ship, as a life on foot brings the hero back whole at her last post: revived
    // as the hero is in place, with half a petal, a ship would go down again at the next shot.
    rider.health = rider.IsPowerupActive(HXPowerup::ONE_HIT_KO) ? 0 : rider.healthMax;
    rider.healthDamage = 0;
    rider.PayForRevival();
}

void PlayerShip::State_Revive() {
    FlyIn(&PlayerShip::State_Moving);
    if (state != &PlayerShip::State_Moving) return;
    weakPoint->health = weakPoint->initialHealth;
    weakPoint->hbWeakpoint.enabled = true;
    weakPoint->invincibility = kReturnInvincibility;
}

}  // namespace headlong
