#include <array>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/rivals/base/player_boss.hpp"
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
    /// A height of the world in the HUD's space, which runs from the view's top down into negative y.
    static float InView(float y) {
        const HXCamera& camera = *HXCamera::stageCamera;
        return (y - camera.top) / camera.zoom;
    }

    /// Where the gauges along the top of the view end, in the HUD's space.
    static float UnderTheGauges(const HXHudMaster& hud) {
        float bottom = 0;
        for (const Ref<Object>& panel : std::array<Ref<Object>, 3>{Ref<Object>(hud.hudBaseSprite->object),
                                                                   hud.itemPanel, hud.timerPanel}) {
            if (panel) bottom = Min(bottom, panel->GetInChildren<SpriteRenderer>()->Bounds().min.y);
        }
        return bottom;
    }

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

            const float floorInView = InView(kRingFloor);
            for (size_t i = 0; i < panels.size(); ++i) {
                EXPECT_LT(panels[i].max.y, floorInView) << "panel " << i << " covers the floor";
                for (size_t j = i + 1; j < panels.size(); ++j)
                    EXPECT_FALSE(panels[i].Overlaps(panels[j]))
                        << "panels " << i << " and " << j << " overlap";
            }
        }
    }
}

// In the battle of all against all the view holds still over the ring, under a roof that stops every leap
// short of the gauges: no fighter passes behind them.
TEST_F(ArenaHudLayoutTest, NoLeapInTheBattleOfAllAgainstAllPassesBehindTheGauges) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DADAZ}) {
        SCOPED_TRACE(static_cast<int>(hero));
        HXSaveManager::currentArenaChallenge = 3;
        PlayIn("HeroBattleRoyale", hero);
        const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
        float highest = -kInfinity;  // Of any fighter's head, in the HUD's space.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            // The hero leaps as high as a held jump goes, now and then.
            if (frame % 90 == 0) Hold(kJump);
            if (frame % 90 == 45) Release(kJump);
            player->health = player->healthMax;
            Step();
            for (const Ref<PlayerBoss>& fighter : FindAll<PlayerBoss>()) {
                if (fighter->object->IsActiveInScene() && !fighter->IsBeaten())
                    highest = Max(highest, InView(fighter->position.y + fighter->halfHeight));
            }
            highest = Max(highest, InView(player->position.y + player->halfHeight));
        }
        EXPECT_LT(highest, UnderTheGauges(*hud));
        EXPECT_GT(highest, UnderTheGauges(*hud) - 40) << "someone leapt up to the roof";
        TakeFaults();
    }
}

}  // namespace
}  // namespace headlong
