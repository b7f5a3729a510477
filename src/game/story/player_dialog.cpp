/*
 * Drives the dialogue box through four states that `Tick` runs while the stage is not paused:
 * closed, open, folding away and manual. Lines arrive by `Open`, which shows one at once, or by
 * `Queue`, which parks it until a state finds the front entry active and passes it to `OpenFront`.
 * `genericTimer` is shared by the open and closing states, so every change of line or state sets
 * it back to zero. Voices play on the channels of `voices`, while `listActiveAudioChannels`
 * remembers the order they started in, so that the oldest can be given up when all are busy.
 */
#include "game/story/player_dialog.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"

namespace headlong {

DESCRIBE_CLASS(PlayerDialog, Component) {
    FIELDS(pfName, pfText, portrait, background, talkBubbleTail, backgroundPlain, backgroundPortrait);
    FIELDS(textOffsetPlain, textOffsetPortrait, textWidthPlain, textWidthPortrait, allowVoiceOverlap);
    FIELDS(showWhilePaused, atTop, queue);
}

namespace {

/// Pixels below the top of the view of a box that opens there: its panel just under the edge.
constexpr float kTopOpenDepth = 128;
/// Pixels of a box's height, the same at the top and the foot of the view.
constexpr float kBoxHeight = kTopOpenDepth;
/// Pixels beyond a box's edge within which a ship counts as under it: about half the ship.
constexpr float kShipClearance = 24;

// Falls back to 360 when there is no stage camera, so a box can still be placed.
float ViewHeight() {
    return HXCamera::stageCamera ? HXCamera::stageCamera->ySize : 360;
}

// The boxes of the scene, so that a camera hotspot can give way while one of them speaks.
Array<Ref<PlayerDialog>> liveBoxes;

// The hotspot gets its answer through a function pointer set here, and the list starts empty.
const OnStartup resetBoxes([] {
    liveBoxes.clear();
    HXCameraHotspot::isDialogueRunning = &PlayerDialog::AnyIsSpeaking;
});

}  // namespace

// Drops boxes that no longer exist before asking the rest, since nothing else takes them off the
// list. A box in `State_Manual` counts as speaking for as long as it is active, whether or not a
// line is up.
bool PlayerDialog::AnyIsSpeaking() {
    std::erase_if(liveBoxes, [](const Ref<PlayerDialog>& box) { return !box; });
    for (const Ref<PlayerDialog>& box : liveBoxes) {
        if (box->object->IsActiveInScene() && (box->IsOpen() || box->state == &PlayerDialog::State_Manual))
            return true;
    }
    return false;
}

// Gathers the children that are active now, at every depth, for hiding during a pause. An inactive
// child is skipped with all that lies under it. The lambda is handed to itself because it cannot
// call itself by name.
void PlayerDialog::Begin() {
    liveBoxes.push_back(this);
    childObjects.clear();
    const auto gather = [&](const auto& self, const Object& parent) -> void {
        for (Object* child : parent.Children()) {
            if (!child->IsActive()) continue;
            childObjects.push_back(child);
            self(self, *child);
        }
    };
    gather(gather, *object);
    dictPausedChildrenActiveFlags.clear();
    voices.Make(*object);
    state = &PlayerDialog::State_Default;
}

// Local height of the box, counted downwards from zero: -128 for a box at the top, or -360 at the
// foot of a view 360 high.
float PlayerDialog::OpenY() const {
    return atTop && !atFoot ? -kTopOpenDepth : -ViewHeight();
}

void PlayerDialog::GiveWayToTheShip() {
    const Ref<HXSchmupManager> flight = HXSchmupManager::current;
    const HXCamera* camera = HXCamera::stageCamera.Get();
    if (!atTop || !flight || !flight->player || !camera) {
        atFoot = false;
        return;
    }
    // How far the ship is below the top of the view, in the view's own pixels. In a view 360 high
    // the box moves down when this is under 152 (128 + 24) and back up when it is over 208 (360 -
    // 152). Between the two it stays where it is, so a ship hovering near one limit does not make
    // it flicker.
    const float depth = (camera->top - flight->player->position.y) / camera->GetZoom();
    if (depth < kBoxHeight + kShipClearance) atFoot = true;
    if (depth > ViewHeight() - kBoxHeight - kShipClearance) atFoot = false;
}

void PlayerDialog::Tick() {
    if (!fastForward) voices.SetVolume(HXSaveManager::volumeVoices);
    // Comes before the state runs, so that the state places the box by this tick's answer.
    GiveWayToTheShip();
    if (state && !HXStage::IsPaused()) state.Run(*this);
    // `hidden` makes each of these run once per pause, not on every tick of it.
    if (HXStage::IsPaused() && !hidden) {
        HideForPause();
    } else if (hidden && !HXStage::IsPaused()) {
        ShowAfterPause();
    }
    if (!hidden) {
        // Called for its side effect: it strikes finished voices off the active list and adds any
        // that are playing unlisted.
        for (int i = 0; i < I32_Total_AudioChannels; ++i) IsAudioChannelFree(i);
    }
    if (targetObject && talkBubbleTail && HXCamera::stageCamera) {
        const HXCamera& camera = *HXCamera::stageCamera;
        // The tail follows the speaker but stays between 40 and 580: a speaker 10 to the right of
        // the view's left edge gives 26, which becomes 40, and one at 300 gives 316. The division
        // by the zoom comes after the clamp.
        const float x =
            std::min(std::max(targetObject->position.x - camera.left + kTailOffsetX, kTailMinX), kTailMaxX);
        const Vec3 at = talkBubbleTail->LocalPosition();
        talkBubbleTail->SetLocalPosition(x / camera.GetZoom(), at.y, at.z);
    }
}

void PlayerDialog::HideForPause() {
    hidden = true;
    if (!showWhilePaused) {
        if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) own->SetEnabled(false);
        for (const Ref<Object>& child : childObjects) {
            if (!child) continue;
            // The flag is noted before the child is switched off, so that a tail hidden by a
            // portrait line does not reappear after the pause.
            dictPausedChildrenActiveFlags[child.Get()] = child->IsActive();
            child->SetActive(false);
        }
    }
    voices.FollowPause(true);
}

