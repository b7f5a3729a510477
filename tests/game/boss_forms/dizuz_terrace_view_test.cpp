#include <string>

#include "engine/math/scalar.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

struct AtTheWall {
    std::string scene;
    KeyCode toward;
};

void PrintTo(const AtTheWall& way, std::ostream* out) {
    *out << way.scene << (way.toward == KeyCode::LeftArrow ? " at the left wall" : " at the right wall");
}

class DizuzTerraceView : public PlayerTest, public testing::WithParamInterface<AtTheWall> {};

// The terrace is twice as wide as the view: a hero who backs into a wall while the form fights across the
// floor, or flies high over it, still sees both, as the view follows her and draws back.
TEST_P(DizuzTerraceView, AHeroAtAWallKeepsTheFormInSight) {
    PlayIn(GetParam().scene, HXCharacterID::ZERIV);
    const Ref<HXCameraHotspot> terrace = FindObject<HXCameraHotspot>("Terrace View");
    ASSERT_TRUE(terrace);
    const auto fought = [&]() -> Ref<BossBase> {
        return terrace->cameraTarget ? terrace->cameraTarget->Get<BossBase>() : Ref<BossBase>();
    };
    Hold(kRight);
    StepUntil([&] { return fought() && fought()->bossActivated; }, 1800);
    ASSERT_TRUE(fought() && fought()->bossActivated);
    Release(kRight);
    Hold(GetParam().toward);

    int frames = 0;
    int bothSeen = 0;
    float widest = 0;
    for (; frames < 1500 && fought() && fought()->health > 0; ++frames) {
        KeepTheHeroAlive();
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
        Step();
        const Rect view = HXCamera::stageCamera->View();
        const Rect seen = view.Grown({32, 32});
        if (seen.Contains(fought()->position) && seen.Contains(player->position)) ++bothSeen;
        widest = Max(widest, view.Size().x);
    }
    ASSERT_GT(frames, 600);
    EXPECT_GT(bothSeen, frames * 95 / 100) << "both in sight " << bothSeen << " of " << frames << " frames";
    // Drawn back, the view still stops at the terrace's walls.
    EXPECT_LE(widest, terrace->edgeRight - terrace->edgeLeft + 1);
}

class DizuzTerraceWall : public PlayerTest, public testing::WithParamInterface<std::string> {};

// A hero who runs to the right wall while the form fights is drawn whole: the view goes a little past the
// wall's face, so that she never stands half out of the picture.
TEST_P(DizuzTerraceWall, AHeroAtTheRightWallIsDrawnWhole) {
    PlayIn(GetParam(), HXCharacterID::ZERIV);
    Hold(kRight);
    int whole = 0;
    int atTheWall = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        KeepTheHeroAlive();
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
        Step();
        if (player->position.x < 2080) continue;
        ++atTheWall;
        if (HXCamera::stageCamera->View().max.x >= player->position.x + 32) ++whole;
    }
    EXPECT_GT(atTheWall, 300);
    EXPECT_EQ(whole, atTheWall);
}

INSTANTIATE_TEST_SUITE_P(EachTerrace, DizuzTerraceWall,
                         testing::Values("Boss_DizuzBloodMoon", "Boss_DizuzBlueMoon", "Boss_DizuzSupermoon",
                                         "Boss_DizuzEclipse", "Boss_DizuzLilith", "Boss_EclipseArmour"));

INSTANTIATE_TEST_SUITE_P(EveryTerrace, DizuzTerraceView,
                         testing::Values(AtTheWall{"Boss_DizuzBloodMoon", KeyCode::LeftArrow},
                                         AtTheWall{"Boss_DizuzBlueMoon", KeyCode::LeftArrow},
                                         AtTheWall{"Boss_DizuzBlueMoon", KeyCode::RightArrow},
                                         AtTheWall{"Boss_DizuzSupermoon", KeyCode::LeftArrow},
                                         AtTheWall{"Boss_DizuzEclipse", KeyCode::RightArrow},
                                         AtTheWall{"Boss_DizuzLilith", KeyCode::LeftArrow},
                                         AtTheWall{"Boss_DizuzLilith", KeyCode::RightArrow},
                                         AtTheWall{"Boss_EclipseArmour", KeyCode::LeftArrow}),
                         [](const testing::TestParamInfo<AtTheWall>& info) {
                             return info.param.scene +
                                    (info.param.toward == KeyCode::LeftArrow ? "_Left" : "_Right");
                         });

}  // namespace
}  // namespace headlong
