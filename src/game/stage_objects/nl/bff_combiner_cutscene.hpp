#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class BFFCombiner;
class HXEventSequence;
class TextMesh;

/// The combiner island's count and its end: a counter of the combiners set off, a long guard for the heroes
/// as the last one goes, and, once all have flown, the hero's story scene that brings the mech. The whole
/// section is cleared away then, or at once for a hero who restarts beyond it or drives the mech.
class BFFCombinerCutscene final : public Component {
public:
    static constexpr float kLastOneGuard = 480;  ///< Ticks of invincibility for the heroes.

    Array<Ref<BFFCombiner>> combiners;
    Ref<Object> combinerHud;        ///< Shown once the checkpoint reaches `minXPosition`.
    Ref<TextMesh> combinerHudText;  ///< "3/5".
    /// The hero's story scene: Zeriv's, Vadod's (for the bike too), Dadaz's and Rerir's.
    Array<Ref<HXEventSequence>> cutsceneToStart;
    float maxXPosition = 0;  ///< A checkpoint beyond this clears the section away.
    float minXPosition = 0;
    int combinersCleared = 0;
    bool subscribedToCombinersEvent = false;

    static void Describe(Description<BFFCombinerCutscene>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void OnCombinerActivated(BFFCombiner& combiner);
    /// Puts the combiners away, and the counter and itself.
    void Remove();

private:
    void Subscribe();
    /// Whether a mech is out; it has then cleared the section away.
    bool MechIsOut();
    void StartTheScene();

    bool removed = false;
};

}  // namespace headlong