void PlayerDialog::ShowAfterPause() {
    hidden = false;
    if (!showWhilePaused) {
        if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) own->SetEnabled(true);
        for (const Ref<Object>& child : childObjects) {
            if (!child) continue;
            const auto recorded = dictPausedChildrenActiveFlags.find(child.Get());
            // A child with no record is switched on.
            child->SetActive(recorded == dictPausedChildrenActiveFlags.end() || recorded->second);
            if (recorded != dictPausedChildrenActiveFlags.end())
                dictPausedChildrenActiveFlags.erase(recorded);
        }
    }
    voices.FollowPause(false);
}

// States.

void PlayerDialog::Unfold(float height) {
    // Only the vertical scale eases; the horizontal one is set straight to 1, since the closed
    // state leaves it at 0.
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(0, OpenY(), at.z);
    object->SetLocalScale(1, EaseToward(object->LocalScale().y, height, Easing::PerFrameRate()), 1);
}

void PlayerDialog::SetTalking(bool talking) {
    if (!HXStage::currentStage) return;
    if (const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer())
        player->isTalking = talking;
}

// Closed: the box waits in its place at zero scale until a line is queued.
void PlayerDialog::State_Default() {
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(0, OpenY(), at.z);
    object->SetLocalScale(0, 0, 0);
    if (queue[0].active) OpenFront();
}

