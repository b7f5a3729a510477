/*
 * Builds the credits from the saved records and then scrolls the camera target down past them.
 * Begin places the entries and shifts this object along with them, and the height it ends at
 * becomes endY, the end of the scroll. State_Default moves the view and starts the cast in order.
 * On reaching endY, Scroll selects the option, and confirming it leads through State_Exit, a short
 * delay, to the scene change. State_Wait then does nothing, so that change is requested once.
 */
#include "game/menus/extras/menu_credits.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Both limits equal 999 hours, 59 minutes, 59 seconds and the last unit below a full second, in
// hundredths here and in sixtieths below. A time at the limit already gets the capped text.
constexpr double kLongestPlayTime = 359999999;  // hundredths
constexpr double kLongestFileTime = 215999999;  // ticks
constexpr std::string_view kCappedTime = "999:59'59\"99+";
// Turns sixtieths of a second into hundredths. The largest remainder, 59, gives 98.33 and rounds
// to 98, so the field stays within two digits.
constexpr double kHundredthsPerFrame = 1.6666666;

std::string HoursToString(long long hours, long long minutes, long long seconds, long long hundredths) {
    return fmt::format("{}:{:02}'{:02}\"{:02}", hours, minutes, seconds, hundredths);
}

// Ranks count from 1 and digits from 0; a rank of 0 also shows digit 0 instead of going negative.
void ShowDigit(Object& entry, int rank) {
    entry.FindChild("rank")->Get<HXHudDigit>()->SetDigitValue(Max(rank - 1, 0));
}

}  // namespace

DESCRIBE_CLASS(MenuCredits, Component) {
    FIELDS(stageOrder, spriteStageIcon, pfStageEntry, pfArena, pfArenaEntry, startY, stageSpacing,
           arenaSpacing);
    FIELDS(characterArt, characterSprites, totalStageTime, totalFileTime, timeCapsules, timeCapsuleSprites,
           activateOnEnd);
    FIELDS(cursor, option, cast, castYOffset, castStartAnimation, castAnimation, castVoice, castVoiceDelay);
    FIELDS(cameraTarget, bgScroll, bgScrollMaxY, normalSpeed, fastForwardSpeed, nextScene, nextCutscene,
           bgmCredits);
}

// For example, 366150 hundredths give 1 hour, 61 % 60 = 1 minute, 3661 % 60 = 1 second and 50 left
// over: 1:01'01"50.
std::string MenuCredits::PlayTimeToString(double t) {
    if (t >= kLongestPlayTime) return std::string(kCappedTime);
    const auto total = static_cast<long long>(t);
    return HoursToString(total / 360000, total / 6000 % 60, total / 100 % 60, total % 100);
}

// The same layout from 60 ticks a second: 219690 ticks also give 1:01'01"50, the last 30 ticks
// becoming 50 hundredths.
std::string MenuCredits::FileTimeToString(double t) {
    if (t >= kLongestFileTime) return std::string(kCappedTime);
    const auto total = static_cast<long long>(t);
    const auto hundredths =
        static_cast<long long>(std::round(static_cast<double>(total % 60) * kHundredthsPerFrame));
    return HoursToString(total / 216000, total / 3600 % 60, total / 60 % 60, hundredths);
}

void MenuCredits::Begin() {
    bgStartY = bgScroll->object->Position().y;
    StartCast();

    const Ref<Object> channel = CreateObject("Voice Channel", object);
    voiceChannel = channel->Add<AudioSource>();
    voiceChannel->volume = HXSaveManager::volumeVoices;

    // The order matters: ListRecords moves this object and sums stageTimeAdd, so endY and the
    // displayed total are right only after it.
    ListRecords();
    endY = object->Position().y;
    ShowStoredValues();

    const int hero = static_cast<int>(HXSaveManager::character);
    HXAudio::PlayMusic(bgmCredits[hero], 0);
    if (cameraTarget) HXCamera::SetCameraTarget(cameraTarget->object);

    HXSaveManager::lastEventScene.clear();
    HXSaveManager::SaveToFile(HXSaveManager::fileSlot);
    accel = normalSpeed;
    state = &MenuCredits::State_Default;
}

