/*
 * Admits loops over a pool's active objects and turns those nested too deeply into empty ones.
 */
#include "game/runtime/stage/hx_object_pool.hpp"

#include "engine/base/log.hpp"

namespace headlong {

ActiveRangeBase::ActiveRangeBase(const HXObjectPool* pool) : walked(pool) {
    if (++openLoops <= kMaxNesting) return;
    log::Error("HXStage.ForEach loops are nested more than {} deep; the innermost is skipped", kMaxNesting);
    // `openLoops` stays raised, since the destructor lowers it for a skipped loop too.
    walked = nullptr;
}

}  // namespace headlong
