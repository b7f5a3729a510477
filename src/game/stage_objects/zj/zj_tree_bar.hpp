#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXBarTrigger;
class HXPlayer;

/// Two jungle trees swaying together, with a bar slung between their middles that a hero can hang from
/// and that swings with them.
class ZJTreeBar final : public StageObject<ZJTreeBar> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<HXBarTrigger> hangingBar;
    float tiltAngle = 0;            ///< Degrees of sway either way.
    float tiltSpeed = 2;            ///< Degrees of sway for each degree of the shared platform clock.
    float tiltOffset = 0;           ///< Degrees.
    Array<Ref<Object>> treeBase;    ///< Trunks, which lean with the sway,
    Array<Ref<Object>> treeCenter;  ///< and middles, against it; the first two hold the bar's ends;
    Array<Ref<Object>> treeTop;     ///< tops, against it,
    Array<Ref<Object>> treeLeaves;  ///< and crowns, with it.

    static void Describe(Description<ZJTreeBar>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    void LateTick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    /// The heroes who hang from its bar.
    template <class Visit>
    void ForEachHanger(Visit&& visit) const;

    Vec2 barDelta;  ///< How far the bar's object moved in this tick's sway, backwards.
};

}  // namespace headlong
