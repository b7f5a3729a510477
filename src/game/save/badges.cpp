/*
 * Holds the earned badges in memory, awards them during play and keeps them in one file. A check
 * goes from `BadgeCheck` through the badge's condition to `BadgeMessage`, which marks the badge
 * and, if the stage has a notice model, shows a copy of it until its timer event removes it.
 * Loading and saving share `isFileUnreadable`, so that a save after a failed load moves the old
 * file aside before writing.
 */
#include "game/save/badges.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/platform/user_files.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badge_notice.hpp"
#include "game/save/file_failure.hpp"
#include "game/save/slot_data.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

constexpr std::string_view kFileName = "global.json";
constexpr std::string_view kUnreadableFileName = "global.json.bad";

constexpr float kNoticeStagger = 100;
constexpr int kNoticeRows = 3;
constexpr float kNoticeHeight = BadgeNotice::kRowHeight;

// Set by a failed load and cleared by the next save, once the old file is out of the way.
bool isFileUnreadable = false;

/// "global.json.bad", or the first of "global.json.bad.2", ".3" ... that is free, so that no earlier record
/// that could not be read is lost.
std::string FreeBackupName() {
    std::string name(kUnreadableFileName);
    for (int number = 2; UserFiles::Exists(name); ++number)
        name = fmt::format("{}.{}", kUnreadableFileName, number);
    return name;
}

void KeepUnreadableFile() {
    const std::string backup = FreeBackupName();
    UserFiles::Rename(kFileName, backup);
    log::Warning("{} could not be read, and is kept as {}", UserFiles::PathOf(kFileName).string(), backup);
}

// `badges` gets its full size here because the checks index it by badge id.
const OnStartup forgetBadges([] {
    Badges::badges.assign(SaveSizes::MAX_BADGES, 0);
    Badges::lastBadgeObtained = 0;
    Badges::currentBadgeMessages.clear();
    isFileUnreadable = false;
});

// Dropping the entry gives up the reference that `ShowNotice` stored in the list.
void OnBadgeTimerExpired(BadgeNotice& notice) {
    notice.BadgeTimerExpired.Unsubscribe(&notice);
    std::erase(Badges::currentBadgeMessages, &notice);
}

void ShowNotice(const Ref<BadgeNotice>& model, int badgeID) {
    const Ref<BadgeNotice> notice = Instantiate(model);
    notice->id = badgeID;
    // A negative start delays the notice. With offsets 0, 100, 200 and 300 the timers start at 0,
    // -100, -200 and -300, and the rows are 0, 1, 2 and again 0.
    notice->timer = -HXStage::badgeDisplayOffset;
    const int row = CeilToInt(HXStage::badgeDisplayOffset / kNoticeStagger) % kNoticeRows;
    notice->row = row;
    notice->object->Translate(Vec2(0, row * kNoticeHeight));
    HXStage::badgeDisplayOffset += kNoticeStagger;

    Badges::currentBadgeMessages.push_back(notice);
    notice->BadgeTimerExpired.Subscribe(notice.Get(), OnBadgeTimerExpired);
}

}  // namespace

REGISTER_CLASS(BadgeNotice, Component);

void Badges::BadgeCheck(int badgeID, int variable) {
    // The range is tested before `badges[badgeID]` is read, so the order of these tests matters.
    if (SlotData::demoMode || badgeID < 0 || badgeID >= kBadgeCount || badges[badgeID] != 0) return;
    if (IsConditionMet(badgeID, variable)) BadgeMessage(badgeID);
}

void Badges::GameClearBadgeCheck() {
    // Relies on the hero badges having consecutive ids in `HeroIndex` order. `VADOD` and
    // `DIZIRADAV` both give index 1 and so share a badge.
    BadgeCheck(BADGE_ZERIV + HeroIndex(SlotData::character));
    for (const int id : {BADGE_PERFECTION, BADGE_CLASSICUNLOCK, BADGE_GAMESPEEDRUN, BADGE_TRUE_ENDING})
        BadgeCheck(id);
}

void Badges::BadgeMessage(int badgeID) {
    // A badge already at 1 or 2 keeps its value, but its notice is still shown again.
    if (badges[badgeID] == 0) {
        badges[badgeID] = 1;
        lastBadgeObtained = badgeID;
    }
    const Ref<HXStage> stage = HXStage::currentStage;
    if (stage && stage->badgeMessage) ShowNotice(stage->badgeMessage, badgeID);
}

bool Badges::GetGameClearStatus() {
    // Counts values above 0, so 1 and 2 both pass, and one hero's badge is enough.
    return CountAbove(badges, 0, BADGE_ZERIV, BADGE_RERIR) > 0;
}

bool Badges::AreKept() {
    return !SlotData::demoMode && SlotData::gameMode != HXGameMode::DEMO;
}

bool Badges::LoadGlobalData() {
    if (!UserFiles::Exists(kFileName)) return false;
    isFileUnreadable = !LoggingFailure("loading global data", [] {
        // The assignment comes after the parse, so a failure leaves `badges` as it was.
        badges = ParsedUserFile(kFileName, [](std::string_view text, SetRight& notes) {
                     return GlobalData::FromJson(text, notes);
                 }).badges;
    });
    return !isFileUnreadable;
}

bool Badges::SaveGlobalData() {
    return SlotData::gameMode != HXGameMode::DEMO && LoggingFailure("saving global data", [] {
               // The rename must come before the write, which would replace the unreadable record.
               // If it throws, the flag stays set and nothing is written.
               if (isFileUnreadable && UserFiles::Exists(kFileName)) KeepUnreadableFile();
               isFileUnreadable = false;
               UserFiles::Write(kFileName, GlobalData{badges}.ToJson());
           });
}

}  // namespace headlong
