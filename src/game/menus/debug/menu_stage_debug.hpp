#pragma once

#include "game/menus/debug/debug_menu.hpp"

namespace headlong {

class TextMesh;

/// Stands in for a stage that a tester picked on the world map: it fakes a clear, with a time and crystals
/// that left and right change, and goes back to the map, or fakes a game over and goes to the continue
/// screen.
class MenuStageDebug final : public DebugMenu {
public:
    static constexpr int ENTRY_TIME = 0;
    static constexpr int ENTRY_CRYSTALS = 1;
    static constexpr int ENTRY_CLEAR = 2;
    static constexpr int ENTRY_GAME_OVER = 3;

    static constexpr int kTimeStep = 10;       ///< Seconds.
    static constexpr int kLongestTime = 5999;  ///< Seconds: 99'59, as far as the clock reads.
    static constexpr int kCrystalStep = 10;
    static constexpr int kMostCrystals = 9999;
    static constexpr int kEmptyRecord = 100;  ///< Hundredths; a record of no more than this is none.

    Ref<TextMesh> textTime;
    Ref<TextMesh> textCrystals;
    int crystalsToAdd = 0;

    static void Describe(Description<MenuStageDebug>& type);

    void Begin() override;

    /// In hundredths of a second.
    int ChosenTime() const;

private:
    void ShowValues() override;
    void Adjust(int direction) override;
    bool CanConfirm(int entry) const override { return entry == ENTRY_CLEAR || entry == ENTRY_GAME_OVER; }
    std::string_view Leave(int entry) override;
    void RecordClear() const;
};

}  // namespace headlong
