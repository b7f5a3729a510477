#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXBaseObject;
class HXChildSprite;
class SpriteRenderer;

/// One place of the tile board: its tile, and the layers drawn over it where the stack is high.
struct MahjongStack {
    Ref<SpriteRenderer> tileRenderer;
    Array<Ref<HXChildSprite>> childSprites;  ///< From the bottom layer up.
    Array<int> tileType;                     ///< One per layer; no faces are dealt yet.

    static void Describe(Description<MahjongStack>& type);
};

/// The tile board laid out on the games table: stacks of tiles, each drawn as layers that climb up and to
/// the left, with every tile that could be taken lit. A tile can be taken when its left or its right side
/// is clear of a neighbouring stack as high as its own. Tiles are not yet dealt or played.
class MenuMahjong final : public Component {
public:
    static constexpr float kTileStep = 40;  ///< Pixels between neighbours in a row.
    static constexpr float kLayerStep = 8;  ///< Pixels each layer climbs up and to the left.
    static constexpr Color kFreeTint{0.8f, 0.8f, 1, 1};

    Array<Ref<HXBaseObject>> tiles;  ///< Where the stacks stand.
    Array<int> tileStack;            ///< The height of each.
    Array<MahjongStack> stack;       ///< One per tile.
    Ref<HXChildSprite> stackedTile;  ///< A template of one layer.
    Array<Asset<Sprite>> tileSprites;
    Array<int> tileGenPairOrder;
    HXHitBox hbTile;  ///< One tile's footprint.

    static void Describe(Description<MenuMahjong>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    /// Whether nothing as high stands right beside it on one of its sides.
    bool IsTileFree(int tileID);

private:
    bool SideBlocked(int tileID, float shift);
};

}  // namespace headlong
