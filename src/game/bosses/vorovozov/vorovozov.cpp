#include "game/bosses/vorovozov/vorovozov.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/vorovozov/vorovozov_pie_trap.hpp"
#include "game/enemies/pests/toy_decoy.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kWaitTicks = 30;  ///< Before she notices anyone, or dances into her first hop.
constexpr float kShowTurn = 2;    ///< Degrees of the spotlight's figure of eight, a tick.
constexpr Vec2 kSpotlightSweep{320, 160};
constexpr float kSpotlightFadeIn = 0.03f;  ///< Of alpha, a degree.
constexpr float kShowInvincibility = 5;
constexpr float kConfettiSpeed = 2;
constexpr float kHopStep = 1 / Vorovozov::kHopTicks;
constexpr float kQuickHop = 60;  ///< Ticks a quick hop skips of the wait.
constexpr float kHopWait = 45;
constexpr float kTakeOffAt = 0.75f;                  ///< Of "Jump", where she leaves the floor.
constexpr float kThrowFrom = 3;                      ///< Ticks into "Throw" before it may end,
constexpr float kThrowEndsAt = 0.75f;                ///< at this much of the clip.
constexpr float kThrowDrop = 120;                    ///< Pixels below her, where the throws start.
constexpr float kThrowStep = 12, kThrowFirst = -10;  ///< Pixels between the three, and of the first.
constexpr float kThrowAhead = 24;
constexpr float kThrowSpread = 0.25f;  ///< Of the offset, pixels a tick.
constexpr float kThrowSpeed = 4;
constexpr float kToyFuseStep = -10;  ///< Ticks between the toys' blasts.
constexpr Vec2 kSpinLaunch{12, 1};
constexpr float kSpinGravity = 0.25f;
constexpr float kBounce = 5;
constexpr float kBounceShake = 8;
constexpr float kRopeDrop = 8;          ///< Pixels a tick, from under the bar down to the rope's length.
constexpr float kSwingPace = 3;         ///< Degrees of the swing's cycle, a tick.
constexpr float kSwingWidening = 0.5f;  ///< Degrees of reach gained a tick,
constexpr float kSwingReach = 45;       ///< up to this.
constexpr float kSwingSpeed = 6;
constexpr float kClimbSpeed = 12;
constexpr Vec2 kWarningSize{64, 200};  ///< Pixels of the world, round her.
constexpr float kWarningTicks = 120;
constexpr Vec2 kThrowSignSize{90,
                              200};    ///< Pixels of the world: round her and the spot the throws leave from.
constexpr float kThrowSignBelow = 60;  ///< Pixels from her middle down to the sign's.
/// From the crouch of a hop that throws to the throw: the crouch, half the hop and the wind of the arm.
constexpr float kThrowSignTicks = 60;
/// Ticks of a toy's fuse left when the sign of its blast comes up round it: the first to go off sets off the
/// others, 10 and 20 ticks early, which still leaves each of them signed for 50.
constexpr float kBlastSignLead = 70;
/// Round a toy: its blast's reach either way, and a hero's half width beyond it.
constexpr Vec2 kBlastSignSize{160, 160};
/// Ahead of her spin along the floor, what one bounce carries her over, and from a little behind her middle.
constexpr float kSpinSignAhead = 2 * kBounce / kSpinGravity * kSpinLaunch.x;
constexpr float kSpinSignBehind = 24;
/// From under her middle as she bounces off the floor to over the top of her bounce, and her height above it.
constexpr float kSpinSignBelow = 40;
constexpr float kSpinSignAbove = kBounce * kBounce / (2 * kSpinGravity) + 60;
constexpr int kAfterTheBar = 9;  ///< Taken off `nextAttack` at the bar, which starts the cycle again.
constexpr int kMinimumPlatforms = 2;

}  // namespace

