#pragma once

#include <span>
#include <string_view>

#include "engine/scene/object.hpp"

namespace headlong {

class HXBaseEnemy;
class HXBaseObject;
class HXPlayer;
class StagePlayer;

/// Finding players and enemies, and acting on many objects at once. Part of `HXStage`.
struct StageQueries {
    /// The first player less than `range` to either side, at any height, which need not be the nearest.
    template <class Player = HXPlayer>
    static Ref<Player> FindNearestPlayer(const HXBaseObject& parent, float range) {
        return Downcast<Player>(FirstPlayerNear(parent, range));
    }
    template <class Player = HXPlayer>
    static Ref<Player> FindNearestPlayer(const Object& parent, float range) {
        return Downcast<Player>(FirstPlayerNear(parent.Position().x, range));
    }

    static Array<Ref<StagePlayer>> FindHXPlayers(bool includeInactivePlayers);
    static int NumberOfPlayers(bool includeDeadPlayers);
    static void RestorePlayerInput(std::string_view playerName);

    static Array<Ref<HXBaseEnemy>> ScanObjectPoolsForActiveEnemies();
    /// One scan serves a whole frame.
    static const Array<Ref<HXBaseEnemy>>& GetActiveEnemies();

    // These two look for living enemies of another faction that can be targeted. The bounds are open.
    static Ref<HXBaseEnemy> FindNearestEnemy(const HXBaseObject& parent, float range,
                                             std::string_view parentFaction);
    static bool CheckForAnyHXBaseEnemyInRange(const HXBaseObject& parent, float xRange, float yRange,
                                              std::string_view parentFaction);

    /// Moves every active object, wherever it is, but for those whose pose leads their `position`.
    static void PushAllObjectsInZone(Vec2 amount, std::span<const Ref<HXBaseObject>> exceptions = {});

    /// Hides each sprite on and below the object, and lets a copy of it fall. Its weak points stop.
    static void DismantleBoss(Object& boss);

    /// A triangle wave with the peaks of the cosine, for `x` of 0 and more.
    static float LinearCos(float x);

protected:
    static void ClearCachedData();

    template <class Player, class Base>
    static Ref<Player> Downcast(const Ref<Base>& player) {
        return player.template As<Player>();
    }

private:
    static Ref<StagePlayer> FirstPlayerNear(const HXBaseObject& parent, float range);
    static Ref<StagePlayer> FirstPlayerNear(float x, float range);
};

}  // namespace headlong
