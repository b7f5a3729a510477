/*
 * Shows a scrolling grid of badges through a fixed window of cells. State_Badges turns input into
 * a column, a row within the window and the offset of the window's first row; UpdateBadges then
 * redraws the cells, texts and scroll thumb from these three. Tick runs the state and eases the
 * menu toward its place. An id of -1 stands for an empty place throughout.
 */
#include "game/menus/extras/menu_gallery.hpp"

#include <string>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/held_scroll.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuGallery, Component) {
    FIELDS(badgeCursor, badgeOrder, badges, badgeSprites, badgeBlankSprites, badgeScrollbar, badgeName,
           badgeDescription);
}

void MenuGallery::CheckContent(const Node& where) const {
    if (badgeOrder.Count() <= kColumns)
        where.ReportAt("badgeOrder",
                       "needs more than 7 badges: the scroll thumb divides by the rows less one");
    for (const int id : badgeOrder) {
        if (id < 0 || id >= badgeSprites.Count()) {
            where.ReportAt("badgeOrder", "lists a badge that has no medal in `badgeSprites`");
            break;
        }
    }
    if (badges.Count() != kColumns * kVisibleRows) where.ReportAt("badges", "needs the 21 cells of 7 by 3");
    for (const int id : badgeOrder) {
        const int category = Badges::GetBadgeCategory(id);
        if (category < 0 || category >= badgeBlankSprites.Count()) {
            where.ReportAt("badgeBlankSprites", "needs a blank medal for every badge category");
            break;
        }
    }
    // IsShown accepts each id below this count and UpdateBadges then asks Badges about it, so the
    // medals must not outnumber the badges.
    if (badgeSprites.Count() > Badges::kBadgeCount)
        where.ReportAt("badgeSprites", "has more medals than there are badges");
}

void MenuGallery::Begin() {
    // Stored before UpdateBadges moves the thumb, which is placed relative to this.
    badgeScrollbarStart = badgeScrollbar->LocalPosition();
    badgeName->GetTextMesh();
    badgeDescription->GetTextMesh();
    UpdateBadges();
    state = &MenuGallery::State_Badges;
}

void MenuGallery::Tick() {
    if (MenuStep()) state.Run(*this);
    const float f = HXStage::frameScale;
    // State_Badges may have destroyed the object during this tick.
    if (!object) return;
    const float y = object->LocalPosition().y;
    // Keeps (5f - 1) / 5f of the height: at f = 1 a height of 100 becomes 80, then 64; at f = 2 it
    // becomes 90, a smaller step.
    object->SetLocalPosition(Vec3(0, y * (5 * f - 1) / (5 * f), 0));
}

bool MenuGallery::Earned(int id) {
    return HXSaveManager::badges.HasIndex(id) && HXSaveManager::badges[id] != 0;
}

int MenuGallery::SelectedBadge() const {
    // Column 2 of window row 1 at offset 3 gives (1 + 3) * 7 + 2 = 30. With 30 badges the last
    // index is 29, so the answer is -1.
    const int index = (currentBadgeRow + currentBadgeRowOffset) * kColumns + currentBadgeColumn;
    return badgeOrder.HasIndex(index) ? badgeOrder[index] : -1;
}

void MenuGallery::State_Badges() {
    HXMenuInput& input = HXStage::menuInput;
    if (input.confirm || input.cancel) {
        HXAudio::PlaySfx(HXAudio::SFX_SELECT);
        Destroy(object);
        return;
    }
    const int row = currentBadgeRow + currentBadgeRowOffset;
    const int rows = GridRows();
    // Off either end of a row the cursor carries on along the next, in the same press.
    if (input.right) {
        if (currentBadgeColumn < kColumns - 1) {
            ++currentBadgeColumn;
            HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
        } else if (row < rows - 1) {
            currentBadgeColumn = 0;
            // Just the column is set here; the block below takes this as a press of down, moves
            // the row and plays the sound.
            input.down = true;
        }
    } else if (input.left) {
        if (currentBadgeColumn > 0) {
            --currentBadgeColumn;
            HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
        } else if (row > 0) {
            currentBadgeColumn = kColumns - 1;
            input.up = true;
        }
    }
    if (input.down) {
        if (currentBadgeRow < kVisibleRows - 1) {
            ++currentBadgeRow;
            HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
        } else if (currentBadgeRowOffset < rows - kVisibleRows) {
            // The window scrolls once the cursor is on its bottom row. Thirty badges fill 5 rows,
            // so the offset stops at 2, where the bottom row shows grid row 4.
            ++currentBadgeRowOffset;
            HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
        }
    } else if (input.up) {
        if (currentBadgeRow < 1) {
            if (currentBadgeRowOffset > 0) {
                --currentBadgeRowOffset;
                HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
            }
        } else {
            --currentBadgeRow;
            HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
        }
    }
    // This counts cells of the window, so the row offset stays out of it.
    const int cell = currentBadgeColumn + currentBadgeRow * kColumns;
    if (badges.HasIndex(cell)) badgeCursor->SetPosition(badges[cell]->object->Position());
    UpdateBadges();
}

void MenuGallery::UpdateBadges() {
    for (int i = 0; i < badges.Count(); ++i) {
        const int index = i + currentBadgeRowOffset * kColumns;
        const int id = badgeOrder.HasIndex(index) ? badgeOrder[index] : -1;
        Asset<Sprite> look;
        if (IsShown(id)) {
            look = Earned(id) ? badgeSprites[id] : badgeBlankSprites[Badges::GetBadgeCategory(id)];
        }
        // An empty look is assigned too, which clears a cell that held a medal before the scroll.
        badges[i]->sprite = look;
    }

    const int id = SelectedBadge();
    std::string name;
    std::string description;
    if (IsShown(id)) {
        const bool earned = Earned(id);
        name = earned ? std::string(Badges::GetBadgeName(id)) : "? ? ?";
        // An unearned badge keeps its name hidden even where its description is told.
        const bool told = Badges::GetBadgeVisibility(id) > 0 || Badges::GetGameClearStatus() || earned;
        description = told ? HXStage::WrapText(Badges::GetBadgeDescription(id), kWrapColumns) : "? ? ? ?";
    }
    badgeName->GetTextMesh()->SetText(name);
    badgeDescription->GetTextMesh()->SetText(description);

    const int rows = GridRows();
    // The cast keeps the division from dropping the fraction: grid row 1 out of 5 rows gives 0.25
    // and puts the thumb 28 pixels below its start.
    const float along =
        rows > 1 ? static_cast<float>(currentBadgeRow + currentBadgeRowOffset) / (rows - 1) : 0;
    badgeScrollbar->SetLocalPosition(badgeScrollbarStart - Vec3(0, along * kThumbTravel, 0));
}

void MenuGallery::EnhanceScrolling() {
    SpeedUpHeld(HXStage::menuInput, HeldAxis::VERTICAL, scrollTimer, kScrollGrowth * HXStage::deltaTime,
                kScrollLimit);
}

}  // namespace headlong
