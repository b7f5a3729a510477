#include <optional>

#include "game/bosses/base/boss.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/shooter/hx_schmup_enemy.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"
#include "game/shooter/schmup_mine.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kBehindTheMiddle = 140;                ///< Pixels: where in the view it keeps the ship.
constexpr float kReach = 150;                          ///< Pixels below the middle that it flies to,
constexpr float kCeiling = PlayerShip::kCeiling - 10;  ///< and above it.
constexpr float kShotReach = 70;                       ///< A shot nearer than this is dodged,
constexpr float kShotAhead = 140;                      ///< as is one this far ahead
constexpr float kShotLevel = 22;                       ///< and this near level with the ship.
constexpr float kMineReach = 96;                       ///< A mine nearer than this, across, is flown round.
constexpr float kBeamBand = 34;    ///< A beam or a warning ring this near, across, is left.
constexpr float kHullLook = 300;   ///< Pixels ahead that it looks for hulls while the view moves,
constexpr float kStillLook = 80;   ///< and while it has stopped, when only what comes at it counts.
constexpr float kHullMargin = 30;  ///< and keeps this far from their edges.
constexpr float kSteadyBand = 4;

struct Band {
    float bottom;
    float top;
};

/// Where, across, the ship can sit clear of `band`: the nearer side, within the reach of the view.
float Beside(const Band& band, float y, float middle) {
    const float above = band.top + kHullMargin;
    const float below = band.bottom - kHullMargin;
    const bool aboveFits = above < middle + kCeiling;
    const bool belowFits = below > middle - kReach;
    if (aboveFits && (!belowFits || Abs(above - y) < Abs(below - y))) return above;
    return belowFits ? below : above;
}

}  // namespace

bool StageBot::Fly() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return false;
    const Ref<PlayerShip> ship = segment->player;
    if (!ship || !ship->targetPlayer) {
        // The ship is on its way: wait where it will find the hero.
        LetGoOfAll();
        return true;
    }
    const Vec2 at = ship->position;
    const float middle = segment->ProxyPosition().y;
    std::optional<float> wanted;
    const Vec2 view = segment->ProxyPosition();
    const bool flying = Distance(view, lastViewAt) > 0.1f;
    lastViewAt = view;
    const float look = flying ? kHullLook : kStillLook;

    // Hulls ahead, the crab's outline among them, come first: the ship breaks on them.
    for (const Ref<SpikeTerrain>& hull : segment->damageTerrain) {
        if (!hull) continue;
        const Vec2 centre(hull->object->Position());
        const HXHitBox& box = hull->hbTouch;
        if (centre.x + box.right < at.x - 40 || centre.x + box.left > at.x + look) continue;
        const Band band{centre.y + box.bottom, centre.y + box.top};
        if (at.y > band.top + kHullMargin || at.y < band.bottom - kHullMargin) continue;
        wanted = Beside(band, at.y, middle);
        break;
    }
    // Beams, and the rings that warn of them.
    if (!wanted && ASCannonLaser::IsRegistered()) {
        for (const ASCannonLaser& beam : ASCannonLaser::Active()) {
            if (beam.faction == "Player" || Abs(beam.position.y - at.y) > kBeamBand) continue;
            wanted = Beside({beam.position.y - 8, beam.position.y + 8}, at.y, middle);
            break;
        }
    }
    if (!wanted && LinePulse::IsRegistered()) {
        for (const LinePulse& ring : LinePulse::Active()) {
            if (ring.position.x < at.x || Abs(ring.position.y - at.y) > kBeamBand) continue;
            wanted = Beside({ring.position.y - 8, ring.position.y + 8}, at.y, middle);
            break;
        }
    }
    if (!wanted && ProjectileBasic::IsRegistered()) {
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            const Vec2 apart = shot.position - at;
            // Only what is coming at it: a shot ahead and level with it, or already close.
            const bool coming = apart.x > -16 && apart.x < kShotAhead && Abs(apart.y) < kShotLevel;
            if (shot.faction == "Player" || (!coming && Length(apart) > kShotReach / 2)) continue;
            wanted = at.y + (apart.y > 0 ? -kShotReach : kShotReach) * 0.6f;
            break;
        }
    }
    if (!wanted && SchmupMine::IsRegistered()) {
        for (const SchmupMine& mine : SchmupMine::Active()) {
            if (mine.activationMode != ALWAYS_ACTIVE || mine.position.x < at.x - 40 ||
                mine.position.x > at.x + kHullLook || Abs(mine.position.y - at.y) > kMineReach)
                continue;
            wanted = Beside({mine.position.y - 12, mine.position.y + 12}, at.y, middle);
            break;
        }
    }
    // Otherwise it lines up with the heart of the fight, or the nearest enemy ahead.
    if (!wanted) {
        const Ref<HXBaseEnemy> foe = Foe::Find();
        const Ref<BossBase> boss = foe ? foe.As<BossBase>() : nullptr;
        if (boss && boss->bossActivated && boss->childWeakpoint && !Foe::Of(*boss)->IsDown()) {
            wanted = boss->childWeakpoint->position.y;
        } else {
            float nearest = kInfinity;
            for (const Ref<HXSchmupEnemy>& enemy : segment->activeEnemies) {
                if (!enemy || enemy->activationMode != ALWAYS_ACTIVE ||
                    !segment->IsOnScreen(enemy->position) || enemy.As<SchmupMine>())
                    continue;
                const float ahead = enemy->position.x - at.x;
                if (ahead < 40 || ahead > nearest) continue;
                nearest = ahead;
                wanted = enemy->position.y;
            }
        }
    }
    const float goal = Clamp(wanted.value_or(middle), middle - kReach, middle + kCeiling);
    const float climb = goal - at.y;
    Set(kUp, climb > kSteadyBand);
    Set(kDown, climb < -kSteadyBand);
    const float back = ship->Offset().x + kBehindTheMiddle;
    Set(kLeft, back > 8);
    Set(kRight, back < -8);
    Set(kAttack, true);
    return true;
}

}  // namespace headlong
