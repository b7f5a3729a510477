#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class Animator;
class SpriteRenderer;

/// One step of an event sequence: who appears, poses, walks, speaks, and what the camera, the screen and
/// the music do.
struct HXDialogEvent {
    std::string description;
    Asset<AudioClip> audio;  ///< The actor's voice; a sound effect without an actor.
    float time = 0;          ///< Ticks until the next event. Below 0 the camera also cuts at once.
    Ref<HXBaseObject> targetObject;
    std::string pose;
    std::string movePose;
    bool resetPose = false;
    bool ignorePoseTransition = false;
    float poseTransitionTime = 8;  ///< Ticks.
    Vec2 destination;              ///< From the sequence's place; (0, 0) for none.
    float movementSpeed = 0;       ///< Pixels per tick.
    float acceleration = 0;
    float jumpStrength = 0;
    bool lineMovement = false;
    bool animateDuringMovement = false;
    bool lockMoveDirection = false;
    HXDirection direction = HXDirection::FACING_LEFT;
    Ref<HXBaseObject> cameraTarget;
    int dialogLine = 0;  ///< 0 for none.
    Ref<HXBaseObject> activateObject;
    Ref<HXBaseObject> deactivateObject;
    bool fade = false;
    Asset<AudioClip> music;
    bool fadeMusic = false;
    float fadeSpeed = 0;
    bool jingle = false;

    static void Describe(Description<HXDialogEvent>& type);
};

/// The mouth frames and the in-between frame of an actor who speaks in event sequences.
class HXDialogSprites final : public Component {
public:
    Asset<Sprite> talkSprite1;  ///< Set, the actor can talk.
    Asset<Sprite> talkSprite2;
    Asset<Sprite> talkSprite3;
    Asset<Sprite> talkSprite4;
    Asset<Sprite> transitionSprite;  ///< Shown while it changes pose.

    static void Describe(Description<HXDialogSprites>& type);
};

struct HXDialogPoseQueueAnimationData {
    std::string animationName;
    bool resetPose = false;
    bool assumePoseImmediately = false;
};

struct HXDialogTransitionAnimationData {
    std::string animationName;
    float transitionTime = 0;  ///< Ticks left.
    float nextAnimationStartingNormalizedTime = 0;
};

/// An actor on its way somewhere during a sequence.
struct HXDialogEventWaypoint {
    Ref<HXBaseObject> targetObject;
    Ref<Animator> animator;
    std::string pose;
    std::string movePose;
    bool resetPose = false;
    Vec2 start;
    Vec2 destination;
    float movementSpeed = 0;
    float acceleration = 0;
    bool lineMovement = false;
    bool lockMoveDirection = false;
    HXDirection direction = HXDirection::FACING_LEFT;
    float movementTimer = 0;  ///< 0 to 1 along a line.
};

}  // namespace headlong
