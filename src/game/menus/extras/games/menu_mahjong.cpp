/*
 * Sets up a board of tile stacks once, in Begin, which makes the layers of each high stack and
 * lights the ones that are free. Freedom is worked out from tile positions and the heights in
 * tileStack alone, not from the layers, so it can be asked while the board is still being built.
 * SideBlocked does this by moving the real tile aside for a moment and putting it back.
 */
#include "game/menus/extras/games/menu_mahjong.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_child_sprite.hpp"

namespace headlong {

DESCRIBE_RECORD(MahjongStack) {
    FIELDS(tileRenderer, childSprites, tileType);
}

DESCRIBE_CLASS(MenuMahjong, Component) {
    FIELDS(tiles, tileStack, stack, stackedTile, tileSprites, tileGenPairOrder);
}

void MenuMahjong::CheckContent(const Node& where) const {
    if (tileStack.Count() != tiles.Count()) where.ReportAt("tileStack", "needs a height for each tile");
    for (const int height : tileStack) {
        if (height < 1) {
            where.ReportAt("tileStack", "needs every stack at least one tile high");
            break;
        }
    }
    // A shorter list is fine, since Begin resizes it to one entry per tile.
    if (stack.Count() > tiles.Count()) where.ReportAt("stack", "has more entries than there are tiles");
    if (!stackedTile) where.ReportAt("stackedTile", "needs the template of a layer of a stack");
    for (const Ref<HXBaseObject>& tile : tiles) {
        if (!tile || !tile->object->Get<SpriteRenderer>()) {
            where.ReportAt("tiles", "needs a sprite renderer on every tile");
            break;
        }
    }
}

void MenuMahjong::Begin() {
    // The box is 40 wide, the same as kTileStep, so a tile shifted by one step lies right over its
    // neighbour in the row. It must be set before IsTileFree is asked.
    hbTile = {.left = -20, .top = 24, .right = 20, .bottom = -24, .enabled = true};
    stack.resize(tiles.Count());
    for (int t = 0; t < tiles.Count(); ++t) {
        MahjongStack& place = stack[t];
        place.tileRenderer = tiles[t]->object->Get<SpriteRenderer>();
        place.tileType.assign(tileStack[t], 0);
        place.childSprites.clear();
        // A single tile shows its own renderer. A stack of three gets three layers, shifted by (0,
        // 0), (-8, 8) and (-16, 16), and only the last is lit.
        if (tileStack[t] > 1) {
            for (int i = 0; i < tileStack[t]; ++i) {
                const Ref<HXChildSprite> layer = Instantiate(stackedTile, {.parent = object});
                layer->parentObject = tiles[t];
                layer->xOffset = -kLayerStep * i;
                layer->yOffset = kLayerStep * i;
                layer->zOffset = -kLayerStep * i;
                place.childSprites.push_back(layer);
            }
        }
        if (!IsTileFree(t)) continue;
        if (tileStack[t] > 1) {
            const Ref<HXChildSprite> top = place.childSprites.back();
            if (const Ref<SpriteRenderer> picture =
                    top->childSprite ? top->childSprite : top->object->Get<SpriteRenderer>())
                picture->color = kFreeTint;
        } else {
            place.tileRenderer->color = kFreeTint;
        }
    }
}

bool MenuMahjong::SideBlocked(int tileID, float shift) {
    HXBaseObject& tile = *tiles[tileID];
    const Vec2 home = tile.position;
    tile.position.x = home.x + shift;
    bool blocked = false;
    // Ends through its condition rather than a return, so that the tile's position is put back
    // below in either case.
    for (int u = 0; u < tiles.Count() && !blocked; ++u) {
        if (u == tileID) continue;
        // Only a stack at least as high blocks: a stack of 1 beside one of 2 is blocked on that
        // side, but not the other way round.
        blocked =
            tileStack[u] >= tileStack[tileID] && HXCollision::CheckAABB(tile, hbTile, *tiles[u], hbTile);
    }
    tile.position = home;
    return blocked;
}

bool MenuMahjong::IsTileFree(int tileID) {
    // In a row of three equal stacks at x 0, 40 and 80, the middle one is blocked on both sides,
    // while each end has a clear side and is free.
    const bool leftBlocked = SideBlocked(tileID, -kTileStep);
    const bool rightBlocked = SideBlocked(tileID, kTileStep);
    return !leftBlocked || !rightBlocked;
}

}  // namespace headlong
