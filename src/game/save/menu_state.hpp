#pragma once

#include <string>

namespace headlong {

/// What menus and scenes pass to one another across a load. None of it is saved. Part of `HXSaveManager`.
struct MenuState {
    // Values of `menuToLoad`. Each menu scene reads it in its own way, so they overlap.
    static constexpr int MENU_BOOTUP = 0;
    static constexpr int MENU_CONTINUE = 1;
    static constexpr int MENU_MAIN = 2;
    static constexpr int MENU_MAIN_NOMUSIC = 3;
    static constexpr int MENU_TITLE = 4;
    static constexpr int MENU_WORLDMAP = 4;
    static constexpr int MENU_CLASSIC = 5;
    static constexpr int MENU_DEBUG = 6;

    static constexpr int MENU_ARENA = 0;
    static constexpr int MENU_ARENA_CHALLENGE = 1;
    static constexpr int MENU_ARENA_BOSS = 2;
    static constexpr int MENU_ARENA_HOMERUN = 3;
    static constexpr int MENU_ARENA_RACE = 4;

    static inline int menuToLoad = MENU_BOOTUP;
    static inline int currentArenaChallenge = 0;
    static inline int tutorialTarget = 0;  ///< Where a cleared tutorial leads.
    static inline int bossIntroLine = 0;
    static inline int lastCinemaID = 0;
    static inline std::string debugStageName;
    static inline int debugStageID = 0;
};

}  // namespace headlong
