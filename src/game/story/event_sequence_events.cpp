// The events of a sequence: starting each, the voices and lip-sync, and the poses.
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {

namespace {

// How far into its clip a pose starts after the in-between sprite.
constexpr float kPoseLeadSeconds = 0.05f;
// Stands in for the length of a clip that the controller does not list. It must not be zero, as
// ApplyPose divides by it.
constexpr float kUnknownClipSeconds = 0.2f;
constexpr float kSlowFadeSpeed = 0.025f;

float ClipSeconds(const Animator& animator, std::string_view name) {
    if (const Asset<AnimatorController>& controller = animator.Controller()) {
        for (const AnimatorState& clip : controller->states) {
            if (clip.name == name) return clip.length / HXStage::kTicksPerSecond;
        }
    }
    return kUnknownClipSeconds;
}

// The animator is enabled as well because LipSync and ApplyPose switch it off while they show
// sprites of their own.
void SwitchOn(HXBaseObject& target) {
    target.activationMode = ALWAYS_ACTIVE;
    target.object->SetActive(true);
    if (const Ref<Animator> animator = target.object->Get<Animator>()) animator->SetEnabled(true);
}

}  // namespace

// Counts the unbroken run of events after this one that take no time. With times 2, 0, 0, 3 the
// event at index 0 gets 2; negative times count as well, and the last event or an index out of
// range gets 0.
int HXEventSequence::GetZeroDurationEventsAheadCount(int currentEventIndex) const {
    if (currentEventIndex < 0 || currentEventIndex >= eventList.Count() - 1) return 0;
    int count = 0;
    for (int i = currentEventIndex + 1; i < eventList.Count() && eventList[i].time <= 0; ++i) ++count;
    return count;
}

// The facing is kept in three places, which have to agree. Both scales are overwritten whole, so
// any other scaling of the actor is lost.
void HXEventSequence::Face(HXBaseObject& actor, HXDirection facing) {
    actor.direction = facing;
    actor.scale = Vec3(SignOf(facing), 1, 1);
    actor.object->SetLocalScale(SignOf(facing), 1, 1);
}

void HXEventSequence::Action_StartEvent(const HXDialogEvent& e) {
    if (e.activateObject) SwitchOn(*e.activateObject);
    if (e.deactivateObject) {
        e.deactivateObject->activationMode = NEVER_ACTIVE;
        e.deactivateObject->object->SetActive(false);
    }
    // Adds to what is left in eventTimer instead of replacing it. With nothing left, a time of 60
    // and two timeless events behind it give 62, and the next line makes that 63. The count starts
    // from currentEvent, which must already be the index of e.
    if (e.time > 0) eventTimer += e.time + static_cast<float>(GetZeroDurationEventsAheadCount(currentEvent));
    if (eventTimer > 1) eventTimer += 1;

    if (e.targetObject) {
        HXBaseObject& actor = *e.targetObject;
        SwitchOn(actor);
        // A destination of zero means staying put. With a real one, the pose and final facing
        // travel with the waypoint and are applied when it is cleared.
        if (e.destination != Vec2(0, 0)) {
            Action_AddWaypoint(e);
            if (e.jumpStrength != 0) {
                // Action_PhysicsMovement zeroes the vertical speed of an actor on the ground,
                // which would swallow the jump.
                actor.onGround = false;
                actor.velocity.y = e.jumpStrength;
            }
        } else {
            const Ref<Animator> animator = actor.object->Get<Animator>();
            // Comes before Face, since ApplyPose compares the actor's old facing with the event's
            // to tell whether it is turning.
            if (animator && !e.pose.empty()) ApplyPose(e, *animator);
            Face(actor, e.direction);
        }
        if (e.audio) {
            Action_PlayVoice(e, currentTalker);
            // The channels are taken in turn, so a new voice does not cut off the one started just
            // before it when there is more than one.
            currentTalker = (currentTalker + 1) % kTalkerCount;
        }
    } else if (e.audio) {
        HXAudio::PlaySfx(e.audio);
    }

    if (e.cameraTarget && HXCamera::stageCamera) {
        HXCamera::SetCameraTarget(e.cameraTarget->object);
        // A negative time adds no wait, and here it also takes away the camera's slack.
        if (e.time < 0) HXCamera::stageCamera->SetSlack(0, 0);
    }
    // Values below 1 mean no line, so the entry at index 0 of the first conversation cannot be
    // shown by an event.
    if (e.dialogLine >= 1 && dialogBox) {
        Dialog(0, e.dialogLine);
        if (e.targetObject && dialogBox->talkBubbleTail) dialogBox->targetObject = e.targetObject;
    }
    if (e.fade) {
        if (const Ref<HXScreenTransition> transition = HXScreenTransition::OfScene()) {
            transition->transitionType = HXTransitionTypes::LOCAL_FADE;
            transition->transitionSpeed = kSlowFadeSpeed;
            transition->SetTransitionColor(0, 0, 0);
            transition->BeginTransition();
        }
    }
    if (e.music) {
        if (e.jingle) {
            HXAudio::PlayJingle(e.music);
        } else {
            HXAudio::PlayMusic(e.music, 0);
        }
    }
    if (e.fadeMusic) {
        // The position in the music is noted before the fade begins.
        musicTime = HXAudio::GetCurrentMusicTime() + kMusicTimeLead;
        HXAudio::FadeMusic(e.fadeSpeed > 0 ? e.fadeSpeed : HXAudio::kDefaultFadeSpeed);
    }
}

void HXEventSequence::Dialog(int scene, int line) {
    ShowLine(*dialogBox, dialogSystem->Line(scene, line), DialogDelivery::Open);
}

// Poses.

void HXEventSequence::ApplyPose(const HXDialogEvent& e, Animator& animator) {
    // These cases skip the in-between sprite. They also skip the check for the same pose below,
    // which is how resetPose can restart a pose already playing.
    if (e.resetPose || e.ignorePoseTransition || !e.targetObject->object->IsActiveInScene()) {
        QueuePose(animator, e);
        return;
    }
    // Finds the pose the actor is heading for: a queued one first, then one behind an in-between
    // sprite, else the state now playing. Asking for that pose again changes nothing.
    std::string_view inProgress = animator.StateName();
    if (const auto queued = dictPoseQueue.find(&animator); queued != dictPoseQueue.end()) {
        inProgress = queued->second.animationName;
    } else if (const auto changing = dictTransitionAnimations.find(&animator);
               changing != dictTransitionAnimations.end()) {
        inProgress = changing->second.animationName;
    }
    if (inProgress == e.pose) return;

    HXBaseObject& actor = *e.targetObject;
    const Ref<HXDialogSprites> sprites = actor.object->Get<HXDialogSprites>();
    const Ref<SpriteRenderer> renderer = actor.object->Get<SpriteRenderer>();
    // The in-between sprite is used only when the actor keeps its facing; one that turns goes
    // straight to the new pose.
    if (!sprites || !sprites->transitionSprite || !renderer || actor.direction != e.direction) {
        QueuePose(animator, e);
        return;
    }
    // Left on, the animator could draw its own clip over the in-between sprite.
    animator.SetEnabled(false);
    renderer->sprite = sprites->transitionSprite;
    // The start is a share of the clip: 0.05 of a 0.5 second clip is 0.1, and of an unlisted one,
    // taken as 0.2 seconds, 0.25.
    dictTransitionAnimations[&animator] = {
        .animationName = e.pose,
        .transitionTime = e.poseTransitionTime,
        .nextAnimationStartingNormalizedTime = kPoseLeadSeconds / ClipSeconds(animator, e.pose),
    };
    // An animator waits in one of the two maps at a time; QueuePose clears the other one in the
    // same way.
    dictPoseQueue.erase(&animator);
}

void HXEventSequence::QueuePose(Animator& animator, const HXDialogEvent& e) {
    animator.SetEnabled(true);
    // Action_PhysicsMovement may have left the speed matched to the actor's pace.
    animator.speed = 1;
    dictPoseQueue[&animator] = {
        .animationName = e.pose, .resetPose = e.resetPose, .assumePoseImmediately = e.ignorePoseTransition};
    dictTransitionAnimations.erase(&animator);
}

void HXEventSequence::Action_ProcessPoseQueue() {
    for (auto entry = dictPoseQueue.begin(); entry != dictPoseQueue.end();) {
        Animator& animator = *entry->first;
        // The pose of an inactive actor stays queued until the actor is active again.
        if (!animator.object->IsActiveInScene()) {
            ++entry;
            continue;
        }
        const HXDialogPoseQueueAnimationData& pose = entry->second;
        // Time 0 starts the clip afresh and time 1 goes to its end, so the pose is held at once.
        // If both flags are set, the reset wins.
        if (pose.resetPose) {
            animator.Play(pose.animationName, 0);
        } else if (pose.assumePoseImmediately) {
            animator.Play(pose.animationName, 1);
        } else {
            animator.Play(pose.animationName);
        }
        entry = dictPoseQueue.erase(entry);
    }
}

void HXEventSequence::Action_ProcessTransitionAnimationQueue() {
    for (auto entry = dictTransitionAnimations.begin(); entry != dictTransitionAnimations.end();) {
        HXDialogTransitionAnimationData& change = entry->second;
        // Tested before the time is taken off, so with a transitionTime of 2 and a deltaTime of 1
        // the pose plays on the third pass.
        if (change.transitionTime <= 0) {
            Animator& animator = *entry->first;
            animator.SetEnabled(true);
            animator.speed = 1;
            animator.Play(change.animationName, change.nextAnimationStartingNormalizedTime);
            entry = dictTransitionAnimations.erase(entry);
        } else {
            change.transitionTime -= HXStage::deltaTime;
            ++entry;
        }
    }
}

// Voices.

void HXEventSequence::Action_PlayVoice(const HXDialogEvent& e, int id) {
    // An actor holds one talker slot at most; otherwise two mouths would drive the same sprite.
    for (int i = 0; i < kTalkerCount; ++i) {
        if (talkers[i] == e.targetObject) {
            talkers[i] = nullptr;
            talkerSprites[i] = nullptr;
            talkerAnimator[i] = nullptr;
            talkerSpriteRenderer[i] = nullptr;
        }
    }
    AudioSource& channel = *voices.channel[id];
    channel.Stop();
    channel.clip = e.audio;
    channel.loop = false;
    channel.Play();
    const Object& actor = *e.targetObject->object;
    talkers[id] = e.targetObject;
    talkerSprites[id] = actor.Get<HXDialogSprites>();
    talkerAnimator[id] = actor.Get<Animator>();
    talkerSpriteRenderer[id] = actor.Get<SpriteRenderer>();
    mouths[id].Rest();
}

// For each talker, the loudness of its voice picks a mouth sprite. While the mouth is open the
// animator is off, so that its clip does not replace that sprite; when it shuts, the animator
// takes over again.
void HXEventSequence::LipSync() {
    for (int i = 0; i < kTalkerCount; ++i) {
        const Ref<HXBaseObject>& actor = talkers[i];
        if (!actor || !actor->object->IsActiveInScene()) continue;
        const Ref<HXDialogSprites>& sprites = talkerSprites[i];
        const Ref<Animator>& animator = talkerAnimator[i];
        if (!sprites || !animator) continue;
        const bool moving = actor->groundVel != 0 || actor->velocity.x != 0 || actor->velocity.y != 0;
        const auto mayMove = dictAnimateDuringMovement.find(actor.Get());
        // An actor on the move keeps to its movement clip unless its waypoint's event allowed
        // talking on the way.
        if (moving && (mayMove == dictAnimateDuringMovement.end() || !mayMove->second)) continue;
        // The in-between frame of a change of pose, and a pose not yet played through, keep the mouth shut.
        if (dictTransitionAnimations.contains(animator.Get()) || animator->NormalizedTime() < 1) continue;

        if (!sprites->talkSprite1) {
            mouths[i].Due(HXStage::frameTime);
            continue;
        }
        const std::optional<int> shown =
            mouths[i].Step([&] { return HXAudio::VoiceLoudness(voices.channel[i]); }, HXStage::frameTime);
        // No value means the mouth has not changed, so the sprite and animator stay as they are.
        if (!shown) continue;
        // Shut, the speaker's own clip shows again.
        animator->SetEnabled(*shown == 0);
        if (*shown == 0) continue;
        const Asset<Sprite>* frames[] = {&sprites->talkSprite1, &sprites->talkSprite2, &sprites->talkSprite3,
                                         &sprites->talkSprite4};
        if (*frames[*shown - 1] && talkerSpriteRenderer[i]) talkerSpriteRenderer[i]->sprite = *frames[*shown];
    }
}

}  // namespace headlong
