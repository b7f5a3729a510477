/*
 * Finds players and enemies for other objects, and pushes or breaks up many objects in one go. The
 * two enemy searches share a cached list, filled on the first request after `ClearCachedData` and
 * kept until the next. An enemy may die or vanish while it is listed, so both searches test each
 * candidate again through `IsTarget`. The player searches keep no cache and walk the active
 * players at every call.
 */
#include "game/runtime/stage/stage_queries.hpp"

#include <fmt/format.h>

#include "engine/base/startup.hpp"
#include "engine/content/class_info.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {
namespace {

constexpr float kDebrisSpeedPerPixel = 0.2f;  ///< Of its distance from the boss's middle.

Array<Ref<HXBaseEnemy>> cachedEnemies;
bool isCacheFresh = false;

const OnStartup forgetEnemies([] { isCacheFresh = false; });

void AddActiveEnemies(Array<Ref<HXBaseEnemy>>& enemies) {
    static const ClassInfo& enemyClass = ClassInfo::Of(typeid(HXBaseEnemy));
    for (const HXObjectPool& pool : StageRegistry::Pools()) {
        // The pool's class decides for all its objects, so whole pools are skipped without a look
        // at their members.
        if (pool.activeListSize == 0 || !pool.type->IsA(enemyClass)) continue;
        for (HXBaseEnemy& enemy : ActiveRange<HXBaseEnemy>(&pool)) {
            if (enemy.IsActiveAndEnabled()) enemies.push_back(&enemy);
        }
    }
}

// The reference is tested first, since a cached enemy may be gone by now. Comparing the objects,
// not the components, also rules out an enemy that sits on the seeker's own object.
bool IsTarget(const Ref<HXBaseEnemy>& enemy, const HXBaseObject& seeker, std::string_view seekerFaction) {
    return enemy && enemy->CanBeTargeted() && enemy->health > 0 && enemy->object != seeker.object &&
           enemy->faction != seekerFaction;
}

void BreakOff(SpriteRenderer& part, const Object& boss) {
    const Ref<Object> debris = CreateObject(fmt::format("{}_Debris_{}", boss.name, part.sprite->name));
    debris->SetPosition(part.object->Position());
    debris->SetRotation(part.object->Rotation());
    debris->SetLocalScale(part.object->Scale());
    debris->SetLayer(part.object->Layer());
    debris->Add<SpriteRenderer>()->LookLike(part);
    part.SetEnabled(false);

    HXChildSprite& piece = *debris->Add<HXChildSprite>();
    piece.detachFromParent = true;
    // A piece 50 pixels to the right of the boss's position gets a sideways speed of 10, one 50 to
    // the left gets -10, and one right at it only goes up and down.
    piece.velocity = {(debris->Position().x - boss.Position().x) * kDebrisSpeedPerPixel,
                      Random::Float(2, 10)};
}

}  // namespace

Ref<StagePlayer> StageQueries::FirstPlayerNear(const HXBaseObject& parent, float range) {
    return FirstPlayerNear(parent.position.x, range);
}

Ref<StagePlayer> StageQueries::FirstPlayerNear(float x, float range) {
    for (StagePlayer& player : StagePlayer::Active()) {
        // The test is strict, so a range of 0 finds nobody, not even a player at the same `x`.
        if (Abs(player.position.x - x) < range) return &player;
    }
    return nullptr;
}

Array<Ref<StagePlayer>> StageQueries::FindHXPlayers(bool includeInactivePlayers) {
    Array<Ref<StagePlayer>> players;
    for (StagePlayer& player : StagePlayer::Active()) players.push_back(&player);
    if (!includeInactivePlayers) return players;

    for (const HXObjectPool& pool : StageRegistry::Pools()) {
        if (!pool.type->IsA(ClassInfo::Of(typeid(StagePlayer)))) continue;
        // The list holds the pool's copies as well as the placed objects, so a parked copy of a
        // player counts as an inactive player.
        for (const Ref<HXBaseObject>& listed : pool.list) {
            const Ref<StagePlayer> player = listed.As<StagePlayer>();
            if (player && !player->object->IsActive() && !players.Contains(player)) players.push_back(player);
        }
    }
    return players;
}

int StageQueries::NumberOfPlayers(bool includeDeadPlayers) {
    int count = 0;
    for (const StagePlayer& player : StagePlayer::Active()) count += includeDeadPlayers || !player.IsKOd();
    return count;
}

