/*
 * Keeps a menu's options as a list of entries and walks `selection` through them. Bind comes
 * first, since the methods that take an index expect it to name an entry. Navigate and Settle
 * change the selection but move nothing on the screen; Highlight, and for plain buttons AimX with
 * Glide or Snap, bring the picture into line with it.
 */
#include "game/hud/elements/option_column.hpp"

#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/stage/menu_input.hpp"

namespace headlong {

void OptionColumn::Bind(const Array<Ref<Object>>& buttons, Ref<MenuCursor> columnCursor,
                        OptionColumnStyle columnStyle) {
    entries.clear();
    for (const Ref<Object>& button : buttons) Adopt(button, button->Get<MenuOption>());
    cursor = columnCursor;
    style = columnStyle;
    // Needs the new entries, as it takes the range from their count. `selection` is left as it
    // was.
    Unconfine();
}

void OptionColumn::Bind(const Array<Ref<MenuOption>>& options, Ref<MenuCursor> columnCursor,
                        OptionColumnStyle columnStyle) {
    entries.clear();
    for (const Ref<MenuOption>& option : options) Adopt(option->object, option);
    cursor = columnCursor;
    style = columnStyle;
    Unconfine();
}

// Plain buttons come with a null `option`, and the renderer may be null too. The target x begins
// at the resting x, so a column that is never aimed glides to where it started.
void OptionColumn::Adopt(Ref<Object> button, Ref<MenuOption> option) {
    const Vec3 start = button->Position();
    entries.push_back({.button = button,
                       .option = option,
                       .renderer = button->Get<SpriteRenderer>(),
                       .start = start,
                       .targetX = start.x});
}

bool OptionColumn::IsLocked(int index) const {
    const Entry& entry = entries[index];
    // An option's own flag decides, because its menu may set it without going through the column.
    return entry.option ? entry.option->locked : entry.locked;
}

void OptionColumn::SetLocked(int index, bool locked) {
    Entry& entry = entries[index];
    entry.locked = locked;
    if (entry.option) entry.option->locked = locked;
}

void OptionColumn::SetShown(int index, bool shown) {
    entries[index].button->SetActive(shown);
}

bool OptionColumn::IsSkipped(int index) const {
    // Tested before the entry is read, so an index outside the range never reaches the list.
    if (index < first || index > last) return true;
    return !entries[index].button->IsActive() || (style.skipsLocked && IsLocked(index));
}

void OptionColumn::Confine(int firstIndex, int lastIndex) {
    first = firstIndex;
    last = lastIndex;
}

// Walks the whole column, not just the confined range, and lets IsSkipped reject the rest. With
// five options confined to 2 and 3, going down from 3 passes 4, 0 and 1 and lands on 2, with
// `wrapped` set.
int OptionColumn::NextFrom(int from, int direction, bool& wrapped) const {
    wrapped = false;
    int index = from;
    // At most one round, so the walk ends even if `from` is not in the column and is never met
    // again.
    for (int tries = 0; tries < Count(); ++tries) {
        index += direction;
        if (index < 0 || index >= Count()) {
            if (!style.wraps) return -1;
            index = WrapIndex(index, Count());
            wrapped = true;
        }
        // Back at the start: there is nothing else to highlight.
        if (index == from) return -1;
        if (!IsSkipped(index)) return index;
    }
    return -1;
}

OptionColumn::Move OptionColumn::Step(int direction) {
    bool wrapped = false;
    const int next = NextFrom(selection, direction, wrapped);
    // No move, so no sound either.
    if (next < 0) return Move::NONE;
    selection = next;
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    return wrapped ? Move::WRAPPED : Move::STEPPED;
}

OptionColumn::Move OptionColumn::Navigate(const HXMenuInput& input) {
    // Up wins if both are pressed.
    if (input.up) return Step(-1);
    if (input.down) return Step(1);
    return Move::NONE;
}

// For use after options were hidden, locked or confined. If nothing else can be highlighted that
// way, the selection stays.
void OptionColumn::Settle(int direction) {
    if (!entries.HasIndex(selection) || !IsSkipped(selection)) return;
    bool wrapped = false;
    const int next = NextFrom(selection, direction, wrapped);
    if (next >= 0) selection = next;
}

void OptionColumn::Choose() const {
    // Only raises the flag; the cursor starts its flash on its own tick, and the menu waits for
    // that to end.
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void OptionColumn::Highlight(int highlighted) const {
    for (int i = 0; i < Count(); ++i) {
        if (entries[i].option) entries[i].option->selected = i == highlighted;
    }
    // `MenuOption`s keep gliding, so the cursor follows them only if this is called every frame.
    PlaceCursor(highlighted);
}

void OptionColumn::PlaceCursor(int highlighted) const {
    const Vec3 beside = entries[highlighted].button->Position();
    cursor->object->SetPosition(beside.x - style.cursorGap, beside.y, beside.z);
}

void OptionColumn::AimX(float regularX, float selectedX, int highlighted) {
    // Sets targets only; the buttons move in Glide or Snap.
    for (int i = 0; i < Count(); ++i) entries[i].targetX = i == highlighted ? selectedX : regularX;
}

// Moves one step per call, from wherever the buttons are. With k = 5, a button at x 100 aimed at
// 50 goes to 90. A k of 1 arrives at once.
void OptionColumn::Glide(float k, float yOffset) {
    for (const Entry& entry : entries) {
        const Vec3 at = entry.button->Position();
        entry.button->SetPosition(EaseToward(at.x, entry.targetX, k),
                                  EaseToward(at.y, entry.start.y + yOffset, k), at.z);
    }
}

void OptionColumn::Snap(float yOffset) {
    for (const Entry& entry : entries) entry.button->SetPosition(entry.targetX, entry.start.y + yOffset);
}

// Leaves the height and the targets alone, so a later Glide sets off again towards the last aim.
void OptionColumn::ResetX() {
    for (const Entry& entry : entries) {
        const Vec3 at = entry.button->Position();
        entry.button->SetPosition(entry.start.x, at.y, at.z);
    }
}

void OptionColumn::ShowPictures(const Array<Asset<Sprite>>& regular, const Array<Asset<Sprite>>& selected,
                                int highlighted) const {
    for (int i = 0; i < Count(); ++i) {
        // Both lists are read by the option's index, so they need a picture for each option that
        // has a renderer.
        if (entries[i].renderer) entries[i].renderer->sprite = i == highlighted ? selected[i] : regular[i];
    }
}

}  // namespace headlong