DESCRIBE_CLASS(Vorovozov, BossBase) {
    FIELDS(hangingArmLength, platformTargets, confettiSprite, confettiColor, spotlight, targetHangbar,
           pfArmSegments, pfRopeSegments, frontShoulder, frontArm, backShoulder, backArm, frontPelvis,
           frontFoot, backPelvis, backFoot);
    FIELDS(sfxJump, sfxTornado, sfxBounce, sfxLaugh, sfxFuse, sfxDrumroll1, sfxDrumroll2, walkRange,
           nextAttack);
    EVENTS(Action_Jump, Action_Throw, CreateWarning, PlaySoundForward);
}

void Vorovozov::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!childWeakpoint) where.Report("she is hurt only through `childWeakpoint`");
    // Her stage is the scene's.
    if (!object->IsTemplate() && platformTargets.Count() < kMinimumPlatforms)
        where.Report("she hops between `platformTargets`: at least two");
    if (!object->IsTemplate() && !targetHangbar) where.Report("she swings from `targetHangbar`");
    if (!object->IsTemplate() && !FindFirst<VorovozovPieTrap>(Inactive::Include))
        where.Report("her pies come from a pool: the scene needs a parked `VorovozovPieTrap`");
    if (!object->IsTemplate() && !FindFirst<ToyDecoy>(Inactive::Include))
        where.Report("her toys come from a pool: the scene needs a parked `ToyDecoy`");
    if (hangingArmLength <= kUnderTheBar)
        where.Report(
            fmt::format("her rope (`hangingArmLength`) must be longer than the {} she hangs under the bar",
                        kUnderTheBar));
    if (!spotlight) where.Report("her show needs its `spotlight`");
    if (confettiColor.empty()) where.Report("`confettiColor` needs a colour at least");
    if (pfArmSegments.empty()) where.Report("her limbs are drawn with `pfArmSegments`: one at least");
    if (pfRopeSegments.empty()) where.Report("her rope is drawn with `pfRopeSegments`: one at least");
    if (!frontShoulder) where.Report("her limbs hang from `frontShoulder` and the other joints");
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return where.Report("she needs her clips");
    const auto calls = [&](std::string_view clip, std::string_view method) {
        for (const AnimatorState& state : clips->Controller()->states) {
            if (state.name != clip) continue;
            for (const ClipEvent& event : state.events) {
                if (event.method == method) return true;
            }
        }
        return false;
    };
    if (!calls("Jump", "Action_Jump"))
        where.Report("\"Jump\" must call `Action_Jump`: it is her only take-off");
    if (!calls("Throw", "Action_Throw")) where.Report("\"Throw\" must call `Action_Throw`");
    for (const AnimatorState& state : clips->Controller()->states) {
        if (state.name == "Throw" && state.loops)
            where.Report("\"Throw\" must not loop: her throw ends once it has played three quarters through");
    }
}

void Vorovozov::SetUp() {
    flinch.From(health);
    ChildSpritesOf(frontArmSegments = pfArmSegments, *this);
    ChildSpritesOf(backArmSegments = pfArmSegments, *this);
    ChildSpritesOf(frontLegSegments = pfArmSegments, *this);
    ChildSpritesOf(backLegSegments = pfArmSegments, *this);
    ropeSegments.clear();
    for (const Ref<Object>& knot : pfRopeSegments) {
        const Ref<Object> copy = Instantiate(knot);
        copy->SetActive(false);
        ropeSegments.push_back(copy);
    }
    audioChannel = AudioCheck::CreateSource("VorovozovAudioSource", object);
    audioChannel->clip = sfxDrumroll1;
    audioChannel->loop = true;
    audioChannel->volume = HXSaveManager::volumeSfx;
    scale = Vec3(0);
    object->SetLocalScale(Vec3(0));
}

void Vorovozov::Tick() {
    Boss::Tick();
    if (!HXStage::objectsRegistered) return;
    const bool hidden = state == &BossBase::State_Default || state == &Vorovozov::State_Appear;
    scale = hidden ? Vec3(0) : Vec3(Facing(), 1, 1);
    PlaceLimbs();
    SignTheBlasts();
}

