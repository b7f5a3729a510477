#include "game/bosses/monster_cube/monster_cube.hpp"

#include <cmath>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/monster_cube/cube_moves.hpp"
#include "game/enemies/base/mech_blow.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {
namespace {

constexpr float kWakesWithin = 400;  ///< Pixels to either side, and above its hiding place.
constexpr float kClipsFrom = 3;      ///< Ticks before a clip that has played through moves it on.
constexpr float kLongestLeapWindUp = 33;
constexpr float kLeapReach = 0.01f;  ///< Of the distance to the hero, its leap's speed across.
constexpr float kLeastLeap = 4;      ///< Pixels a tick towards the hero.
constexpr float kShakeTicks = 30;    ///< Of shaking before it swells into its form.
constexpr float kLongestSwell = 63;
constexpr float kLongestAcidSwell = 98;
constexpr float kLongestShrink = 33;
constexpr float kLongestAcidShrink = 68;
constexpr float kThinBeam = 0.1f;
constexpr float kBeamTellTicks = 40;    ///< Before a shot, in which the thin line swells
constexpr float kBeamTellWidth = 0.4f;  ///< to this.
constexpr Color kBeamTellColour{1, 0.35f, 0.3f, 1};
constexpr float kBeamPulse = 10;     ///< Its strength as a shot leaves, which fades by
constexpr float kBeamFade = 0.5f;    ///< this much a tick.
constexpr float kSweepReach = 10;    ///< Times its beam's length, in the sweep.
constexpr float kSweepWindUp = -60;  ///< Of its sweep's timer, which runs four a tick.
constexpr float kSweepRate = 4;
constexpr float kSweepEnd = 360;
constexpr float kSweepSwing = 40;  ///< Degrees to each side.
constexpr float kLaserShake = 10;
constexpr float kStompShake = 20;
constexpr float kStompAbove = 12;      ///< Over its underside, where a stomp's waves rise.
constexpr float kHoverAbove = 160;     ///< Over where it stands, where the flying form hovers.
constexpr float kHoverSwing = 200;     ///< Pixels to each side of the hero,
constexpr float kHoverSwingRate = 10;  ///< degrees of the swing a tick.
constexpr float kHoverPull = 0.5f;     ///< Pixels a tick, each tick.
constexpr float kHoverSpeed = 10;
constexpr Vec2 kAcidSize{240, 64};
constexpr float kAcidAbove = 224;  ///< Where its spray leaves, over its middle.
constexpr int kAcidDrops = 10;
constexpr float kAcidScatter = 10;  ///< Degrees, once a volley.
constexpr float kAcidSpread = 18;   ///< Degrees between drops.
constexpr float kAcidSpeed = 10;
constexpr float kAcidLowLift = 5;
constexpr float kAcidHighLift = 7;
constexpr Vec2 kRamSignSize{64, 200};
/// Pixels, on the floor where a leap comes down: its middle and the waves that run out from it.
constexpr Vec2 kLandingSignSize{CubeMoves::kWaveSpacing * 2 * CubeMoves::kWavesEachWay + 144, 40};
constexpr float kLandingSignTicks = 150;  ///< At most: it goes as the cube lands.
/// From its clip's cue to just before the first stomp: the sign goes as the blow comes, so that the hero it
/// warned is seen when she is struck rather than hidden under it.
constexpr float kRamSignTicks = 64;

}  // namespace

DESCRIBE_CLASS(MonsterCube, BossBase) {
    FIELDS(skipIntro, jumpCycles, currentTransformation, morphDuration, laserFrequency, hbAttack, hbLaser,
           projectileAnimator, dropStarCard, makeStompsIgnoreTerrain, eventSequence, laser);
    FIELDS(sfxStart, sfxLand, sfxMorphStart, sfxMorphA, sfxMorphB, sfxMorphC, sfxLaser, sfxSpawn);
    EVENTS(Stomp, Acid, CreateWarning, PlaySoundForward);
}

