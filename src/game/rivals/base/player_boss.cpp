/*
 * Runs a computer-led fighter on the same kind of body as the hero: it wakes, steers, guards,
 * flinches, freezes and is knocked out. `Tick` runs the current state, and a move ends by setting
 * `State_Init`, which `Tick` swaps for the next move in the same frame. `LateTick` settles timers,
 * energy and looks. States call `InteractWithObjects` to take damage and must stop if it reports a
 * new state. What differs between rivals comes from `Options()` and from hooks such as `NextMove`
 * and `OnKnockOut`.
 */
#include "game/rivals/base/player_boss.hpp"

#include <fmt/format.h>

#include <optional>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/fighter_blow.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/sprite_outline.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kSteeringRange = 640;  ///< A rival farther from every hero than this keeps its way.
constexpr float kTurnMargin = 10;      ///< While hurt it turns to its target once this far past it.
constexpr float kSlopePull = 0.115722f;
/// A rival's body keeps its own rules, not the hero's: see `BodyRules`.
constexpr BodyRules kRivalBody{.groundForcesCountLock = true,
                               .slidesOnNearLevelGround = true,
                               .multiplierQuickensStart = false,
                               .clipChangeReleasesKeyedFields = false,
                               .slipsOffSteepFaces = false};
constexpr float kKnockOutThrow = 8;
constexpr float kKnockOutBounce = 6;
constexpr float kKnockOutLeast = 3;  ///< Across: it always flies off a little.
constexpr float kKnockOutInvincibility = 200;
// Marks on `genericTimer` in `State_KO`: landing sets 1, the bounce comes at 10 and sets 20, and
// past 160 a rival that recovers jumps to 500. They must stay in rising order, since the state
// tests them from the lowest up.
constexpr float kBounceAt = 10;
constexpr float kLyingFrom = 20;
constexpr float kRecoverAt = 160;
constexpr float kRecovered = 500;
constexpr float kCardAbove = 80;  ///< Its card and burst show this far above where it stood.
constexpr float kDustSpacing = 12;
constexpr float kDustBelow = -32;
constexpr float kTouchDamage = 0.5f;
constexpr float kTouchStun = 4;
constexpr float kLeastGuardInvincibility = 20;
constexpr float kLeapSpeed = 10;   ///< Of a double's jump into a move.
constexpr float kIdleTicks = 40;   ///< Of standing, while the clock is stopped.
constexpr float kLeastRest = -60;  ///< Before its idle's own ticks, with the clock stopped.
constexpr float kMostRest = -30;
constexpr float kWaterSink = 0.3f;
constexpr float kWaterFloor = -4.5f;
constexpr float kVictoryInvincibility = 30;
constexpr Color kMirrorTint{0, 1, 1, 1};
constexpr WaterForces kRivalWater{
    .deepest = 4, .driftDeepest = 3, .sinkEase = std::nullopt, .ease = std::nullopt};

/// Whom each hero meets in a mirror match: the rival who shows that hero.
struct Mirror {
    HXCharacterID hero;
    BossCharacterID rival;
};
constexpr Mirror kMirrors[] = {{HXCharacterID::ZERIV, BossCharacterID::ZERIV},
                               {HXCharacterID::VADOD, BossCharacterID::VADOD},
                               {HXCharacterID::DIZIRADAV, BossCharacterID::DIZIRADAV},
                               {HXCharacterID::DADAZ, BossCharacterID::DADAZ},
                               {HXCharacterID::RERIR, BossCharacterID::RERIR}};

// A rival that isn't in the table gives no hero, which means neither a mirror tint nor a mirror
// badge.
std::optional<HXCharacterID> HeroShownBy(BossCharacterID rival) {
    for (const Mirror& mirror : kMirrors) {
        if (mirror.rival == rival) return mirror.hero;
    }
    return std::nullopt;
}

}  // namespace

DESCRIBE_CLASS(PlayerBoss, HXBaseEnemy) {
    FIELDS(characterID, childSprite, bossActivation, walkRange, pursuitRange, targetToPursue, fightStanceTime,
           hasStarCard, recoverAfterKO, superArmor, silent);
    FIELDS(topSpeed, acceleration, deceleration, airAceleration, skidDeceleration, skidThreshold,
           gravityStrength, jumpStrength, jumpRelease, speedMultiplier);
    FIELDS(hbAttack, directionLock, hideChildObject, energy, nextAttack);
    FIELDS(sfxJump, sfxSkid, sfxKO, sfxShieldBlock, sfxShieldHit, bgmBoss, debrisSprites);
    FIELDS(vaAttack, vaHardAttack, vaSpecialA, vaSpecialB, vaHit, vaStart, vaClear, vaExtra, vaKO);
    EVENTS(Action_PlaySound, Action_PlaySoundUninterruptable, Action_PlaySoundVadodAttack, Action_StopSound,
           Action_PlayVoice, Action_PlayVoiceArray, Action_StopVoice, Action_FacePlayer,
           SetChildAnimatorSpeed);
    EVENTS(Action_ForwardDash, Action_ScreenShake);
}