void MenuCredits::StartCast() {
    for (int i = 0; i < cast.Count(); ++i) {
        if (const Ref<Animator> animator = cast[i]->object->Get<Animator>())
            animator->Play(castStartAnimation[i]);
    }
}

// Moves the list's write position and this object by the same step, which keeps endY in line with
// the length of the list.
void MenuCredits::Advance(float step) {
    currentY += step;
    object->Translate(Vec2(0, step));
}

void MenuCredits::ListRecords() {
    const auto placed = [&](const Ref<Object>& model) {
        const Vec3 at = model->LocalPosition();
        return Instantiate(model, {.position = Vec3(at.x, startY + currentY, at.z)});
    };
    for (int i = 0; i < stageOrder.Count(); ++i) {
        const int stage = stageOrder[i];
        const int record = HXSaveManager::timeRecord[stage];
        // A stage without a record takes no row, and the next entry closes up.
        if (record <= 0) continue;
        const Ref<Object> entry = placed(pfStageEntry);
        entry->FindChild("icon")->Get<SpriteRenderer>()->sprite = spriteStageIcon[i];
        entry->FindChild("name")->Get<TextMesh>()->SetText(HXSaveManager::GetStageName(stage));
        entry->FindChild("time")->Get<TextMesh>()->SetText(HXStage::TimeToString(record));
        ShowDigit(*entry, HXSaveManager::timeRank[stage]);
        Advance(stageSpacing);
        stageTimeAdd += record;
    }

    placed(pfArena);
    // Shortens the step by 24 whichever way the list runs: a spacing of -64 becomes -40.
    Advance(stageSpacing - kArenaGap * Sign(stageSpacing));

    for (int c = 0; c < kChallenges; ++c) {
        // Records and ranks are read one slot beyond the index used for the name: c = 0 reads slot
        // 1 and c = 18 reads slot 19.
        const int record = HXSaveManager::challengeRecord[c + 1];
        if (record <= 0) continue;
        const Ref<Object> entry = placed(pfArenaEntry);
        entry->FindChild("name")->Get<TextMesh>()->SetText(HXSaveManager::GetChallengeName(c));
        entry->FindChild("time")->Get<TextMesh>()->SetText(HXStage::TimeToString(record));
        ShowDigit(*entry, HXSaveManager::challengeRank[c + 1]);
        Advance(arenaSpacing);
    }
}

void MenuCredits::ShowStoredValues() {
    totalStageTime->SetText(PlayTimeToString(stageTimeAdd));
    totalFileTime->SetText(FileTimeToString(HXSaveManager::playTime));
    characterArt->sprite = characterSprites[static_cast<int>(HXSaveManager::character)];
    // The saved list and the scene's list may differ in length, so only the part they share is
    // filled.
    const int capsules = Min(HXSaveManager::timeCapsules.Count(), timeCapsules.Count());
    for (int i = 0; i < capsules; ++i) {
        timeCapsules[i]->sprite =
            HXSaveManager::timeCapsules[i] != 0 ? timeCapsuleSprites[i] : Asset<Sprite>();
    }
}

void MenuCredits::Tick() {
    if (MenuStep()) state.Run(*this);
}

bool MenuCredits::ReachedEnd() const {
    return !cameraTarget || cameraTarget->position.y <= endY;
}

bool MenuCredits::IsHeld() const {
    const HXMenuInput& input = HXStage::menuInput;
    return input.attackHold || input.jumpHold || input.specialHold || input.guardHold;
}