void MonsterCube::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!childWeakpoint) where.Report("it is hurt only through `childWeakpoint`, the eye in its face");
    if (!laser) where.Report("its flying form fires `laser`, which it needs");
    if (!hbLaser.enabled && hbLaser.left == hbLaser.right)
        where.Report("`hbLaser` is the beam's box and must have a size");
    if (currentTransformation < 1 || currentTransformation > kForms)
        where.Report("`currentTransformation` is a form, 1 to 3");
    for (const Ref<HXEventSequence>& scene : eventSequence) {
        if (!scene) continue;
        if (!scene->disableOnStageClear)
            where.Report(
                "its story scenes need `disableOnStageClear`: only that marks their zone as run, for "
                "which it waits");
        if (scene->zoneID < 1 || scene->zoneID > 9)
            where.Report(
                fmt::format("a story scene's `zoneID` is {}, where it must be 1 to 9", scene->zoneID));
    }
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return where.Report("it needs its clips");
    std::set<std::string> called;
    std::set<std::string> states;
    for (const AnimatorState& clip : clips->Controller()->states) {
        states.insert(clip.name);
        for (const ClipEvent& event : clip.events) called.insert(event.method);
    }
    for (const char* method : {"Stomp", "Acid", "CreateWarning"}) {
        if (!called.contains(method))
            where.Report(fmt::format("no clip calls `{}`, which its forms attack by", method));
    }
    for (const std::string clip : {"Jump", "Land", "Shake"}) {
        if (!states.contains(clip)) where.Report(fmt::format("it needs the clip \"{}\"", clip));
    }
    for (int n = 1; n <= kForms; ++n) {
        for (const char* clip : {"Expand", "Move", "Retract"}) {
            const std::string name = fmt::format("{}{}", clip, n);
            if (!states.contains(name)) where.Report(fmt::format("it needs the clip \"{}\"", name));
        }
    }
}

void MonsterCube::SetUp() {
    position = {start.x, start.y - CubeMoves::HiddenDepth(*this)};
    UpdateTransform();
    listCharacterZoneIDs.clear();
    gotCharacterZoneIDs = false;
    sceneHasRun = false;
    // Its eye neither glows nor takes blows under the ground.
    if (childWeakpoint) childWeakpoint->SetEnabled(false);
}

void MonsterCube::OnActivation() {
    BossBase::OnActivation();
    if (state == &MonsterCube::State_WaitForEvent) State_WaitForEvent();
}

std::string MonsterCube::Form(std::string_view clip) const {
    return fmt::format("{}{}", clip, currentTransformation);
}

bool MonsterCube::EyeRecovering() const {
    return HeldByAHit();
}

// Waiting.

void MonsterCube::ReadZones() {
    if (std::exchange(gotCharacterZoneIDs, true)) return;
    for (const Ref<HXEventSequence>& scene : eventSequence) {
        if (scene && scene->PlaysFor(HXSaveManager::character) && scene->zoneID != 0)
            listCharacterZoneIDs.push_back(scene->zoneID);
    }
}

bool MonsterCube::ItsSceneHasRun() const {
    for (const int zone : listCharacterZoneIDs) {
        if (HXSaveManager::activatedDialogZones.HasIndex(zone) && HXSaveManager::activatedDialogZones[zone])
            return true;
    }
    return false;
}

bool MonsterCube::WaitsForItsScene() const {
    const int stage = HXStage::currentStage ? HXStage::currentStage->stageID : 0;
    const bool cleared = HXSaveManager::timeRecord.HasIndex(stage) && HXSaveManager::timeRecord[stage] >= 1;
    return !cleared && !listCharacterZoneIDs.empty() && !ItsSceneHasRun();
}

void MonsterCube::WhileWaiting() {
    if (skipIntro || sceneHasRun || HXSaveManager::gameMode == HXGameMode::CLASSIC || eventSequence.empty())
        return;
    ReadZones();
    if (WaitsForItsScene()) state = &MonsterCube::State_WaitForEvent;
}

bool MonsterCube::ReadyToFight() const {
    if (skipIntro || sceneHasRun) return true;
    if (state == &MonsterCube::State_WaitForEvent) return false;
    return Abs(targetPlayer->position.x - position.x) < kWakesWithin &&
           targetPlayer->position.y < position.y + kWakesWithin;
}

// Its story scene has brought it out already: it fights from where it stood there.
void MonsterCube::State_WaitForEvent() {
    if (!ItsSceneHasRun()) return;
    sceneHasRun = true;
    state = &BossBase::State_Default;
    State_Default();
}

