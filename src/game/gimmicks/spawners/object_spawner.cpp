/*
 * Runs a repeating clock that lets out the first waiting object of a list at each interval.
 */
#include "game/gimmicks/spawners/object_spawner.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ObjectSpawner, HXBaseObject) {
    FIELDS(startOffset, spawnDelay, objectList);
}

void ObjectSpawner::Begin() {
    // With a startOffset of 40 and a spawnDelay of 60, the first release comes after 20 ticks.
    spawnTimer = startOffset;
    StageObject::Begin();
    // From here the stage switches it on while it is in range.
    object->SetActive(false);
}

void ObjectSpawner::Tick() {
    if (HXStage::IsPaused()) return;
    spawnTimer += HXStage::deltaTime;
    if (spawnTimer < spawnDelay) return;
    for (const Ref<HXBaseObject>& waiting : objectList) {
        if (!waiting || waiting->activationMode != NEVER_ACTIVE) continue;
        waiting->activationMode = ALWAYS_ACTIVE;
        waiting->object->SetActive(true);
        break;
    }
    // Subtracting keeps the overshoot: a clock at 60.5 goes on from 0.5. It also happens when
    // nothing was waiting, so missed releases do not pile up.
    spawnTimer -= spawnDelay;
}

}  // namespace headlong
