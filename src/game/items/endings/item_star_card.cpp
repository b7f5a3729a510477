/*
 * Runs two kinds of card through an idle and a collected state, which Tick steps once the stage's
 * objects are registered. A touch stops the clock, sends the HUD out, poses the player and makes
 * the card hover above her. The real card then opens the results screen, at once or after its
 * delay; the fake follows a timed script of smoke, alarm and quake, and hands play back. Both
 * share the helpers at the top, and a mech's pilot reaches real cards through a registered
 * callback.
 */
#include "game/items/endings/item_star_card.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kSparkleTicks = 12;
constexpr Vec2 kSparkleScatter{12, 16};
constexpr float kTakenSpin = 3;
constexpr float kSpinSlowing = 0.025f;  ///< Per frame drawn, not per tick.
constexpr float kSlowingAfter = 50;     ///< Ticks after the touch.
constexpr float kHoverAbovePlayer = 60;
constexpr float kRiseWhileHeld = 0.5f;  ///< Per tick since the touch.

void SparkleNow(HXBaseObject& card, float& sparkleTimer) {
    sparkleTimer += HXStage::deltaTime;
    if (sparkleTimer <= kSparkleTicks) return;
    sparkleTimer = 0;
    Sparkle::SpawnSmall(card.position + Scatter(kSparkleScatter));
}

// From 3 down to the normal 1 this takes 80 frames, and the floor of 1 keeps the card turning.
void SlowTheSpin(float& spinSpeed) {
    if (spinSpeed > 1) spinSpeed = Max(spinSpeed - kSpinSlowing, 1.0f);
}

// A tenth of the way, in each frame, to a point above the player that rises as time goes on.
void FollowAbove(HXBaseObject& card, const HXBaseObject& player, float ticksHeld) {
    // With the card at x 100 and the player at 200, it goes to 110, then to 119.
    card.position.x = (9 * card.position.x + player.position.x) * 0.1f;
    card.position.y =
        (9 * card.position.y + player.position.y + kHoverAbovePlayer + kRiseWhileHeld * ticksHeld) * 0.1f;
}

void Pose(HXPlayer& player) {
    // Upward speed is cut, so a player taken in mid-jump does not go on rising; a fall keeps its
    // speed.
    player.velocity.y = Min(player.velocity.y, 0.0f);
    player.Hold(HXPlayer::HoldFor::Victory);
}

void StopTheClock(const Ref<HXHudMaster>& hud) {
    HXStage::timeEnabled = false;
    hud->state = HXHudMaster::STATE_MOVE_OUT;
}

void PlayTheClearMusic(const HXPlayer& player) {
    HXAudio::PlayMusic(player.bgmResults, 0);
    HXAudio::PlayJingle(HXAudio::JINGLE_STAGE_COMPLETE);
    // An invincibility star that runs out stops the jingle only while currentJingle names its own,
    // so naming this one keeps the star from cutting it short.
    HXAudio::currentJingle = HXAudio::JINGLE_STAGE_COMPLETE;
}

// A pilot takes a card by the mech's whole height.
void TakeCardsInReach(PlayerZEV2000& mech) {
    if (!mech.targetPlayer) return;
    HXPlayer& pilot = *mech.targetPlayer;
    for (ItemStarCard& card : ItemStarCard::Active()) {
        if (HXCollision::CheckOOBB(card, card.hbItemLarge, pilot, pilot.hbTouch)) card.Collect(pilot);
    }
}

const bool takenByTheMech = [] {
    MechContacts::All().collecting.push_back(TakeCardsInReach);
    return true;
}();

}  // namespace

DESCRIBE_CLASS(ItemStarCard, HXBaseObject) {
    FIELDS(stageHud, resultsMenu, disableForCharacter, noClearMusicForCharacter, resultsMenuDelay,
           targetPosition, sfxCardGet);
}