PlayerBoss::PlayerBoss()
    : CharacterBody(static_cast<HXBaseObject&>(*this)), MoveOwner(static_cast<HXBaseObject&>(*this)) {
    slopePull = kSlopePull;
    rules = kRivalBody;
    seatsOnSheerFaces = rules.slipsOffSteepFaces;
}

void PlayerBoss::CheckContent(const Node& where) const {
    if (!useScaling) where.Report("it turns through `scale`, so it needs `useScaling`");
    // `State_Default` wakes the rival when the hero is nearer than these half sizes, and no
    // distance is below a negative one.
    if (bossActivation.x < 0 || bossActivation.y < 0)
        where.Report("`bossActivation` is half a box: not below 0");
}

// Without an animator or a controller each name is reported as missing. The loop check matters for
// moves that wait on `ClipAt`, since a clip that starts over has no end to wait for.
void PlayerBoss::CheckClips(const Node& where, std::initializer_list<std::string_view> names,
                            bool unlooped) const {
    const Ref<Animator> clips = object->Get<Animator>();
    const AnimatorController* controller = clips ? clips->Controller().Get() : nullptr;
    for (const std::string_view name : names) {
        const int found = controller ? controller->FindState(name) : -1;
        if (found < 0) {
            where.Report(fmt::format("its animator needs the state \"{}\"", name));
        } else if (unlooped && controller->states[found].loops) {
            where.Report(fmt::format("\"{}\" must not loop: the move waits for its end", name));
        }
    }
}

void PlayerBoss::Begin() {
    const RivalOptions& options = Options();
    flinch = {.step = options.flinchStep, .invincibility = options.flinchInvincibility};
    // The flinch marks are counted from the health the rival has at this point.
    flinch.From(health);
    slowMotion = {.speed = options.knockOutSpeed, .ticks = options.knockOutSlowTicks};
    enablePhysics = true;
    HXBaseEnemy::Begin();
    // Set after the base class has begun, so that the rival's own first state is the one that
    // stands.
    state = &PlayerBoss::State_Init;
    attackStats = &PlayerBoss::AttackStats_Idle;
    jumpReleaseFlag = jumpAbilityFlag = false;
    // The starting place is kept: the walk range and the star card are both measured from it.
    start = Vec2(object->Position());
    animator = object->Get<Animator>();
    spriteRenderer = object->Get<SpriteRenderer>();
    render = object->Get<Renderer>();
    if (childSprite) MakeTail();
    // One more than the index, so that `CHANNEL_SFX` is itself a valid channel.
    CreateAudioChannels(CHANNEL_SFX + 1, "PlayerAudioSource");
    for (const Ref<AudioSource>& channel : audioChannel) channel->object->Add<AudioCheck>();
    TintForMirrorMatch();
}

void PlayerBoss::MakeTail() {
    tail = Instantiate(childSprite, {.parent = object});
    tail->InitializeChildSprite();
    tail->parentObject = this;
    childAnimator = tail->object->Get<Animator>();
}

// Against its own hero, it wears that hero's colours turned round, and a line round it, so that a glance
// tells the two apart.
void PlayerBoss::TintForMirrorMatch() {
    // For a rival that shows no hero the left side is empty, and an empty optional never equals a
    // character.
    const bool isMirror =
        Options().tintsInMirrorMatch && HeroShownBy(characterID) == HXSaveManager::character;
    const Ref<SpriteOutline> outline = object->Get<SpriteOutline>();
    if (outline) outline->SetEnabled(isMirror);
    if (!isMirror) {
        if (render && render->material) SpriteOutline::Hide(*render);
        return;
    }
    if (render) render->color = kMirrorTint;
    // The body is tinted by now; the tail follows only where the rival has one and its options ask
    // for it.
    if (!tail || !Options().tintsTail) return;
    if (const Ref<Renderer> tailRender = tail->object->Get<Renderer>()) {
        tailRender->material = render ? render->material : nullptr;
        tailRender->color = kMirrorTint;
    }
    if (const Ref<SpriteOutline> tailOutline = tail->object->Get<SpriteOutline>())
        tailOutline->SetEnabled(true);
}

RivalRole PlayerBoss::Role() const {
    // The faction's text alone decides the role, so changing it also changes whom
    // `CheckBoundaries` follows and how `EndRunningStep` counts.
    return faction == "Player" ? RivalRole::Ally : RivalRole::Rival;
}

// The frame.

void PlayerBoss::Tick() {
    if (!StageIsReady()) return;
    PlayerBossUpdate();
    // Looked for after the state has run, so on the first frames a state may still find no target
    // and must check for it.
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    // A finished move leaves `State_Init` behind. Replacing it here, in the same frame, spares the
    // rival an idle frame between moves. Until it is activated it gets `Waiting()` instead of a
    // move.
    if (state == &PlayerBoss::State_Init) {
        ShowOpening();
        state = bossActivated ? NextMove() : Waiting();
    } else if (state == &PlayerBoss::State_Guard) {
        WhileGuarding();
        Process360Movement();
    }
    FinishFrame();
}

