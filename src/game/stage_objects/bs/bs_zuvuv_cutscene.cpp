/*
 * Plays the arena's opening show as a chain of states: the camera rises and pans, the figure on
 * the pillar's sprite leaps and flies off, a nearer figure dashes from pose to pose, lands, and
 * the instructions slide in until confirm leads to the next scene. Tick runs the current state,
 * then copies the camera target's position to its object. All states share `genericTimer`, so
 * whoever changes the state must leave in it what the next one expects. SkipScene cuts straight to
 * the landing.
 */
#include "game/stage_objects/bs/bs_zuvuv_cutscene.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/arena/arena_camera_flash.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/bs/bs_rotating_pillar.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {
namespace {

constexpr float kCalmCrowd = 100;
constexpr float kWildCrowd = 200;
constexpr float kPoseMargin = 100;  ///< From the view's sides, where the poses are struck;
constexpr float kPoseAbove = 160;   ///< and over the floor's middle or under the view's top.
constexpr float kSecondPoseAbove = 100;
constexpr float kLastPoseMargin = 150;
constexpr float kLastPoseAbove = 5;
constexpr float kFastPoseEase = 10;
constexpr float kPoseEase = 20;
constexpr float kOffTheView = 100;

}  // namespace

DESCRIBE_CLASS(BSZuvuvCutscene, SkippableScene) {
    FIELDS(cameraTarget, eventSequence, arenaPlatform, floorCenter, lights, zuvuvForeground, players,
           instructions, cursor, nextScene, sfxDash, skipCameraPosition, skipZuvuvPosition, debugMode,
           debugGameMode, debugCharacter);
}

void BSZuvuvCutscene::CheckContent(const Node& where) const {
    // State_FadeIn and TalkGoesOn index the array without testing its length, so it must hold at
    // least one entry; the entry itself may be empty.
    if (eventSequence.empty()) where.Report("`eventSequence` needs one sequence at least: the show's talk");
    if (!cameraTarget || !arenaPlatform || !floorCenter || !zuvuvForeground || !instructions)
        where.Report(
            "the show needs `cameraTarget`, `arenaPlatform`, `floorCenter`, `zuvuvForeground` and "
            "`instructions`");
    if (nextScene.empty()) where.Report("`nextScene` is where the show leads");
}

void BSZuvuvCutscene::Begin() {
    debugMode = false;
    // Tick writes `position` over the object's place every time, so it has to start from that
    // place or the camera would jump on the first tick. `start` is what State_FadeIn measures its
    // rise from.
    start = cameraTarget->position = Vec2(cameraTarget->object->Position());
    if (arenaPlatform && arenaPlatform->sprite)
        zuvuvAnimator = arenaPlatform->sprite->object->Get<Animator>();
    crowd = object->Get<ArenaCameraFlash>();
    // In CLASSIC no sequence is looked up for the hero, and `currentEvent` stays as it was.
    if (!eventSequence.empty() && HXSaveManager::gameMode != HXGameMode::CLASSIC)
        currentEvent = EventFor(HXSaveManager::character);
    if (HXCamera::stageCamera) HXCamera::SetCameraTarget(cameraTarget->object);
    state = &BSZuvuvCutscene::State_FadeIn;
}

// The last sequence meant for the hero; the motorbike counts as Vadod.
int BSZuvuvCutscene::EventFor(HXCharacterID hero) const {
    int chosen = 0;
    for (int i = 0; i < static_cast<int>(eventSequence.Count()); ++i) {
        const Ref<HXEventSequence>& talk = eventSequence[i];
        if (!talk) continue;
        const bool meant = hero == HXCharacterID::ZERIV       ? talk->zeriv
                           : hero == HXCharacterID::VADOD     ? talk->vadod
                           : hero == HXCharacterID::DIZIRADAV ? talk->vadod
                           : hero == HXCharacterID::DADAZ     ? talk->dadaz
                                                              : talk->rerir;
        // There is no early exit, so a later match wins: if sequences 0 and 2 are both meant for
        // the hero, 2 is chosen. With no match the answer is 0.
        if (meant) chosen = i;
    }
    return chosen;
}

