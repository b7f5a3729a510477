/*
 * Runs the arena menu as a small state machine. Begin counts the player's progress and fills
 * arrays indexed by button; Tick then runs one state at a time. State_Default reads the input,
 * State_WaitForMenu holds while a sub-menu is up, and State_Transition waits a moment before
 * leaving the scene. They share `genericTimer`, which locks confirming in the first and measures a
 * wait in the other two. Each state ends in UpdateMenuPosition, which eases the buttons and the
 * whole grid toward their targets.
 */
#include "game/arena/menu_arena.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_unlock.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

void ShowCount(const Ref<MenuText>& label, int completed, int unlocked) {
    if (!label) return;
    if (const Ref<TextMesh> text = label->GetTextMesh())
        text->SetText(fmt::format("{}/{}", completed, unlocked));
}

}  // namespace

DESCRIBE_CLASS(MenuArena, Component) {
    FIELDS(pfButtons, pfTextBox, shadow, menuSpritesRegular, menuSpritesSelected, xOffsetRegular);
    FIELDS(xOffsetSelected, description, debug, arenaUnlockRequirement, bossUnlockRequirement);
    FIELDS(homeRunUnlockRequirement, bossIDOffset, labelArenaBattle, labelBossBattle, labelHomeRun);
    FIELDS(challengeMenu, homeRunMenu, bossMenu, itemMenu);
}

void MenuArena::CheckContent(const Node& where) const {
    const int buttons = pfButtons.Count();
    // BUTTON_ITEMS is 5, the highest button index, so a count of 5 or less would put it out of
    // range.
    if (buttons <= BUTTON_ITEMS)
        where.Report("the grid needs six `pfButtons`, by button, the fifth left empty");
    if (xOffsetRegular.Count() < buttons || xOffsetSelected.Count() < buttons ||
        menuSpritesRegular.Count() < buttons || menuSpritesSelected.Count() < buttons)
        where.Report("each button needs its x offsets and sprites, regular and selected");
    if (!description || description->paragraph.Count() < buttons)
        where.Report("the `description` needs a paragraph per button");
}

void MenuArena::Begin() {
    CountProgress();
    buttonCount = pfButtons.Count();
    // These arrays stay parallel to `pfButtons`: an empty entry keeps a null renderer and zero
    // offsets, so an index means the same button in all of them.
    menuButtons.assign(buttonCount, {});
    startX.assign(buttonCount, 0);
    targetX.assign(buttonCount, 0);
    for (int i = 0; i < buttonCount; ++i) {
        if (!pfButtons[i]) continue;
        menuButtons[i] = pfButtons[i]->GetInChildren<SpriteRenderer>(Inactive::Include);
        startX[i] = pfButtons[i]->LocalPosition().x;
        targetX[i] = xOffsetRegular[i];
    }
    // `menuSelection` starts at 0, which is this button, so the first ease heads for its chosen
    // offset.
    targetX[BUTTON_ARENA] = xOffsetSelected[BUTTON_ARENA];
    ShowButtons();
    state = &MenuArena::State_Default;
}

void MenuArena::CountProgress() {
    unlockedArenas = unlockedBosses = unlockedHomeRun = 0;
    completedArenas = completedBosses = completedHomeRun = 0;
    // What is won counts only among what is open, whatever records a file holds for the rest.
    const auto count = [&](bool open, int id, int& unlocked, int& completed) {
        // A bool adds as 0 or 1. `completed` can rise only together with `unlocked`, so a label
        // never shows more won than open.
        unlocked += open;
        completed += open && ArenaUnlock::Record(id) > 0;
    };
    // Entry 0 is id 1, and entry 19, the last that can be counted, is id 20.
    for (int i = 0; i < arenaUnlockRequirement.Count() && i < kCountedArenaBattles; ++i) {
        count(debug || ArenaUnlock::IsOpen(arenaUnlockRequirement[i], ArenaList::BATTLES), OFFSET_ARENA + i,
              unlockedArenas, completedArenas);
    }
    // The rivals' own rematch is not theirs to fight, so it is not among what they have open.
    const HXCharacterID hero = HXSaveManager::character;
    const bool isRival = hero == HXCharacterID::VADOD || hero == HXCharacterID::DIZIRADAV;
    for (int j = 0; j < bossUnlockRequirement.Count(); ++j) {
        // With the default offset of 37, entry 4 is id 41, the one that a rival is not offered.
        const int id = bossIDOffset + j;
        const bool offered = !(isRival && id == kRivalsOwnRematch);
        count(offered && (debug || ArenaUnlock::IsOpen(bossUnlockRequirement[j])), id, unlockedBosses,
              completedBosses);
    }
    for (int l = 0; l < homeRunUnlockRequirement.Count(); ++l) {
        count(debug || ArenaUnlock::IsOpen(homeRunUnlockRequirement[l]), OFFSET_HOMERUN + l, unlockedHomeRun,
              completedHomeRun);
    }
}

