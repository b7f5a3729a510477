#include "game/bosses/zazivire/zazivire.hpp"

#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// In its reactor arena, alone.
class ZazivireTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_Zazivire", HXCharacterID::ZERIV);
        boss = FindObject<Zazivire>("Zazivire", Inactive::Include);
        ASSERT_TRUE(boss);
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    Ref<Zazivire> boss;
};

TEST_F(ZazivireTest, Debug) {
    Hold(kRight);
    for (int i = 0; i < 3000; ++i) {
        KeepTheHeroAlive();
        Step();
        if (!player) {
            ADD_FAILURE() << "gone at " << i;
            break;
        }
    }
}

}  // namespace
}  // namespace headlong
