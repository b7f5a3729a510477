/*
 * Checks which mahjong tiles count as free, how a stack is drawn, and the real board with its way
 * out. Board writes a small stage from places and heights, and the tests compare IsTileFree with
 * the tint on each stack's top sprite, so rule and picture have to agree. The last test enters the
 * real scene instead.
 */
#include "game/menus/extras/games/menu_mahjong.hpp"

#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/menus/extras/games/mini_game_host.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class MenuMahjongTest : public StageTest {
protected:
    /// A board of stacks at these places and heights.
    Ref<MenuMahjong> Board(std::initializer_list<std::tuple<int, int, int>> stacks) {
        std::string tiles, names, heights;
        int i = 0;
        // The names and heights are built in the same order, because a tile and its height are
        // matched by index alone: T0 goes with the first height, T1 with the second.
        for (const auto [x, y, h] : stacks) {
            tiles += fmt::format(
                "    - {{name: T{}, at: [{}, {}], HXBaseObject: {{activationMode: ALWAYS_ACTIVE}}, "
                "SpriteRenderer: {{sprite: Board Tile}}}}\n",
                i, x, y);
            names += fmt::format("{}T{}", i ? ", " : "", i);
            heights += fmt::format("{}{}", i ? ", " : "", h);
            ++i;
        }
        LoadStage(
            fmt::format("- layer: 5\n  MenuMahjong: {{tiles: [{}], tileStack: [{}], stackedTile: {{template: "
                        "Tile Layer}}}}\n"
                        "  children:\n{}",
                        names, heights, tiles));
        Step(2);
        return FindFirst<MenuMahjong>();
    }
    static bool Lit(const SpriteRenderer& top) { return top.color == MenuMahjong::kFreeTint; }
};

TEST_F(MenuMahjongTest, ATileIsFreeWhenOneSideIsClearOfAStackAsHighAsItsOwn) {
    struct Case {
        const char* board;
        std::initializer_list<std::tuple<int, int, int>> stacks;
        std::vector<bool> free;
    };
    // A neighbour 40 away blocks a side when its stack is at least as high, and a tile is held
    // only when both sides are blocked. Heights 1, 1, 1 hold the middle tile and so do 2, 1, 2,
    // but in 1, 2, 1 it stands above both and is free. At 80 apart nothing blocks.
    const Case cases[] = {
        {"a row of three", {{200, -200, 1}, {240, -200, 1}, {280, -200, 1}}, {true, false, true}},
        {"a low tile between two high",
         {{200, -200, 2}, {240, -200, 1}, {280, -200, 2}},
         {true, false, true}},
        {"a high tile between two low", {{200, -200, 1}, {240, -200, 2}, {280, -200, 1}}, {true, true, true}},
        {"neighbours 80 apart", {{200, -200, 1}, {280, -200, 1}, {360, -200, 1}}, {true, true, true}},
        {"a lone tile", {{300, -200, 1}}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Ref<MenuMahjong> board = Board(c.stacks);
        ASSERT_TRUE(board);
        for (int t = 0; t < std::ssize(c.free); ++t) {
            EXPECT_EQ(board->IsTileFree(t), c.free[t]) << "tile " << t;
            const MahjongStack& place = board->stack[t];
            const SpriteRenderer& top =
                place.childSprites.empty() ? *place.tileRenderer : *place.childSprites.back()->childSprite;
            EXPECT_EQ(Lit(top), c.free[t]) << "tile " << t;
        }
        // Asking whether a tile is free must not leave it moved. The expected x is that of the
        // first stack, and y is -200 on all these boards.
        EXPECT_EQ(Vec2(board->tiles[0]->position), Vec2(std::get<0>(*c.stacks.begin()), -200))
            << "the test puts the tile back";
    }
}

TEST_F(MenuMahjongTest, AStackOfThreeIsDrawnAsLayersClimbingUpAndLeft) {
    const Ref<MenuMahjong> board = Board({{300, -200, 3}});
    const MahjongStack& place = board->stack[0];
    ASSERT_EQ(place.childSprites.Count(), 3);
    EXPECT_EQ(place.tileType, (Array<int>{0, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = place.childSprites[i]->object->Position();
        // Each layer is shifted by 8, so the third one lies at (284, -184).
        EXPECT_EQ(Vec2(at), Vec2(300 - 8 * i, -200 + 8 * i)) << "layer " << i;
    }
    // Only the top layer takes the free tint, even though the whole stack is free.
    EXPECT_TRUE(Lit(*place.childSprites[2]->childSprite));
    EXPECT_FALSE(Lit(*place.childSprites[1]->childSprite));
}

TEST_F(MenuMahjongTest, TheTileTableLaysItsBoardAndClosesAtTheSpecialButton) {
    Enter("TileBoard");
    const Ref<MenuMahjong> board = FindFirst<MenuMahjong>();
    ASSERT_TRUE(board);
    int free = 0;
    // Counting over the whole board catches a tile moved in the scene, since that changes which
    // neighbours block each other.
    for (int t = 0; t < board->tiles.Count(); ++t) free += board->IsTileFree(t) ? 1 : 0;
    EXPECT_EQ(board->tiles.Count(), 42);
    // Each row's ends, and every stack that stands over a lower neighbour; not the low end tiles hemmed in
    // between a single tile and a higher stack, nor a stack between two as high.
    EXPECT_EQ(free, 24);
    Press(KeyCode::C);
    Step(2);
    EXPECT_FALSE(FindFirst<MiniGameHost>());
}

}  // namespace
}  // namespace headlong
