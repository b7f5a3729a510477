#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

/// Holds what a scene has only for some heroes, or at some point of the story. For the others it switches
/// itself off, with everything placed under it.
class ParentActivator final : public StageObject<ParentActivator> {
public:
    bool zeriv = true;
    bool vadod = true;  ///< On the motorbike too.
    bool dadaz = true;
    bool rerir = true;
    bool disableInClassicMode = false;

    // Story flags; 0 for none.
    int requiredStoryFlag = 0;
    int disableAtStoryFlag = 0;
    int restoreAtStoryFlag = 0;  ///< Overrules the other two.

    bool destroyIfUnqualified = false;      ///< It is taken out of the stage, not just switched off.
    bool destroyForCharactersOnly = false;  ///< But not on account of the story.

    static void Describe(Description<ParentActivator>& type);

    void Begin() override;
    void CheckContent(const Node& where) const override;

    void DisableObject();
    /// For clips that it shares with objects that do make a sound.
    void PlaySound() {}

private:
    bool SuitsHeroAndMode() const;
    bool SuitsStory() const;
};

}  // namespace headlong
