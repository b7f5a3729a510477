/*
 * Runs the jukebox screen as a small state machine: Begin builds thirty reusable icons and fades
 * the current song, then Tick runs the grid, the Done option or the exit. A grid cell leads to a
 * place, a place to a track number through soundtrackOrder, and that number to its clip, name and
 * unlocked flag. Choose sets trackPlaying, which both the turning vinyl and the equaliser read. A
 * request against pausing stands from Begin until State_Exit withdraws it.
 */
#include "game/menus/extras/menu_jukebox.hpp"

#include <algorithm>
#include <string>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/held_scroll.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuJukebox, Component) {
    FIELDS(trackList, pfTrackIcon, itemCursor, cursor, currentTrack, selectedTrack, soundwave, optionDone);
    FIELDS(scrollbar, sfxItemScroll, music, soundtrackOrder);
}

void MenuJukebox::CheckContent(const Node& where) const {
    const int tracks = HXSaveManager::MAX_MUSIC_TRACKS;
    if (soundtrackOrder.Count() != tracks)
        where.ReportAt("soundtrackOrder",
                       "needs 91 entries: one unused, then the track at each of the 90 places");
    // These numbers later index the clips and the saved unlock flags, so they must lie from 1 to
    // 90. The loop stops at the first bad entry, so several mistakes still give one report.
    for (int p = 1; p < soundtrackOrder.Count(); ++p) {
        if (soundtrackOrder[p] < 1 || soundtrackOrder[p] >= tracks) {
            where.ReportAt("soundtrackOrder", "lists a track outside 1 to 90");
            break;
        }
    }
    if (music.Count() != tracks) where.ReportAt("music", "needs a clip for each track number, 0 to 90");
    for (int id = 1; id < music.Count(); ++id) {
        if (!music[id]) {
            where.ReportAt("music", "leaves a track without its clip");
            break;
        }
    }
    if (pfTrackIcon && pfTrackIcon->digitFrames.Count() != kLastSpinFrame + 1)
        where.ReportAt("pfTrackIcon", "needs 12 frames: locked, then the vinyl's 11 turns");
    if (!trackList || !pfTrackIcon || !itemCursor || !cursor || !currentTrack || !selectedTrack ||
        !optionDone || !scrollbar)
        where.Report("a jukebox needs its list, icon, cursors, both names, Done and the scroll bar");
    if (selectedTrack && selectedTrack->paragraph.empty())
        where.ReportAt("selectedTrack", "needs the name shown for a locked track as its first paragraph");
}

int MenuJukebox::Places() const {
    // Entry 0 is no place, hence the minus one: 91 flags and 91 order entries give places 1 to 90.
    // Taking the shorter array keeps each place a valid index into both.
    return std::min(HXSaveManager::musicTracks.Count(), soundtrackOrder.Count()) - 1;
}

bool MenuJukebox::Unlocked(int id) {
    return HXSaveManager::musicTracks.HasIndex(id) && HXSaveManager::musicTracks[id];
}

void MenuJukebox::Begin() {
    for (int column = 0; column < TRACK_COLUMNS; ++column) {
        for (int row = 0; row < TRACK_ROWS; ++row) {
            // Icons are stored column by column, so index i is 3 * column + row, and ShowIcon and
            // SelectedPlace count the same way. With columnOffset 4, the icon at column 2, row 1
            // has index 7 and shows place 7 + 12 + 1 = 20, which SelectedPlace also returns there.
            const Ref<HXHudDigit> icon = Instantiate(pfTrackIcon, {.parent = trackList});
            icon->object->SetLocalPosition(kIconSpacing * column, -kIconSpacing * row, 0);
            trackIcon.push_back(icon);
        }
    }
    cursor->object->SetActive(false);
    // Read before the fade, while the song from outside is still the current one; State_Options
    // starts it again on leaving.
    previousSong = HXAudio::GetCurrentMusic();
    HXAudio::FadeMusic();
    HXStage::currentStage->SetRequestDisablePausing(this);
    state = &MenuJukebox::State_Main;
}

