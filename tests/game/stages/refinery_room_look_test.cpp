#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class RefineryRoomLookTest : public StageTest {};

// With the view drawn back over the whole bay, the Rail Driver's scoreboard reads on a screen of 720 lines:
// its letters stand at least 16 of them tall, and the whole of it lies on its board.
TEST_F(RefineryRoomLookTest, TheRailDriversScoreboardIsReadableOverTheWholeBay) {
    constexpr float kScreenLines = 720;
    constexpr float kReadableLines = 16;
    Enter("Boss_RailDriver");
    StepSeconds(4);  // the view draws back and the scoreboard shows the score
    const Ref<SpriteRenderer> board = FindObject<SpriteRenderer>("Scoreboard");
    ASSERT_TRUE(board);
    const Ref<TextMesh> text = board->object->GetInChildren<TextMesh>();
    ASSERT_TRUE(text);
    const HXCamera& camera = *HXCamera::stageCamera;
    const Rect written = text->Bounds();
    ASSERT_GT(written.Size().x, 100) << "the score is shown";
    const float lettersTall = text->size * text->object->Scale().y;
    EXPECT_GE(lettersTall * kScreenLines / (camera.top - camera.bottom), kReadableLines);
    const Rect shown = board->Bounds();
    EXPECT_GE(written.min.x, shown.min.x);
    EXPECT_LE(written.max.x, shown.max.x);
}

}  // namespace
}  // namespace headlong