// The timer stops once it reaches 40, so the first test keeps the check from running a second
// time.
void MenuCredits::CheckBadges() {
    if (badgeTimer >= kBadgeTicks) return;
    badgeTimer += HXStage::deltaTime;
    if (badgeTimer < kBadgeTicks) return;
    HXSaveManager::GameClearBadgeCheck();
    // The slot was saved before these were earned: keep them even if the game is left from the title.
    HXSaveManager::SaveGlobalData();
}

void MenuCredits::State_Default() {
    CheckBadges();
    if (cameraTarget) {
        Scroll();
        CueCast();
        CountDownVoice();
    }
    if (option->selected && HXStage::menuInput.confirm) {
        cursor->optionSelected = true;
        state = &MenuCredits::State_Exit;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
}

// Speeds are negative because the view moves down, so Max limits the faster speed and Min the
// slower. With the defaults, holding a button takes 30 ticks from -1 to -4, and letting go takes
// 12 ticks back.
void MenuCredits::Scroll() {
    float& y = cameraTarget->position.y;
    if (y > endY) {
        y += accel * HXStage::deltaTime;
        accel = IsHeld() ? Max(accel - kSpeedUp * HXStage::deltaTime, fastForwardSpeed)
                         : Min(accel + kSlowDown * HXStage::deltaTime, normalSpeed);
        // Arrival is handled inside the y > endY branch, and y is then clamped to endY, so the
        // fade, the wake-ups and the selection happen once.
        if (y <= endY) {
            HXAudio::FadeMusic(kMusicFade);
            for (const Ref<HXBaseObject>& waiting : activateOnEnd) waiting->activationMode = ALWAYS_ACTIVE;
            option->selected = true;
        }
    }
    if (y <= endY) y = endY;

    const Vec3 at = bgScroll->object->Position();
    // The fraction measures from a height of 0: at -500 of -2000 the background is a quarter of
    // its way. An endY of 0 would divide by zero and counts as arrived.
    const float t = endY != 0 ? Clamp01(y / endY) : 1;
    bgScroll->position.y = Lerp(bgStartY, bgScrollMaxY, t);
    bgScroll->object->SetPosition(at.x, bgScroll->position.y, at.z);
}

void MenuCredits::CueCast() {
    if (currentCast >= cast.Count()) return;
    const int i = currentCast;
    // With no offset, a member at -300 starts once the camera is below -260. Only the current
    // member is tested, so the cast list has to be in the order the view meets them.
    if (cast[i]->position.y <= cameraTarget->position.y - kCastReach + castYOffset[i]) return;
    if (const Ref<Animator> animator = cast[i]->object->Get<Animator>()) animator->Play(castAnimation[i]);
    voiceChannel->clip = castVoice[i];
    if (castVoiceDelay[i] <= 0) {
        voiceChannel->Play();
    } else {
        voiceDelay = castVoiceDelay[i];
    }
    ++currentCast;
}

// Zero or less means that no voice is waiting; the clip plays on the tick that takes the delay
// down to zero.
void MenuCredits::CountDownVoice() {
    if (voiceDelay <= 0) return;
    voiceDelay -= HXStage::deltaTime;
    if (voiceDelay <= 0) voiceChannel->Play();
}

bool MenuCredits::HasWholeStory() const {
    if (HXSaveManager::gameMode == HXGameMode::CLASSIC || HXSaveManager::timeRecord[kTrueEndingStage] <= 0)
        return false;
    for (const std::uint8_t capsule : HXSaveManager::timeCapsules) {
        // A value of 3 still fails and 4 passes; a single capsule at 3 or less is enough to lead
        // to nextScene.
        if (capsule <= kOpenedLog) return false;
    }
    return true;
}

void MenuCredits::State_Exit() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kLeaveTicks) return;
    LeaveScene({.type = HXTransitionTypes::WIPE,
                .speed = kWipeSpeed,
                .scene = HasWholeStory() ? nextCutscene : nextScene,
                .menuToLoad = HXSaveManager::MENU_TITLE});
    state = &MenuCredits::State_Wait;
}

}  // namespace headlong
