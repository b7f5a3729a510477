#include "game/bosses/lemon_bread/lemon_bread.hpp"

#include <cmath>
#include <utility>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTrailEvery = 4;       ///< Ticks between a spirit's trail puffs.
constexpr float kCoverStart = 1.5f;    ///< Scale of the cover as the fight begins.
constexpr float kCoverShrink = 0.05f;  ///< Of scale a tick.
constexpr float kLookLimit = 60;       ///< Degrees of tilt toward the hero, at most,
constexpr float kLookPerPixel = 0.2f;  ///< and this much for each pixel away.
constexpr float kNearLook = 5;         ///< Degrees of tilt within which the hero counts as reached.
constexpr float kWobbleSpeed = 2;      ///< Degrees of the stalking wobble a tick,
constexpr float kWobble = 5;           ///< and degrees of its tilt.
constexpr float kChaseJaw = 8;         ///< Degrees of the jaw a tick while it chases,
constexpr float kStalkJaw = 12;        ///< and besides, after 60 ticks.
constexpr float kJawFrom = 60;
constexpr float kChewPace = 10;                  ///< Degrees of the chew's phase a tick.
constexpr float kChewBite = 180;                 ///< Degrees of the phase between bites,
constexpr float kChewFirstBite = 90;             ///< the first coming sooner.
constexpr float kChewNod = 20, kChewShake = 60;  ///< Degrees of the body's chewing turn.
constexpr float kChewSway = 6;                   ///< Pixels per tick of its sway while it chews.
constexpr float kHeroFlash = 10;
constexpr float kSpitPain = 0.1f;          ///< Petals of pending damage as it spits the hero out.
constexpr float kBackOff = 2, kLunge = 6;  ///< Times the volley's speed, pixels per tick.
constexpr float kWindUp = 30, kLungeEnd = 40, kFireAt = 40, kShotCycle = 60;
/// From its lunge a sign stands over the spit's way to the hero, and follows until the spit leaves: the spit
/// flies along where the sign then stands, and the sign stays there until the spit has passed, so that a hero
/// who leaves it is missed.
constexpr float kSpitSignAfter = 12;  ///< Ticks that the sign outlasts the spit's flight through it.
constexpr float kSpitSignHeld = 600;  ///< Ticks, more than any lunge: the spit sets its end.
/// Of the lane of a spit that drops steeply on the hero, a hero's width with the spit's own, and the height
/// about the hero's middle within which the spit hits a hero.
const Vec2 kSpitSignSize{72, 96};
constexpr float kSpitLanePast = 240;  ///< Pixels that a level spit's lane reaches past the hero, at most.
constexpr float kJawWide = 180;
constexpr float kMuzzle = 32;  ///< Pixels out of its mouth.
constexpr float kDeathSpinX = 10, kDeathSpinY = 20;
constexpr int kHeroPictures = 5;
constexpr Color kHungryTeeth{1, 0.25f, 0.35f, 1};  ///< The jaw's tint while it works.

/// Where a spit from `muzzle` at `aim` flies within the sign's height of `aim`: the box over it, and how far
/// along the spit's flight its far end lies. A steep spit's lane is a hero's width about the hero; a level
/// one reaches back toward the mouth and on past the hero, since a hero there is as much in its way.
struct SpitLane {
    Vec2 middle;
    Vec2 size;
    float reach = 0;  ///< Pixels from the muzzle.
};

SpitLane LaneOfSpit(Vec2 muzzle, Vec2 aim) {
    const Vec2 way = aim - muzzle;
    const float far = Length(way);
    const Vec2 along = far > 0 ? way / far : Vec2(1, 0);
    const float band = kSpitSignSize.y / 2;
    const float within = std::abs(along.y) * kSpitLanePast > band ? band / std::abs(along.y) : kSpitLanePast;
    const float from = Max(far - within, 0.0f), to = far + within;
    const float x0 = muzzle.x + along.x * from, x1 = muzzle.x + along.x * to;
    const float left = Min(x0, x1) - kSpitSignSize.x / 2, right = Max(x0, x1) + kSpitSignSize.x / 2;
    return {.middle = {(left + right) / 2, aim.y}, .size = {right - left, kSpitSignSize.y}, .reach = to};
}

}  // namespace