DESCRIBE_CLASS(ItemFakeStarCard, HXBaseObject) {
    FIELDS(stageHud, replaceWithRealCard, sfxCardGet, sfxVanish, sfxAlarm);
}

void ItemStarCard::Create() {
    StageObject::Create();
    animator = object->Get<Animator>();
}

// For a hero who is not to find one, the card is put out of reach and its class is never set up, so that
// nothing spawns another.
void ItemStarCard::Begin() {
    constexpr float kOutOfReach = 999;
    state = &ItemStarCard::State_Idle;
    hbItem = {-16, 24, 16, -24, true};
    hbItemLarge = {-32, 160, 32, -160, true};
    if (disableForCharacter.Contains(HXSaveManager::character)) {
        position.y = kOutOfReach;
        return;
    }
    StageObject::Begin();
}

void ItemStarCard::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    // Spawning clears the target, so whoever hands out a card sets targetPosition afterwards. Left
    // at zero, the card stays where it appeared and can be touched at once.
    targetPosition = {};
    leftByAFoe = true;
    coming = false;
    shownTimer = 0;
}

void ItemStarCard::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    animator->speed = spinSpeed;
}

void ItemStarCard::State_Idle() {
    SparkleNow(*this, sparkleTimer);
    if (!ComeToTheHero()) FloatToTarget();
    Pulse();
    // A card still floating in cannot be touched here; one gliding to a hero can, as IsAtTarget
    // counts that as arrived.
    if (!IsAtTarget()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Collect changes the state inside this loop, so when two players touch the card in one
        // frame, the first in the list gets it.
        if (state != &ItemStarCard::State_Idle || player.IsKOdOrRecovering(false)) continue;
        if (HXCollision::CheckOOBB(*this, hbItem, player, player.hbTouch)) Collect(player);
    }
}

// An eighth of the way in each frame at 60 frames a second, and as much in a second at any other rate.
void ItemStarCard::FloatToTarget() {
    if (targetPosition.x <= 0) return;
    // At 60 frames a second k is 8: from x 100 towards 180 the card goes to 110, then to 118.75.
    // The steps keep shrinking, which is why IsAtTarget accepts 8 pixels either way.
    const float k = 8 * HXStage::frameScale;
    position = {(targetPosition.x + position.x * (k - 1)) / k, ((k - 1) * position.y + targetPosition.y) / k};
}

bool ItemStarCard::IsAtTarget() const {
    constexpr float kNear = 8;
    if (coming || targetPosition.x <= 0) return true;
    const Vec2 off = position - targetPosition;
    return Abs(off.x) <= kNear && Abs(off.y) <= kNear;
}

// Whether it is on its way to a hero, and then one step of the way to the middle of her body. It sets out
// once it has been seen at its point for a while, and holds still while no hero near can take it, or while a
// scripted event holds the stage.
bool ItemStarCard::ComeToTheHero() {
    constexpr float kShownTicks = 120;
    constexpr float kGlide = 4;  ///< Pixels per tick.
    if (!leftByAFoe) return false;
    // The wait counts only ticks spent near the target. Once it is over, the card looks for a hero
    // every frame until it finds one to set out for.
    if (!coming) {
        if (!IsAtTarget()) return false;
        shownTimer += HXStage::deltaTime;
        if (shownTimer < kShownTicks) return false;
    }
    const Ref<HXPlayer> hero = HXStage::eventIsActive ? Ref<HXPlayer>() : NearestTaker();
    // With no hero to go to, a card already on its way reports true and stays put, since false
    // would make State_Idle float it back to its target.
    if (!hero) return coming;
    coming = true;
    const HXHitBox& body = hero->hbTouch;
    const Vec2 middle = hero->position + Vec2((body.left + body.right) / 2, (body.top + body.bottom) / 2);
    position = MoveTowards(position, middle, kGlide * HXStage::deltaTime);
    return true;
}