void StageQueries::RestorePlayerInput(std::string_view playerName) {
    if (const Ref<StagePlayer> player = FindObject<StagePlayer>(playerName)) player->RestoreInput();
}

Array<Ref<HXBaseEnemy>> StageQueries::ScanObjectPoolsForActiveEnemies() {
    Array<Ref<HXBaseEnemy>> enemies;
    AddActiveEnemies(enemies);
    return enemies;
}

// The reference is to the shared list itself, which the next refill clears. A caller that needs
// the enemies for longer must copy them.
const Array<Ref<HXBaseEnemy>>& StageQueries::GetActiveEnemies() {
    if (!isCacheFresh) {
        cachedEnemies.clear();
        AddActiveEnemies(cachedEnemies);
        isCacheFresh = true;
    }
    return cachedEnemies;
}

void StageQueries::ClearCachedData() {
    isCacheFresh = false;
}

Ref<HXBaseEnemy> StageQueries::FindNearestEnemy(const HXBaseObject& parent, float range,
                                                std::string_view parentFaction) {
    Ref<HXBaseEnemy> nearest;
    for (const Ref<HXBaseEnemy>& enemy : GetActiveEnemies()) {
        if (!IsTarget(enemy, parent, parentFaction)) continue;
        // The range shrinks to the best distance so far. With a range of 300 and enemies at 200,
        // 250 and 120, the first is taken, the second fails against 200, and the third wins. Of
        // two at the same distance the earlier stays.
        if (const float distance = Distance(enemy->position, parent.position); distance < range) {
            nearest = enemy;
            range = distance;
        }
    }
    return nearest;
}

bool StageQueries::CheckForAnyHXBaseEnemyInRange(const HXBaseObject& parent, float xRange, float yRange,
                                                 std::string_view parentFaction) {
    // The two bounds are tested apart, so the area is a box around the parent, not a circle.
    return std::ranges::any_of(GetActiveEnemies(), [&](const Ref<HXBaseEnemy>& enemy) {
        return IsTarget(enemy, parent, parentFaction) &&
               Abs(enemy->position.x - parent.position.x) < xRange &&
               Abs(enemy->position.y - parent.position.y) < yRange;
    });
}

void StageQueries::PushAllObjectsInZone(Vec2 amount, std::span<const Ref<HXBaseObject>> exceptions) {
    // Where each belongs is noted first, since moving a parent carries the objects under it along.
    std::vector<std::pair<HXBaseObject*, Vec2>> moves;
    for (const HXObjectPool& pool : StageRegistry::Pools()) {
        for (HXBaseObject& each : ActiveRange<HXBaseObject>(&pool)) {
            const bool isException = std::ranges::find(exceptions, Ref(each)) != exceptions.end();
            if (!each.allowFloatPositions && !isException)
                moves.emplace_back(&each, Vec2(each.object->Position()) + amount);
        }
    }
    // Counts the ancestors of the moved object: 0 for one at the root.
    const auto depth = [](const auto& move) {
        int parents = 0;
        for (Ref<Object> above = move.first->object->Parent(); above; above = above->Parent()) ++parents;
        return parents;
    };
    // Parents go before their children. Say a parent at 100 and its child at 110 move by 10: the
    // parent's move carries the child to 120, and the child is then set to its noted 120. The
    // other way round, the parent would carry the finished child on to 130.
    std::ranges::sort(moves, {}, depth);
    for (const auto& [moved, place] : moves) {
        moved->position += amount;
        moved->object->SetPosition(place);
    }
}

void StageQueries::DismantleBoss(Object& boss) {
    boss.VisitInChildren<BossWeakpoint>([](BossWeakpoint& weakpoint) { weakpoint.SetEnabled(false); });
    boss.VisitInChildren<SpriteRenderer>([&](SpriteRenderer& part) {
        // Parts that are hidden already leave no debris. As `BreakOff` hides each part it copies,
        // a second call does not break the same part off again.
        if (part.IsEnabled() && part.sprite) BreakOff(part, boss);
    });
}

// `rising` is 0 in the half turns where the wave falls and 1 where it climbs, which turns the
// slope from -2 to 2 and the start from 1 to -1. So `x` of 0 gives 1, half of pi gives 0, pi gives
// -1, and one and a half pi gives 0 again.
float StageQueries::LinearCos(float x) {
    const float halfTurns = Floor(x / kPi);
    const float rising = Remainder(halfTurns, 2);
    return (x / kPi - halfTurns) * (4 * rising - 2) - 2 * rising + 1;
}

}  // namespace headlong