void MonsterCube::EnterFight() {
    if (skipIntro || sceneHasRun) {
        if (sceneHasRun && bgmBoss && HXAudio::GetCurrentMusic() != bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
        position = start;
        UpdateTransform();
        if (childWeakpoint) childWeakpoint->SetEnabled(true);
        state = &MonsterCube::State_Jumping;
        return;
    }
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    state = &MonsterCube::State_Intro;
    genericTimer = -CubeMoves::HiddenDepth(*this);
    HXAudio::PlaySfx(sfxStart);
}

void MonsterCube::State_Intro() {
    if (CubeMoves::Rise(*this, start, genericTimer)) {
        genericTimer = 0;
        state = &MonsterCube::State_Jumping;
        if (childWeakpoint) childWeakpoint->SetEnabled(true);
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Leaping.

void MonsterCube::State_Jumping() {
    animator->Play("Jump");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kClipsFrom && (animator->Finished() || genericTimer > kLongestLeapWindUp)) StartLeap();
    InteractWithObjects();
    ShaderUpdate();
}

void MonsterCube::StartLeap() {
    onGround = false;
    velocity.y = CubeMoves::kLeapSpeed;
    if (targetPlayer) {
        const float apart = targetPlayer->position.x - position.x;
        velocity.x = apart * kLeapReach;
        if (velocity.x >= 0 && velocity.x < kLeastLeap) velocity.x = kLeastLeap;
        if (velocity.x < 0 && velocity.x > -kLeastLeap) velocity.x = -kLeastLeap;
        // It turns its face to the hero it leaps at.
        direction = apart < 0 ? FACING_LEFT : FACING_RIGHT;
    }
    genericTimer = 0;
    genericFlag = false;
    state = &MonsterCube::State_Falling;
    SignTheLanding();
}

// Its leap is a plain arc back down to the floor it left: a sign lies there, as wide as its waves run, until
// it lands.
void MonsterCube::SignTheLanding() {
    const float flight = 2 * velocity.y / CubeMoves::kGravity;
    const Vec2 landing{position.x + velocity.x * flight, position.y - halfHeight + kLandingSignSize.y / 2};
    if (landingSign && landingSign->parentObject == object) landingSign->Despawn();
    landingSign = AttackWarning{.parent = object,
                                .size = kLandingSignSize,
                                .ticks = kLandingSignTicks,
                                .snap = false,
                                .at = landing}
                      .Show();
}

void MonsterCube::State_Falling() {
    if (!EyeRecovering()) CubeMoves::Fall(*this);
    if (onGround) {
        groundVel = 0;
        if (!std::exchange(genericFlag, true)) {
            CubeMoves::Land(*this, faction, sfxLand);
            if (landingSign && landingSign->parentObject == object) landingSign->Despawn();
            landingSign = nullptr;
        }
        animator->Play("Land");
        genericTimer += HXStage::deltaTime;
        if (genericTimer > kClipsFrom && (animator->Finished() || genericTimer > kLongestLeapWindUp)) {
            genericTimer = 0;
            if (jumps < jumpCycles) {
                ++jumps;
                state = &MonsterCube::State_Jumping;
            } else {
                jumps = 0;
                state = &MonsterCube::State_Morph;
                HXAudio::PlaySfx(sfxMorphStart);
            }
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Its forms.

void MonsterCube::State_Morph() {
    const int n = currentTransformation;
    if (genericTimer < kShakeTicks) {
        animator->Play("Shake");
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kShakeTicks)
            HXAudio::PlaySfx(n == 1 ? sfxMorphA : n == 2 ? sfxMorphB : sfxMorphC);
    } else {
        genericTimer += HXStage::deltaTime;
        animator->Play(Form("Expand"));
        const float longest = n == 3 ? kLongestAcidSwell : kLongestSwell;
        if (genericTimer > kLongestLeapWindUp && (animator->Finished() || genericTimer > longest))
            EnterForm();
    }
    InteractWithObjects();
    ShaderUpdate();
}

void MonsterCube::EnterForm() {
    genericTimer = 0;
    genericFlag = false;
    stompOffset = 0;
    laserTimer = 0;
    laserScale = 0;
    hbLaser.enabled = false;
    if (laser) laser->SetLocalScale(Vec3(kThinBeam, 1, 1));
    state = &MonsterCube::State_MorphIdle;
    if (currentTransformation != 3) return;
    // The spray falls over the width of the sign above it for as long as the form lasts.
    if (const Ref<Warning> sign =
            AttackWarning{
                .parent = object, .size = kAcidSize, .ticks = morphDuration, .top = true, .bottom = true}
                .Show()) {
        sign->parentOffset = {0, kAcidAbove};
        sign->position = position + Vec2(0, kAcidAbove);
        sign->alwaysShowWhenSnapped = true;
    }
}

void MonsterCube::State_MorphIdle() {
    const int n = currentTransformation;
    animator->Play(Form("Move"));
    animator->speed = EyeRecovering() ? 0 : 1;
    if (genericTimer >= morphDuration) {
        if (n == 2) {
            genericTimer = kSweepWindUp;
            state = &MonsterCube::State_Laser;
            HXAudio::PlaySfx(sfxLaser);
            HXCamera::Shake(kLaserShake);
        } else {
            LeaveForm();
        }
        return;
    }
    if (!EyeRecovering()) genericTimer += HXStage::deltaTime;
    if (stompOffset != 0) {
        if (const Ref<StingerBomb> bomb =
                StingerBomb::Spawn(position + Vec2(stompOffset, -halfHeight + kStompAbove))) {
            bomb->explodeTimer = StingerBomb::kInstant;
            bomb->faction = faction;
            bomb->ignoreTerrain = makeStompsIgnoreTerrain;
        }
        HXCamera::Shake(kStompShake);
        stompOffset = 0;
    }
    if (n == 3 && HXPlayer::IsRegistered() && HXCamera::stageCamera)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    if (n == 2) {
        FlyAboutTheHero();
        PulseTheBeam();
    }
    LocalDamageCheck();
    InteractWithObjects();
    ShaderUpdate();
}

void MonsterCube::LeaveForm() {
    genericTimer = 0;
    state = &MonsterCube::State_MorphEnd;
    animator->speed = 1;
    BeamOff();
}

void MonsterCube::BeamOff() {
    if (laser) laser->SetActive(false);
    hbLaser.enabled = false;
    angle = 0;
}

// It swings from side to side over the hero, or over its own place when there is none.
void MonsterCube::FlyAboutTheHero() {
    if (laser) laser->SetActive(true);
    onGround = false;
    const float over = targetPlayer ? targetPlayer->position.x : start.x;
    const Vec2 target{over + kHoverSwing * SinDeg(genericTimer * kHoverSwingRate), start.y + kHoverAbove};
    const float pull = kHoverPull * HXStage::deltaTime;
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (position[axis] > target[axis]) speed -= pull;
        if (target[axis] > position[axis]) speed += pull;
        speed = Clamp(speed, -kHoverSpeed, kHoverSpeed);
    }
    Process360Movement();
}

// A thin line shows where it aims; every so often a shot swells along it.
void MonsterCube::PulseTheBeam() {
    laserTimer += HXStage::deltaTime;
    if (laserTimer >= laserFrequency) {
        laserTimer = 0;
        laserScale = kBeamPulse;
        HXAudio::PlaySfx(sfxLaser);
        HXCamera::Shake(kLaserShake);
    }
    if (laserScale > 0) {
        laserScale = Max(laserScale - kBeamFade * HXStage::deltaTime, 0.0f);
        hbLaser.enabled = true;
    } else {
        hbLaser.enabled = false;
    }
    if (!laser) return;
    laser->SetLocalScale(Vec3(Min(Max(BeamTell(), laserScale), 1.0f), 1, 1));
    if (const Ref<SpriteRenderer> line = laser->Get<SpriteRenderer>())
        line->color = BeamTell() > kThinBeam ? kBeamTellColour : kWhite;
}

// Before each shot the thin line swells and burns red: the shot that follows runs along it.
float MonsterCube::BeamTell() const {
    const float ahead = laserFrequency - laserTimer;
    if (laserScale > 0 || ahead > kBeamTellTicks) return kThinBeam;
    return kThinBeam + (kBeamTellWidth - kThinBeam) * (1 - ahead / kBeamTellTicks);
}

void MonsterCube::State_Laser() {
    animator->Play("Move2");
    hbLaser.enabled = true;
    genericTimer += kSweepRate * HXStage::deltaTime;
    if (genericTimer >= 0) angle = kSweepSwing * SinDeg(genericTimer);
    if (laser) {
        laser->SetActive(true);
        laser->SetLocalScale(Vec3(1, kSweepReach, 1));
    }
    onGround = false;
    if (genericTimer >= kSweepEnd) return LeaveForm();
    LocalDamageCheck();
    InteractWithObjects();
    ShaderUpdate();
}

void MonsterCube::State_MorphEnd() {
    const int n = currentTransformation;
    animator->Play(Form("Retract"));
    genericTimer += HXStage::deltaTime;
    const float longest = n == 3 ? kLongestAcidShrink : kLongestShrink;
    if (genericTimer > kClipsFrom && (animator->Finished() || genericTimer > longest)) {
        genericTimer = 0;
        currentTransformation = n >= kForms ? 1 : n + 1;
        state = onGround ? &MonsterCube::State_Jumping : &MonsterCube::State_Falling;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Its boxes hold still as it turns, so that a form hurts the same on either side.
void MonsterCube::LocalDamageCheck() {
    if (HXPlayer::IsRegistered()) {
        const OverlapOptions unscaled{.ignoreScaleA = true};
        for (HXPlayer& player : HXPlayer::Active()) {
            for (const HXHitBox* box : {&hbAttack, &hbLaser}) {
                if (player.invincibilityTime > 0 ||
                    !HXCollision::CheckOOBB(*this, *box, player, player.hbTouch, unscaled))
                    continue;
                PendingHurt{.damage = kFormDamage, .rule = PendingHurt::ADD}.On(
                    player, HurtSource::Box(*this, *box, unscaled));
                player.Action_HitSpark(*this);
            }
        }
    }
    MechBlow{.box = hbLaser,
             .damage = kLaserMechDamage,
             .invincibility = 30,
             .knockback = {0, 2},
             .priority = CustomDamageValues::Priority_High,
             .sound = DamageHitSfx::Medium,
             .sparkScatter = 20}
        .Strike(*this);
}

// For its clips.

void MonsterCube::Stomp(float offset) {
    stompOffset = offset;
}

void MonsterCube::Acid(float offsetX) {
    const Vec2 from = position + Vec2(offsetX, kAcidAbove);
    const float scatter = Random::Float(-kAcidScatter, kAcidScatter);
    for (int i = 0; i < kAcidDrops; ++i) {
        const float a = scatter + kAcidSpread * static_cast<float>(i);
        const float lift = i % 2 == 0 ? kAcidLowLift : kAcidHighLift;
        SpawnShot({.at = from,
                   .velocity = {kAcidSpeed * CosDeg(a), lift * SinDeg(a)},
                   .direction = direction,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::WATERBURST,
                   .owner = this,
                   .faction = faction,
                   .element = 0,
                   .attackPower = 1,
                   .destroyOnHit = true,
                   .ignoreTerrain = false});
    }
    WhiteBurst::Spawn(from);
    HXAudio::PlaySfx(sfxSpawn);
}

// A sign on the side that it faces, before it rams that way.
void MonsterCube::CreateWarning() {
    const bool right = direction == FACING_RIGHT;
    if (const Ref<Warning> sign = AttackWarning{.parent = object,
                                                .size = kRamSignSize,
                                                .ticks = kRamSignTicks,
                                                .left = right,
                                                .right = !right}
                                      .Show())
        sign->alwaysShowWhenSnapped = true;
}

void MonsterCube::PlaySoundForward(Asset<AudioClip> clip) {
    if (animator && animator->GetFloat("AnimationSpeed") > 0) HXAudio::PlaySfx(clip);
}

HXHitBox MonsterCube::AimBox() const {
    if (!childWeakpoint) return hbBlock;
    const Vec2 at = childWeakpoint->position - position;
    HXHitBox box = childWeakpoint->hbWeakpoint;
    box.left += at.x;
    box.right += at.x;
    box.top += at.y;
    box.bottom += at.y;
    return box;
}

// Its fall.

void MonsterCube::OnKnockOut() {
    // With no music of its own it goes down at the speed of the fight, straight into the big blasts.
    if (!bgmBoss) genericTimer = Options().marks.bigBlasts;
    BeamOff();
    activationMode = ALWAYS_ACTIVE;
}

void MonsterCube::WhileDying() {
    animator->Play("Shake");
}

void MonsterCube::LeaveReward() {
    if (dropStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position)) card->targetPosition = start;
    }
    if (const Ref<Shade> shade = Shade::Spawn(position)) shade->isEyeball = true;
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
