/*
 * Checks the guide that tells the player what each button would do at this moment, both its
 * wording and when it fades or hides. The wording test forces a hero into a situation, has the
 * display rewrite the guide at once and splits the text back into one entry for each button. The
 * other tests run whole frames instead, because opacity and position are updated as the stage
 * plays.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using P = HXPlayer;

/// One frame of the guide, line by line; blank where a button does nothing.
struct Moves {
    // The fields are in the order of the guide's lines, which Shown relies on when it fills them
    // by position.
    std::string jump, attack, special, guard;
};

class MoveGuideTest : public PlayerTest {
protected:
    // Cuts the text at each line break and expects a single space after the last.
    // "Jump\nPunch\n\nGuard\n " gives four entries with the third blank. Any other number of lines
    // returns blank moves, so the vector is never read past its end.
    Moves Shown() {
        const std::string& text = HXHudMaster::OfScene()->hudGuide->Text();
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
            lines.push_back(text.substr(from, at - from));
        }
        EXPECT_EQ(text.substr(from), " ");
        return lines.size() == 4 ? Moves{lines[0], lines[1], lines[2], lines[3]} : Moves{};
    }
    /// Holds her in a situation and reads what the guide says of it.
    Moves In(HXObjectState state, bool onGround, float energy, HXPlayerInput input = {}) {
        player->state = state;
        player->onGround = onGround;
        player->groundVel = 0;
        player->energy = energy;
        player->input = input;
        // Called directly, without a Step, so that the hero's own update cannot change the forced
        // state before the guide reads it.
        HXHudMaster::OfScene()->GuideUpdate(player);
        return Shown();
    }
};

TEST_F(MoveGuideTest, TheGuideNamesWhatEachButtonWouldDoNow) {
    struct Case {
        HXCharacterID hero;
        HXObjectState state;
        bool onGround, jumpUsed, canWarp, hasItem;
        float energy;
        HXPlayerInput input;
        Moves moves;
    };
    // Fields that are not named keep their defaults, so each input holds just the directions
    // given.
    const HXPlayerInput none, down{.down = true}, up{.up = true}, both{.up = true, .down = true};
    // Several rows sit at an edge. Zeriv is offered no special at energy 99 but Dragon Boost at
    // 100, and a ladder gives back the jump that a used-up flag takes away in the air. The tags
    // are part of the expected text, so a change of colour or style fails as a change of words
    // does.
    const Case cases[] = {
        {ZERIV, &P::State_InAir, false, true, false, false, 0, none, {"", "Hair Whip", "", "Guard"}},
        {ZERIV,
         &P::State_LadderClimb,
         false,
         true,
         false,
         false,
         99,
         none,
         {"Jump", "Hair Whip", "", "Guard"}},
        {ZERIV,
         &P::State_Ground,
         true,
         false,
         false,
         false,
         100,
         down,
         {"Jump", "Hair Whip", "<c=energy>Dragon Boost</c>", "Guard"}},
        {ZERIV,
         &P::State_InAir,
         false,
         false,
         false,
         false,
         100,
         up,
         {"Dragon Cyclone", "Rising Slash", "<c=energy>Dragon Boost</c>", "Guard"}},
        {ZERIV,
         &P::State_Zeriv_DragonBoostPt2,
         false,
         false,
         false,
         false,
         50,
         none,
         {"Dragon Cyclone", "Hair Whip", "<w>Boost Breaker</w>", "Guard"}},
        {VADOD,
         &P::State_Ground,
         true,
         false,
         true,
         true,
         100,
         none,
         {"Jump", "Punch", "<w>Jump Disc Warp</w>", "<w>Motorcycle</w>"}},
        {VADOD,
         &P::State_InAir,
         false,
         false,
         false,
         false,
         100,
         down,
         {"Pounce", "Low Kick", "<c=energy>Jump Disc</c>", "Guard"}},
        {VADOD, &P::State_Ball, false, false, false, false, 100, up, {"Pounce", "Punch", "", ""}},
        {DADAZ,
         &P::State_Dadaz_Shield,
         true,
         false,
         false,
         false,
         50,
         none,
         {"Jump", "AutoBurst", "Shield Burst", ""}},
        {DADAZ,
         &P::State_Dadaz_ShieldRelease,
         false,
         false,
         false,
         false,
         50,
         none,
         {"", "AutoBurst", "Shield Burst", "Phantom Cube"}},
        {DADAZ,
         &P::State_InAir,
         false,
         false,
         false,
         false,
         0,
         none,
         {"", "Vortex", "Shield Burst", "Phantom Cube"}},
        {RERIR,
         &P::State_Ground,
         true,
         false,
         false,
         false,
         100,
         both,
         {"Jump", "Hammer Drive", "<c=energy>Spike Trap</c>", "<c=energy>Focus</c>"}},
        {RERIR,
         &P::State_Rerir_AttackNeutral,
         true,
         false,
         false,
         false,
         20,
         HXPlayerInput{.right = true},
         {"Jump", "Spear Drive", "", "Guard"}},
    };
    // Starts as a hero that is not in the table, so the first row is sure to start a stage. Later
    // rows start one only when the hero changes; the 13 rows are grouped by hero and need four.
    HXCharacterID current = HXCharacterID::DIZIRADAV;
    for (const Case& each : cases) {
        if (each.hero != current) Play(current = each.hero);
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.hero) << " " << each.moves.attack);
        // Rows of one hero share a stage, so every flag is written again for each row; otherwise
        // it would keep the value of the row before.
        player->jumpAbilityFlag = each.jumpUsed;
        player->canWarp = each.canWarp;
        player->hasSpecialItem = each.hasItem;
        player->energyRecoverRateCurrent = 0.2f;
        const Moves shown = In(each.state, each.onGround, each.energy, each.input);
        EXPECT_EQ(shown.jump, each.moves.jump);
        EXPECT_EQ(shown.attack, each.moves.attack);
        EXPECT_EQ(shown.special, each.moves.special);
        EXPECT_EQ(shown.guard, each.moves.guard);
    }
}

TEST_F(MoveGuideTest, AKnockOutShowsNothingButWhatARideNamesAndTheSettingHidesIt) {
    Play(VADOD);
    player->health = 0;
    player->healthDamage = 1;
    Step(3);
    // A ride can name a move for a button, and that name shows even while the hero is knocked out
    // and has no moves of her own.
    player->displayMoveAttack = "Fire";
    Step();
    const Moves shown = Shown();
    EXPECT_EQ(shown.jump, "") << "a button that does nothing now is left blank";
    EXPECT_EQ(shown.attack, "Fire");
    EXPECT_EQ(shown.guard, "");
    const HXHudMaster& hud = *HXHudMaster::OfScene();
    // Reads the first renderer found under the button's object as a measure of how bright the
    // button is.
    const auto opacityOf = [&](int button) {
        return hud.buttonGraphicGuide[button]->object->GetInChildren<Renderer>()->opacity;
    };
    EXPECT_LT(opacityOf(0), 0.5f * opacityOf(1)) << "and its button dim beside one that does";

    const Object& guide = *HXHudMaster::OfScene()->hudGuide->object;
    EXPECT_TRUE(guide.IsActive());
    // The setting is read while the stage runs, so one step is enough to hide the guide or bring
    // it back.
    HXSaveManager::showGuide = 0;
    Step();
    EXPECT_FALSE(guide.IsActive());
    HXSaveManager::showGuide = 1;
    Step();
    EXPECT_TRUE(guide.IsActive());
    EXPECT_EQ(guide.Position().y, -290);
    HXHudMaster::OfScene()->state = HXHudMaster::STATE_MOVE_OUT;
    StepUntil([&] { return HXHudMaster::OfScene()->state == HXHudMaster::STATE_NORMAL; });
    // The guide leaves downwards while the rest goes up: the display moves 80, the guide twice
    // that the other way, from -290 to -450.
    EXPECT_EQ(guide.Position().y, -2 * 80 - 290);
}

// The guide sits over the bottom-left of the play: with the hero or an enemy behind it, it all but fades, and
// it comes back once they are clear.
TEST_F(MoveGuideTest, TheGuideFadesWhileTheHeroOrAnEnemyIsBehindIt) {
    Play(ZERIV, "- {template: Beartle, name: Foe, at: [1000, -776]}");
    const Ref<Renderer> panel = HXHudMaster::OfScene()->hudGuide->object->GetInChildren<SpriteRenderer>();
    const Ref<HXBaseEnemy> foe = FindObject<HXBaseEnemy>("Foe");
    Step(30);
    EXPECT_EQ(panel->opacity, 1) << "the hero and the foe stand clear of it";
    // Fading takes several frames, and the foe's own movement or the camera's could part them
    // meanwhile, so it is put back near the view's lower left corner before each step.
    for (int i = 0; i < 30; ++i) {
        foe->position = {HXCamera::stageCamera->left + 40, HXCamera::stageCamera->bottom + 30};
        Step();
    }
    EXPECT_LT(panel->opacity, 0.5f) << "a foe behind it";
    // Panel and text have separate opacities, so both are checked.
    EXPECT_LT(HXHudMaster::OfScene()->hudGuide->opacity, 0.5f) << "the text fades with its panel";
    // Beside the hero, who stands clear of the guide, the foe no longer counts and full opacity
    // has to return within 30 steps.
    foe->position = player->position + Vec2(300, 0);
    Step(30);
    EXPECT_EQ(panel->opacity, 1);
}

// What a player needs of the stage is not hidden either: with a warning sign or a spring under it, the guide
// fades as it does for a foe.
TEST_F(MoveGuideTest, TheGuideFadesOverASignOrAGadgetOfTheStage) {
    Play(ZERIV, R"(
- {template: Red Spring, name: Spring, at: [500, -816]}
- {name: Attacker, at: [600, -700]})");
    const Ref<Renderer> panel = HXHudMaster::OfScene()->hudGuide->object->GetInChildren<SpriteRenderer>();
    const HXCamera& view = *HXCamera::stageCamera;
    Step(30);
    EXPECT_EQ(panel->opacity, 1) << "nothing behind it";

    // Placed from the view's left and lower edges, which puts the sign under the guide wherever
    // the camera is.
    const Ref<Warning> sign = Warning::Spawn(Vec2(view.left + 50, view.bottom + 36));
    // The bare object named Attacker serves only as the sign's parent.
    sign->parentObject = FindObject("Attacker");
    sign->warningBoxSize = Vec2(40);
    Step(30);
    EXPECT_LT(panel->opacity, 0.5f) << "a sign";
    // Cuts the sign's remaining time short, so that it ends by itself within the steps that
    // follow.
    sign->duration = 1;
    Step(30);
    EXPECT_EQ(panel->opacity, 1) << "the sign has gone";

    // The search includes inactive objects, so the spring is found whether or not it is switched
    // on at the time.
    const Ref<HXBaseObject> spring = FindObject<HXBaseObject>("Spring", Inactive::Include);
    for (int i = 0; i < 30; ++i) {
        spring->position = {view.left + 60, view.bottom + 20};
        // The spring's own position and that of its scene object are separate values, so both are
        // moved, and again before every step while the guide fades.
        spring->object->SetPosition(spring->position);
        Step();
    }
    EXPECT_LT(panel->opacity, 0.5f) << "a spring";
}

}  // namespace
}  // namespace headlong
