/*
 * Carries a boss from waiting through its fight to its death, with `Tick` running whichever
 * function `state` holds. `State_Default` waits for a player and hands over through `Activate` to
 * the derived class's `EnterFight`; the fight states then call `InteractWithObjects`, which takes
 * damage, flinches the boss and at 0 health moves it to `State_Death`. From there `genericTimer`
 * and `genericFlag` drive the blasts, the break-up and the reward, after which the object is
 * destroyed. Fight states use those two fields as well, so the death steps set them afresh.
 */
#include "game/bosses/base/boss.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kBigFlashTicks = 4;
constexpr float kBigBlastSpacing = 8;
constexpr float kSmallBlastShake = 5;
constexpr float kBigBlastShake = 10;
constexpr float kClimaxShake = 40;
constexpr float kDebrisShake = 10;
/// A tick's worth of the timeline is "on" a mark while it lies within this much after it, which at a
/// quarter of the speed still finds each mark once.
constexpr float kOnTheMark = 0.25f;

}  // namespace

DESCRIBE_CLASS(BossBase, HXBaseEnemy) {
    FIELDS(parts, childWeakpoint, glow, deathExplosion, bgmBoss, sfxKO, sfxBigExplode, sfxBossExplode,
           debrisSprites, desperationAttackHealth, keepsMusicPlaying, leavesStarCard);
    EVENTS(ScreenShake, PlaySound, Action_Debris, Action_PlayVoice, Action_StopVoice);
}

void BossBase::CheckContent(const Node& where) const {
    if (Options().facing != BossFacing::None && !useScaling)
        where.Report("it turns its art through `scale`, so it needs `useScaling`");
    CheckDebrisEvents();
}

// A clip that throws a piece that the boss does not have would read past its list; it is reported at the
// event.
void BossBase::CheckDebrisEvents() const {
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return;
    for (const AnimatorState& clip : clips->Controller()->states) {
        for (const ClipEvent& event : clip.events) {
            // The piece is the third item of the event as written, so an event with fewer items
            // has no piece to check.
            if (event.method != "Action_Debris" || !event.source || event.source->Items().size() < 3)
                continue;
            const Node& piece = event.source->Items()[2];
            if (debrisSprites.HasIndex(piece.AsInt())) continue;
            piece.Report(fmt::format("`Action_Debris` throws piece {} of `debrisSprites`, which has {}",
                                     piece.AsInt(), debrisSprites.Count()));
        }
    }
}

// `Boss::Begin` calls this before `SetUp`, so a class can change any of these values there.
void BossBase::BeginBoss() {
    const BossOptions& options = Options();
    startHealth = health;
    // With `flinchParts` 8, a boss placed with 400 health flinches every 50, and one with 800
    // every 100.
    const float step =
        options.flinchParts ? startHealth / static_cast<float>(*options.flinchParts) : options.flinchStep;
    flinch = {.step = step, .invincibility = options.flinchInvincibility};
    flinch.From(health);
    slowMotion = {.speed = options.knockOutSpeed, .ticks = options.marks.start};
    state = &BossBase::State_Default;
    start = Vec2(object->Position());
    animator = object->Get<Animator>();
}

HXBaseEnemy& BossBase::Flincher() {
    // Without a `childWeakpoint` the boss takes the flinch itself, whatever the option says.
    if (Options().weakpointTakesFlinch && childWeakpoint) return *childWeakpoint;
    return *this;
}

void BossBase::Tick() {
    if (!HXStage::objectsRegistered) return;
    // Counted down outside the state, so it also runs out while a blow freezes the boss; inside, a
    // frozen boss would stay held.
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    // The death state runs even when held, so the invincibility left from the last blow can't
    // stall the timeline.
    if (!Options().freezesWhileHeld || !HeldByAHit() || state == &BossBase::State_Death) state.Run(*this);
    FaceTheArt();
    FollowVoice();
    if (glow) glow->SetActive(IsOpen());
    // The search comes after the state has run, so a state can still meet an empty `targetPlayer`,
    // as `State_Default` allows for.
    if (!targetPlayer || Options().target == BossTarget::EveryTick)
        targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
}

// A boss drawn larger than life keeps its size as it turns.
void BossBase::FaceTheArt() {
    // Gives the sign of `scale.x` when facing left; facing right takes the opposite. With
    // `scale.y` at 1.5, art drawn facing right gets -1.5 to the left and 1.5 to the right.
    const float facingLeft = Options().facing == BossFacing::DrawnRight ? -1 : 1;
    if (Options().facing != BossFacing::None)
        scale.x = (direction == FACING_LEFT ? facingLeft : -facingLeft) * Abs(scale.y);
}