void MenuJukebox::Tick() {
    if (!HXStage::IsPaused() && state != &MenuJukebox::State_Exit) HXStage::UpdateMenuInput(false);
    if (HXStage::objectsRegistered) state.Run(*this);
}

void MenuJukebox::UpdateMenuPosition() {
    EaseLocalY(*object, kMenuOpenY, 5 * HXStage::frameScale);
    itemCursor->SetLocalPosition(kIconSpacing * currentColumn, -kIconSpacing * currentRow, 0);
    const int lastColumn = (Places() + 1) / TRACK_ROWS - 1;
    // With 90 places the last column is 29, so column 4 at offset 5 lies 9/29 along and puts the
    // bar at about 134 of its 432 pixels. The max with 1 prevents a division by zero when there is
    // a single column.
    const float along =
        std::clamp(static_cast<float>(currentColumn + columnOffset) / std::max(lastColumn, 1), 0.0f, 1.0f);
    const Vec3 bar = scrollbar->LocalPosition();
    scrollbar->SetLocalPosition(kScrollbarTravel * along, bar.y, bar.z);
    for (int i = 0; i < trackIcon.Count(); ++i) ShowIcon(i);
    DriveEqualiser();
}

void MenuJukebox::ShowIcon(int i) {
    const int k = i + TRACK_ROWS * columnOffset;
    HXHudDigit& icon = *trackIcon[i];
    if (k >= Places()) {
        icon.object->SetActive(false);
        return;
    }
    icon.object->SetActive(true);
    if (const Ref<TextMesh> label = icon.object->GetInChildren<TextMesh>())
        label->SetText(std::to_string(k + 1));
    const int id = soundtrackOrder[k + 1];
    if (!Unlocked(id)) {
        icon.SetDigitValue(FRAME_LOCKED);
    } else if (id == trackPlaying) {
        // The turn advances only while the playing track's icon is on screen; scrolled away, it
        // halts at its frame. The loop spends 5 ticks a frame and keeps the remainder, and after
        // frame 11 it returns to 1, since 0 is the locked picture.
        spinTimer += HXStage::frame;
        while (spinTimer >= kSpinTicks) {
            spinTimer -= kSpinTicks;
            spinFrame = spinFrame >= kLastSpinFrame ? 1 : spinFrame + 1;
        }
        icon.SetDigitValue(spinFrame);
    } else {
        icon.SetDigitValue(FRAME_STILL);
    }
}

// Each tick one bar leaps while music plays; all of them sink back to their rest.
void MenuJukebox::DriveEqualiser() {
    // Without bars the modulo below would divide by zero.
    if (soundwave.empty()) return;
    soundwaveTimer += HXStage::frame;
    if (soundwaveTimer >= 1) {
        soundwaveTimer = 0;
        if (trackPlaying != 0) {
            Object& bar = *soundwave[currentSoundwave];
            const Vec3 scale = bar.LocalScale();
            // The leap lies from 1 to 40: a draw of 12 gives 13, one of 39.5 is cut to 40. A bar
            // that already stands higher keeps its height.
            const float leap = std::min(Random::Float(0, kBarPeak) + 1, kBarPeak);
            bar.SetLocalScale(scale.x, std::max(scale.y, leap), scale.z);
        }
        currentSoundwave = (currentSoundwave + 1) % soundwave.Count();
    }
    for (const Ref<Object>& bar : soundwave) {
        const Vec3 scale = bar->LocalScale();
        bar->SetLocalScale(scale.x, std::max(scale.y - HXStage::frame, kBarRest), scale.z);
    }
}

// The cursor first crosses the ten visible columns, then the window moves on by one column a step
// until its 30 icons reach the last place. With 90 places that ends at offset 20, as 60 + 30 is no
// longer below 90; the next step wraps to the first column.
void MenuJukebox::MoveRight() {
    if (currentColumn < TRACK_COLUMNS - 1) {
        ++currentColumn;
    } else if (TRACK_ROWS * columnOffset + kIcons < Places()) {
        ++columnOffset;
    } else {
        currentColumn = 0;
        columnOffset = 0;
    }
}