bool PlayerBoss::StageIsReady() const {
    // A rival whose options don't wait may run its states before the stage's objects are
    // registered.
    return HXStage::objectsRegistered || !Options().waitsForTheStage;
}

void PlayerBoss::ShowOpening() {
    if (Options().opening) SetPlayerAnimation(Options().opening, kFromMiddle);
}

bool PlayerBoss::IsOutOfTheFight() const {
    return state == &PlayerBoss::State_Frozen || state == &PlayerBoss::State_KO;
}

void PlayerBoss::PlayerBossUpdate() {
    // The state doesn't run during hit stun, so nothing in a state may be relied on to end the
    // stun. Attack stats, facing and the blinking go on.
    if (hitStun > 0) {
        hitStun -= HXStage::deltaTime;
    } else if (StageIsReady()) {
        state.Run(*this);
    }
    attackStats.Run(*this);
    scale.x = Facing();
    // The tail is a child of the rival and is turned round by its parent's scale, so its own must
    // stay at 1.
    if (tail) tail->object->SetLocalScale(Vec3(1));
    flash.Blink(invincibility);
}

void PlayerBoss::LateTick() {
    // Without the late step a rival gets only the base behaviour: no timers, energy or taunts from
    // here.
    if (!Options().lateStep) return HXBaseObject::LateTick();
    if (!HXStage::objectsRegistered) return;
    PlayerBossLateUpdate();
    // Another state may take over while the ice is still on. Without this the block would stay and
    // the clips would stand still during the new move.
    if (frozen && state != &PlayerBoss::State_Frozen) Thaw();
    FillEnergy();
    TauntFallenHero();
    FinishLateStep();
}

void PlayerBoss::PlayerBossLateUpdate() {
    const float dt = HXStage::deltaTime;
    UpdateFlashMaterial();
    // A blow may take health below 0; `KnockOut` acts at 0 as well, so the clamp hides no defeat.
    health = Max(health, 0);
    if (invincibility > 0) invincibility -= dt;
    if (guardTime > 0) guardTime -= dt;
    if (voiceTimer > 0) voiceTimer -= dt;
    if (voiceTimer <= 0) isTalking = false;
    if (idleTimer < 0) idleTimer += dt;
    if (childAnimator && hideChildObject) tail->object->SetActive(false);
    ApplyVolumes();
    HXBaseObject::LateTick();
}

void PlayerBoss::FillEnergy() {
    if (state == &PlayerBoss::State_Default && !Options().fillsWhileWaiting) return;
    if (energy < kFullEnergy) energy += Options().energyRate * HXStage::deltaTime;
}

void PlayerBoss::TauntFallenHero() {
    // `voiceTimer` spaces the taunts: after one line the next waits until `kTalkTicks` have run
    // out, for as long as the hero stays down.
    if (!Options().tauntsFallenHero || !targetPlayer || voiceTimer > 0 || IsOutOfTheFight()) return;
    if (!targetPlayer->IsKOd()) return;
    // Played before `isTalking` is set, because `Action_PlayVoice` refuses to speak while that
    // flag is up.
    Action_PlayVoice(PickVoice(vaClear));
    isTalking = true;
    voiceTimer = kTalkTicks;
}

// Drawing.

// Hurt, it flashes as the hero does; knocked out, not at all.
void PlayerBoss::UpdateFlashMaterial() {
    // The stun flash comes first, so a rival knocked out while stunned would still blink;
    // `KnockOut` clears the stun for its own state.
    if (hitStun > 0) {
        WearFlash(flash.Cycle(), HXResources::MATERIAL_PLAYERHIT);
    } else if (state == &PlayerBoss::State_KO) {
        if (flash.Drop()) SetMaterial(HXResources::MATERIAL_OUTLINE);
    } else {
        ShaderUpdate();
    }
}

void PlayerBoss::ShaderUpdate() {
    if (!object || !render) return;
    WearFlash(flash.Advance(), HXResources::MATERIAL_FLASH);
}

// Its plain look is its outline.
void PlayerBoss::WearFlash(HitFlash::Wear wear, int flashMaterial) {
    switch (wear) {
        case HitFlash::Wear::Unchanged: break;
        case HitFlash::Wear::Flash: SetMaterial(flashMaterial); break;
        case HitFlash::Wear::SecondFlash: SetMaterial(HXResources::MATERIAL_PLAYERHIT2); break;
        case HitFlash::Wear::Plain: SetMaterial(HXResources::MATERIAL_OUTLINE); break;
    }
}