void BossBase::FollowVoice() {
    if (!voiceChannel) return;
    // Copied every tick so that a change of the setting reaches a line already being spoken.
    voiceChannel->volume = Settings::volumeVoices;
    if (voiceChannel->IsPlaying()) HXAudio::quietTimer = kVoiceDucking;
}

// Needs a `targetPlayer`, which `State_Default` checks first. Height is ignored and the limits are
// exclusive: with range 200 and the boss at 1000, a player at 801 wakes it and one at 800 does
// not.
bool BossBase::ReadyToFight() const {
    const float range = Options().activationRange;
    return targetPlayer->position.x > position.x - range && targetPlayer->position.x < position.x + range;
}

void BossBase::State_Default() {
    WhileWaiting();
    if (!targetPlayer || !ReadyToFight()) return;
    Activate();
}

void BossBase::Activate() {
    bossActivated = true;
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>(); hud && Options().barAtActivation) hud->MoveIn();
    if (Options().musicAtActivation && bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    // Drops any damage taken while waiting, so the fight starts at full health.
    health = startHealth;
    activationMode = ALWAYS_ACTIVE;
    // Comes last so that `EnterFight` can replace the activation mode set above. It must also set
    // a new `state`, or the boss would wait and activate again next tick.
    EnterFight();
}

// The order matters: the flinch reads the health that the damage check has just lowered, the blink
// reads the invincibility that the flinch has just set, and the knock-out follows both, so a fatal
// blow can still flinch.
void BossBase::InteractWithObjects() {
    const DamageResult result = DamageCheck();
    if (result == BLOCKED) ClinkOffTheArmour();
    ReactToDamage(result);
    if (!Options().flinchesItself) Flinch();
    if (Options().blinks) flash.Blink(Flincher().invincibility);
    AfterFlinch();
    if (!Options().flinchesItself) KnockOut();
    HurtWhoeverTouches();
}

void BossBase::ReactToDamage(DamageResult result) {
    if (result == DAMAGED) flash.Hit();
}

// One flinch a tick, so that a hit across several steps flinches on as many ticks.
void BossBase::Flinch() {
    if (!bossActivated || !flinch.Due(health)) return;
    const BossOptions& options = Options();
    Flincher().invincibility = flinch.invincibility;
    if (options.flinchFlash) {
        const bool onWeakpoint = options.weakpointTakesFlinch && childWeakpoint;
        (onWeakpoint ? childWeakpoint->flash.time : flash.time) = *options.flinchFlash;
    }
    HXAudio::PlaySfx(HXAudio::SFX_HIT_BOSS);
    OnFlinch();
}

void BossBase::KnockOut() {
    if (!bossActivated || state == &BossBase::State_Death || health > 0) return;
    const BossOptions& options = Options();
    HXAudio::PlaySfx(sfxKO);
    // Fight states leave their own count in this timer, so the death clock is set here.
    // `OnKnockOut` runs later and may set it lower to delay the blasts.
    genericTimer = options.marks.start;
    if (bgmBoss && !keepsMusicPlaying) HXAudio::StopMusic();
    if (SlowsOnKnockOut()) slowMotion.Start(this);
    if (options.levelsAtKnockOut) angle = 0;
    // Once: a death that plays clips of its own lets them run.
    if (animator && !options.ownDeath) animator->PlayInstead("KO");
    // Set before `OnKnockOut`, so that a class can enter a death state of its own there; it also
    // keeps `KnockOut` from running twice.
    state = &BossBase::State_Death;
    OnKnockOut();
    // The record is cleared just when it names this boss, so one left by another boss stands.
    if (options.knockOutForgetsIt && HXSaveManager::previousBoss == options.name)
        HXSaveManager::previousBoss.clear();
}

bool BossBase::SlowsOnKnockOut() const {
    const BossOptions& options = Options();
    return options.slowsOnKnockOut && (bgmBoss || !options.slowsOnlyWithMusic);
}

// A blow on the armour does nothing, and must sound like it: every boss clinks alike. The blue spark
// comes with the blow itself, where it met the block box.
void BossBase::ClinkOffTheArmour() {
    HXAudio::PlaySfx(HXAudio::SFX_BLOCK);
}

// The hurt hero keeps part of its own speed; the knock-back outweighs the run that carried it in.
Vec2 BossBase::ThrowOff(const HXPlayer& player, Vec2 knockback, Vec2 least) const {
    // A hero at the very same x is thrown to the right.
    const float away = player.position.x < position.x ? -1.0f : 1.0f;
    const float carried = player.velocity.x * PendingHurt::kRunKept;
    // Tops the knock-back up so that it reaches `least.x` after the kept run is added. With
    // `least.x` 10 and a hero on the right carrying -4, a knock-back of 2 would leave -2, so it
    // becomes 14 and the sum is 10.
    if (away * (knockback.x + carried) < least.x) knockback.x = away * least.x - carried;
    knockback.y = Max(knockback.y, least.y);
    return knockback;
}