void BSZuvuvCutscene::Tick() {
    state.Run(*this);
    // Done after the state has run, so a move of the camera target shows in the same tick.
    cameraTarget->object->SetPosition(cameraTarget->position);
}

void BSZuvuvCutscene::RaiseCrowd(float level) {
    // Levels only go up here, so a calm state cannot quieten a crowd that is already wilder.
    if (crowd) crowd->crowdExcitementLevel = Max(crowd->crowdExcitementLevel, level);
}

Ref<SpriteRenderer> BSZuvuvCutscene::PlatformSprite() const {
    return arenaPlatform ? arenaPlatform->sprite : nullptr;
}

void BSZuvuvCutscene::PosePlayers() {
    for (const Ref<Animator>& hero : players) {
        if (!hero) continue;
        hero->SetEnabled(true);
        if (hero->object->IsActiveInScene()) hero->Play("FightStance");
    }
}

void BSZuvuvCutscene::State_FadeIn() {
    // The state runs every tick, but the talk must be started once only.
    if (!eventActivated) {
        eventActivated = true;
        if (eventSequence[currentEvent]) eventSequence[currentEvent]->Activate(false);
    }
    cameraTarget->position.y += HXStage::deltaTime;
    if (cameraTarget->position.y >= start.y + kRise) {
        cameraTarget->position.y = start.y + kRise;
        genericTimer = 0;
        state = &BSZuvuvCutscene::State_LowerPlatform;
    }
    RaiseCrowd(kCalmCrowd);
}

void BSZuvuvCutscene::State_LowerPlatform() {
    const float dt = HXStage::deltaTime;
    const float centre = floorCenter->Position().x;
    // The pan goes to the right only. A target already at or beyond the centre skips it, along
    // with the sinking, and goes straight to the wait for the lights.
    if (cameraTarget->position.x < centre) {
        cameraTarget->position.x = Min(cameraTarget->position.x + kPanSpeed * dt, centre);
        cameraTarget->position.y -= kPanSink * dt;
    } else {
        genericTimer += dt;
        if (genericTimer >= kLightsOutAfter) {
            if (lights) lights->SetActive(false);
            if (const Ref<SpriteRenderer> sprite = PlatformSprite()) sprite->color = Color{1, 1, 1, 1};
            if (zuvuvAnimator) {
                zuvuvAnimator->SetEnabled(true);
                zuvuvAnimator->Play("Jumping");
            }
            // From here until the leap ends `genericTimer` holds a speed, not a time.
            genericTimer = kLeapSpeed;
            state = &BSZuvuvCutscene::State_Jump;
        }
    }
    RaiseCrowd(kCalmCrowd);
}

// The leap from the pillar slows to a stop at its top.
void BSZuvuvCutscene::State_Jump() {
    const float dt = HXStage::deltaTime;
    if (const Ref<SpriteRenderer> sprite = PlatformSprite()) {
        const Vec3 at = sprite->object->LocalPosition();
        sprite->object->SetLocalPosition(at.x, at.y + genericTimer * dt, at.z);
    }
    // With a leap speed of 8 and a slowing of 0.5, say, and ticks of 1, the figure rises for 16
    // ticks and 68 pixels in all.
    genericTimer = Max(genericTimer - kLeapSlowing * dt, 0);
    if (genericTimer <= 0) {
        if (zuvuvAnimator) zuvuvAnimator->Play("Dash");
        genericTimer = 0;
        state = &BSZuvuvCutscene::State_Fly;
    }
    RaiseCrowd(kWildCrowd);
}