DESCRIBE_CLASS(LemonBread, BossBase) {
    FIELDS(projectileAnimator, shade, body, bodyCover, jaw, playerBody, playerBodySprite, safetyFloor,
           sfxBite, sfxFlameSpit, pupils);
}

void LemonBread::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!shade) where.ReportAt("shade", "its intro gathers twenty copies of a `shade` spirit");
    if (!body) where.ReportAt("body", "it turns its `body` to look at the hero");
    if (!bodyCover) where.ReportAt("bodyCover", "its intro shrinks away a `bodyCover`");
    if (!jaw) where.ReportAt("jaw", "it bites with a `jaw`");
    if (!playerBody) where.ReportAt("playerBody", "a swallowed hero is held and shown at `playerBody`");
    if (playerBodySprite.Count() < 2 * (kHeroPictures - 1) + 1)
        where.ReportAt("playerBodySprite",
                       "one picture of the swallowed hero each, at 0, 2, 4, 6 and 8: nine at least");
    if (hbBlock.enabled)
        where.ReportAt("hbBlock",
                       "its bite box `hbBlock` is switched on only as the jaw snaps: author it off");
    if (health < 2 * kBoss.flinchStep)
        where.ReportAt("health", "its fight speeds up at each flinch of 50: give it several");
}

void LemonBread::ResetStaticVars() {
    HXBaseEnemy::ResetStaticVars();
    classID = -1;
}

void LemonBread::SetUp() {
    flinch.From(health);
    if (bodyCover) bodyCover->SetLocalScale({kCoverStart, kCoverStart, 1});
    for (Ref<Object>& spirit : shades) {
        spirit = shade ? Instantiate(shade, {.at = position}) : nullptr;
        if (spirit) spirit->SetActive(false);
    }
}

// Waiting, it is not to be seen, however early the stage wakes it.
void LemonBread::OnActivation() {
    BossBase::OnActivation();
    if (state != &BossBase::State_Default) return;
    scale = {0, 0, scale.z};
    UpdateTransform();
}

void LemonBread::Tick() {
    if (state == &BossBase::State_Default) scale = {0, 0, scale.z};
    // Its body is open to blows only while it stalks and spits, so that it glows only then.
    hbWeakpoint.enabled = state == &LemonBread::State_Look || state == &LemonBread::State_Shoot;
    Boss::Tick();
    ShowTheJaw();
    SignTheBite();
}

void LemonBread::EnterFight() {
    genericTimer = 0;
    particleTimer = 0;
    state = &LemonBread::State_Intro;
}

void LemonBread::InteractAndShade() {
    InteractWithObjects();
    TurnJaw();
    ShaderUpdate();
}

void LemonBread::OnKnockOut() {
    if (safetyFloor) safetyFloor->SetActive(true);
    capturedPlayer.Release();
    if (playerBody) playerBody->sprite = {};
}

Vec3 LemonBread::BodyTurn() const {
    // The turn's parts are read as degrees, which keeps its look a little restless.
    const Quat q = body ? body->LocalRotation() : Quat{1, 0, 0, 0};
    return {q.x, q.y, q.z};
}

void LemonBread::LookAtPlayer(Vec3 offset) {
    if (!targetPlayer || !body) return;
    const Vec2 to = targetPlayer->position - position;
    lookAngle = std::atan2(to.y, to.x);
    const float m = Min(Length(to) * kLookPerPixel, kLookLimit);
    body->SetLocalEulerAngles(
        {offset.x - m * std::sin(lookAngle), offset.y - m * std::cos(lookAngle), offset.z + BodyTurn().z});
}