void PlayerBoss::SetMaterial(int material) {
    if (!render) return;
    const Asset<Material>& chosen = HXResources::material[material];
    // Nothing is touched when the material is already worn, so this can be called each frame.
    if (render->material == chosen) return;
    render->material = chosen;
    const Ref<SpriteOutline> outline = object->Get<SpriteOutline>();
    // The outline material is also the plain look, so a rival without an enabled outline must have
    // its line hidden each time the material is put back.
    if (material == HXResources::MATERIAL_OUTLINE && chosen && (!outline || !outline->IsEnabled()))
        SpriteOutline::Hide(*render);
}

// The touch of its attack box.

void PlayerBoss::TouchPlayers() {
    if (IsOutOfTheFight()) return;
    // Pushes with half the rival's own speed: running at 8 knocks the hero back at 4, and standing
    // still gives no push across.
    attackKnockback = Vec2(onGround ? groundVel : velocity.x, velocity.y) * 0.5f;
    StrikeFoes(Touch({.damage = kTouchDamage,
                      .rule = PendingHurt::ADD,
                      .knockbackX = attackKnockback.x,
                      .knockbackY = attackKnockback.y},
                     kTouchStun));
}

HazardHit PlayerBoss::Touch(const PendingHurt& hurt, float hitStun) const {
    HazardHit touch = HazardHit::Touch(hbAttack, hurt);
    touch.hitStun = hitStun;
    return touch;
}

bool PlayerBoss::StrikeFoes(const HazardHit& hit) const {
    if (!HXPlayer::IsRegistered()) return false;
    bool struck = false;
    // Each foe in the box is struck, not only the first, and the result tells whether at least one
    // blow landed.
    ForEachFoeTouching(*this, hit.box, faction, [&](HXPlayer& player) { struck |= hit.On(player, *this); });
    return struck;
}

DamageResult PlayerBoss::DamageCheck_PlayerBosses(HXBaseEnemy& enemy, PlayerBoss& rival) {
    return DamageCheck_Fighter(enemy, rival);
}

void PlayerBoss::SetAttack(AttackMove move) {
    // The row depends on speed, facing and ground contact at this moment, so set those before
    // choosing the attack.
    SetAttack(AttackRow(move, Striker::Rival,
                        {.prevVelocity = prevVelocity,
                         .velocityX = velocity.x,
                         .direction = direction,
                         .onGround = onGround}));
}

void PlayerBoss::SetAttack(const AttackValues& values) {
    attackHitstun = values.hitstun;
    attackPower = values.power;
    attackEnemyInvTime = values.enemyInvTime;
    attackKnockback = values.knockback;
    attackSfx = values.sfx;
}

// Damage.

bool PlayerBoss::InteractWithObjects() {
    // Flinching and the knock-out go by health as earlier steps left it, and only then is new
    // damage checked. The result compares the state with the one at entry. On true the caller must
    // return, or it would go on moving the rival by a state that is over.
    const HXObjectState was = state;
    Flinch();
    KnockOut();
    switch (DamageCheck()) {
        case FROZEN:
            if (Options().freezes) state = &PlayerBoss::State_Frozen;
            break;
        case KILLED:
            // A dying rival must keep running outside the view, or its end would not play out.
            activationMode = ALWAYS_ACTIVE;
            velocity.y = kDeathLift;
            break;
        case DAMAGED: flash.Hit(); break;
        case BLOCKED: OnBlocked(); break;
        case NO_DAMAGE: break;
    }
    // The protection against freezing holds for a single damage check and has to be set again for
    // the next.
    cannotBeFrozen = false;
    return state != was;
}

// One flinch a step, so that a blow past two marks flinches on two steps.
void PlayerBoss::Flinch() {
    if (!flinch.Due(health) || !Options().flinches) return;
    // The invincibility is given even to a rival that fights on; only the hurt state is spared it.
    invincibility = flinch.invincibility;
    if (!FightsOnThroughFlinch()) Action_Hurt();
}

void PlayerBoss::KnockOut() {
    // The first test makes this happen once, since health stays at 0 for the rest of the
    // knock-out.
    if (state == &PlayerBoss::State_KO || health > 0) return;
    if (frozen) Thaw();
    Action_PlaySound(sfxKO);
    Action_PlayVoice(vaKO);
    if (bgmBoss) HXAudio::StopMusic();
    const RivalOptions& options = Options();
    slowMotion.Start(this);
    velocity.y = kKnockOutThrow;
    // Keeps three quarters of its speed and adds the blow: 4 with a knockback of 5 gives 8. With 2
    // and 1 the sum is 2.5, which the next line raises to 3. A knockback of exactly 0 sends a slow
    // rival left.
    velocity.x = velocity.x * 0.75f + hurtKnockbackX;
    if (Abs(velocity.x) < kKnockOutLeast) velocity.x = hurtKnockbackX > 0 ? kKnockOutLeast : -kKnockOutLeast;
    onGround = false;
    // `State_KO` counts this up towards 0, so a lower start means a longer wait for the badge.
    genericTimer = options.knockOutTimer;
    invincibility = kKnockOutInvincibility;
    // `PlayerBossUpdate` skips the state during hit stun, so any stun left over would hold up the
    // fall.
    hitStun = 0;
    state = &PlayerBoss::State_KO;
    OnKnockOut();
}

