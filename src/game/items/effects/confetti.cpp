/*
 * Spawns falling leaves from a pool in a spiral or a ring, and sets each one's look, speed and
 * life after it spawns; nothing is tracked afterwards.
 */
#include "game/items/effects/confetti.hpp"

#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/hazards/plant_leaves.hpp"
#include "game/items/effects/falling_leaf.hpp"

namespace headlong {

namespace {
constexpr float kTurnPerPiece = 55;                      ///< Degrees.
constexpr float kShortestLife = 50, kLongestLife = 100;  ///< Ticks.
}  // namespace

void ConfettiBurst(Vec2 at, int pieces, const Asset<Sprite>& sprite, const ConfettiLook& look) {
    for (int i = 0; i < pieces; ++i) {
        // 55 does not divide 360, so later rounds fall between earlier ones: the eighth piece
        // points at 385 degrees, which is 25.
        const Vec2 outward = Direction(kTurnPerPiece * i);
        const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(at + outward * static_cast<float>(i));
        if (!leaf) continue;
        Color color = look.colors.empty() ? kWhite : look.colors[i % look.colors.size()];
        color.a = 1;
        leaf->spriteRenderer->sprite = leaf->leafSprite = sprite;
        leaf->spriteRenderer->color = leaf->leafColor = color;
        leaf->floatingSpeed = outward * (look.baseSpeed + i / 8.0f);
        leaf->duration = Random::Float(kShortestLife, kLongestLife);
    }
}

void ConfettiBurst(Vec2 at, int pieces, const Asset<Sprite>& sprite, Color color) {
    // The span points at this function's own copy of the colour, which lives until the call
    // returns.
    ConfettiBurst(at, pieces, sprite, {.colors = std::span<const Color>(&color, 1)});
}

void LeafBurst::Release() const {
    for (int i = 0; i < count; ++i) {
        const Vec2 outward = Direction(first + step * static_cast<float>(i));
        // The first sprite is read only when there is one. With the default angles, the leaf at i
        // = 2 goes out at 112.5 degrees and a speed of 2.5.
        const Asset<Sprite> sprite = randomSprite || sprites.empty() ? Random::Pick(sprites) : sprites[0];
        DropLeaf(at + outward * 12.0f, sprite,
                 outward * (baseSpeed + 0.25f * static_cast<float>(i)) + Vec2{0, lift});
    }
}

}  // namespace headlong
