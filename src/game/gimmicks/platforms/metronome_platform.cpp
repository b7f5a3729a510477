/*
 * Swings a platform under its pivot in time with the stage's shared timer, going only a quarter as
 * far on one side. Tick derives the swing from platformAngle, sounds on entering the short side,
 * moves the platform with its riders, and lastly strings the chain links between the new position
 * and the pivot.
 */
#include "game/gimmicks/platforms/metronome_platform.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/platform_riders.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MetronomePlatform, HXBaseObject) {
    FIELDS(type, amplitude, swingAngle, platformSpeed, angleOffset, sfxMetronome, chainSprites);
}

void MetronomePlatform::Begin() {
    for (Ref<HXChildSprite>& link : chainSprites) {
        if (!link) continue;
        const Ref<Object> copy = Instantiate(Ref<Object>(link->object), {.position = object->Position()});
        // The slot now holds the copy, so Tick moves this platform's own links.
        link = copy->Get<HXChildSprite>();
        link->parentObject = this;
    }
    pivotPos = position;
    pivotReceived = true;
    colliderPlatform = object->Get<Collider>();
    StageObject::Begin();
}

void MetronomePlatform::Tick() {
    platformAngle = HXStage::platformTimer * platformSpeed + angleOffset;
    const float s = SinDeg(platformAngle);
    const float phase = std::fmod(platformAngle, 360.0f);
    const bool shortSide =
        (type == MetronomeTypes::LEFT && phase < 180) || (type == MetronomeTypes::RIGHT && phase > 180);
    // For LEFT with a swingAngle of 60, phase 90 gives 15 degrees and phase 270 gives -60. The
    // sides change where the swing is zero, so the platform does not jump.
    float swing = s * swingAngle;
    if (shortSide) {
        swing *= 0.25f;
        playSound = true;
    } else {
        playSound = false;
        hasSoundPlayed = false;
    }
    if (playSound && !hasSoundPlayed) {
        if (OnScreen(kTickView, -kTickView, kTickView, -kTickView)) HXAudio::PlaySfx(sfxMetronome);
        // Marked even when out of view, so the sound does not come late if the platform scrolls in
        // halfway through.
        hasSoundPlayed = true;
    }

    const Vec2 old = position;
    position =
        pivotPos + Vec2(std::floor(SinDeg(swing) * amplitude), std::floor(CosDeg(swing) * (0 - amplitude)));
    CarryGroundRiders(colliderPlatform, position - old);

    const int links = static_cast<int>(chainSprites.size());
    for (int i = 0; i < links; ++i) {
        if (!chainSprites[i]) continue;
        // Five links get 0, 0.25, 0.5, 0.75 and 1, from the platform to the pivot. A single link
        // would divide by zero, so it stays at the platform.
        const float share = links > 1 ? static_cast<float>(i) / static_cast<float>(links - 1) : 0.0f;
        chainSprites[i]->xOffset = (pivotPos.x - position.x) * share;
        chainSprites[i]->yOffset = (pivotPos.y - position.y) * share;
    }
}

}  // namespace headlong