void LemonBread::GatherShade(int i, float t, bool trail) {
    Object& spirit = *shades[i];
    if (!spirit.IsActive()) spirit.SetActive(true);
    const float fi = static_cast<float>(i);
    const float r = Max(kShadeStart + kShadeSpread * fi - kShadeSpeed * t, 0.0f);
    const float a = 90 + 70 * SinDeg(75 * fi);
    const Vec2 at = position + r * Vec2(CosDeg(a), SinDeg(a));
    spirit.SetPosition(Vec3(at, spirit.Position().z));
    spirit.SetLocalScale({at.x > position.x ? -1.0f : 1.0f, 1, 1});
    if (trail) ShadeTrail::Spawn(at);
}

void LemonBread::State_Intro() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    particleTimer += dt;
    const float t = genericTimer;
    const bool trail = particleTimer > kTrailEvery;
    for (int i = 0; i < kShades; ++i) {
        if (shades[i] && t > kShadesApart * static_cast<float>(i)) GatherShade(i, t, trail);
    }
    if (trail) particleTimer = 0;
    if (t > kGrowFrom) {
        const float grown = Min(scale.x + kGrowth * dt, 1.0f);
        scale = {grown, Min(scale.y + kGrowth * dt, 1.0f), scale.z};
    }
    if (t > kIntroTicks) {
        for (Ref<Object>& spirit : shades) {
            if (spirit) Destroy(spirit);
            spirit = nullptr;
        }
        genericTimer = 0;
        state = &LemonBread::State_Intro2;
        if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    }
    ShaderUpdate();
}

void LemonBread::State_Intro2() {
    genericTimer += HXStage::deltaTime;
    const float s = Max(kCoverStart - kCoverShrink * genericTimer, 0.0f);
    if (bodyCover) bodyCover->SetLocalScale({s, s, 1});
    LookAtPlayer({0, 0, 0});
    if (genericTimer >= kCoverTicks) {
        genericTimer = 0;
        state = &LemonBread::State_Look;
    }
    ShaderUpdate();
}

void LemonBread::SnapJaw(float degrees) {
    mouthAnim += degrees * HXStage::deltaTime;
    if (mouthAnim < kBiteAt) return;
    mouthAnim = 0;
    HXAudio::PlaySfx(sfxBite);
    PlayerCollision();
}

float LemonBread::ResumeTimer() const {
    return Min(DamageLevel() / 5 - 10, 60.0f);
}

void LemonBread::State_Look() {
    const float dt = HXStage::deltaTime;
    if (targetPlayer) {
        particleTimer += kWobbleSpeed * dt;
        if (particleTimer >= 360) particleTimer -= 360;
        LookAtPlayer({kWobble * CosDeg(particleTimer), kWobble * SinDeg(particleTimer), 0});
        if (genericTimer > kChaseAfter) {
            SnapJaw(kChaseJaw);
            const float reach = Min(Length(targetPlayer->position - position) * kLookPerPixel, kLookLimit);
            const float k = reach > kNearLook ? DamageLevel() / 25 + 2 : 1;
            const float ramp = Min(genericTimer * 0.1f - 9, 1.0f);
            if (!targetPlayer->IsKOd())
                position += k * ramp * Vec2(std::cos(lookAngle), std::sin(lookAngle)) * dt;
        }
    }
    genericTimer += dt;
    if (state == &LemonBread::State_Look && (genericTimer > kJawFrom || mouthAnim != 0)) SnapJaw(kStalkJaw);
    if (state == &LemonBread::State_Look && genericTimer > kStalkTicks) {
        genericTimer = ResumeTimer();
        if (++attackPhase > 2) {
            attackPhase = 0;
            genericFlag = false;
            savedAngle.x = BodyTurn().x;
            state = &LemonBread::State_Shoot;
        }
    }
    InteractAndShade();
}

void LemonBread::PlayerCollision() {
    hbBlock.enabled = true;
    HXPlayer* caught = nullptr;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || player.IsKOd()) continue;
        if (HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch)) caught = &player;
    }
    hbBlock.enabled = false;
    if (!caught) return;
    savedAngle = BodyTurn();
    moveDirection = caught->position.x < position.x ? -1 : 1;
    capturedPlayer.Take(*caught);
    state = &LemonBread::State_Chew;
    genericTimer = 0;
    particleTimer = kChewFirstBite;
}

