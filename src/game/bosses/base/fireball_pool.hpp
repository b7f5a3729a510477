#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXBaseEnemy;

/// The fireballs that a Beast machine keeps for itself: copies of one template, made once at its start and
/// shown while they are in play, which it moves and tests against the players itself. A slot is free while
/// its copy is hidden; what each state means is the machine's own, save that a slot in play always hurts.
class FireballPool {
public:
    static constexpr int kSize = 64;

    std::array<Ref<Object>, kSize> beastFireball;
    std::array<HXHitBox, kSize> hbFireball;
    std::array<Vec2, kSize> fireballStart;
    std::array<Vec2, kSize> fireballEnd;
    std::array<float, kSize> fireballMovement{};
    std::array<std::uint8_t, kSize> fireballState{};

    /// The copies of `pfBeastFireball`, hidden, on the owner's layer.
    void Make(const Ref<Object>& pfBeastFireball, const Object& owner);

    /// Shows the first free copy at `at` (its z kept), flying at `velocity` pixels per tick; none when every
    /// slot is in play.
    std::optional<int> Launch(Vec2 at, Vec2 velocity);

    bool InPlay(int i) const { return beastFireball[i] && beastFireball[i]->IsActive(); }
    Vec2 At(int i) const { return Vec2(beastFireball[i]->Position()); }
    void Place(int i, Vec2 at);
    void Hide(int i) { beastFireball[i]->SetActive(false); }
    /// Every slot in play in state `from` moves on to `to`; whether any did.
    bool Turn(std::uint8_t from, std::uint8_t to);
    /// Every slot in play moves on to `to`; whether any was.
    bool TurnAll(std::uint8_t to);

    /// The step of every frame: `move(i, p)` for each slot in play, p its position at the start of the step;
    /// then its box is laid on where it stood and it hurts each player who is not invincible for a petal,
    /// without knock-back, telling the continue screen `bossName`. Slots hidden by then are freed.
    template <class Move>
    void Update(HXBaseEnemy& owner, const HXHitBox& hbFireballTemplate, std::string_view bossName,
                Move move) {
        for (int i = 0; i < kSize; ++i) {
            if (!InPlay(i)) {
                Free(i);
                continue;
            }
            const Vec2 p = At(i);
            move(i, p);
            Strike(owner, hbFireballTemplate, bossName, i, p);
            if (!InPlay(i)) Free(i);
        }
    }

private:
    void Free(int i) {
        hbFireball[i].enabled = false;
        fireballState[i] = 0;
    }
    void Strike(HXBaseEnemy& owner, const HXHitBox& hbFireballTemplate, std::string_view bossName, int i,
                Vec2 p);
};

}  // namespace headlong
