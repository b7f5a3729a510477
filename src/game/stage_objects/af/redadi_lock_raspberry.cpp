/*
 * Turns a creature toward the heroes and, during a stretch of its "Raspberry" clip, launches
 * sparks at them. It starts no clip and sets no velocity itself: Tick only reads both, so whatever
 * drives them from elsewhere decides when it sprays and when it flies off. The sound comes
 * separately, through the MakeRaspberry event.
 */
#include "game/stage_objects/af/redadi_lock_raspberry.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(RedadiLockRaspberry, HXBaseObject) {
    FIELDS(sfxRaspberry);
    EVENTS(MakeRaspberry);
}

void RedadiLockRaspberry::CheckContent(const Node& where) const {
    if (!object->Get<Animator>())
        where.Report("the raspberry creature needs an animator with \"Sad\", \"Raspberry\" and \"Flee\"");
}

void RedadiLockRaspberry::Begin() {
    animator = object->Get<Animator>();
    StageObject::Begin();
}

// Flying off, it does nothing else; sitting, it turns to each hero in turn and sprays each of them.
void RedadiLockRaspberry::Tick() {
    position.y += velocity.y * HXStage::deltaTime;
    if (velocity.y != 0) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // A hero exactly in line counts as being on the right. With several heroes the last one in
        // the loop decides which way it is left facing.
        const float s = player.position.x - position.x >= 0 ? 1.0f : -1.0f;
        const Vec3 size = object->LocalScale();
        object->SetLocalScale(Vec3(s, size.y, size.z));
        scale.x = s;
        if (!animator || !animator->IsPlaying("Raspberry")) continue;
        const float t = animator->NormalizedTime();
        // Both bounds are exclusive, and each tick between them launches one spark per hero.
        if (t <= kSprayFrom || t >= kSprayTo || !Spark::IsRegistered()) continue;
        const Vec2 flight{s * Random::Float(6, 8), Random::Float(-3, 3)};
        if (const Ref<Spark> spark =
                Spark::Launch({position.x + kMouth.x * s, position.y + kMouth.y}, flight)) {
            spark->object->SetLocalScale(Vec3(0.3f, 0.3f, 1));
            if (spark->spriteRenderer) spark->spriteRenderer->sortingOrder = -2;
        }
    }
}

void RedadiLockRaspberry::MakeRaspberry() {
    HXAudio::PlaySfx(sfxRaspberry);
}

}  // namespace headlong