void PlayerBoss::Thaw() {
    // Back to 0, so that the next freeze lasts its full time.
    defrostTimer = 0;
    DestroyIceBlock();
    if (animator) animator->speed = 1;
    frozen = false;
}

void PlayerBoss::Freeze() {
    const auto encase = [&](int kind) -> Ref<HXChildSprite> {
        const Ref<HXChildSprite>& model = HXResources::childSprite[kind];
        // With no model there is no block to show, but the rival is frozen all the same.
        if (!model) return nullptr;
        const Ref<HXChildSprite> ice = Instantiate(model, {.position = object->Position()});
        ice->parentObject = this;
        ice->yOffset = 6;
        return ice;
    };
    iceBlockBack = encase(HXResources::CHILDSPRITE_ICEBLOCKBACK);
    iceBlock = encase(HXResources::CHILDSPRITE_ICEBLOCK);
    frozen = true;
}

// The shared states.

void PlayerBoss::State_Init() {}

void PlayerBoss::State_Default() {
    SetPlayerAnimation(Options().stance);
    // With no hero class registered nobody could wake it, so it starts at once and tells
    // `OnActivation` that no hero did it.
    if (!HXPlayer::IsRegistered()) return Activate(false);
    const bool clockAllows = HXStage::timeEnabled || Options().wakesWhileClockStopped;
    if (bossActivated || !clockAllows || !targetPlayer) return;
    const Vec2 apart = targetPlayer->position - position;
    // The box reaches this far to each side: with 200 by 100, a hero 199 across and 99 up wakes
    // it, but one at 200 across doesn't. Both distances must fit.
    if (Abs(apart.x) >= bossActivation.x || Abs(apart.y) >= bossActivation.y) return;
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    Action_PlayVoice(PickStartLine());
    isTalking = true;
    voiceTimer = kTalkTicks;
    Activate(true);
}

// Once its fight has begun it fights on wherever the hero goes, as a boss does: held to the range of the
// view, a rival that leapt out of it would hang there, frozen, with its bar up.
void PlayerBoss::Activate(bool byTheHero) {
    bossActivated = true;
    activationMode = ALWAYS_ACTIVE;
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
    // The first move is already chosen when `OnActivation` runs, so a state set in that hook is
    // the one that stays.
    state = NextMove();
    OnActivation(byTheHero);
}

void PlayerBoss::State_Idle() {
    if (onGround) {
        SetPlayerAnimation("Idle");
        return;
    }
    SetPlayerAnimation("Jumping");
    MoveInAir(Steering::Obeyed);
    Process360Movement();
}

void PlayerBoss::Action_Guard() {
    RaiseGuard(&PlayerBoss::State_Guard);
}

void PlayerBoss::RaiseGuard(HXObjectState guarding) {
    genericTimer = 0;
    state = guarding;
    guardTime = kGuardTime;
    // `Max` keeps a longer invincibility: 50 stays 50, while 5 becomes 20.
    invincibility = Max(invincibility, kLeastGuardInvincibility);
}

void PlayerBoss::State_Guard() {
    CutJumpOnRelease();
    KeepGuardClipsGoing();
    // The guard lasts as long as its clip. The move is over here, but the movement below still
    // runs this frame, so the rival doesn't halt in the air.
    if (ClipAt(1)) {
        ShowGuardEnd();
        state = &PlayerBoss::State_Init;
    }
    // Steering is ignored while the clip is "Guard", so the rival can't walk with its guard up.
    if (onGround) return MoveOnGround(currentAnimation == "Guard" ? Steering::Ignored : Steering::Obeyed);
    MoveInAir(Steering::Obeyed);
    SinkInWater();
}

void PlayerBoss::ShowGuardEnd() {
    if (!onGround) SetPlayerAnimation("Jumping", kFromMiddle);
}

void PlayerBoss::SinkInWater() {
    if (!inWater) return;
    jumpAbilityFlag = false;
    ApplyWaterForces(kRivalWater);
    // Sinks 0.3 faster each tick but never beyond 4.5 down; from rest, with no other force, that
    // takes 15 ticks.
    velocity.y = Max(velocity.y + kWaterSink * HXStage::deltaTime, kWaterFloor);
}

void PlayerBoss::Action_Hurt() {
    if (!superArmor) {
        // Pushed the way it faces it shows "Hit1", otherwise "Hit2", also when there is no push.
        // Super armour keeps the current clip, but the stun and the hurt state still follow.
        const bool pushedForward = hurtKnockbackX != 0 && (hurtKnockbackX > 0) == (direction == FACING_RIGHT);
        SetPlayerAnimation(pushedForward ? "Hit1" : "Hit2");
    }
    hitStun = kHurtStun;
    state = &PlayerBoss::State_Hurt;
    // At 0 health the line is left to `KnockOut`, which plays its own.
    if (health > 0) Action_PlayVoice(PickVoice(vaHit));
}

