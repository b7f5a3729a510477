/*
 * Once `SetRange` opens it, whatever the sizes given, it waits for the delay and for other events
 * to end.
 */
#include "game/story/sequence_cue.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {

DESCRIBE_CLASS(SequenceCue, DialogZone) {
    FIELDS(sequence, delay);
}

void SequenceCue::SetRange(float /*rangeX*/, float /*rangeY*/) {
    open = true;
}

void SequenceCue::Tick() {
    if (!open || !sequence) return;
    waited += HXStage::deltaTime;
    if (waited < delay || HXStage::eventIsActive) return;
    open = false;
    // A sequence already under way is not restarted.
    if (sequence->state == &HXEventSequence::State_Default) sequence->Activate(false);
}

}  // namespace headlong
