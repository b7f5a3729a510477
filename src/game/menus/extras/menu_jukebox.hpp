#pragma once

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXHudDigit;
class MenuCursor;
class MenuOption;
class MenuText;

/// The jukebox: every piece of the game's music as a vinyl on a grid three high that scrolls sideways ten
/// columns at a time. A vinyl earned plays from its start, turning while it plays; the one playing, or one
/// still locked, stops the music. Leaving starts again what played before.
class MenuJukebox final : public Component {
public:
    static constexpr int TRACK_ROWS = 3;
    static constexpr int TRACK_COLUMNS = 10;
    static constexpr int kIcons = TRACK_ROWS * TRACK_COLUMNS;
    static constexpr float kIconSpacing = 48;       ///< Pixels between two vinyls.
    static constexpr float kScrollbarTravel = 432;  ///< Pixels.
    static constexpr float kScrollGrowth = 0.025f;
    static constexpr float kScrollLimit = 2;
    static constexpr int FRAME_LOCKED = 0;
    static constexpr int FRAME_STILL = 1;
    static constexpr int kLastSpinFrame = 11;
    static constexpr float kSpinTicks = 5;  ///< A turn of the vinyl by one frame.
    static constexpr float kBarRest = 1;
    static constexpr float kBarPeak = 40;
    static constexpr float kLeaveTicks = 30;
    static constexpr float kAwayY = -360;

    HXObjectState state;
    Ref<Object> trackList;
    Ref<HXHudDigit> pfTrackIcon;  ///< Frame 0 locked, 1 still, 1 to 11 turning; a label as its child.
    Ref<Object> itemCursor;
    Ref<MenuCursor> cursor;  ///< Of Done.
    Ref<MenuText> currentTrack;
    Ref<MenuText> selectedTrack;   ///< Its first paragraph stands for a locked track.
    Array<Ref<Object>> soundwave;  ///< The equaliser's bars.
    Ref<MenuOption> optionDone;
    Ref<Object> scrollbar;
    Asset<AudioClip> sfxItemScroll;
    Array<Asset<AudioClip>> music;  ///< By track number.
    Array<int> soundtrackOrder;     ///< The track shown at each place, from 1; entry 0 unused.

    Array<Ref<HXHudDigit>> trackIcon;
    int currentRow = 0;
    int currentColumn = 0;
    int columnOffset = 0;  ///< The first column shown.
    int trackPlaying = 0;  ///< 0 for none.
    float scrollTimer = 0;
    float spinTimer = 0;
    int spinFrame = 1;
    float soundwaveTimer = 0;
    int currentSoundwave = 0;
    float genericTimer = 0;
    Asset<AudioClip> previousSong;

    static void Describe(Description<MenuJukebox>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();
    void State_Main();
    void State_Options();
    void State_Exit();

    /// The places of the grid: as many as there are tracks.
    int Places() const;
    /// The place under the cursor, from 1.
    int SelectedPlace() const { return TRACK_ROWS * (columnOffset + currentColumn) + currentRow + 1; }
    static bool Unlocked(int id);

private:
    void MoveRight();
    void MoveLeft();
    void ShowSelectedName();
    void Choose(int id);
    void ShowIcon(int icon);
    void DriveEqualiser();
    void ToDone();
};

}  // namespace headlong