void PlayerBoss::State_Hurt() {
    onGround ? ApplyGroundForces(Steering::Obeyed) : MoveInAir(Steering::Obeyed);
    if (hitStun > 0) return;
    SetPlayerAnimation(onGround ? "Idle" : "Jumping", onGround ? AnimationOptions{} : kFromEnd);
    state = &PlayerBoss::State_Init;
}

void PlayerBoss::State_Frozen() {
    if (!frozen && freezeTimer > 0) Freeze();
    // The timer climbs to `kFrozenTicks`, and the animator is stopped anew each frame so that a
    // clip can't start moving under the ice.
    if (defrostTimer < kFrozenTicks) {
        defrostTimer += HXStage::deltaTime;
        if (animator) animator->speed = 0;
    } else {
        Thaw();
        state = AfterThaw();
    }
    // Still takes damage while frozen, so it can be knocked out of the ice. It stands last, so a
    // state set by a blow isn't replaced by `AfterThaw`.
    InteractWithObjects();
}

void PlayerBoss::State_KO() {
    // Clears the last steering, which would otherwise go on pushing the body.
    input.left = input.right = false;
    if (onGround) {
        MoveOnGround(Steering::Ignored);
        if (recoverAfterKO && genericTimer >= kRecovered) {
            SetPlayerAnimation("KO_Recover");
        } else {
            SetPlayerAnimation("KO_Ground", kFromEnd);
        }
    } else {
        MoveInAir(Steering::Ignored);
        ApplyGravityForce();
    }
    Process360Movement();

    const float dt = HXStage::deltaTime;
    if (genericTimer <= 0) {
        // From -3 in steps of 1 the timer goes to -2 and then -1, and there it holds until the
        // rival lands. The slow motion ends at that point even if it is still in the air.
        const bool rising = genericTimer < -1;
        if (rising) {
            // Never past 0 in a long frame: the badge and the landing wait there.
            genericTimer = Min(genericTimer + dt, 0);
        } else {
            CheckBadge();
            slowMotion.End();
        }
        if (onGround) {
            // Landing this soon, as a rival thrown up under double gravity may, still earns the badge.
            if (rising) CheckBadge();
            LandKnockedOut();
        } else {
            SetPlayerAnimation("KO_Fall", kFromEnd);
        }
    } else if (genericTimer < kBounceAt) {
        // Lies still after landing: from 1 this takes nine ticks to reach the bounce.
        genericTimer += dt;
    } else if (genericTimer < kLyingFrom) {
        BounceKnockedOut();
    } else {
        // Acts in the one frame that crosses 160. The jump to 500 switches the ground clip to
        // "KO_Recover" and keeps the flash from coming twice, since the timer is then past the
        // mark.
        const bool wasLying = genericTimer <= kRecoverAt;
        genericTimer += dt;
        if (recoverAfterKO && wasLying && genericTimer > kRecoverAt && genericTimer < kRecovered) {
            genericTimer = kRecovered;
            GuardFlash::SpawnOn(*this);
        }
    }
}

void PlayerBoss::LandKnockedOut() {
    genericTimer = 1;
    // A quick landing may come before the timer has ended the slow motion, so it is ended here
    // too.
    slowMotion.End();
    SetPlayerAnimation("KO_Ground", kFromEnd);
    // Five puffs, at -24, -12, 0, 12 and 24 across.
    for (int i = -2; i <= 2; ++i) {
        Dust::Blow({.at = position, .anchor = this, .offset = {kDustSpacing * i, kDustBelow}});
    }
}

void PlayerBoss::BounceKnockedOut() {
    onGround = false;
    // Skips the timer past the bounce's range, so that the rival bounces and drops its card only
    // once.
    genericTimer = kLyingFrom;
    velocity = {hurtKnockbackX, kKnockOutBounce};
    SetPlayerAnimation("KO_Bounce", kFromEnd);
    if (!hasStarCard || !HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID))
        return;
    // Measured from where the rival started, not from where the blow threw it, so the card's place
    // doesn't depend on the fight.
    const Vec2 above = start + Vec2(0, kCardAbove);
    if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(above)) card->targetPosition = above;
    WhiteBurst::Spawn(above);
}

// The hero earns a badge for beating its own double; Vadod on foot or on her bike is one hero to it.
void PlayerBoss::CheckBadge() const {
    const std::optional<HXCharacterID> shown = HeroShownBy(characterID);
    if (!shown) return;
    const HXCharacterID hero = HXSaveManager::character;
    if (IsVadod(*shown) ? !IsVadod(hero) : *shown != hero) return;
    Badges::BadgeCheck(Badges::BADGE_MIRRORFIGHT);
}