void PlayerDialog::State_Open() {
    Unfold(1);
    genericTimer += HXStage::deltaTime;
    // The length is in seconds and the timer in ticks, hence the conversion. When time is up the
    // next line opens without the box folding first.
    if (genericTimer > currentAudioLength * HXStage::kTicksPerSecond) {
        genericTimer = 0;
        if (queue[0].active) {
            OpenFront();
        } else {
            targetObject = nullptr;
            state = &PlayerDialog::State_Close;
        }
    }
    SetTalking(true);
    HXAudio::quietTimer = 5;
}

// The queue is not looked at while folding, so a line queued now waits until the closed state
// takes it up. A direct `Open` takes effect at once.
void PlayerDialog::State_Close() {
    Unfold(0);
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kCloseTicks) {
        genericTimer = 0;
        state = &PlayerDialog::State_Default;
    }
    SetTalking(false);
}

// Holds the box at full size and leaves its position to the owner. Lines have no timer here: a
// queued one replaces the current one on the next tick.
void PlayerDialog::State_Manual() {
    object->SetLocalScale(1, 1, 1);
    if (queue[0].active) OpenFront();
}

void PlayerDialog::OpenFront() {
    // A copy, so the line does not depend on the slot that `UpdateQueue` overwrites.
    const DialogQueue front = queue[0];
    Open(front.name, front.text, front.portrait, front.audio, front.lengthOffset);
    UpdateQueue();
}

// Lines.

void PlayerDialog::Layout(bool withPortrait) {
    if (!portrait) return;
    const Asset<Sprite>& panel = withPortrait ? backgroundPortrait : backgroundPlain;
    if (!panel) return;
    if (background) background->sprite = panel;
    if (pfText) {
        const Vec2 offset = withPortrait ? textOffsetPortrait : textOffsetPlain;
        const Vec3 at = pfText->object->LocalPosition();
        pfText->object->SetLocalPosition(offset.x, offset.y, at.z);
        if (const Ref<TextMesh> mesh = pfText->GetTextMesh()) {
            mesh->wrapWidth = static_cast<float>(withPortrait ? textWidthPortrait : textWidthPlain);
        }
    }
    if (talkBubbleTail) talkBubbleTail->SetActive(!withPortrait);
}

void PlayerDialog::Open(const std::string& name, const std::string& text, const Asset<Sprite>& p,
                        const Asset<AudioClip>& a, float lengthOffset) {
    // A manual box stays manual; from any other state the line opens the box.
    if (state != &PlayerDialog::State_Open && state != &PlayerDialog::State_Manual)
        state = &PlayerDialog::State_Open;
    if (portrait) {
        portrait->sprite = p;
        Layout(static_cast<bool>(p));
    }
    if (pfText) {
        if (const Ref<RichText> rich = pfText->GetTextMesh().As<RichText>()) {
            rich->disableAnimation = HXSaveManager::textAnimation == 0;
        }
        if (const Ref<TextMesh> mesh = pfText->GetTextMesh()) mesh->SetText(text);
    }
    if (pfName) {
        if (const Ref<TextMesh> mesh = pfName->GetTextMesh()) mesh->SetText(name);
    }
    if (a) {
        // The offset may be negative to cut a voice short: a clip of 4 seconds with -1 holds the
        // line for 3. A line without a voice lasts for the offset alone.
        currentAudioLength = a->Length() + lengthOffset;
        int index = 0;
        const Ref<AudioSource> channel = allowVoiceOverlap ? GetFreeAudioChannel(index) : voices.channel[0];
        channel->Stop();
        channel->clip = a;
        channel->Play();
        if (allowVoiceOverlap) {
            // Moves the channel to the back, keeping the least recently started in front: with 0,
            // 1, 2 listed, starting 0 again gives 1, 2, 0.
            std::erase(listActiveAudioChannels, index);
            listActiveAudioChannels.push_back(index);
        }
    } else {
        currentAudioLength = lengthOffset;
    }
    genericTimer = 0;
}