void BSZuvuvCutscene::State_Fly() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    // The figure holds still until the first half of its dash clip has played; after that it moves
    // away on every tick, while `playSound` keeps the sound to one.
    const bool dashing = zuvuvAnimator && zuvuvAnimator->NormalizedTime() >= 0.5f;
    if (genericTimer > kDashSoundAfter && dashing) {
        if (!playSound) HXAudio::PlaySfx(sfxDash);
        playSound = true;
        if (const Ref<SpriteRenderer> sprite = PlatformSprite()) {
            const Vec3 at = sprite->object->LocalPosition();
            sprite->object->SetLocalPosition(at.x + kFlyAway.x * dt, at.y + kFlyAway.y * dt, at.z);
        }
    }
    // The near figure enters from beyond the right edge, mirrored to face left. In a view from
    // 1000 to 1400 with its top at 500, it starts at x 1500 and y 340 and makes for x 1100.
    // Without a stage camera the show waits here.
    if (genericTimer > kFlyTicks && HXCamera::stageCamera) {
        const HXCamera& camera = *HXCamera::stageCamera;
        genericTimer = 0;
        poseTarget = {camera.left + kPoseMargin, camera.top - kPoseAbove};
        zuvuvForeground->Play("Dash_Loop");
        zuvuvForeground->object->SetLocalScale(-1, 1, 1);
        const float depth = zuvuvForeground->object->Position().z;
        zuvuvForeground->object->SetPosition(camera.right + kOffTheView, camera.top - kPoseAbove, depth);
        state = &BSZuvuvCutscene::State_Pose;
        HXAudio::PlaySfx(sfxDash);
    }
    PosePlayers();
}

void BSZuvuvCutscene::State_Pose() {
    const float dt = HXStage::deltaTime;
    const Vec3 at = zuvuvForeground->object->Position();
    // The move made after three finished poses has an ease of its own.
    const float ease = (poses == 3 ? kFastPoseEase : kPoseEase) * HXStage::frameScale;
    const Vec2 eased = EaseToward(Vec2(at), poseTarget, ease);
    zuvuvForeground->object->SetPosition(eased.x, eased.y, at.z);
    cameraTarget->position.y -= dt;
    const float was = genericTimer;
    genericTimer += dt;
    // Comparing the time before and after the step catches the crossing once, however long the
    // tick is, so the clip is started a single time in each pass.
    if (was < kPoseAt && genericTimer >= kPoseAt) {
        static constexpr const char* kPoseClips[] = {"GuardRun", "GuardAir", "CannonAir"};
        // There are clips for the first three passes only; a later one keeps the dash loop until
        // State_Landing.
        if (poses < 3) zuvuvForeground->Play(kPoseClips[poses]);
    }
    if (genericTimer >= kPoseTicks) {
        genericTimer = 0;
        ++poses;
        state = poses >= kPoses ? &BSZuvuvCutscene::State_Landing : &BSZuvuvCutscene::State_PoseEnd;
    }
    RaiseCrowd(kWildCrowd);
}

void BSZuvuvCutscene::State_PoseEnd() {
    zuvuvForeground->Play("Dash");
    genericTimer += HXStage::deltaTime;
    cameraTarget->position.y -= HXStage::deltaTime;
    // Play("Dash") is called on every tick above, so this wait can end only because playing a clip
    // that is already running does not restart it.
    const bool halfway = zuvuvForeground->NormalizedTime() >= 0.5f;
    if (genericTimer > kDashSoundAfter && halfway && HXCamera::stageCamera) {
        const HXCamera& camera = *HXCamera::stageCamera;
        const float floorY = floorCenter->Position().y;
        float facing = 1;
        // `poses` has already been raised by State_Pose, so 1 means that the first pose is over.
        // As State_Fly sent the figure to the left, the targets go right, left and right again,
        // the last just 5 pixels above the floor's middle.
        switch (poses) {
            case 1: poseTarget = {camera.right - kPoseMargin, floorY + kPoseAbove}; break;
            case 2:
                poseTarget = {camera.left + kPoseMargin, floorY + kSecondPoseAbove};
                facing = -1;
                break;
            default: poseTarget = {camera.right - kLastPoseMargin, floorY + kLastPoseAbove}; break;
        }
        zuvuvForeground->Play("Dash_Loop");
        zuvuvForeground->object->SetLocalScale(facing, 1, 1);
        HXAudio::PlaySfx(sfxDash);
        // `genericTimer` is not zeroed here, so the ticks spent in this state count towards the
        // next pose.
        state = &BSZuvuvCutscene::State_Pose;
    }
    RaiseCrowd(kWildCrowd);
}

