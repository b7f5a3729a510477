/*
 * Holds the one running game and moves it to and from numbered JSON files. The names in `SlotData`
 * are references to the fields of `game`, so a new or loaded game is assigned into that same
 * object and they stay valid. Saving, loading and deleting run through `LoggingFailure`, whose
 * result tells whether the step succeeded, and a save writes the badges as well.
 */
#include "game/save/slot_data.hpp"

#include "engine/base/startup.hpp"
#include "engine/platform/user_files.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/save/badges.hpp"
#include "game/save/file_failure.hpp"

namespace headlong {
namespace {

constexpr int kFirstYearOfClock = 1900;

const OnStartup forgetGame([] {
    SlotData::game = {};
    SlotData::fileSlot = 1;
    SlotData::demoMode = SlotData::playTimeRunning = SlotData::unsavedProgress = false;
    UnsavedFiles::photo = UnsavedFiles::settings = false;
});

std::string FileOf(int slot) {
    return fmt::format("{}.json", slot);
}

void StampDate(PlayerData& data) {
    bool hasDate = false;
    bool isLocal = false;
    const std::tm now = HXCommon::GetCurrentDateTime(hasDate, isLocal);
    // `tm_year` counts from 1900 and `tm_mon` from 0, so 124 and 1 become 2024 and 2. The time of
    // day is kept only when it is local.
    data.fileDateYear = hasDate ? now.tm_year + kFirstYearOfClock : -1;
    data.fileDateMonth = hasDate ? now.tm_mon + 1 : -1;
    data.fileDateDay = hasDate ? now.tm_mday : -1;
    data.fileDateHour = isLocal ? now.tm_hour : -1;
    data.fileDateMinute = isLocal ? now.tm_min : -1;
    data.fileDateSecond = isLocal ? now.tm_sec : -1;
}

}  // namespace

PlayerData SlotData::game;

void SlotData::NewGame(std::uint8_t f) {
    PlayerData fresh;
    fresh.versionID = CURRENT_VERSION;
    fresh.gameMode = HXGameMode::ADVENTURE;
    // These read the game that is about to be replaced, so they have to come before the assignment
    // to `game`.
    fresh.assistGuard = assistGuard;
    fresh.assistKnockback = assistKnockback;
    fresh.assistRevive = assistRevive;
    fresh.assistContinue = assistContinue;
    fresh.guardTutorialSeen = guardTutorialSeen;
    game = std::move(fresh);
    fileSlot = f;
}

bool SlotData::SaveToFile(int f) {
    if (gameMode == HXGameMode::CINEMATIC || f == 0 || (demoMode && gameMode == HXGameMode::DEMO))
        return false;
    const bool hasGame = versionID > 0;
    const bool wroteSlot = hasGame && LoggingFailure(fmt::format("saving data into savefile {}", f), [&] {
                               StampDate(game);
                               UserFiles::Write(FileOf(f), game.ToJson());
                           });
    const bool wroteBadges = Badges::SaveGlobalData();
    // With no game begun or loaded the slot is skipped and the method returns false, yet that is
    // not lost progress. Nor do badges that could not be written count in demo mode.
    unsavedProgress = (hasGame && !wroteSlot) || (gameMode != HXGameMode::DEMO && !wroteBadges);
    return wroteBadges && wroteSlot;
}

bool SlotData::LoadFromFile(int f) {
    return FileExists(f) && LoggingFailure(fmt::format("loading savefile {} data", f), [&] {
               // A parser that throws does so before the assignment, so a bad file leaves the
               // running game as it was.
               game = ParsedUserFile(FileOf(f), [](std::string_view text, SetRight& notes) {
                   return PlayerData::FromJson(text, notes);
               });
               Badges::lastBadgeObtained = 0;
           });
}

bool SlotData::FileExists(int f) {
    return UserFiles::Exists(FileOf(f));
}

bool SlotData::DeleteFile(int f) {
    return FileExists(f) &&
           LoggingFailure(fmt::format("deleting savefile {}", f), [&] { UserFiles::Delete(FileOf(f)); });
}

std::string SlotData::CurrentDate() {
    PlayerData now;
    StampDate(now);
    if (now.fileDateYear < 0) return "???\?/?\?/??";
    const std::string date = fmt::format("{}/{}/{}", now.fileDateYear, now.fileDateMonth, now.fileDateDay);
    if (now.fileDateHour < 0) return date;
    return fmt::format("{} {:02}:{:02}'{:02}", date, now.fileDateHour, now.fileDateMinute,
                       now.fileDateSecond);
}

}  // namespace headlong