void PlayerBoss::State_Victory() {
    input.left = input.right = false;
    angle = 0;
    // Topped up each step, so it can't run out while the victory lasts.
    invincibility = Max(invincibility, kVictoryInvincibility);
    if (onGround) {
        direction = FACING_RIGHT;
        SetPlayerAnimation("Victory");
        groundVel = 0;
        ApplyGroundForces(Steering::Obeyed);
    } else {
        SetPlayerAnimation("Jumping");
        MoveInAir(Steering::Obeyed);
    }
    Process360Movement();
}

bool PlayerBoss::IsStaggered() const {
    return state == &PlayerBoss::State_Hurt || state == &PlayerBoss::State_KO;
}

// Steering.

void PlayerBoss::CheckBoundaries() {
    // Between the two limits it keeps its facing, which stops it from jittering: with a target at
    // 100 and a margin of 10 it turns left past 110 and right below 90.
    const auto turnTowards = [&](float x, float margin) {
        if (position.x > x + margin) direction = FACING_LEFT;
        if (position.x < x - margin) direction = FACING_RIGHT;
    };
    const Ref<HXBaseObject> target =
        Role() == RivalRole::Ally ? targetToPursue
                                  : Ref<HXBaseObject>(HXStage::FindNearestPlayer(*this, kSteeringRange));
    if (target) {
        // While invincible after a hit it turns back sharply, 10 past the target. Otherwise only a
        // rival that pursues turns, and not before it is `pursuitRange` past.
        if (invincibility > 0) {
            turnTowards(target->position.x, kTurnMargin);
        } else if (Pursues()) {
            turnTowards(target->position.x, pursuitRange);
        }
    }
    // Comes after the target, so its range wins. `left` is an offset and usually negative: from a
    // start at 500, -200 and 200 keep it between 300 and 700.
    if (walkRange.enabled) {
        if (position.x > start.x + walkRange.right) direction = FACING_LEFT;
        if (position.x < start.x + walkRange.left) direction = FACING_RIGHT;
    }
    // A wall has the last word. On the ground the present speed is turned round, in the air the
    // speed from before the contact.
    if (colliderWall) {
        if (onGround) {
            groundVel = -groundVel;
        } else {
            velocity.x = -prevVelocity.x;
        }
        direction = Opposite(direction);
    }
    // One of the two is always pressed, so a state that wants to stand must clear both itself.
    input.right = direction == FACING_RIGHT;
    input.left = !input.right;
}

void PlayerBoss::EndRunningStep() {
    // An ally with no enemy in range spends energy instead of advancing its move's timer.
    if (Role() == RivalRole::Ally && !HXStage::FindNearestEnemy(*this, pursuitRange, "")) {
        energy -= kAllyDrain * HXStage::deltaTime;
    } else {
        genericTimer += HXStage::deltaTime;
    }
    CheckBoundaries();
}

// The cycle of the doubles.

bool PlayerBoss::RunStep() {
    // True means that the rival is on the ground and the caller still has to finish the step. The
    // air path has already called `EndRunningStep`, so calling it again after false would count
    // the time twice.
    if (InteractWithObjects()) return false;
    Process360Movement();
    if (!HXStage::timeEnabled) {
        // With the clock stopped there is no energy to save up, and a rival that stands also has
        // its move's timer held at 0.
        energy = 0;
        if (Options().standsWhileClockStopped) genericTimer = 0;
    }
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        ApplyGroundAnimation();
        return true;
    }
    MoveInAir(Steering::Obeyed);
    AirFixUp();
    EndRunningStep();
    return false;
}

void PlayerBoss::Jump(HXObjectState jumping) {
    genericTimer = 0;
    // `JumpStep` takes ground contact for a landing, so without this the jump could end on its
    // first step.
    onGround = false;
    velocity.y = kLeapSpeed;
    state = jumping;
    Action_PlaySound(sfxJump);
}

bool PlayerBoss::JumpStep(HXObjectState landed) {
    if (InteractWithObjects()) return false;
    Process360Movement();
    RotatePlayerUpright();
    genericTimer += HXStage::deltaTime;
    if (onGround) {
        // False here has already set the landing state, so the caller returns just as it does
        // after a blow. Only true leaves it in the air with its move to run.
        ApplyGroundForces(Steering::Obeyed);
        state = landed;
        return false;
    }
    SetPlayerAnimation("Jumping");
    animator->speed = 1;
    MoveInAir(Steering::Obeyed);
    return true;
}

void PlayerBoss::StandAWhile(HXObjectState idle) {
    // `IdleStep` counts from here to past 40, so the rival stands for about 70 to 100 ticks.
    genericTimer = Random::Float(kLeastRest, kMostRest);
    state = idle;
}

bool PlayerBoss::IdleStep() {
    if (InteractWithObjects()) return false;
    Process360Movement();
    input.left = input.right = false;
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        ApplyGroundAnimation();
        // Only a rival on the ground can end its rest; in the air the timer runs on, and the end
        // comes after landing.
        if (genericTimer > kIdleTicks) return true;
    } else {
        MoveInAir(Steering::Obeyed);
        AirFixUp();
        ApplyGroundAnimation();
    }
    genericTimer += HXStage::deltaTime;
    return false;
}