void Vorovozov::SignTheBlasts() {
    for (int i = 0; i < kThrown; ++i) {
        const SpawnRef<ToyDecoy>& toy = thrownToys[i];
        if (!toy) continue;
        const bool running = toy->state == &ToyDecoy::State_Chase;
        if (running && toy->genericTimer >= ToyDecoy::kFuseTicks - kBlastSignLead) {
            HoldSign(blastSigns[i],
                     {.parent = toy->object, .size = kBlastSignSize, .snap = false, .at = toy->position});
        }
    }
}

// Her limbs are beads strung from each shoulder to its hand and each hip to its foot, measured upright.
void Vorovozov::PlaceLimbs() {
    if (!frontShoulder) return;
    object->SetAngle(0);
    const Vec3 at = object->Position();
    const auto string = [&](Array<Ref<HXChildSprite>>& beads, const Ref<Object>& from,
                            const Ref<Object>& to) {
        if (!from || !to) return;
        const Vec3 root = from->Position() - at;
        const Vec3 reach = to->Position() - from->Position();
        const float n = static_cast<float>(beads.Count());
        for (int i = 0; i < beads.Count(); ++i) {
            if (!beads[i]) continue;
            const Vec3 offset = root + reach * ((static_cast<float>(i) + 1) / (n + 1));
            beads[i]->xOffset = offset.x;
            beads[i]->yOffset = offset.y;
            beads[i]->zOffset = offset.z;
        }
    };
    string(frontArmSegments, frontShoulder, frontArm);
    string(backArmSegments, backShoulder, backArm);
    string(frontLegSegments, frontPelvis, frontFoot);
    string(backLegSegments, backPelvis, backFoot);
    object->SetAngle(angle);
}

float Vorovozov::PlatformHeight() const {
    return platformTargets[nextPlatform]->Position().y + halfHeight + kAboveThePlatform;
}

void Vorovozov::FacePlayer() {
    if (!targetPlayer) return;
    const bool left = targetPlayer->position.x < position.x;
    direction = left ? FACING_LEFT : FACING_RIGHT;
    walkDirection = left ? -1 : 1;
}

void Vorovozov::SetSpeed(float speed) {
    if (animator) animator->speed = speed;
}

// Waiting, and the show.

void Vorovozov::WhileWaiting() {
    if (genericTimer <= kWaitTicks) genericTimer += HXStage::deltaTime;
    if (!bossActivated) return;
    if (animator) animator->Play("Dance");
    if (genericTimer > kWaitTicks) state = &Vorovozov::State_SelectAttack;
    InteractWithObjects();
    ShaderUpdate();
}

bool Vorovozov::ReadyToFight() const {
    return !bossActivated && genericTimer >= kWaitTicks &&
           Abs(targetPlayer->position.x - position.x) < Options().activationRange;
}

void Vorovozov::EnterFight() {
    scale = Vec3(0);
    position.y = targetHangbar->Position().y - kShowUnderTheBar;
    genericTimer = 0;
    velocity.x = 0;
    state = &Vorovozov::State_Appear;
    if (spotlight) {
        spotlightObject = Instantiate(spotlight, {.at = position});
        spotlightRender = spotlightObject->GetAllInChildren<SpriteRenderer>(Inactive::Include);
    }
    audioChannel->Play();
}

void Vorovozov::State_Appear() {
    genericTimer += kShowTurn * HXStage::deltaTime;
    const float t = genericTimer;
    if (spotlightObject) {
        const float depth = spotlightObject->Position().z;
        const Vec2 at = position + Vec2(kSpotlightSweep.x * SinDeg(t), kSpotlightSweep.y * SinDeg(2 * t));
        spotlightObject->SetPosition(Vec3(at, depth));
    }
    scale = Vec3(0);
    audioChannel->volume = HXSaveManager::volumeSfx;
    for (const Ref<SpriteRenderer>& light : spotlightRender) {
        if (light) light->color = Color{1, 1, 1, Min(kSpotlightFadeIn * t, 1.0f)};
    }
    childWeakpoint->invincibility = kShowInvincibility;
    if (t >= 2 * kShowTicks) EndTheShow();
}

void Vorovozov::EndTheShow() {
    Destroy(spotlightObject);
    spotlightObject = nullptr;
    spotlightRender.clear();
    audioChannel->Stop();
    HXAudio::PlaySfx(sfxDrumroll2);
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    ThrowConfetti();
    if (animator) animator->Play("Jump", kTakeOffAt);
    genericTimer = 0;
    Action_Jump();
}

