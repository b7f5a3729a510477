#include <fmt/format.h>

#include <string_view>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// Every hub: the places where the heroes walk about and talk.
constexpr std::string_view kHubs[] = {"StillWaterTemple", "RoyalPalace",    "ZediduriPalace", "CityHall",
                                      "AdventureSquare",  "ParadisePort",   "MeetingSpot",    "RestArea",
                                      "Gallery",          "TheRerovazozera"};

/// A height of the world in the HUD's space, which runs from the view's top down into negative y.
float InView(float y) {
    const HXCamera& camera = *HXCamera::stageCamera;
    return (y - camera.top) / camera.zoom;
}

/// The top of what the sprites under `root` draw, in the HUD's space.
float TopOf(const Object& root) {
    float top = -1e9f;
    root.VisitInChildren<SpriteRenderer>([&](SpriteRenderer& sprite) {
        if (sprite.IsEnabled() && sprite.object->IsActiveInScene()) top = Max(top, sprite.Bounds().max.y);
    });
    return top;
}

class HubView : public PlayerTest {
protected:
    /// Where the hero's feet stand, in the HUD's space.
    float Floor() const { return InView(player->position.y - player->halfHeight); }
};

// What the HUD draws along the bottom of the screen, the move guide and the two speech boxes, stays under the
// floor that the hero walks on and talks from, so that none hides the hero, the one spoken to, or the floor:
// the story's lines on the way in, and the hub's box with the first person met.
TEST_F(HubView, TheGuideAndTheSpeechBoxesStayUnderTheHerosFloor) {
    HXSaveManager::showGuide = 1;
    for (const std::string_view scene : kHubs) {
        SCOPED_TRACE(scene);
        PlayIn(scene, HXCharacterID::ZERIV);
        StepSeconds(2);
        ASSERT_TRUE(player->onGround);
        const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
        EXPECT_LT(TopOf(*hud->hudGuide->object), Floor()) << "the move guide";

        const Ref<NPCController> box = NPCController::stage;
        ASSERT_TRUE(box);
        const Ref<PlayerDialog> story = FindFirst<PlayerDialog>();
        const auto storyShown = [&] {
            return story && story->IsOpen() && story->object->LocalScale().y > 0.99f;
        };
        int storyLines = 0;
        float closest = 1e9f;  // of the story's box to the floor
        bool talking = false;
        for (int frame = 0; frame < 2400 && !talking; ++frame) {
            if (storyShown() && player->onGround) {
                ++storyLines;
                closest = Min(closest, Floor() - TopOf(*story->object));
            }
            // Up to whoever has something to say, and a word with them once the story lets the hero go.
            if (player->buttonPromptAction == "Talk" && !storyShown() && frame % 20 == 0) {
                Release(kRight);
                Press(kUp);
                Step(NPCController::kOpenTicks + 2);
                talking = box->state == &NPCController::State_Dialog;
            } else {
                Hold(kRight);
                Step();
            }
        }
        Release(kRight);
        if (storyLines > 0) {
            EXPECT_GT(closest, 0) << "the story's dialogue box over the floor";
        }
        ASSERT_TRUE(talking) << "nobody to talk to";
        ASSERT_TRUE(player->onGround);
        EXPECT_LT(TopOf(*box->dialogBox), Floor()) << "the hub's speech box";
        if (storyLines == 0 && story) {
            story->Queue("", "A line of the story.", {}, {}, 2);
            StepUntil(storyShown, 120);
            EXPECT_LT(TopOf(*story->object), Floor()) << "the story's dialogue box";
        }
    }
}

// A hub is met before it can be left: a hero who only holds right runs through it to its far end in a few
// seconds, and is still there after ten, where its way out asks for up.
TEST_F(HubView, AHeroWhoOnlyHoldsRightForTenSecondsIsStillInTheHub) {
    for (const std::string_view scene : kHubs) {
        SCOPED_TRACE(scene);
        PlayIn(scene, HXCharacterID::ZERIV);
        Hold(kRight);
        StepSeconds(10);
        Release(kRight);
        StepSeconds(2);
        EXPECT_EQ(Scenes::CurrentName(), scene);
    }
}

}  // namespace
}  // namespace headlong