void MenuJukebox::MoveLeft() {
    if (currentColumn > 0) {
        --currentColumn;
    } else if (columnOffset >= 1) {
        --columnOffset;
    } else {
        // Left of the very first column lies the far end: the cursor goes to column 9 and the
        // offset rises to the same limit at which MoveRight stops.
        currentColumn = TRACK_COLUMNS - 1;
        while (TRACK_ROWS * columnOffset + kIcons < Places()) ++columnOffset;
    }
}

void MenuJukebox::ToDone() {
    itemCursor->SetActive(false);
    cursor->object->SetActive(true);
    optionDone->selected = true;
    state = &MenuJukebox::State_Options;
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuJukebox::State_Main() {
    UpdateMenuPosition();
    HXMenuInput& input = HXStage::menuInput;
    SpeedUpHeld(input, HeldAxis::HORIZONTAL, scrollTimer, kScrollGrowth * HXStage::deltaTime, kScrollLimit);
    if (input.right) {
        MoveRight();
        HXAudio::PlayMenuSfx(sfxItemScroll);
    } else if (input.left) {
        MoveLeft();
        HXAudio::PlayMenuSfx(sfxItemScroll);
    } else if (input.down) {
        if (currentRow < TRACK_ROWS - 1) {
            ++currentRow;
            HXAudio::PlayMenuSfx(sfxItemScroll);
        } else {
            ToDone();
            // Returning here keeps a confirm pressed in the same tick from also choosing a track.
            return;
        }
    } else if (input.up && currentRow > 0) {
        --currentRow;
        HXAudio::PlayMenuSfx(sfxItemScroll);
    }
    ShowSelectedName();
    const int p = SelectedPlace();
    // The grid can have cells past the last place, and those must not index soundtrackOrder.
    if (input.confirm && p <= Places()) Choose(soundtrackOrder[p]);
}

void MenuJukebox::ShowSelectedName() {
    const int p = SelectedPlace();
    if (p > Places()) {
        selectedTrack->GetTextMesh()->SetText("");
        return;
    }
    const int id = soundtrackOrder[p];
    if (Unlocked(id)) {
        selectedTrack->GetTextMesh()->SetText(HXSaveManager::GetMusicTrackName(id));
    } else {
        selectedTrack->Show(0);
    }
}

// A vinyl earned starts from its beginning; the one playing, or one still locked, stops the music.
void MenuJukebox::Choose(int id) {
    // A track without a clip changes nothing, not even the music now playing.
    if (!music.HasIndex(id) || !music[id]) return;
    if (id != trackPlaying && Unlocked(id)) {
        trackPlaying = id;
        HXAudio::PlayMusic(music[id], 0);
        currentTrack->GetTextMesh()->SetText(HXSaveManager::GetMusicTrackName(id));
        return;
    }
    trackPlaying = 0;
    HXAudio::FadeMusic();
    currentTrack->GetTextMesh()->SetText("");
}

void MenuJukebox::State_Options() {
    UpdateMenuPosition();
    const HXMenuInput& input = HXStage::menuInput;
    if (input.up) {
        itemCursor->SetActive(true);
        cursor->object->SetActive(false);
        optionDone->selected = false;
        state = &MenuJukebox::State_Main;
        HXAudio::PlayMenuSfx(sfxItemScroll);
    } else if (input.confirm) {
        HXAudio::PlayMusic(previousSong, 0);
        cursor->optionSelected = true;
        state = &MenuJukebox::State_Exit;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
}

void MenuJukebox::State_Exit() {
    EaseLocalY(*object, kAwayY, 5 * HXStage::frameScale);
    // The menu gets just over 30 ticks to slide away before it is destroyed.
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kLeaveTicks) return;
    HXStage::currentStage->ResetRequestDisablePausing(this);
    Destroy(object);
}

}  // namespace headlong
