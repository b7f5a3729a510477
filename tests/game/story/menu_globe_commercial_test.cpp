#include "game/story/menu_globe_commercial.hpp"
#include "engine/scene/world.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using GlobeCommercialTest = PlayerTest;

// The window grows from nothing, 0.035 of its size a tick, and what it shows comes on in the tick that it is
// full size, the 29th.
TEST_F(GlobeCommercialTest, TheWindowGrowsOpenIn29TicksAndOnlyThenShowsItsPicture) {
    Play(HXCharacterID::ZERIV, R"(
- name: Chart
  active: false
  MenuGlobeCommercial: {window: Chart/Window, scene: Chart/Window/Picture}
  children: [{name: Window, children: [{name: Picture, active: false}]}]
)");
    const Ref<Object> chart = FindObject("Chart", Inactive::Include);
    const Ref<Object> window = FindObject("Window", Inactive::Include);
    const Ref<Object> picture = FindObject("Picture", Inactive::Include);
    chart->SetActive(true);
    Step();
    EXPECT_LT(window->LocalScale().x, 0.04f);
    int ticks = 1;
    while (!picture->IsActive() && ticks < 60) {
        EXPECT_LT(window->LocalScale().x, 1);
        Step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 29);
    EXPECT_EQ(window->LocalScale(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace headlong
