#include "game/player/moves/attack_rows.hpp"

#include <array>
#include <optional>

#include "engine/math/scalar.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {
namespace {

constexpr int kLight = HXAudio::SFX_HIT_LIGHT;
constexpr int kMedium = HXAudio::SFX_HIT_MEDIUM;
constexpr int kHeavy = HXAudio::SFX_HIT_HEAVY;
constexpr int kDeep = HXAudio::SFX_HIT_DEEP;

/// How a blow throws what it kills.
enum class Throw {
    None,
    Ahead,     ///< Forward by its speed, but at least `least`, and half its rise.
    Along,     ///< Half its speed across, all of its rise.
    Spinning,  ///< As `Ahead`, but the way that it moves; level on the ground.
};

struct Row {
    float hitstun;
    float power;
    float enemyInvTime;
    bool quickensWithClip;  ///< A hero's faster clip divides the enemy's invincibility.
    Throw kind;
    float speedFactor = 0;
    float least = 0;
    float extra = 0;  ///< Added to its speed, before the least is taken.
    float lift = 0;   ///< Added to the rise.
    int sfx = kMedium;
    std::optional<float> rivalPower;
};

// clang-format off
constexpr std::array kRows = {
    Row{4, 2,  5,  true,  Throw::None},                                          // Idle
    Row{4, 3,  5,  true,  Throw::Ahead, 1.5f, 4.5f},                             // HairWhip
    Row{3, 2,  6,  false, Throw::Spinning, 1.5f, 1.5f, 0, 0, kLight},            // Cyclone
    Row{4, 4,  6,  false, Throw::Ahead, 1.5f, 4.5f, 0, 0, kHeavy, 5},            // Dragonboost
    Row{4, 2,  6,  true,  Throw::Along},                                         // Divekick
    Row{0, 8,  10, false, Throw::Ahead, 0.375f, 4.5f},                           // Blink
    Row{4, 3,  5,  true,  Throw::Ahead, 1.5f, 4.5f},                             // VadodPunch
    Row{5, 5,  6,  true,  Throw::Ahead, 1.5f, 4.5f, 1.5f},                       // VadodWildClaw
    Row{4, 5,  20, true,  Throw::Ahead, 1.5f, 4.5f, 0, 2},                       // VadodAttackUp
    Row{5, 5,  20, true,  Throw::Ahead, 1.5f, 4.5f, 3, 0, kDeep, 6},             // VadodAttackDown
    Row{3, 2,  6,  false, Throw::Ahead, 1.5f, 6, 0, 0, kDeep},                   // VadodRoll
    Row{4, 4,  5,  true,  Throw::Ahead, 1.5f, 4.5f},                             // DadazGroundAttack
    Row{2, 2,  2,  false, Throw::Ahead, 1.5f, 4.5f, 0, 0, kDeep},                // DadazAirAttack
    Row{4, 4,  5,  true,  Throw::Ahead, 1.5f, 4.5f},                             // RerirNeutral
    Row{4, 6,  5,  true,  Throw::Ahead, 1.5f, 7},                                // RerirForward
    Row{3, 3,  4,  true,  Throw::Ahead, 1, 4.5f, 0, 7, kLight},                  // RerirUp
    Row{5, 10, 10, true,  Throw::Ahead, 1, 4.5f, 0, -10, kHeavy},                // RerirDown
};
// clang-format on

Vec2 KnockbackOf(const Row& row, Striker striker, const AttackMotion& motion) {
    const Vec2 pv = motion.prevVelocity;
    const float ahead = Max(Abs(row.speedFactor * pv.x) + row.extra, row.least);
    switch (row.kind) {
        case Throw::None: return {};
        case Throw::Ahead: return Vec2(SignOf(motion.direction) * ahead, pv.y / 2) + Vec2(0, row.lift);
        case Throw::Along: return pv * Vec2(0.5f, 1);
        case Throw::Spinning: {
            const float across = striker == Striker::Rival ? ahead : ahead * Sign(motion.velocityX);
            return {across, motion.onGround ? 0 : pv.y / 2};
        }
    }
    return {};
}

}  // namespace

AttackValues AttackRow(AttackMove move, Striker striker, const AttackMotion& motion) {
    const Row& row = kRows[static_cast<size_t>(move)];
    const bool isRival = striker == Striker::Rival;
    return {.hitstun = row.hitstun,
            .power = isRival && row.rivalPower ? *row.rivalPower : row.power,
            .enemyInvTime =
                row.quickensWithClip && !isRival ? row.enemyInvTime / motion.clipSpeed : row.enemyInvTime,
            .knockback = KnockbackOf(row, striker, motion),
            .sfx = row.sfx};
}

}  // namespace headlong