// Takes the first free slot. When every slot is taken the line is dropped.
void PlayerDialog::Queue(const std::string& name, const std::string& text, const Asset<Sprite>& p,
                         const Asset<AudioClip>& a, float lengthOffset) {
    for (DialogQueue& entry : queue) {
        if (entry.active) continue;
        entry = {.active = true,
                 .name = name,
                 .text = text,
                 .portrait = p,
                 .audio = a,
                 .lengthOffset = lengthOffset};
        return;
    }
}

// Shifts the waiting lines forward and blanks the last slot. With a capacity of one the loop does
// nothing and the blanking alone empties the queue.
void PlayerDialog::UpdateQueue() {
    for (int i = 0; i + 1 < queue.Count(); ++i) queue[i] = queue[i + 1];
    queue[queue.Count() - 1] = DialogQueue{};
}

std::string_view PlayerDialog::SpeakerName(int speaker) const {
    if (!pfName || speaker < 0 || speaker >= pfName->paragraph.Count()) return {};
    return pfName->paragraph[speaker];
}

void PlayerDialog::Close() {
    voices.StopAndClearAll();
    genericTimer = 0;
    if (state != &PlayerDialog::State_Manual) state = &PlayerDialog::State_Close;
    // Blank entries, but as many as before, because the array's length is the capacity.
    queue = Array<DialogQueue>(queue.size());
}

void PlayerDialog::FastForward() {
    for (const Ref<AudioSource>& channel : voices.channel.items) {
        if (!channel->clip) continue;
        // On a single channel, a voice meant to be cut short jumps to its cut: a 4 second clip
        // held for 3 goes to second 3. Otherwise the voice stops.
        if (!allowVoiceOverlap && currentAudioLength < channel->clip->Length()) {
            channel->Seek(currentAudioLength);
        } else {
            channel->Stop();
        }
    }
}

void PlayerDialog::StopAudio() {
    voices.StopAll();
}

void PlayerDialog::SetAudioSpeed(float s) {
    for (const Ref<AudioSource>& channel : voices.channel.items) channel->pitch = s;
    // Above normal speed the voices drop to 0.1, and this flag keeps `Tick` from putting the saved
    // volume back until the speed returns to 1 or less.
    fastForward = s > 1;
    if (fastForward) voices.SetVolume(0.1f);
}

// Channels.

bool PlayerDialog::IsAudioChannelFree(int index) {
    if (index < 0 || index >= I32_Total_AudioChannels) return false;
    // During a pause the list decides, not the source, so a held voice keeps its channel.
    if (hidden) return !listActiveAudioChannels.Contains(index);
    if (!voices.channel[index]->IsPlaying()) {
        std::erase(listActiveAudioChannels, index);
        return true;
    }
    if (!listActiveAudioChannels.Contains(index)) listActiveAudioChannels.push_back(index);
    return false;
}

Ref<AudioSource> PlayerDialog::GetFreeAudioChannel(int& freeAudioChannelIndex) {
    freeAudioChannelIndex = 0;
    if (!allowVoiceOverlap) return voices.channel[0];
    // With every channel busy, the voice that started longest ago gives up its place.
    if (listActiveAudioChannels.Count() >= I32_Total_AudioChannels) {
        freeAudioChannelIndex = listActiveAudioChannels[0];
        return voices.channel[freeAudioChannelIndex];
    }
    for (int i = 0; i < I32_Total_AudioChannels; ++i) {
        if (IsAudioChannelFree(i)) {
            freeAudioChannelIndex = i;
            return voices.channel[i];
        }
    }
    return voices.channel[0];
}

Ref<AudioSource> PlayerDialog::GetFreeAudioChannel() {
    int index = 0;
    return GetFreeAudioChannel(index);
}

int PlayerDialog::GetFreeAudioChannelIndex() {
    int index = 0;
    GetFreeAudioChannel(index);
    return index;
}

Ref<AudioSource> PlayerDialog::GetAudioChannel(int index) const {
    if (index < 0 || index >= I32_Total_AudioChannels) return nullptr;
    return voices.channel[index];
}

}  // namespace headlong