void MenuArena::Tick() {
    if (MenuStep(state == &MenuArena::State_WaitForMenu)) state.Run(*this);
}

void MenuArena::State_Default() {
    Navigate();
    ShowLabels();
    if (description && menuSelection < description->paragraph.Count()) {
        ReplaceLineBreaks(description->paragraph[menuSelection]);
        description->Show(menuSelection);
    }
    ShowButtons();

    const HXMenuInput& input = HXStage::menuInput;
    // Navigate has already run this tick. When a cancel jumps to the way out it also sets this
    // timer, so the same press is not read below as a cancel on the way out, which would leave at
    // once. The choice can still be moved while the lock lasts.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && menuSelection != BUTTON_EXIT) {
        switch (menuSelection) {
            case BUTTON_ARENA: Open(challengeMenu); break;
            case BUTTON_OTHERS: Open(homeRunMenu); break;
            case BUTTON_BOSS: Open(bossMenu); break;
            case BUTTON_ITEMS: Open(itemMenu); break;
            default: break;
        }
    } else if ((input.confirm || input.cancel) && menuSelection == BUTTON_EXIT) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        genericTimer = 0;
        state = &MenuArena::State_Transition;
    }
    UpdateMenuPosition();
}

// Up and down run down each column and round; left and right cross between them, except from the middle
// button, which both columns share.
void MenuArena::Navigate() {
    const HXMenuInput& input = HXStage::menuInput;
    int& k = menuSelection;
    const int before = k;
    bool moved = true;
    if (input.up) {
        // Steps of one can land on the empty 4, going up from 5 or down from 3; the check further
        // down turns that into 1, the middle button. From the middle, up leads to 0 and down to 2,
        // both in the left column.
        k = k == BUTTON_BOSS ? BUTTON_ITEMS : k == BUTTON_ARENA ? BUTTON_EXIT : k - 1;
    } else if (input.down) {
        k = k == BUTTON_EXIT ? BUTTON_ARENA : k == BUTTON_ITEMS ? BUTTON_BOSS : k + 1;
    } else if (input.right && k <= BUTTON_EXIT) {
        if (k == BUTTON_ARENA)
            k = BUTTON_BOSS;
        else if (k == BUTTON_EXIT)
            k = BUTTON_ITEMS;
        // Right from the middle button changes nothing, so no sound is played for it.
        moved = k != before;
    } else if (input.left && k >= BUTTON_BOSS) {
        // The columns are three apart: 3 goes to 0, and 5 to 2.
        k -= 3;
    } else if (input.cancel && k != BUTTON_EXIT) {
        k = BUTTON_EXIT;
        genericTimer = kCancelLock;
    } else {
        moved = false;
    }
    // UpdateMenuPosition indexes `pfButtons` with the choice and ShowButtons marks it, so it must
    // not rest on the empty entry.
    if (k == BUTTON_NONE) k = BUTTON_OTHERS;
    if (moved) HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuArena::ShowLabels() {
    ShowCount(labelArenaBattle, completedArenas, unlockedArenas);
    ShowCount(labelBossBattle, completedBosses, unlockedBosses);
    ShowCount(labelHomeRun, completedHomeRun, unlockedHomeRun);
}

void MenuArena::ShowButtons() {
    for (int i = 0; i < buttonCount; ++i) {
        if (!menuButtons[i]) continue;
        menuButtons[i]->sprite = i == menuSelection ? menuSpritesSelected[i] : menuSpritesRegular[i];
    }
}

void MenuArena::Open(const Ref<Object>& menuTemplate) {
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    targetMenu = OpenSubMenu(menuTemplate);
    menuPosition = {0, kMenuAwayUp};
    // State_WaitForMenu counts its settling time up from here.
    genericTimer = 0;
    state = &MenuArena::State_WaitForMenu;
}

void MenuArena::State_WaitForMenu() {
    if (!targetMenu) {
        // `genericTimer` keeps what it has counted, up to 20 ticks, so State_Default runs that
        // down before a confirm opens or leaves anything.
        menuPosition = {0, kMenuOpenY};
        state = &MenuArena::State_Default;
    } else if (genericTimer < kSubMenuSettle) {
        // The sub-menu's height is not looked at until this wait is over, so one that starts out
        // below the threshold is not taken for one that is closing. The cap makes the timer stop
        // at exactly 20.
        genericTimer = std::min(genericTimer + HXStage::deltaTime, kSubMenuSettle);
    } else if (targetMenu->Position().y < kSubMenuGoneBelow) {
        // Let go while it is still sliding away, so that the grid comes back as it goes.
        targetMenu = {};
    }
    UpdateMenuPosition();
}

void MenuArena::State_Transition() {
    if (genericTimer < kExitTicks) {
        genericTimer += HXStage::deltaTime;
    } else if (!leaving) {
        Leave();
    }
    UpdateMenuPosition();
}

void MenuArena::Leave() {
    // State_Transition tests this, so the transition is started once.
    leaving = true;
    std::string_view scene;
    switch (HXSaveManager::gameMode) {
        case HXGameMode::DEMO:
            scene = "MainMenu";
            HXSaveManager::menuToLoad = MenuState::MENU_TITLE;
            break;
        case HXGameMode::CLASSIC: scene = "ClassicMenu"; break;
        case HXGameMode::ADVENTURE: scene = "AdventureMenu"; break;
        case HXGameMode::CINEMATIC: break;
    }
    StartTransition(HXTransitionTypes::WIPE, HXScreenTransition::kWipeSpeed, scene);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    SetEnabled(false);
}

void MenuArena::UpdateMenuPosition() {
    const float k = Easing::PerFrameRate();
    for (int i = 0; i < buttonCount; ++i) {
        if (!pfButtons[i]) continue;
        const Vec3 at = pfButtons[i]->LocalPosition();
        // This ease uses the target that the previous call left. The target then falls back to the
        // resting offset, and the text box step below raises it again for a chosen bottom button,
        // so a button that loses the choice slides back by itself.
        pfButtons[i]->SetLocalPosition(EaseToward(at.x, targetX[i], k), at.y, at.z);
        targetX[i] = xOffsetRegular[i];
    }
    for (int i = 0; i < shadow.Count(); ++i)
        if (shadow[i]) shadow[i]->SetEnabled(i == menuSelection);
    if (pfTextBox) {
        const Ref<Object>& chosen = pfButtons[menuSelection];
        if ((menuSelection == BUTTON_EXIT || menuSelection == BUTTON_ITEMS) && chosen) {
            // Read after the ease above, so the box follows the button as it slides: with the
            // button at x = 100, the box stands at 244.
            const Vec3 at = chosen->LocalPosition();
            pfTextBox->SetLocalPosition(at.x + kTextBoxGap, at.y, pfTextBox->LocalPosition().z);
            targetX[menuSelection] = xOffsetSelected[menuSelection];
        } else {
            pfTextBox->SetLocalPosition(kTextBoxAway.x, kTextBoxAway.y, pfTextBox->LocalPosition().z);
        }
    }
    EaseLocal(*object, menuPosition, k);
}

void MenuArena::ResetMenuPosition() {
    for (int i = 0; i < buttonCount; ++i) {
        if (!pfButtons[i]) continue;
        const Vec3 at = pfButtons[i]->LocalPosition();
        // Only x is restored. `targetX` is left alone, so the next UpdateMenuPosition eases on
        // from here.
        pfButtons[i]->SetLocalPosition(startX[i], at.y, at.z);
    }
}

}  // namespace headlong