Ref<HXPlayer> ItemStarCard::NearestTaker() const {
    constexpr float kComesFrom = 1600;  ///< Pixels: as far as a hero in the same fight may be.
    Ref<HXPlayer> nearest;
    // The limit doubles as the first distance to beat, so a hero exactly 1600 pixels away is
    // already too far. Of two at equal distance, the earlier in the list is kept.
    float nearestDistance = kComesFrom;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering(false)) continue;
        const float distance = Distance(player.position, position);
        if (distance >= nearestDistance) continue;
        nearest = player;
        nearestDistance = distance;
    }
    return nearest;
}

void ItemStarCard::Pulse() {
    constexpr float kPulseTicks = 60;
    pulseTimer += HXStage::deltaTime;
    if (pulseTimer <= kPulseTicks) return;
    // Starting again at minus 60 puts the first ring after 60 ticks and later ones 120 apart.
    pulseTimer = -kPulseTicks;
    const Ref<LinePulse> pulse = LinePulse::Spawn(position);
    if (!pulse) return;
    pulse->spawnCrystals = false;
    pulse->maxRadius = 200;
    pulse->line->SetWidth(2);
}

void ItemStarCard::Collect(HXPlayer& player) {
    // The touch test and the mech's callback both end here, and a card that is already taken
    // ignores them.
    if (state != &ItemStarCard::State_Idle) return;
    StopTheClock(stageHud);
    Pose(player);
    parentObject = player;
    activationMode = ALWAYS_ACTIVE;
    Sparkle::Spawn(position);
    spinSpeed = kTakenSpin;
    HXAudio::PlaySfx(sfxCardGet);
    state = &ItemStarCard::State_Collected;
    // OpenResults reads savedPlayer for the music, so it has to be set before the call below.
    savedPlayer = player;
    if (resultsMenuDelay <= 0) OpenResults();
}

void ItemStarCard::State_Collected() {
    SparkleNow(*this, sparkleTimer);
    // The timer stops at about 50, which also ends the rise: FollowAbove settles some 85 pixels
    // above the player.
    if (genericTimer < kSlowingAfter) {
        genericTimer += HXStage::deltaTime;
    } else {
        SlowTheSpin(spinSpeed);
    }
    if (parentObject) FollowAbove(*this, *parentObject, genericTimer);
    // With a delay of 90, the count grows until it first reaches 90 and opens the screen in that
    // same frame; from then on this check returns early.
    if (resultsMenuDelay <= 0 || resultsDelay >= resultsMenuDelay) return;
    resultsDelay += HXStage::deltaTime;
    if (resultsDelay >= resultsMenuDelay) OpenResults();
}

void ItemStarCard::OpenResults() {
    if (resultsMenuObj) return;
    resultsMenuObj = Instantiate(resultsMenu);
    resultsMenuObj->stageHud = stageHud;
    resultsMenuObj->challengeMode = false;
    resultsMenuObj->adventureCutscene = HXStage::currentStage->adventureCutscene;
    if (noClearMusicForCharacter.Contains(HXSaveManager::character)) return;
    PlayTheClearMusic(*savedPlayer);
}

void ItemFakeStarCard::Create() {
    StageObject::Create();
    animator = object->Get<Animator>();
}

void ItemFakeStarCard::Begin() {
    state = &ItemFakeStarCard::State_Idle;
    hbItem = {-16, 24, 16, -24, true};
    StageObject::Begin();
}

void ItemFakeStarCard::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    animator->speed = spinSpeed;
}

void ItemFakeStarCard::State_Idle() {
    SparkleNow(*this, sparkleTimer);
    for (HXPlayer& player : HXPlayer::Active()) {
        // The swap is tried before the touch, so a hero on the list does not set off the trick.
        // Afterwards the fake has despawned, and the loop has to end at once.
        if (ReplacedByRealCard()) return;
        if (state != &ItemFakeStarCard::State_Idle || player.IsKOdOrRecovering(false)) continue;
        if (HXCollision::CheckOOBB(*this, hbItem, player, player.hbTouch)) Celebrate(player);
    }
}

