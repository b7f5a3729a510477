/*
 * Declares the tutorial television, the moves it can be set to and the ways two commands join in
 * its prompt. The chosen move picks one State_ method at Begin, and Tick runs that method through
 * the state field. The scripts share genericTimer and genericState to remember their progress, so
 * what a value means depends on the script that is running.
 */
#pragma once

#include <span>

#include "engine/base/enum.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class Animator;
class HXHudDigit;
class HXPlayer;
class SpriteRenderer;
class TextMesh;

/// The move that a tutorial television demonstrates. Gaps are moves that have no lesson.
enum class WhichAnimation {
    ANY_RUN = 0,
    ANY_JUMP = 1,
    ANY_ATTACK = 2,
    ANY_GUARD = 3,
    ANY_PAUSE = 4,
    ANY_GUARDMOVING = 5,
    ZERIV_CYCLONE = 6,
    ZERIV_BOOST = 7,
    ZERIV_BOOSTUP = 8,
    ZERIV_UPPERCUT = 9,
    ZERIV_DIVEKICK = 10,
    ZERIV_BREAKER = 11,
    ZERIV_BLINK = 12,
    // The values leave gaps between one hero's moves and the next, here from 12 to 15, so they
    // cannot serve as a dense index.
    VADOD_ROLL = 15,
    VADOD_POUNCE = 16,
    VADOD_WALLJUMP = 17,
    VADOD_JUMPDISC = 18,
    VADOD_JUMPDISCWARP = 19,
    VADOD_BIKESUMMON = 20,
    VADOD_WILDCLAW = 21,
    DADAZ_FLOAT = 24,
    DADAZ_SHIELD = 25,
    DADAZ_SHIELDREFLECT = 26,
    DADAZ_BURST = 27,
    DADAZ_BLASTER = 28,
    DADAZ_BURSTJUMP = 29,
    RERIR_DOUBLEJUMP = 32,
    RERIR_SNIPER = 33,
    RERIR_SPEAR = 34,
    RERIR_BATON = 35,
    RERIR_HAMMER = 36,
    RERIR_LASSO = 37,
    RERIR_RAY = 38,
    RERIR_SPIKE = 39,
    RERIR_SPIKEJUMP = 40,
    RERIR_FOCUS = 41,
    // Numbered after Rerir's moves although it is for any hero, so the number range alone does not
    // tell whose move it is.
    ANY_GUARDAIR = 42,
};
// Repeats the names above, so a new move has to be added in both places. It also needs a row in
// kLessons to get a script.
DESCRIBE_ENUM(WhichAnimation, ANY_RUN, ANY_JUMP, ANY_ATTACK, ANY_GUARD, ANY_PAUSE, ANY_GUARDMOVING,
              ZERIV_CYCLONE, ZERIV_BOOST, ZERIV_BOOSTUP, ZERIV_UPPERCUT, ZERIV_DIVEKICK, ZERIV_BREAKER,
              ZERIV_BLINK, VADOD_ROLL, VADOD_POUNCE, VADOD_WALLJUMP, VADOD_JUMPDISC, VADOD_JUMPDISCWARP,
              VADOD_BIKESUMMON, VADOD_WILDCLAW, DADAZ_FLOAT, DADAZ_SHIELD, DADAZ_SHIELDREFLECT, DADAZ_BURST,
              DADAZ_BLASTER, DADAZ_BURSTJUMP, RERIR_DOUBLEJUMP, RERIR_SNIPER, RERIR_SPEAR, RERIR_BATON,
              RERIR_HAMMER, RERIR_LASSO, RERIR_RAY, RERIR_SPIKE, RERIR_SPIKEJUMP, RERIR_FOCUS, ANY_GUARDAIR)

/// How the two commands of a prompt go together: both at once, either, or one after the other.
enum class AndOr { AND, OR, THEN };
DESCRIBE_ENUM(AndOr, AND, OR, THEN)

/// A television in a tutorial stage that loops a small figure of the hero doing one move, over a prompt of
/// the buttons that do it. The buttons follow the player's bindings and device.
class TutorialTV final : public StageObject<TutorialTV> {
public:
    // Half of kSecondAfterHold, which is what centres a pair with one held command: 64 - 32 = 32.
    static constexpr float kPairShift = 32;
    static constexpr float kHoldShift = 48;
    // Used both ways: to the right for the second word of a pair, to the left for the word of a
    // single held command.
    static constexpr float kHoldBeforeSecond = 16;
    static constexpr float kSecondAfterHold = 64;
    static constexpr float kThenShift = 2;

