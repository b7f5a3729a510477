#include <fmt/format.h>

#include <cmath>

#include "engine/scene/world.hpp"
#include "game/bosses/ruvude/ruvude.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/as/as_block_door.hpp"
#include "game/stage_objects/as/as_block_door_key.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using AirshipHoldTest = PlayerTest;

// The first hold as a player meets it after dropping through the hatch: the key block is struck along its
// rail, under the burners, and each time it stops the hero runs up to it and strikes again, until the
// bulkhead over the stores opens.
TEST_F(AirshipHoldTest, StrikingTheKeyAlongItsRailOpensTheBulkheadOverTheStores) {
    PlayIn("AirshipZerazed", HXCharacterID::ZERIV);
    player->position = {2900, -1068};
    StepSeconds(0.5f);
    const Ref<ASBlockDoorKey> key = FindObject<ASBlockDoorKey>("Hold Key", Inactive::Include);
    const Ref<ASBlockDoor> bulkhead = FindObject<ASBlockDoor>("Hold Bulkhead", Inactive::Include);
    int strikes = 0;
    for (int frame = 0; frame < 3600 && key->state != &ASBlockDoorKey::State_Door; ++frame) {
        const bool near = key->position.x - player->position.x <= 60;
        if (near) {
            Release(kRight);
        } else {
            Hold(kRight);
        }
        if (near && key->velocity.x == 0 && player->onGround && frame % 20 == 0) {
            Tap(kAttack);
            ++strikes;
        } else {
            Step();
        }
    }
    ReleaseAll();
    ASSERT_EQ(key->state, &ASBlockDoorKey::State_Door) << "the key stopped at x " << key->position.x;
    EXPECT_GT(strikes, 3) << "it is a way along the rail";
    EXPECT_EQ(StepUntil([&] { return bulkhead->state == &ASBlockDoor::State_Done; }), 69)
        << "a shake, then 230 pixels up";
}

// A newcomer who runs on past the knight is held at the afterdeck's end by the ward while the knight is
// aboard, rather than running off into the clouds; once the knight has flown off, the ward bursts.
TEST_F(AirshipHoldTest, TheWardHoldsTheAfterdecksEndUntilTheKnightHasGone) {
    PlayIn("AirshipZerazed", HXCharacterID::ZERIV);
    constexpr float kDeckEnd = 12600;
    player->position = {12200, -768};
    Hold(kRight);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        KeepTheHeroAlive();
        if (frame % 90 == 0) Tap(kJump);
        Step();
        ASSERT_LT(player->position.x, kDeckEnd) << "past the deck's end at frame " << frame;
    }
    EXPECT_GT(player->position.y, -820) << "still on the deck";
    const Ref<Ruvude> knight = FindObject<Ruvude>("Ruvude", Inactive::Include);
    ASSERT_TRUE(knight);
    HXStage::DestroyStageObject(knight);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return player->position.x > kDeckEnd;
        },
        60 * 6);
    ReleaseAll();
}

// A plain player who holds right at the knight's ward, jumping and striking at her own beat, is thrown back
// onto his deck each time she comes against it, and so fights him where he comes to her, until he flies off
// and the missile carries her on. Nobody gets past the ward while he is aboard: not over it on a wall or a
// wheel, nor into the clouds.
TEST_F(AirshipHoldTest, APlainPlayerAtTheWardDrivesTheKnightOffAndIsCarriedOn) {
    constexpr float kWardFace = 12536;
    constexpr float kCarriedOn = 12700;
    struct Beat {
        float jumpEvery;  ///< Seconds; none at 0.
        float strikeEvery;
    };
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                     HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        for (const Beat beat : {Beat{1.7f, 0.6f}, Beat{0, 0.6f}}) {
            SCOPED_TRACE(fmt::format("hero {}, jumping every {} s", static_cast<int>(hero), beat.jumpEvery));
            PlayIn("AirshipZerazed", hero);
            StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; });
            player->position = {11000, -768};
            player->velocity = {};
            const Ref<Ruvude> knight = FindObject<Ruvude>("Ruvude", Inactive::Include);
            ASSERT_TRUE(knight);
            int frame = 0;
            for (; frame < 150 * 60 && player->position.x < kCarriedOn; ++frame) {
                const float now = frame / 60.0f;
                SetHeld(kRight, true);
                SetHeld(kJump, beat.jumpEvery > 0 && std::fmod(now, beat.jumpEvery) < 1.0f / 6);
                SetHeld(kAttack, std::fmod(now, beat.strikeEvery) < 0.05f);
                Step();
                ASSERT_TRUE(player) << "the game ended at " << now << " s";
                if (knight && knight->object->IsActiveInScene()) {
                    ASSERT_LT(player->position.x, kWardFace) << "past the ward at " << now << " s";
                }
            }
            ReleaseAll();
            EXPECT_FALSE(knight && knight->object->IsActiveInScene()) << "the knight is still aboard";
            EXPECT_GE(player->position.x, kCarriedOn) << "held at " << player->position.x;
            EXPECT_GT(player->position.y, -820) << "carried on at the deck's height";
        }
    }
}

}  // namespace
}  // namespace headlong