void Vorovozov::ThrowConfetti() {
    ConfettiBurst(position, kConfettiPieces, confettiSprite,
                  {.baseSpeed = kConfettiSpeed, .colors = std::span<const Color>(confettiColor)});
}

// Hops.

void Vorovozov::Action_Jump() {
    onGround = false;
    jumpStart = position;
    const int platforms = platformTargets.Count();
    nextPlatform += Random::Int(1, platforms);
    if (nextPlatform >= platforms) nextPlatform -= platforms;
    state = &Vorovozov::State_InAir;
    HXAudio::PlaySfx(sfxJump);
}

void Vorovozov::State_SelectAttack() {
    if (animator) animator->Play("Dance");
    position.y = PlatformHeight();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kThrowFrom && nextAttack % 3 == 1) genericTimer += kQuickHop;
    if (genericTimer > kHopWait) {
        genericTimer = 0;
        genericFlag = false;
        ++nextAttack;
        if (animator) animator->Play("Jump");
        state = &Vorovozov::State_Jump;
        if (HopThrows()) WarnOfTheThrow();
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Vorovozov::State_Jump() {
    FacePlayer();
    InteractWithObjects();
    ShaderUpdate();
}

Vec2 Vorovozov::HopTarget() const {
    if (swingFlag) return Vec2(targetHangbar->Position()) - Vec2(0, kUnderTheBar);
    return {platformTargets[nextPlatform]->Position().x, PlatformHeight()};
}

void Vorovozov::State_InAir() {
    if (HeldByAHit()) return;
    SetSpeed(1);
    const Vec2 target = HopTarget();
    const float arc = kHopHeight * SinDeg(180 * movementTimer);
    movementTimer = Clamp(movementTimer + kHopStep * HXStage::deltaTime, 0.0f, 1.0f);
    position = jumpStart * (1 - movementTimer) + target * movementTimer + Vec2(0, arc);
    if (movementTimer >= 1) {
        genericTimer = 0;
        movementTimer = 0;
        if (swingFlag) {
            nextAttack -= kAfterTheBar;
            if (animator) animator->Play("Swing");
            state = &Vorovozov::State_Hanging;
            SetRope(true);
            swingFlag = false;
        } else if (nextAttack % 5 == 3) {
            FacePlayer();
            if (animator) animator->Play("Charge");
            state = &Vorovozov::State_Charge;
        } else {
            state = &Vorovozov::State_SelectAttack;
        }
    }
    FacePlayer();
    InteractWithObjects();
    ShaderUpdate();
    if (state != &Vorovozov::State_InAir) return;
    if (nextAttack > 6 && nextAttack % 3 == 2) {
        swingFlag = true;
    } else if (nextAttack % 3 == 2 && movementTimer >= 0.5f && !genericFlag) {
        genericFlag = true;
        if (animator) animator->Play("Throw");
        state = &Vorovozov::State_Throw;
        HXAudio::PlaySfx(sfxLaugh);
    }
}

void Vorovozov::State_Throw() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kThrowFrom && animator && animator->NormalizedTime() >= kThrowEndsAt)
        state = &Vorovozov::State_InAir;
    InteractWithObjects();
    ShaderUpdate();
}

bool Vorovozov::HopThrows() const {
    return nextAttack % 3 == 2 && nextAttack <= 6;
}

// Her laugh comes only as her arm winds back: from the crouch on, a sign round her and the spot below her
// that the pies or toys leave from, down as they fly.
void Vorovozov::WarnOfTheThrow() {
    if (throwSign && throwSign->parentObject == object) throwSign->Despawn();
    // A sign is drawn on the screen, so it shrinks as the view draws back, to stay the size of her.
    const float zoom = HXCamera::stageCamera ? HXCamera::stageCamera->GetZoom() : 1.0f;
    throwSign =
        AttackWarning{.parent = object, .size = kThrowSignSize / zoom, .ticks = kThrowSignTicks}.Show();
    if (!throwSign) return;
    throwSign->parentOffset = {0, -kThrowSignBelow};
    throwSign->alwaysShowWhenSnapped = true;
}