void BossBase::HurtWhoeverTouches() {
    const BossOptions& options = Options();
    if (!options.hurtsByTouch || !TouchHurts() || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch))
            continue;
        // A boss moving at 10 pushes with 6 at the default 0.6; one standing still gives no push
        // unless `touchThrowsOff` sets a minimum.
        Vec2 knockback = velocity * options.touchKnockback;
        if (options.touchThrowsOff) knockback = ThrowOff(player, knockback, *options.touchThrowsOff);
        PendingHurt{.damage = options.touchDamage,
                    .rule = options.touchRule,
                    .knockbackX = knockback.x,
                    .knockbackY = knockback.y}
            .On(player, HurtSource::Box(*this, hbBlock));
        player.Action_HitSpark(*this);
        HXSaveManager::previousBoss = options.name;
    }
}

void BossBase::ShaderUpdate() {
    flash.Step(parts, HXResources::material[Options().flashMaterial]);
}

// With the default marks, small blasts run up to tick 70 and big ones up to 220. The first tick
// from 220 on finds `genericFlag` set and breaks the boss apart, which clears the flag; later
// ticks then wait for 270 and the reward.
void BossBase::State_Death() {
    if (Options().ownDeath) {
        WhileDying();
        return ShaderUpdate();
    }
    const DeathMarks& marks = Options().marks;
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (t < marks.bigBlasts) {
        SmallBlasts(t);
    } else if (t < marks.climax) {
        BigBlasts();
    } else if (genericFlag) {
        BreakApart();
    } else if (t >= marks.reward) {
        LeaveReward();
    }
    if (Options().fallsWhileDying) {
        FallStep(*this, kDeathGravity);
        // Stops the boss from sliding along the ground while it blows up.
        if (onGround) groundVel = 0;
    }
    WhileDying();
    ShaderUpdate();
}

void BossBase::SmallBlasts(float t) {
    // Cleared even while the blasts are held back, because a fight state may have left it set and
    // `BigBlasts` needs it false to end the slow motion.
    genericFlag = false;
    groundVel = 0;
    if (t <= Options().marks.start) return;
    // At a quarter of the speed, tick 36 passes and 36.25 does not, so a blast goes off once every
    // two ticks. The sound below keeps to every fourth: blasts at 36, 38 and 40, sounds at 36 and
    // 40.
    if (Remainder(t, 2) < kOnTheMark) {
        flash.Hit();
        Explosion::Spawn(position + Scatter(Options().marks.smallScatter));
        ScreenShake(kSmallBlastShake);
    }
    if (Remainder(t, 4) < kOnTheMark) HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]);
}

void BossBase::BigBlasts() {
    // True on the first big-blast tick alone; the flag set here later tells `State_Death` that the
    // break-up is still to come.
    if (!genericFlag) {
        slowMotion.End();
        genericFlag = true;
    }
    explodeTimer += HXStage::deltaTime;
    if (explodeTimer <= kBigBlastSpacing) return;
    // Restarting between -2 and 1 puts the next blast some 7 to 10 ticks away, so the rhythm is
    // uneven.
    explodeTimer = Random::Float(-2, 1);
    flash.time = kBigFlashTicks;
    const Vec2 at = Vec2(object->Position());
    Explosion::Spawn(at + Scatter(Options().marks.bigScatter));
    HXAudio::PlayStaticSfx(sfxBigExplode);
    ScreenShake(kBigBlastShake);
}

void BossBase::BreakApart() {
    ScreenShake(kClimaxShake);
    // Clearing the flag is what makes the break-up happen once.
    genericFlag = false;
    if (Options().breaksAtClimax) {
        if (deathExplosion) deathExplosion = Instantiate(deathExplosion, {.at = ClimaxAt()});
        if (animator) animator->SetEnabled(false);
        HXStage::DismantleBoss(DismantledPart());
    }
    HXAudio::PlaySfx(sfxBossExplode);
    // Takes off whatever the clock ran past the mark, so the wait for the reward is the full 50
    // ticks with the default marks.
    genericTimer = Options().marks.climax;
    velocity = {};
    OnClimax();
}

void BossBase::LeaveReward() {
    // The card is spawned once its class is confirmed for the stage, and an empty result from
    // `Spawn` is passed over.
    if (leavesStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = start + Options().starCardOffset;
    }
    if (Options().leavesShade) Shade::Spawn(position);
    // Last, since the card and the shade are placed from `position` above.
    HXStage::DestroyStageObject(this);
}

