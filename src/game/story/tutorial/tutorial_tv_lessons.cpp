// The looping scripts of the tutorial television, one for each lesson. Times are ticks; "done" is how far
// the figure's current clip has played, 1 after once through.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/tutorial/tutorial_tv.hpp"

namespace headlong {
namespace {

void Show(const Ref<Animator>& animator, bool shown) {
    animator->object->SetActive(shown);
}

/// Closes in on `target` by a fifth of the way each frame at 60 Hz.
void EaseTo(Object& moved, Vec3 target) {
    // With k at 5 the new place is (target + 4 * position) / 5: from 0 towards 100 it gives 20,
    // then 36. The divisor grows with the frame scale, so the step changes with it.
    const float k = 5 * HXStage::frameScale;
    const Vec3 at = (target + (k - 1) * moved.Position()) / k;
    // Depth is set to 0 whatever the target's is.
    moved.SetPosition(at.x, at.y, 0);
}

}  // namespace

/// A step of a lesson that loops through its clips. It is taken once the figure's clip has played to `done`
/// and the timer has reached `wait` (or gone past it): the figure plays `clip`, from `at` and at `speed`
/// where they are given, and the timer starts again from `timer`.
struct TutorialTV::LessonStep {
    float done = 1;
    // Minus infinity lets a step that names no wait pass at once, even while the timer is below
    // zero.
    float wait = -std::numeric_limits<float>::infinity();
    bool past = false;
    std::string_view clip;
    std::optional<float> at;
    // A negative start lengthens the wait of the following step: -40 before a wait of 15 makes 55
    // ticks.
    float timer = 0;
    // Left empty, the animator keeps the speed it has.
    std::optional<float> speed;
};

void TutorialTV::PlayNextStep(std::span<const LessonStep> steps) {
    // The index names the step to take next, not the one being shown. Outside the table nothing
    // happens.
    if (genericState < 0 || genericState >= static_cast<int>(steps.size())) return;
    const LessonStep& step = steps[genericState];
    // This measures the clip already playing, which the step before started, and not the step's
    // own clip.
    if (!Done(step.done)) return;
    if (step.past ? genericTimer <= step.wait : genericTimer < step.wait) return;
    if (step.at) {
        SetTutorialAnimation(step.clip, *step.at);
    } else {
        SetTutorialAnimation(step.clip);
    }
    if (step.speed) tutorialAnimator->speed = *step.speed;
    genericTimer = step.timer;
    // After the last step the index wraps to 0: with four steps, 3 leads back to 0.
    genericState = (genericState + 1) % static_cast<int>(steps.size());
}

void TutorialTV::State_Run() {
    const Ref<HXPlayer> player = Player();
    if (!player) return;
    if (player->characterID == HXCharacterID::DADAZ) {
        if (Current() != "Running_Loop") {
            SetTutorialAnimation("Running_Loop");
            // Placed inside the name test so that the lift comes with the change of clip and is
            // not added on each tick of the run.
            tutorialAnimator->object->Translate({0, 16});
        }
    } else if (Current() != "Running") {
        SetTutorialAnimation("Running");
    }
}

void TutorialTV::State_Jump() {
    Grow();
    // Nothing here ends the jump. The script waits for the animator to leave that clip by itself,
    // while the timer goes on growing.
    if (genericTimer >= 70 && Current() != "Jumping") {
        genericTimer = 0;
        SetTutorialAnimation("Jumping");
    }
}

void TutorialTV::State_Attack() {
    Grow();
    ReturnToStance();
    if (genericTimer <= 60) return;
    // Taking 60 off instead of zeroing carries the excess into the next round, so 60.5 leaves 0.5
    // and the beat does not drift.
    genericTimer -= 60;
    const Ref<HXPlayer> player = Player();
    if (!player) return;
    switch (player->characterID) {
        case HXCharacterID::ZERIV: SetTutorialAnimation("HairWhip1"); break;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: SetTutorialAnimation("Punch1"); break;
        case HXCharacterID::DADAZ: SetTutorialAnimation("Attack1"); break;
        case HXCharacterID::RERIR: SetTutorialAnimation("AttackNeutral"); break;
    }
}

void TutorialTV::GuardScript(std::string_view base, float baseDone, std::string_view move) {
    // Brings the base clip back once the guard move has played far enough.
    if (Current() != base && Done(baseDone)) SetTutorialAnimation(base);
    // The step follows from the timer here: 0 up to 15 is step 0, up to 30 is step 1, and 110
    // gives 7.
    genericState = static_cast<int>(std::floor(genericTimer / 15));
    if (!Player()) return;

    // The cube flies for the first 90 ticks of a round and is hidden for the rest. Its offsets are
    // right, above, and then left for every step from 2 on.
    if (PlayerIs(HXCharacterID::DADAZ) && genericTimer < 90) {
        // Her cube flies round her while she waits for the next guard.
        const Vec3 offset = genericState == 0   ? Vec3(32, 16, 0)
                            : genericState == 1 ? Vec3(0, 56, 0)
                                                : Vec3(-32, 0, 0);
        Show(tutorialObjectAnimator, true);
        // The target is built from the stored resting place, so the offsets do not pile up from
        // round to round.
        EaseTo(*tutorialObjectAnimator->object, tutChildStart + offset);
    } else if (tutorialObjectAnimator) {
        Show(tutorialObjectAnimator, false);
    }
    if (genericTimer > 120) {
        genericTimer = 0;
        SetTutorialAnimation(move);
    }
}

void TutorialTV::State_Guard() {
    Grow();
    GuardScript("FightStance", 1, "Guard");
}

void TutorialTV::State_GuardMoving() {
    Grow();
    if (!Player()) return;
    if (PlayerIs(HXCharacterID::DADAZ)) {
        // Dadaz goes back to running at 0.9 of the guard clip, the others at its end.
        GuardScript("Running_Loop", 0.9f, "GuardRun");
    } else {
        GuardScript("Running", 1, "GuardRun");
    }
}

void TutorialTV::State_GuardAir() {
    Grow();
    GuardScript("Jumping_Loop", 1, "GuardAir");
}

void TutorialTV::State_Pause() {
    SetTutorialAnimation("Sit_Loop");
}

void TutorialTV::State_Zeriv_Cyclone() {
    Grow();
    if (Current() == "Jumping" && Done(0.6f)) {
        SetTutorialAnimation("Cyclone");
        // Set from the stored position, so the lift of 12 and the change of depth are the same in
        // every round.
        tutorialChildAnimator->object->SetPosition(tutChildStart + Vec3(0, 12, 1));
    }
    // The slowdown runs through the whole round: from 1, a hundred ticks at 0.008 leave 0.2. The
    // child is kept 0.3 faster and ends at 0.5.
    tutorialAnimator->speed -= 0.008f * HXStage::deltaTime;
    tutorialChildAnimator->speed = tutorialAnimator->speed + 0.3f;
    if (genericTimer >= 100 && Current() != "Jumping") {
        genericTimer = 0;
        // Without this the next jump would start at the speed the last round had sunk to.
        tutorialAnimator->speed = 1;
        SetTutorialAnimation("Jumping");
        tutorialChildAnimator->object->SetPosition(tutChildStart);
    }
}

void TutorialTV::State_Zeriv_Boost() {
    Grow();
    if (Current() == "Rolling") {
        // The roll lasts 30 ticks and the boost 70, each counted from the change of clip.
        if (genericTimer < 30) return;
        genericTimer = 0;
        SetTutorialAnimation("Dragonboost");
        if (altAnim) tutorialAnimator->object->SetLocalAngle(45);
    } else if (genericTimer >= 70) {
        genericTimer = 0;
        SetTutorialAnimation("Rolling");
        // Undoes the tilt of the upward boost before the roll.
        tutorialAnimator->object->SetLocalAngle(0);
    }
}

void TutorialTV::State_Zeriv_Uppercut() {
    Grow();
    if (Current() == "Jumping_Loop") {
        if (genericTimer < 50) return;
        genericTimer = 0;
        SetTutorialAnimation("Uppercut");
    } else if (Done(1)) {
        genericTimer = 0;
        SetTutorialAnimation("Jumping_Loop");
    }
}

void TutorialTV::State_Vadod_Roll() {
    Grow();
    if (genericTimer < 60) return;
    genericTimer = 0;
    SetTutorialAnimation(Current() == "Running" ? "Rolling" : "Running");
}

void TutorialTV::State_Vadod_Pounce() {
    Grow();
    if (genericTimer < 20) return;
    genericTimer = 0;
    // The script never asks for Jumping_Loop itself. The pounce comes only if the animator has
    // moved on from the jump into that loop by this check.
    if (Current() != "Jumping_Loop") {
        SetTutorialAnimation("Jumping");
    } else {
        SetTutorialAnimation("Pounce");
        // The next check waits for 20, so starting at -30 gives the pounce 50 ticks while a jump
        // gets 20.
        genericTimer = -30;
    }
}

void TutorialTV::State_Vadod_Walljump() {
    Grow();
    if (Current() == "Wall" && Done(0.95f)) {
        // She holds on to the wall until the next leap.
        tutorialAnimator->speed = 0;
        tutorialChildAnimator->speed = tutorialAnimator->speed;
    }
    if (Current() != "Wall" && Done(0.6f)) SetTutorialAnimation("Wall");
    if (genericTimer > 60) {
        genericTimer -= 60;
        SetTutorialAnimation("Jumping");
        // The wall pose may have left both animators at speed 0, so the leap would stand still
        // without this.
        tutorialAnimator->speed = 1;
        tutorialChildAnimator->speed = tutorialAnimator->speed;
    }
}

void TutorialTV::State_Vadod_Jumpdisc() {
    Grow();
    // The throw is held on its late pose until the timer calls for another.
    if (Done(0.95f)) tutorialAnimator->speed = 0;
    if (genericTimer >= 40) {
        genericTimer = 0;
        // The start is given as 0 because the figure may already be on this clip, held near its
        // end.
        SetTutorialAnimation("Throw", 0);
        tutorialAnimator->speed = 1;
    }
}

// Vadod's disc lessons open alike: the disc thrown, a stance, and a roll after it, one step a call.
void TutorialTV::ThrowAndRoll() {
    constexpr std::string_view kSteps[] = {"Throw", "FightStance", "Rolling"};
    genericTimer = 0;
    // The step must be 0, 1 or 2 here. Both callers see to that by calling only from those cases.
    SetTutorialAnimation(kSteps[genericState], 0);
    if (genericState == 2) tutorialAnimator->speed = 2;
    // After the roll this leaves step 3, from which each lesson goes its own way.
    ++genericState;
}

void TutorialTV::State_Vadod_JumpdiscWarp() {
    Grow();
    if (Done(1)) {
        switch (genericState) {
            case 0:
                ThrowAndRoll();
                // The last round may have ended elsewhere, so the throw starts from the stored
                // place.
                tutorialAnimator->object->SetPosition(tutAnimStart);
                break;
            case 1:
            case 2: ThrowAndRoll(); break;
            case 3:
                // The roll goes on for at least 40 ticks, even if its clip has finished sooner.
                if (genericTimer < 40) break;
                genericTimer = 0;
                SetTutorialAnimation("Idle", 0);
                tutorialAnimator->speed = 1;
                genericState = 0;
                tutorialAnimator->object->SetPosition(tutAnimStart);
                // The child is set on the figure's spot once the figure is back, so both return
                // together.
                tutorialChildAnimator->object->SetPosition(tutorialAnimator->object->Position());
                break;
            default: break;
        }
    }
    // Step 3 is the roll, which moves 15 a tick. Over 40 ticks at a delta of 1 that comes to 600
    // before the figure is put back.
    if (genericState == 3) tutorialAnimator->object->Translate({15 * HXStage::deltaTime, 0});
}

void TutorialTV::State_Vadod_Bikesummon() {
    Grow();
    const bool bikeShown = genericState == 4 || genericState == 5;
    // In steps 4 and 5 the first figure is hidden and the second one plays, so the visible one's
    // clip decides when to go on.
    const Animator& deciding = bikeShown ? *secondAnimator : *tutorialAnimator;
    if (!deciding.object->IsActiveInScene() || deciding.NormalizedTime() < 1) return;

    switch (genericState) {
        case 0:
        case 1:
        case 2: ThrowAndRoll(); break;
        case 3:
            if (genericTimer < 22.5f) break;
            genericTimer = 0;
            Show(tutorialAnimator, false);
            Show(secondAnimator, true);
            // The renderer is switched off, not the object, because playing a clip on the second
            // figure activates the child again if it has that clip.
            if (secondChildRenderer) secondChildRenderer->SetEnabled(false);
            SetSecondTutorialAnimation("Rolling", 0);
            secondAnimator->speed = 2;
            genericState = 4;
            break;
        case 4:
            if (genericTimer < 22.5f) break;
            genericTimer = 0;
            SetSecondTutorialAnimation("Idle", 0);
            secondAnimator->speed = 1;
            genericState = 5;
            break;
        case 5:
            if (genericTimer < 45) break;
            Show(secondAnimator, false);
            if (secondChildRenderer) secondChildRenderer->SetEnabled(true);
            // The first figure is shown again before its clip is set, and step 0 then waits for
            // that clip to end.
            Show(tutorialAnimator, true);
            genericTimer = 0;
            SetTutorialAnimation("Idle", 0);
            tutorialAnimator->speed = 1;
            genericState = 0;
            break;
        default: break;
    }
}

void TutorialTV::State_Dadaz_Float() {
    // From 0 the float winds up to speed, then the jump is picked up at its middle to show the
    // landing half. Each wait is added to the clip's own end, or to 0.6 of the first jump.
    static constexpr LessonStep kSteps[] = {
        {.wait = 30, .past = true, .clip = "Jumping"},
        {.done = 0.6f, .clip = "Floating", .speed = 0},
        {.wait = 120, .past = true, .clip = "Jumping", .at = 0.5f, .speed = 1},
        {.wait = 60, .past = true, .clip = "Idle"},
    };
    Grow();
    // The speed climbs by 0.03 a tick to at most 1.5, which takes 50 ticks from 0. It runs before
    // the step is taken, so a speed the step sets holds for that tick.
    tutorialAnimator->speed = std::min(tutorialAnimator->speed + 0.03f * HXStage::deltaTime, 1.5f);
    PlayNextStep(kSteps);
}

void TutorialTV::State_Dadaz_Shield() {
    // The shield stands off her 24 pixels the way it points, at 45 degrees a step.
    const float radians = glm::radians(45.0f * genericState);
    Object& shield = *secondAnimator->object;
    shield.SetLocalAngle(45.0f * genericState);
    // The centre is 8 above the figure: at step 0, a figure at (100, 50) has its shield at (124,
    // 58). The result is rounded down to whole units and keeps its own depth.
    const Vec3 at = tutorialAnimator->object->Position() + Vec3(0, 8, 0) +
                    24.0f * Vec3(std::cos(radians), std::sin(radians), 0);
    shield.SetPosition(std::floor(at.x), std::floor(at.y), shield.Position().z);

    Grow();
    if (genericTimer < 30) return;
    genericTimer = 0;
    // The round goes from 0 up to 5, over the top to the lower left, and then jumps to the lower
    // right without pointing straight down.
    if (genericState == 5 || genericState == 6) {
        tutorialAnimator->object->SetLocalScale(1, 1, 1);
        shield.SetLocalScale(1, 1, 1);
        SetTutorialAnimation("Shield_Down45", 0.5f);
        // At -1 the angle is -45 degrees, and the next increment gives 0, which closes the loop.
        genericState = -1;
        return;
    }
    ++genericState;
    switch (genericState) {
        case 0: SetTutorialAnimation("Shield_Straight", 0.5f); break;
        case 1: SetTutorialAnimation("Shield_Up45", 0.5f); break;
        case 2: SetTutorialAnimation("Shield_Up90", 0.5f); break;
        case 3:
            // The left-hand poses are the right-hand clips mirrored. The negative scale stays
            // through steps 4 and 5, until the lower-right pose resets it.
            tutorialAnimator->object->SetLocalScale(-1, 1, 1);
            shield.SetLocalScale(-1, 1, 1);
            SetTutorialAnimation("Shield_Up45", 0.5f);
            break;
        case 4: SetTutorialAnimation("Shield_Straight", 0.5f); break;
        case 5: SetTutorialAnimation("Shield_Down45", 0.5f); break;
        default: break;
    }
}

void TutorialTV::State_Dadaz_Burst() {
    Grow();
    // The effect ends by its own clip, so it is looked at before the figure's clip can return
    // early.
    if (secondAnimator->object->IsActiveInScene() && secondAnimator->NormalizedTime() >= 1) {
        SetSecondTutorialAnimation("Default");
        Show(secondAnimator, false);
    }
    if (!Done(1)) return;
    switch (genericState) {
        case 0:
            if (genericTimer <= 45) break;
            Show(secondAnimator, true);
            Show(tutorialObjectAnimator, false);
            genericTimer = 0;
            genericState = 1;
            SetTutorialAnimation("Shield_Straight");
            SetSecondTutorialAnimation("SuperShieldBurst");
            break;
        case 1:
            // This step has no wait: the stance follows as soon as the shield clip has ended.
            genericTimer = 0;
            genericState = 2;
            SetTutorialAnimation("FightStance");
            break;
        case 2:
            if (genericTimer <= 45) break;
            // The prop was hidden when the burst began and comes back only with the idle clip.
            Show(tutorialObjectAnimator, true);
            genericTimer = 0;
            genericState = 0;
            SetTutorialAnimation("Idle");
            break;
        default: break;
    }
}

void TutorialTV::State_Dadaz_Blaster() {
    Grow();
    // Steps 1 to 5 go by the timer alone, so a shot can cut off the clip before it. The other
    // steps wait for the clip to end.
    const bool firing = genericState >= 1 && genericState <= 5;
    const bool mayAdvance = firing ? genericTimer > 54 : Done(1);
    if (secondAnimator->object->IsActiveInScene() && secondAnimator->NormalizedTime() >= 1) {
        secondAnimator->Play("Default");
        Show(secondAnimator, false);
    }
    if (!mayAdvance) return;
    if (genericState <= 5) {
        if (genericState == 0 && genericTimer < 45) return;
        Show(tutorialChildAnimator, false);
        Show(secondAnimator, true);
        // The next shot needs more than 54, so starting at 45 makes it follow after about 10
        // ticks. Steps 0 to 5 each fire once, six shots in a round.
        genericTimer = 45;
        ++genericState;
        // Played on the animator directly, since SetTutorialAnimation would show the child again
        // if it has this clip.
        tutorialAnimator->Play("Shield_Straight", 0);
        secondAnimator->Play("ShootBlaster", 0);
        // The prop shrinks to three quarters with the sixth shot and gets its size back when the
        // round ends.
        if (genericState == 6) tutorialObjectAnimator->object->SetLocalScale(0.75f, 0.75f, 1);
    } else if (genericState == 6) {
        Show(tutorialChildAnimator, true);
        genericTimer = 0;
        genericState = 7;
        SetTutorialAnimation("FightStance");
    } else if (genericTimer > 45) {
        genericTimer = 0;
        genericState = 0;
        SetTutorialAnimation("Idle");
        tutorialObjectAnimator->object->SetLocalScale(1, 1, 1);
    }
}

void TutorialTV::State_Rerir_Doublejump() {
    // The second jump cuts in at 0.6 of the first. The timer then starts at -40, so the idle clip
    // comes after at least 55 ticks, and a new jump at least 15 after that.
    static constexpr LessonStep kSteps[] = {
        {.wait = 15, .clip = "Jumping"},
        {.done = 0.6f, .clip = "DoubleJump", .timer = -40},
        {.wait = 15, .clip = "Idle"},
    };
    Grow();
    PlayNextStep(kSteps);
}

void TutorialTV::State_Rerir_Sniper() {
    SetTutorialAnimation("AttackNeutral_Loop");
}

void TutorialTV::State_Rerir_Baton() {
    SetTutorialAnimation("AttackUp");
}

void TutorialTV::State_Rerir_Lasso() {
    Grow();
    // The stance returns when the clip ends, and the rest of the 120 ticks is spent in it.
    ReturnToStance();
    if (genericTimer > 120) {
        genericTimer = 0;
        SetTutorialAnimation("Freeze");
    }
}

void TutorialTV::State_Rerir_Ray() {
    // Only the first step waits on the timer; the others follow as soon as the clip before them
    // ends.
    static constexpr LessonStep kSteps[] = {
        {.wait = 60, .clip = "SpecialUp"},
        {.clip = "Jumping", .at = 0.5f, .timer = -40},
        {.clip = "Idle"},
    };
    Grow();
    PlayNextStep(kSteps);
}

void TutorialTV::State_Rerir_Focus() {
    Grow();
    ReturnToStance();
    // From an alpha of 0.4 the rune fades out in about 10 ticks, well before the next guard.
    if (genericTimer > 140) rune->color.a -= 0.04f * HXStage::deltaTime;
    if (genericTimer > 180) {
        genericTimer = 0;
        SetTutorialAnimation("Guard");
        // Set outright and not added to, because the fade goes on past 0 until the round ends.
        rune->color.a = 0.4f;
    }
    rune->object->SetLocalAngle(rune->object->LocalAngle() + 3);
}

}  // namespace headlong