void LemonBread::State_Chew() {
    HXPlayer* const player = capturedPlayer.Rider();
    if (!player) {
        state = &LemonBread::State_Look;
        genericTimer = 0;
        return;
    }
    const float dt = HXStage::deltaTime;
    player->Hold(HXPlayer::HoldFor::Ride);
    player->SetPlayerAnimation("Hide");
    if (playerBody) capturedPlayer.Place(Vec2(playerBody->object->Position()));
    player->onGround = false;
    const int hero = static_cast<int>(player->characterID);
    if (playerBody && hero >= 0 && hero < kHeroPictures && 2 * hero < playerBodySprite.Count())
        playerBody->sprite = playerBodySprite[2 * hero];
    genericTimer += kChewPace * dt;
    particleTimer += kChewPace * dt;
    savedAngle.y = MoveTowards(savedAngle.y, 0.0f, dt);
    const float g = genericTimer;
    if (body)
        body->SetLocalEulerAngles({savedAngle.x - kChewNod * CosDeg(g),
                                   savedAngle.y - kChewShake * SinDeg(g) * static_cast<float>(moveDirection),
                                   savedAngle.z});
    // The sway is in pixels per tick, so that a chew carries it as far at any frame rate.
    position.x += kChewSway * CosDeg(g) * static_cast<float>(moveDirection) * dt;
    // The spit comes on the 81st tick, in place of the bite that its phase would bring then.
    if (genericTimer > kChewPace * (kChewHoldTicks - 1)) {
        Spit(*player);
        return ShaderUpdate();
    }
    if (particleTimer >= kChewBite) {
        particleTimer -= kChewBite;
        if (player->shieldHealth < 1) {
            if (player->health > 0) player->health -= kChewDamage;
            player->flash.time = kHeroFlash;
            HXAudio::PlaySfx(player->sfxHurt);
        }
        player->Action_HitSpark(*this);
    }
    ShaderUpdate();
}

void LemonBread::Spit(HXPlayer& player) {
    player.invincibilityTime = 0;
    if (player.shieldHealth >= 1) player.Action_ShieldHurt();
    mouthAnim = kJawWide;
    capturedPlayer.Release(
        {.velocity = Vec2(kSpitSpeed * static_cast<float>(moveDirection), player.velocity.y)});
    player.ReleaseIntoAir();
    PendingHurt{.damage = kSpitPain, .rule = PendingHurt::ADD}.On(player, HurtSource::Holding(*this));
    // A hero chewed to nothing is hurt now, before the grace that the spit gives would turn the hurt away.
    if (player.health <= 0) player.Action_Hurt();
    player.invincibilityTime = kSpitGuard;
    player.SetPlayerAnimation("Hit1");
    if (playerBody) playerBody->sprite = {};
}

void LemonBread::State_Shoot() {
    const float dt = HXStage::deltaTime;
    const float s = DamageLevel() / 100 + 0.5f;
    genericTimer += s * dt;
    const float t = genericTimer;
    const Vec2 heading{std::cos(lookAngle), std::sin(lookAngle)};
    if (t < kWindUp) {
        LookAtPlayer({t, 0, 0});
        mouthAnim = 0;
        position -= s * kBackOff * dt * heading;
    } else if (t < kLungeEnd) {
        LookAtPlayer({120 - 3 * t, 0, 0});
        mouthAnim = Min(mouthAnim + 18 * s * dt, kJawWide);
        position += s * kLunge * dt * heading;
    }
    if (t >= kWindUp && !genericFlag) FollowWithTheSign();
    if (t > kFireAt && !genericFlag) {
        genericFlag = true;
        Action_Fire();
        HoldTheSign();
    }
    if (t > kShotCycle) {
        genericTimer = 0;
        genericFlag = false;
        mouthAnim = 0;
        savedAngle.x = BodyTurn().x;
        if (++attackPhase > 3) {
            attackPhase = 0;
            genericTimer = ResumeTimer();
            state = &LemonBread::State_Look;
        }
    }
    InteractAndShade();
}

