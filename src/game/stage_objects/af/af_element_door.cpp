#include "game/stage_objects/af/af_element_door.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_element_altar.hpp"

namespace headlong {

DESCRIBE_CLASS(AFElementDoor, HXBaseObject) {
    FIELDS(altars, door, eyes, activateGuardsAt, guardObjects, activateOnOpen, sfxDoorSlide, sfxDoorOpen);
}

// A flag with no piece of its own would light nothing: each of its altars' flags needs its piece. A flag past
// the pieces, set by a lock, is counted but shows on none.
void AFElementDoor::CheckContent(const Node& where) const {
    const int flags = HXSaveManager::stageDoorFlags.Count();
    for (const Ref<AFElementAltar>& altar : altars) {
        if (altar && !door.HasIndex(altar->doorID + 1))
            where.ReportAt("door", fmt::format("an element door needs piece {} for its altar of flag {}",
                                               altar->doorID + 1, altar->doorID));
    }
    if (altars.Count() > flags)
        where.ReportAt("altars", fmt::format("an element door opens on at most {} flags", flags));
}

void AFElementDoor::Begin() {
    doorStart.clear();
    for (const Ref<SpriteRenderer>& piece : door)
        doorStart.push_back(piece ? Vec2(piece->object->Position()) : Vec2());
    if (sfxDoorSlide) {
        quakeChannel = AudioCheck::CreateSource("ElementDoorAudioSource", object);
        quakeChannel->clip = sfxDoorSlide;
        quakeChannel->volume = HXSaveManager::volumeSfx;
    }
    StageObject::Begin();
}

void AFElementDoor::Tick() {
    const int count = LightPieces();
    WakeGuards(count);
    if (count < altars.Count()) return;
    SlidePieces();
    if (quakeChannel) quakeChannel->volume = HXSaveManager::volumeSfx;
    genericTimer = std::min(genericTimer + HXStage::deltaTime, kOpenDelay);
    if (genericTimer < kOpenDelay || doorTimer >= kSlide) return;
    Open();
}

WaitHint AFElementDoor::WaitFor(const HXPlayer& hero) {
    constexpr float kWaitsFrom = 400;  ///< Pixels before the door.
    if (doorTimer >= kSlide || genericTimer <= 0) return {};
    const float dx = position.x - hero.position.x;
    return {.waits = dx > 0 && dx < kWaitsFrom};
}

int AFElementDoor::LightPieces() {
    int count = 0;
    const auto& flags = HXSaveManager::stageDoorFlags;
    for (int i = 0; i < flags.Count(); ++i) {
        if (!flags[i]) continue;
        ++count;
        if (door.HasIndex(i + 1) && door[i + 1]) door[i + 1]->color = kWhite;
    }
    return count;
}

void AFElementDoor::WakeGuards(int count) {
    if (guardsActive || count < activateGuardsAt) return;
    for (const Ref<HXBaseObject>& guard : guardObjects) {
        if (guard) guard->activationMode = XY_RANGE;
    }
    guardsActive = true;
}

void AFElementDoor::SlidePieces() {
    const int n = door.Count();
    for (int i = 0; i < n; ++i) {
        if (!door[i]) continue;
        const float a = SlideAngle(i, n);
        const Vec2 at = doorStart[i] + Vec2(CosDeg(a), SinDeg(a)) * doorTimer;
        door[i]->object->SetPosition(at);
    }
}

void AFElementDoor::Open() {
    if (doorTimer == 0) {
        if (quakeChannel) quakeChannel->Play();
        for (const Ref<SpriteRenderer>& eye : eyes) {
            if (eye) eye->color = kWhite;
        }
    }
    doorTimer = std::min(doorTimer + kSlideSpeed * HXStage::deltaTime, kSlide);
    if (doorTimer >= kSlide) {
        if (quakeChannel) quakeChannel->Stop();
        HXAudio::PlaySfx(sfxDoorOpen);
        return;
    }
    if (doorTimer <= kShowOnOpenAt) return;
    for (const Ref<Object>& shown : activateOnOpen) {
        if (shown) shown->SetActive(true);
    }
}

}  // namespace headlong