bool BSZuvuvCutscene::TalkGoesOn() const {
    const Ref<HXEventSequence>& talk = eventSequence[currentEvent];
    return talk && talk->state == &HXEventSequence::State_Event;
}

void BSZuvuvCutscene::State_Landing() {
    if (zuvuvForeground->object->IsActiveInScene()) {
        zuvuvForeground->Play("Victory");
        zuvuvForeground->object->SetLocalScale(-1, 1, 1);
    }
    // The count covers the landing itself. The heroes take their stance during it only once the
    // talk is over, and the far figure is switched off so that just the near one remains.
    if (genericTimer < kLandingTicks) {
        genericTimer += HXStage::deltaTime;
        if (zuvuvAnimator) zuvuvAnimator->object->SetActive(false);
        if (!TalkGoesOn()) PosePlayers();
        return;
    }
    // The instructions wait for the talk as well as for the count, so a long talk holds the show
    // here.
    if (TalkGoesOn()) return;
    SlideInInstructions();
    // Set before confirm is looked at, so that from the first tick of the slide SkipScene refuses.
    instructionsVisible = true;
    HXStage::UpdateMenuInput(false);
    if (!HXStage::menuInput.confirm) return;
    if (cursor) cursor->optionSelected = true;
    genericTimer = 0;
    state = &BSZuvuvCutscene::State_Transition;
    HXAudio::PlaySfx(HXAudio::SFX_SELECT);
    HXAudio::FadeMusic(kMusicFade);
}

void BSZuvuvCutscene::SlideInInstructions() {
    if (!instructions || !HXCamera::stageCamera) return;
    const Vec3 at = instructions->LocalPosition();
    const float goal = HXCamera::stageCamera->xSize / 2;
    // The goal is half the view's width, so 200 for a view 400 wide. State_Transition calls this
    // too, so an early confirm does not leave the panel stuck halfway.
    instructions->SetLocalPosition(EaseToward(at.x, goal, kPanelEase * HXStage::frameScale), at.y, at.z);
}

void BSZuvuvCutscene::State_Transition() {
    SlideInInstructions();
    if (genericTimer < kLeaveAfter) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    HXSaveManager::activatedDialogZones.Fill(false);
    if (const Ref<HXScreenTransition> wipe = HXScreenTransition::OfScene()) {
        wipe->transitionType = HXTransitionTypes::WIPE;
        wipe->transitionSpeed = kWipeSpeed;
        wipe->sceneToLoad = nextScene;
        wipe->SetTransitionColor(0, 0, 0);
        wipe->BeginTransition();
    }
    HXSaveManager::menuToLoad = 0;
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // `genericTimer` stays past `kLeaveAfter`, so if this went on ticking it would begin the wipe
    // again each time.
    SetEnabled(false);
}

// The show jumps to Zuvuv's landing; once the rules are up there is nothing left to skip.
bool BSZuvuvCutscene::SkipScene() {
    if (instructionsVisible) return false;
    state = &BSZuvuvCutscene::State_Landing;
    // The landing's count starts from here instead of from 0. The talk is not ended by the skip,
    // so State_Landing still waits for it before showing the instructions.
    genericTimer = kSkipLandsAt;
    if (skipZuvuvPosition) zuvuvForeground->object->SetPosition(skipZuvuvPosition->Position());
    // Setting `position` is enough, since the next Tick copies it to the object.
    if (skipCameraPosition) cameraTarget->position = Vec2(skipCameraPosition->Position());
    if (lights) lights->SetActive(false);
    return true;
}

}  // namespace headlong