void PlayerBoss::MoveAlong() {
    onGround ? MoveOnGround(Steering::Obeyed) : MoveInAir(Steering::Obeyed);
}

void PlayerBoss::ApplyGroundAnimation() {
    // Still sliding one way while facing the other, with only the matching key held: it turns to
    // face its motion and keeps its clip for this frame.
    const bool turnsRight = groundVel > 0 && direction == FACING_LEFT && input.right && !input.left;
    const bool turnsLeft = groundVel < 0 && direction == FACING_RIGHT && input.left && !input.right;
    if (turnsRight || turnsLeft) {
        direction = Opposite(direction);
        return;
    }
    if (groundVel == 0) return SetPlayerAnimation("FightStance");
    ShowStride(characterID != BossCharacterID::DIZIRADAV);
}

void PlayerBoss::AirFixUp() {
    // Ground and hurt clips may still be showing when it runs off an edge; its other air clips are
    // left alone.
    if (!Shows({"Walking", "Running", "TopSpeed", "Hit1", "Hit2"})) return;
    SetPlayerAnimation("Jumping", kFromMiddle);
    animator->speed = 1;
}

bool PlayerBoss::ClipAt(float normalizedTime) const {
    // The clip asked for must be the one playing, or the progress of the clip before it could end
    // a move too early.
    return animator && animator->IsPlaying(currentAnimation) && animator->NormalizedTime() >= normalizedTime;
}

void PlayerBoss::Action_FacePlayer() {
    // A target straight above or below gives no side, so the facing stays.
    if (!targetPlayer || targetPlayer->position.x == position.x) return;
    direction = targetPlayer->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

// Sound.

Asset<AudioClip> PlayerBoss::PickStartLine() const {
    const int count = static_cast<int>(vaStart.Count());
    if (!Options().sparesLastStartLine || count < 2) return PickVoice(vaStart);
    // `Int` leaves out its upper bound: four lines give 0 to 2, so the last is never picked. With
    // fewer than two lines the ordinary pick is used, so a lone line is still heard.
    return vaStart[Random::Int(0, count - 1)];
}

Asset<AudioClip> PlayerBoss::PickVoice(const Array<Asset<AudioClip>>& lines) const {
    // An empty list gives null, which `Action_PlayVoice` takes as nothing to say.
    if (lines.empty()) return nullptr;
    return lines[Random::Int(0, static_cast<int>(lines.Count()))];
}

void PlayerBoss::Action_PlaySound(Asset<AudioClip> sfxClip) {
    if (silent || !sfxClip) return;
    // Puts back the normal pitch, so that a change made for an earlier sound doesn't carry over.
    audioChannel[CHANNEL_ATTACKSFX]->pitch = 1;
    CharacterBody::Action_PlaySound(sfxClip);
}

void PlayerBoss::Action_PlaySoundUninterruptable(Asset<AudioClip> sfxClip) {
    if (!silent) CharacterBody::Action_PlaySoundUninterruptable(sfxClip);
}

void PlayerBoss::Action_PlaySoundVadodAttack() {
    if (!silent) CharacterBody::Action_PlaySound(PickVoice(vaExtra));
}

void PlayerBoss::Action_PlayVoice(Asset<AudioClip> voiceClip) {
    if (isTalking || silent || !voiceClip) return;
    audioChannel[CHANNEL_VOICE]->Stop();
    audioChannel[CHANNEL_VOICE]->PlayOneShot(voiceClip);
}

void PlayerBoss::Action_PlayVoiceArray(std::string voiceArray) {
    if (voiceArray.empty() || isTalking || silent) return;
    audioChannel[CHANNEL_VOICE]->Stop();
    const Array<Asset<AudioClip>>* lines = voiceArray == "Attack"       ? &vaAttack
                                           : voiceArray == "HardAttack" ? &vaHardAttack
                                           : voiceArray == "SpecialA"   ? &vaSpecialA
                                           : voiceArray == "SpecialB"   ? &vaSpecialB
                                                                        : nullptr;
    // The clip names its set of lines by text, and a name that matches none of the four plays
    // nothing.
    if (!lines) return;
    if (const Asset<AudioClip> line = PickVoice(*lines)) audioChannel[CHANNEL_VOICE]->PlayOneShot(line);
}

// The moves that its clips ask for.

void PlayerBoss::Action_ForwardDash(float dashSpeed) {
    if (silent) return;
    // A dash of 0 is a brake that halves both speeds. Any other value is added the way the rival
    // faces, so 5 while facing left takes 5 off, from the ground speed or the air speed but not
    // both.
    if (dashSpeed == 0) {
        groundVel /= 2;
        velocity.x /= 2;
        return;
    }
    (onGround ? groundVel : velocity.x) += dashSpeed * Facing();
}

void PlayerBoss::Action_ScreenShake(float s) {
    HXCamera::Shake(s);
}

}  // namespace headlong
