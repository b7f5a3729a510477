#pragma once

#include <vector>

#include "engine/base/ref.hpp"

namespace headlong {

class BossWeakpoint;
class HXBaseEnemy;

/// Whoever fights the hero at the end of a boss scene: a boss, or a rival built like a hero. Tests that play
/// every such scene ask these, so that a new kind of fight joins them by existing.
namespace Foe {

/// Any boss or rival among the active enemies; one whose fight has begun first.
Ref<HXBaseEnemy> Find();
bool IsFoe(const HXBaseEnemy& enemy);
bool IsActivated(const HXBaseEnemy& foe);
/// Knocked out: a boss in its death timeline, a rival on its back.
bool IsDown(const HXBaseEnemy& foe);
/// A rival has no weak points of its own: the whole of it is one. One on the heroes' side is no foe.
bool IsRival(const HXBaseEnemy& foe);
/// Its weak points in play: those that pass their damage on to it, then any others that its bar lists, as
/// the cells of a boss that reads their health itself.
std::vector<Ref<BossWeakpoint>> Weakpoints(const HXBaseEnemy& foe);

}  // namespace Foe
}  // namespace headlong
