#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr float kRingFloor = -800;  ///< The top of both rings' floors, in the world.

/// The drawn part of a bar's sprite, as a share of its size from its middle.
constexpr Vec2 kBarArt{388.0f / 400, 22.0f / 36};

class ArenaHudLayoutTest : public PlayerTest {
protected:
    /// What a bar covers of the view: its drawn shape and the petals along its top.
    static Rect WithPetals(const HXBossHud& bar) {
        const Rect sprite = bar.hudBaseBarSpriteRenderer->Bounds();
        const Vec2 middle = (sprite.min + sprite.max) * 0.5f;
        const Vec2 half = (sprite.max - sprite.min) * kBarArt * 0.5f;
        Rect covered{middle - half, middle + half};
        for (const Ref<HXHudDigit>& petal : bar.hudLifePetals) {
            const Rect art = petal->object->Get<SpriteRenderer>()->Bounds();
            covered = {glm::min(covered.min, art.min), glm::max(covered.max, art.max)};
        }
        return covered;
    }
};

struct Battle {
    std::string_view scene;
    int challenge;
    int bars;
};

// Where the bars of several foes fill the bottom of the view, the bars, the move guide and the floor keep
// clear of one another, whichever hero brings which doubles down.
TEST_F(ArenaHudLayoutTest, TheBarsTheGuideAndTheFloorKeepClearOfEachOther) {
    const Battle battles[] = {{"HeroBattleRoyale", 3, 3}, {"RoyalPalaceArena", 36, 4}};
    for (const Battle& battle : battles) {
        for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
            SCOPED_TRACE(fmt::format("{} as hero {}", battle.scene, static_cast<int>(hero)));
            HXSaveManager::currentArenaChallenge = battle.challenge;
            HXSaveManager::showGuide = 1;
            PlayIn(battle.scene, hero);
            StepSeconds(4);

            std::vector<Rect> panels;
            for (const Ref<HXBossHud>& bar : FindAll<HXBossHud>()) {
                if (!bar->IsEnabled() || !bar->hudBaseBarSpriteRenderer) continue;
                panels.push_back(WithPetals(*bar));
            }
            ASSERT_EQ(panels.size(), static_cast<size_t>(battle.bars));
            const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
            ASSERT_EQ(hud->state, HXHudMaster::STATE_NORMAL);
            panels.push_back(hud->hudGuide->object->GetInChildren<SpriteRenderer>()->Bounds());

            // The HUD's space runs from the view's top left, down into negative y.
            const float floorInView = kRingFloor - HXCamera::stageCamera->top;
            for (size_t i = 0; i < panels.size(); ++i) {
                EXPECT_LT(panels[i].max.y, floorInView) << "panel " << i << " covers the floor";
                for (size_t j = i + 1; j < panels.size(); ++j)
                    EXPECT_FALSE(panels[i].Overlaps(panels[j]))
                        << "panels " << i << " and " << j << " overlap";
            }
        }
    }
}

}  // namespace
}  // namespace headlong