Vec2 LemonBread::Muzzle() const {
    return position + kMuzzle * Vec2(std::cos(lookAngle), std::sin(lookAngle));
}

void LemonBread::FollowWithTheSign() {
    if (!targetPlayer) return;
    const SpitLane lane = LaneOfSpit(Muzzle(), targetPlayer->position);
    if (!spitSign)
        spitSign =
            AttackWarning{
                .parent = object, .size = lane.size, .ticks = kSpitSignHeld, .snap = false, .at = lane.middle}
                .Show();
    if (!spitSign) return;
    spitSign->Resize(lane.size);
    spitSign->position = spitSign->start = lane.middle;
}

void LemonBread::HoldTheSign() {
    const Ref<Warning> sign = std::exchange(spitSign, nullptr);
    if (!sign || !targetPlayer) return;
    const SpitLane lane = LaneOfSpit(Muzzle(), targetPlayer->position);
    sign->Resize(lane.size);
    sign->position = sign->start = lane.middle;
    sign->duration = lane.reach / kShotSpeed + kSpitSignAfter;
}

void LemonBread::Action_Fire() {
    const float degrees = lookAngle * 57.29578f;
    const Vec2 heading{std::cos(lookAngle), std::sin(lookAngle)};
    SpawnShot({.at = Muzzle(),
               .velocity = kShotSpeed * heading,
               .direction = direction,
               .angle = degrees,
               .look = projectileAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .owner = this,
               .faction = faction,
               .attackPower = Projectile::kDefaultPower,
               .destroyOnHit = true,
               .ignoreTerrain = false});
    HXAudio::PlaySfx(sfxFlameSpit);
}

bool LemonBread::JawWorking() const {
    return state == &LemonBread::State_Look && (genericTimer > kJawFrom || mouthAnim != 0);
}

void LemonBread::ShowTheJaw() {
    if (!jaw) return;
    if (const Ref<SpriteRenderer> teeth = jaw->Get<SpriteRenderer>())
        teeth->color = JawWorking() ? kHungryTeeth : kWhite;
}

// The teeth alone are small beside its body: a sign covers all that a snap can catch, so that a hero who
// keeps out of it is not swallowed.
void LemonBread::SignTheBite() {
    if (!JawWorking()) {
        if (const Ref<Warning> sign = std::exchange(biteSign, nullptr)) sign->Despawn();
        return;
    }
    const Vec2 size = Vec2(hbBlock.right - hbBlock.left, hbBlock.top - hbBlock.bottom) * std::abs(scale.y);
    const Vec2 mouth = position + Vec2(hbBlock.left + hbBlock.right, hbBlock.top + hbBlock.bottom) * 0.5f *
                                      std::abs(scale.y);
    if (!biteSign)
        biteSign =
            AttackWarning{
                .parent = object, .size = size, .ticks = Warning::kLasting, .snap = false, .at = mouth}
                .Show();
    if (biteSign) biteSign->position = biteSign->start = mouth;
}

// Shut at 180 degrees about its x axis, wide open at 240.
void LemonBread::TurnJaw() {
    if (!jaw) return;
    const Quat q = jaw->LocalRotation();
    jaw->SetLocalEulerAngles({210 - 30 * CosDeg(mouthAnim), q.y, q.z});
}

void LemonBread::WhileDying() {
    // Each big blast lets a spirit loose.
    if (genericFlag && explodeTimer < lastExplodeTimer) Shade::Spawn(position);
    lastExplodeTimer = explodeTimer;
    if (!body) return;
    const Vec3 turn = BodyTurn();
    body->SetLocalEulerAngles(
        {turn.x + kDeathSpinX * genericTimer, turn.y + kDeathSpinY * genericTimer, turn.z});
}

}  // namespace headlong
