/*
 * Decides once, in Begin, whether an object belongs in the stage for the current hero, game mode
 * and story flags. An object that fails becomes NEVER_ACTIVE and, if so configured, is despawned.
 */
#include "game/runtime/parent_activator.hpp"

#include "engine/content/description.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {
namespace {

// Zero and negative numbers count as no flag and are never looked up.
bool IsSet(int storyFlag) {
    return storyFlag > 0 && SlotData::storyFlag[storyFlag] != 0;
}

}  // namespace

DESCRIBE_CLASS(ParentActivator, HXBaseObject) {
    FIELDS(zeriv, vadod, dadaz, rerir, disableInClassicMode, destroyIfUnqualified, destroyForCharactersOnly);
    FIELDS(requiredStoryFlag, disableAtStoryFlag, restoreAtStoryFlag);
    EVENTS(PlaySound);
}

void ParentActivator::Begin() {
    if (!SuitsHeroAndMode()) DisableObject();
    if (!SuitsStory()) {
        activationMode = NEVER_ACTIVE;
        // A story mismatch always switches the object off; destroyForCharactersOnly only spares it
        // the despawn.
        if (!destroyForCharactersOnly) DisableObject();
    }
    StageObject::Begin();
}

void ParentActivator::CheckContent(const Node& where) const {
    if (std::max({requiredStoryFlag, disableAtStoryFlag, restoreAtStoryFlag}) >= SlotData::MAX_STORY_FLAGS)
        where.Report("there is no story flag of that number");
}

void ParentActivator::DisableObject() {
    activationMode = NEVER_ACTIVE;
    if (destroyIfUnqualified) Despawn();
}

bool ParentActivator::SuitsHeroAndMode() const {
    if (disableInClassicMode && SlotData::gameMode == HXGameMode::CLASSIC) return false;
    // The order must match what HeroIndex returns.
    return FixedArray<bool, 4>{{zeriv, vadod, dadaz, rerir}}[HeroIndex(SlotData::character)];
}

bool ParentActivator::SuitsStory() const {
    if (IsSet(restoreAtStoryFlag)) return true;
    // With required 5 and disable 9, the object is there while 5 is set and 9 is not; a set
    // restore flag has already returned true.
    return (requiredStoryFlag <= 0 || IsSet(requiredStoryFlag)) && !IsSet(disableAtStoryFlag);
}

}  // namespace headlong