void Vorovozov::Action_Throw() {
    if (throwSign && throwSign->parentObject == object) throwSign->Despawn();
    throwSign = nullptr;
    const bool right = direction == FACING_RIGHT;
    for (int i = 0; i < kThrown; ++i) {
        const float a = kThrowStep * static_cast<float>(i) + kThrowFirst;
        Vec2 at = position - Vec2(0, kThrowDrop);
        at.x += right ? a + kThrowAhead : -(a + kThrowAhead);
        const float speed = kThrowSpread * a + (right ? kThrowSpeed : -kThrowSpeed);
        if (objectToThrow == OBJECT_PIE) {
            if (const Ref<VorovozovPieTrap> pie = VorovozovPieTrap::Spawn(at)) pie->velocity.x = speed;
        } else if (const Ref<ToyDecoy> toy = ToyDecoy::Spawn(at)) {
            toy->velocity.x = speed;
            toy->genericTimer = kToyFuseStep * static_cast<float>(i);
            thrownToys[i] = toy;
            HXAudio::PlaySfx(sfxFuse);
        }
        WhiteBurst::Spawn(at);
    }
    if (++objectToThrow > OBJECT_TOY) objectToThrow = OBJECT_PIE;
}

// The tornado spin.

void Vorovozov::State_Charge() {
    position.y = PlatformHeight();
    // She rolls off her platform down to the floor she was placed on.
    spinFloor = start.y;
    SignTheSpin();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kChargeTicks) {
        onGround = false;
        velocity = {direction == FACING_RIGHT ? kSpinLaunch.x : -kSpinLaunch.x, kSpinLaunch.y};
        state = &Vorovozov::State_TornadoSpin;
        HXAudio::PlaySfx(sfxTornado);
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Vorovozov::State_TornadoSpin() {
    if (animator) animator->Play("Spin");
    if (HeldByAHit()) return SetSpeed(0);
    SetSpeed(1);
    Process360Movement();
    genericTimer += HXStage::deltaTime;
    if (!onGround) {
        if (colliderWall) velocity.x = -prevVelocity.x;
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kSpinGravity * HXStage::deltaTime;
    } else {
        if (colliderWall) groundVel = -prevGroundVel;
        spinFloor = position.y;
        if (genericTimer < kSpinTicks) {
            onGround = false;
            velocity.y = kBounce;
            HXAudio::PlaySfx(sfxBounce);
            ScreenShake(kBounceShake);
        } else {
            ++nextAttack;
            if (animator) animator->Play("Jump", kTakeOffAt);
            Action_Jump();
        }
    }
    if (state == &Vorovozov::State_TornadoSpin) SignTheSpin();
    InteractWithObjects();
    ShaderUpdate();
}

void Vorovozov::SignTheSpin() {
    const float moving = velocity.x != 0 ? velocity.x : groundVel;
    const float ahead = moving != 0 ? (moving > 0 ? 1.0f : -1.0f) : Facing();
    const float from = position.x - ahead * kSpinSignBehind;
    const float to = position.x + ahead * kSpinSignAhead;
    // Off her platform she rolls out at its height and comes down to the floor.
    const float low = spinFloor - kSpinSignBelow;
    const float high = Max(spinFloor + kSpinSignAbove, position.y + kSpinSignAbove - kSpinSignBelow);
    HoldSign(spinSign, {.parent = object,
                        .size = {Abs(to - from), high - low},
                        .snap = false,
                        .at = Vec2((from + to) / 2, (low + high) / 2)});
}

// The swing.

void Vorovozov::State_Hanging() {
    const float bar = targetHangbar->Position().y;
    position.y = Max(position.y - kRopeDrop * HXStage::deltaTime, bar - hangingArmLength);
    if (position.y <= bar - hangingArmLength) {
        swingTarget = {position.x, bar};
        if (animator) animator->Play("Swing_Loop");
        genericTimer = 0;
        state = &Vorovozov::State_Swinging;
        HXAudio::PlaySfx(sfxTornado);
    }
    UpdateRope();
    InteractWithObjects();
    ShaderUpdate();
}

void Vorovozov::State_Swinging() {
    if (HeldByAHit()) {
        SetSpeed(0);
    } else {
        SetSpeed(1);
        genericTimer += HXStage::deltaTime;
        const float swing =
            CosDeg(kSwingPace * genericTimer) * Min(kSwingWidening * genericTimer, kSwingReach);
        const float r = swing - 90;
        position = swingTarget + Vec2(CosDeg(r), SinDeg(r)) * hangingArmLength;
        angle = swing;
        velocity = {kSwingSpeed * CosDeg(r), 0};
        if (genericTimer >= kSwingTicks) {
            genericTimer = 0;
            movementTimer = 0;
            state = &Vorovozov::State_Swinging_End;
        }
    }
    UpdateRope();
    InteractWithObjects();
    ShaderUpdate();
}

void Vorovozov::State_Swinging_End() {
    position.x = swingTarget.x;
    movementTimer += kClimbSpeed * HXStage::deltaTime;
    position.y = swingTarget.y - hangingArmLength + movementTimer;
    angle = 0;
    if (movementTimer >= hangingArmLength - kUnderTheBar) {
        if (animator) animator->Play("Jump", kTakeOffAt);
        movementTimer = 0;
        Action_Jump();
        SetRope(false);
        return;
    }
    UpdateRope();
    InteractWithObjects();
    ShaderUpdate();
}

void Vorovozov::SetRope(bool shown) {
    for (const Ref<Object>& knot : ropeSegments) {
        if (knot) knot->SetActive(shown);
    }
}

// The knots run evenly from the bar to her weak point, each turned along the rope.
void Vorovozov::UpdateRope() {
    const Vec3 bar = targetHangbar->Position();
    const Vec3 span = childWeakpoint->object->Position() - bar;
    const float n = static_cast<float>(ropeSegments.Count());
    const float heading = AimAngle(Vec2(bar), Vec2(bar + span));
    for (int i = 0; i < ropeSegments.Count(); ++i) {
        if (!ropeSegments[i]) continue;
        const Vec3 at = bar + span * (static_cast<float>(i) / n);
        ropeSegments[i]->SetPosition(Vec3(at.x, at.y, ropeSegments[i]->Position().z));
        ropeSegments[i]->SetAngle(heading);
    }
}

// Shown while she is in view too: the sign on the side she will roll out to is the spin's one tell. Drawn on
// the screen, it shrinks as the view draws back, as her throw's does, so that it stays round her, over her
// floor and clear of the boss bar.
void Vorovozov::CreateWarning() {
    const float zoom = HXCamera::stageCamera ? HXCamera::stageCamera->GetZoom() : 1.0f;
    if (const Ref<Warning> sign = AttackWarning{.parent = object,
                                                .size = kWarningSize / zoom,
                                                .ticks = kWarningTicks,
                                                .snap = true,
                                                .left = direction == FACING_RIGHT,
                                                .right = direction == FACING_LEFT}
                                      .Show())
        sign->alwaysShowWhenSnapped = true;
}

void Vorovozov::PlaySoundForward(Asset<AudioClip> clip) {
    if (animator && animator->GetFloat("AnimationSpeed") > 0) PlaySound(clip);
}

// A hero who jumps at her star from beside or below her brushes her head, which sits just over it; what hurts
// is her spin, the one thing of hers that comes at the hero under a sign.
bool Vorovozov::TouchHurts() const {
    return state == &Vorovozov::State_TornadoSpin;
}

void Vorovozov::OnKnockOut() {
    SetRope(false);
    audioChannel->Stop();
    if (spotlightObject) Destroy(spotlightObject);
}

// As she falls apart, whoever her pies hold is let go.
void Vorovozov::OnClimax() {
    if (!VorovozovPieTrap::IsRegistered()) return;
    for (VorovozovPieTrap& pie : VorovozovPieTrap::Active()) pie.Action_Remove();
}

}  // namespace headlong
