#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

/// Someone who takes part in a story scene. It does nothing by itself: placed with `NEVER_ACTIVE`, it stays
/// out of sight until an event of a sequence calls it in, and then it poses, walks and speaks as the events
/// say. It is placed active, so that it has its place among the stage's objects from the start.
class StoryActor final : public StageObject<StoryActor> {};

}  // namespace headlong