    HXObjectState state;
    WhichAnimation tutorialAnimation = WhichAnimation::ANY_RUN;
    WhichInput tutorialButton = WhichInput::NONE;
    AndOr comboType = AndOr::AND;
    // NONE gives the single layout; any other value gives the pair.
    WhichInput tutorialComboButton = WhichInput::NONE;
    bool holdInput = false;
    // Read only when the prompt has two commands.
    bool holdInput2 = false;
    Ref<Animator> tutorialAnimator;
    // Its part depends on the lesson: Dadaz's shield, burst or shot, or the figure that takes over
    // in Vadod's bike lesson.
    Ref<Animator> secondAnimator;
    Ref<Animator> tutorialChildAnimator;  ///< Copies the main figure's states where it has them.
    Ref<Animator> secondChildAnimator;
    Ref<Animator> tutorialObjectAnimator;  ///< A prop.
    Ref<SpriteRenderer> rune;
    // This icon and the two below are placeholders: each is replaced by a real button or hidden
    // when the prompt is laid out.
    Ref<HXHudDigit> buttonIcon;
    Ref<HXHudDigit> comboButtonIcon;
    Ref<HXHudDigit> comboButtonIcon2;
    Ref<TextMesh> comboText;
    Ref<TextMesh> comboTextHold;
    Ref<TextMesh> comboTextHold2;
    Ref<MenuButtonGraphic> pfButton;
    WhichInput selectedInput = WhichInput::NONE;
    // It can be negative: a script starts it below zero to lengthen the next wait, as
    // State_Vadod_Pounce does with -30.
    float genericTimer = 0;  ///< Ticks.
    // Usually the step of the running script. The guard lessons work it out from the timer
    // instead.
    int genericState = 0;
    // Resting position of the child in the cyclone lesson and of the prop in the guard lessons.
    Vec3 tutChildStart;
    Vec3 tutAnimStart;
    // Tilts the boost by 45 degrees for ZERIV_BOOSTUP.
    bool altAnim = false;
    Ref<SpriteRenderer> tutorialChildRenderer;
    Ref<SpriteRenderer> secondChildRenderer;

    static void Describe(Description<TutorialTV>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override;

    void SpawnButtons(HXHudDigit& placeholder, WhichInput command);
    void SelectAnimation(WhichAnimation lesson);
    void SetTutorialAnimation(std::string_view name);
    /// The next of the three steps that open Vadod's disc lessons.
    void ThrowAndRoll();
    void SetTutorialAnimation(std::string_view name, float normalizedTime);
    void SetSecondTutorialAnimation(std::string_view name);
    void SetSecondTutorialAnimation(std::string_view name, float normalizedTime);

    void State_Run();
    void State_Jump();
    void State_Attack();
    void State_Guard();
    void State_Pause();
    void State_GuardMoving();
    void State_GuardAir();
    void State_Zeriv_Cyclone();
    void State_Zeriv_Boost();
    void State_Zeriv_Uppercut();
    void State_Vadod_Roll();
    void State_Vadod_Walljump();
    void State_Vadod_Pounce();
    void State_Vadod_Jumpdisc();
    void State_Vadod_JumpdiscWarp();
    void State_Vadod_Bikesummon();
    void State_Dadaz_Float();
    void State_Dadaz_Shield();
    void State_Dadaz_Burst();
    void State_Dadaz_Blaster();
    void State_Rerir_Doublejump();
    void State_Rerir_Sniper();
    void State_Rerir_Baton();
    void State_Rerir_Lasso();
    void State_Rerir_Ray();
    void State_Rerir_Focus();

private:
    // Only declared here, which is enough for the span below; it is defined beside the scripts
    // that use it.
    struct LessonStep;

    void LayOutPrompt();
    void LayOutPair();
    void LayOutSingle();
    // Here baseDone is how far the current clip must have played before the base clip takes over
    // again.
    void GuardScript(std::string_view base, float baseDone, std::string_view move);
    void PlayNextStep(std::span<const LessonStep> steps);

    std::string_view Current() const;
    bool Done(float normalizedTime) const;
    Ref<HXPlayer> Player() const;
    bool PlayerIs(HXCharacterID character) const;
    void Grow();
    void ReturnToStance();
};

}  // namespace headlong