bool BossBase::HeldByAHit() const {
    // A weak point decides alone when there is one, even for a boss that takes its flinches
    // itself.
    if (childWeakpoint) return HeldByAHit(childWeakpoint->invincibility, childWeakpoint->flash.time);
    return HeldByAHit(invincibility, flash.time);
}

bool BossBase::HeldByAHit(float invincibility, float flashTime) {
    // Invincibility 10 with flash 2 holds the boss; with flash 60, or with invincibility of
    // exactly 4, it does not.
    return invincibility > kHitStop && flashTime <= kHitStop;
}

// Each entry must be set, as it is read without a check. An empty list holds nothing.
bool BossBase::HeldByAHit(const Array<Ref<BossWeakpoint>>& weakpoints) {
    for (const Ref<BossWeakpoint>& weakpoint : weakpoints) {
        if (HeldByAHit(weakpoint->invincibility, weakpoint->flash.time)) return true;
    }
    return false;
}

void BossBase::UpdatePhysics(float gravity) {
    FallStep(*this, gravity);
}

void BossBase::WarnBehind(Vec2 size, float ticks) {
    AttackWarning{.parent = object,
                  .size = size,
                  .ticks = ticks,
                  .left = direction == FACING_RIGHT,
                  .right = direction == FACING_LEFT}
        .Show();
}

void BossBase::SinkUnlessGrounded(float gravity) {
    if (onGround) {
        velocity.y = 0;
        return;
    }
    // Moves by the velocity from before this tick's pull: from rest under gravity 0.5, full ticks
    // drop it by 0, then 0.5, then 1.
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= gravity * HXStage::deltaTime;
}

void BossBase::ScreenShake(float ticks) {
    HXCamera::Shake(ticks);
}

void BossBase::PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlaySfx(clip);
}

bool BossBase::IsOpen() const {
    // A flinch of 60 ticks shuts the weak point for its first 30, until invincibility is down to
    // `kShutAbove`.
    return bossActivated && !IsKnockedOut() && hbWeakpoint.enabled && invincibility <= kShutAbove;
}

std::vector<Ref<BossWeakpoint>> BossBase::Weakpoints() const {
    std::vector<Ref<BossWeakpoint>> found;
    if (!BossWeakpoint::IsRegistered()) return found;
    for (BossWeakpoint& weakpoint : BossWeakpoint::Active()) {
        if (weakpoint.parentObject.Get() == this) found.emplace_back(&weakpoint);
    }
    // Those that its bar counts with it: every weak point on and below the boss that the bar follows.
    const Ref<HXBossHud> bar = object->Get<HXBossHud>();
    // Without a bar that follows a boss, the list holds just the active weak points linked to this
    // one.
    if (!bar || !bar->targetBoss) return found;
    bar->targetBoss->object->VisitInChildren<BossWeakpoint>(
        [&](BossWeakpoint& listed) {
            const Ref<BossWeakpoint> weakpoint = &listed;
            // The visit takes in inactive objects, so they are dropped here, along with those the
            // first loop found.
            if (!weakpoint->object->IsActiveInScene() || std::ranges::find(found, weakpoint) != found.end())
                return;
            const bool passesOn = weakpoint->parentObject.Get() == this;
            // Linked weak points go to the front and unlinked ones to the back, which keeps the
            // linked ones first; one linked to something else is left out.
            if (passesOn || !weakpoint->parentObject)
                found.insert(passesOn ? found.begin() : found.end(), weakpoint);
        },
        Inactive::Include);
    return found;
}

std::optional<Foe::WeakSpot> BossBase::OwnWeakSpot() const {
    if (!glow) return std::nullopt;
    return WeakSpot{.at = Vec2(glow->Position()), .open = IsOpen()};
}

bool BossBase::IsSpeaking() const {
    return voiceChannel && voiceChannel->IsPlaying();
}

void BossBase::Action_PlayVoice(Asset<AudioClip> clip) {
    // An empty clip leaves the current line playing.
    if (!clip) return;
    // The channel is made once and then reused, which is why a new line has to stop the one before
    // it.
    if (!voiceChannel) voiceChannel = AudioCheck::CreateSource("VoiceAudioSource", object);
    voiceChannel->Stop();
    voiceChannel->clip = clip;
    voiceChannel->volume = Settings::volumeVoices;
    voiceChannel->Play();
}

void BossBase::Action_StopVoice() {
    if (voiceChannel) voiceChannel->Stop();
}

void BossBase::Action_Debris(int sprite) {
    ScreenShake(kDebrisShake);
    // `sprite` indexes the list directly, so it must lie from 0 to the count less one.
    // `CheckDebrisEvents` reports clips that break this; calls from code have to keep to it
    // themselves.
    Debris::Throw(position, DebrisFanFlight(sprite, debrisSprites.Count()), debrisSprites[sprite]);
}

}  // namespace headlong
