/*
 * Registers the actor under `HXBaseObject`, with no fields of its own.
 */
#include "game/story/story_actor.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(StoryActor, HXBaseObject);

}  // namespace headlong