bool ItemFakeStarCard::ReplacedByRealCard() {
    if (replaceWithRealCard.empty()) return false;
    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (!player || !replaceWithRealCard.Contains(player->characterID)) return false;
    ItemStarCard::Spawn(Vec2(object->Position()));
    Despawn();
    return true;
}

// All that the real card does, less the results screen and the heroes' exceptions.
void ItemFakeStarCard::Celebrate(HXPlayer& player) {
    StopTheClock(stageHud);
    Pose(player);
    parentObject = player;
    activationMode = ALWAYS_ACTIVE;
    Sparkle::Spawn(position);
    spinSpeed = kTakenSpin;
    HXAudio::PlaySfx(sfxCardGet);
    PlayTheClearMusic(player);
    state = &ItemFakeStarCard::State_Collected;
    // Kept apart from parentObject, which Vanish clears while the alarm and the quake still need
    // the player.
    targetPlayer = player;
}

// About two seconds of triumph; then the card goes up in smoke, an alarm sounds and the ground shakes, and
// play goes on.
void ItemFakeStarCard::State_Collected() {
    // The timer is both clock and place in the script: the smoke and the alarm run once each
    // because they push it past their own window. Smoke comes just after 120 and jumps to 200, the
    // alarm 40 ticks later jumps to 300, and the quake runs on to 400, about 260 ticks in all.
    constexpr float kVanishAfter = 120;
    constexpr float kVanished = 200;
    constexpr float kAlarmAfter = 240;
    constexpr float kQuake = 300;
    SparkleNow(*this, sparkleTimer);
    if (genericTimer < kSlowingAfter) {
        genericTimer += HXStage::deltaTime;
    } else {
        SlowTheSpin(spinSpeed);
        genericTimer += HXStage::deltaTime;
        if (genericTimer > kVanishAfter && genericTimer < kVanished) {
            Vanish();
            genericTimer = kVanished;
        } else if (genericTimer > kAlarmAfter && genericTimer < kQuake) {
            SoundTheAlarm();
            genericTimer = kQuake;
        } else if (genericTimer >= kQuake) {
            Quake();
        }
    }
    if (parentObject) FollowAbove(*this, *parentObject, genericTimer);
}

void ItemFakeStarCard::Vanish() {
    constexpr float kGone = -999;
    SmokeBlast::Spawn(position);
    // State_Collected calls FollowAbove later in this same frame, and with a parent still set it
    // would pull the card back from where it is hidden.
    parentObject = nullptr;
    activationMode = ALWAYS_ACTIVE;
    position.x = kGone;
    HXAudio::StopMusic();
    HXAudio::StopJingle();
    HXAudio::PlaySfx(sfxVanish);
}

void ItemFakeStarCard::SoundTheAlarm() {
    targetPlayer->Hold(HXPlayer::HoldFor::Ride);
    targetPlayer->SetPlayerAnimation("LookUp");
    HXAudio::PlaySfx(sfxAlarm);
}

void ItemFakeStarCard::Quake() {
    constexpr float kLookUp = 60;
    constexpr float kShake = 6;
    constexpr float kQuakeEnds = 400;
    HXCamera::stageCamera->lookOffsetY = kLookUp;
    HXCamera::Shake(kShake);
    if (genericTimer <= kQuakeEnds) return;
    // From here the effects of Celebrate are undone: the player is released, the clock runs and
    // the HUD returns. State_Faked does nothing, so the card cannot be taken again.
    targetPlayer->Release();
    genericTimer = 0;
    HXStage::timeEnabled = true;
    stageHud->state = HXHudMaster::STATE_MOVE_IN;
    state = &ItemFakeStarCard::State_Faked;
    activationMode = XY_RANGE;
}

}  // namespace headlong
