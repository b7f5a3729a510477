/*
 * Answers whether a badge's condition holds at this moment, from the save tables, the worn set and
 * the current stage. The switch at the end is the way in, and the helpers above it each settle one
 * kind of question. Only the first group of badges looks at the number that the caller passes; the
 * others ignore it. Conditions that read the clock or the stage number need HXStage::currentStage
 * to be set.
 */
#include <numeric>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

using enum HXPowerup;
using Save = HXSaveManager;

constexpr int kLastStage = 32;
constexpr int kUnusedStage = 31;
constexpr int kSecretStage = 30;
constexpr int kFirstLateStage = 24;
constexpr int kEndingFlag = 46;
constexpr int kSecretStageFlag = 47;
constexpr int kHighestOrdinaryRank = 3;
// In hundredths of a second: 4 × 3600 × 100.
constexpr int kFourHours = 1'440'000;

constexpr HXPowerup kBraveStones[] = {STOCK_DRAIN,  EXPENSIVE_STOCKS, DOUBLE_DAMAGE, NO_REVIVALS,
                                      NO_GUARDING,  NO_PETALS,        TIME_LIMIT,    ONE_HIT_KO,
                                      BIPOLAR_LIFE, ITEMS_TO_BOMBS};
constexpr HXPowerup kCharms[] = {WOOD_CHARM, EARTH_CHARM, WATER_CHARM,
                                 FIRE_CHARM, METAL_CHARM, RAINBOW_CHARM};
constexpr std::string_view kColleagues[] = {"Duck",  "Doug",    "Jade",   "Guang",         "Erin",
                                            "Julie", "Bird",    "Kiara",  "General Gudor", "Dr Tuvor",
                                            "Mei",   "Mavezir", "Du Zhi", "Plano"};

int ClockTime() {
    return HXStage::currentStage->ClockTime();
}
int ParTime() {
    return Save::GetStageParTime(HXStage::currentStage->stageID);
}
// A recorded time of 0 stands for a stage not cleared. The result is also used as 0 or 1 in the
// sums below.
bool HasClearedSecretStage() {
    return Save::timeRecord[kSecretStage] > 0;
}
// Both ends belong to the range, so 21 to 23 can give 3.
int ChallengesCleared(int first, int last) {
    return CountAbove(Save::challengeRecord, 0, first, last);
}
int PotionKindsWorn() {
    return CountAbove(Save::WornSet().activePotions, 0);
}
bool HasMet(std::string_view name) {
    return Save::npcFlag[Save::GetNPCNumber(name)] != 0;
}

/// The time limit counts only when it is kept.
bool IsHandicapped(HXPowerup stone) {
    // Finishing exactly on par still keeps the limit. The clock is read only when the stone asked
    // about is TIME_LIMIT and it is worn.
    return Save::PowerupEquipped(stone) && (stone != TIME_LIMIT || ClockTime() <= ParTime());
}

bool WearsAnyHandicap() {
    // Walks the enum by value, so an enumerator placed between these two would count as a handicap
    // as well.
    for (int stone = static_cast<int>(STOCK_DRAIN); stone <= static_cast<int>(ITEMS_TO_BOMBS); ++stone) {
        if (IsHandicapped(static_cast<HXPowerup>(stone))) return true;
    }
    return false;
}

// A TIME_LIMIT stone whose time has run out does not count towards the two, so next to a single
// other stone it leaves the total at 1.
bool HasLateGameGuts() {
    const int stage = HXStage::currentStage->stageID;
    return stage >= kFirstLateStage && stage <= kSecretStage && PotionKindsWorn() == 0 &&
           std::ranges::count_if(kBraveStones, IsHandicapped) >= 2;
}

template <class Test>
int CountStages(Test test) {
    int count = 0;
    // With the unused stage left out, at most 31 stages can count.
    for (int stage = 1; stage <= kLastStage; ++stage) count += stage != kUnusedStage && test(stage);
    return count;
}

// Asks for 30 top ranks, or 31 once the secret stage is cleared, so clearing that stage means its
// rank has to be high too.
bool HasTopRanks() {
    return CountStages([](int stage) { return Save::timeRank[stage] > kHighestOrdinaryRank; }) >=
           30 + HasClearedSecretStage();
}

bool HasBeatenAllPars() {
    const auto isUnderPar = [](int stage) {
        return Save::timeRecord[stage] > 0 && Save::timeRecord[stage] < Save::GetStageParTime(stage);
    };
    // The secret stage raises the demand by one when it has been cleared or its flag is set: 31
    // stages under par, less 1, make 30. Otherwise it has no time and cannot count, and the other
    // 30 are all needed.
    return CountStages(isUnderPar) - (HasClearedSecretStage() || Save::storyFlag[kSecretStageFlag] != 0) >=
           30;
}

bool HasSparredWithAll() {
    const int own = 32 + HeroIndex(Save::character);
    // Takes the hero's own match out of the six, so beating oneself cannot stand in for a friend.
    // All six won give 6 - 1 = 5; five won without one's own give 5 - 0.
    return ChallengesCleared(31, 36) - ChallengesCleared(own, own) >= 5;
}

// Stages without a time add nothing to the sum, so the ending flag is what keeps a fresh save from
// passing. The 64-bit zero makes the whole sum 64-bit.
bool HasFinishedQuickly() {
    const auto first = Save::timeRecord.begin();
    return Save::storyFlag[kEndingFlag] != 0 &&
           std::accumulate(first, first + Save::MAX_STAGES, std::int64_t{0}) < kFourHours;
}

}  // namespace

bool Badges::IsConditionMet(int badgeID, int variable) {
    switch (badgeID) {
        // This check never grants these two, whatever number is passed.
        case BADGE_PURIST:
        case BADGE_NOINPUT: return false;

        case BADGE_GEMS: return variable >= 1000;
        case BADGE_SPEEDGATE: return variable >= 75;
        // Exactly 10000 is not enough here, whereas the badge for all three maps accepts it by
        // counting records above 9999.
        case BADGE_ARENABASEBALL: return variable > 10000;
        case BADGE_TIMELIMIT: return variable >= 300 && IsHandicapped(TIME_LIMIT);
        case BADGE_NOGUARD:
        case BADGE_NOHURT:
        case DORID_OVAVIDOZEZU:
        case BADGE_ZERIVSKILL:
        case VAZER_UZAVORADORI:
        case BADGE_VADODSKILL:
        case ZIDED_ODEREVIRIDE:
        case ZOROD_EDERORUZIZI:
        case BADGE_RERIRSKILL:
        case BADGE_GOODSPORT: return variable >= 1;

        case BADGE_BRAVESTONE: return WearsAnyHandicap();
        case BADGE_ZAZIVIRE: return HasLateGameGuts();
        case BADGE_REDGEM: return Save::PowerupEquipped(NO_PETALS) && Save::PowerupEquipped(MORE_PETALS);
        case BADGE_ALLPOTIONS: return PotionKindsWorn() >= 5;
        // One charm of the six may be missing, and likewise one of the ten stones below.
        case BADGE_ALLCHARMS: return std::ranges::count_if(kCharms, Save::Owns) >= 5;
        case BADGE_ALLSTONES: return std::ranges::count_if(kBraveStones, Save::Owns) >= 9;
        case BADGE_ALLITEMS: return CountAbove(Save::inventory, 0) >= 30;

        case BADGE_NPC: return std::ranges::all_of(kColleagues, HasMet);
        case BADGE_NPCMORE: return CountAbove(Save::npcFlag, 0) >= 40;
        case BADGE_NPCALL: return CountAbove(Save::npcFlag, 0) >= 80;
        case BADGE_MUSIC: return CountAbove(Save::musicTracks, 0) >= 88;
        case BADGE_MUSEUM: return CountAbove(Save::galleryUnlock, 0) >= 138;
        case BADGE_RADOZARE: return Save::TotalLogs() >= Save::MAX_TIME_CAPSULES;
        case BADGE_TRUE_ENDING:
            return Save::TotalLogs() >= Save::MAX_TIME_CAPSULES && HasClearedSecretStage();

        case BADGE_SPARRING: return HasSparredWithAll();
        case BADGE_DOJO: return ChallengesCleared(21, 23) == 3;
        case BADGE_ARENABASEBALLALL: return CountAbove(Save::challengeRecord, 9999, 81, 83) == 3;
        case BADGE_ARENABOSS:
            // The total needed shifts by one either way: 37 wins as a rule, 38 once the secret
            // stage is cleared, and one fewer in both cases for Vadod.
            return ChallengesCleared(37, 79) - HasClearedSecretStage() + IsVadod(Save::character) >= 37;
        // The range holds 19 entries, so one may stay open; the legend badge below allows the
        // same.
        case BADGE_ARENACHAMPION: return ChallengesCleared(0, 18) >= 18;
        case BADGE_ARENALEGEND: return CountAbove(Save::challengeRank, kHighestOrdinaryRank, 0, 18) >= 18;

        case BADGE_PERFECTION: return HasTopRanks();
        case BADGE_GAMESPEEDRUN: return HasFinishedQuickly();
        case BADGE_CLASSICUNLOCK: return GetGameClearStatus();
        case BADGE_ZERIVADEPT:
        case BADGE_VADODADEPT:
        case BADGE_DADAZADEPT:
        // A clock at 0 does not count as a fast time, and matching par exactly is not enough. The
        // hero is not looked at here, so the id passed in has to be the one for the hero being
        // played.
        case BADGE_RERIRADEPT: return ClockTime() != 0 && ClockTime() < ParTime();
        case BADGE_ZERIVSPEEDRUNNER:
        case BADGE_VADODSPEEDRUNNER:
        case BADGE_DADAZSPEEDRUNNER:
        // The halving drops any remainder: a par of 9001 gives 4500, so 4499 passes and 4500 does
        // not.
        case BADGE_RERIRSPEEDRUNNER: return ClockTime() != 0 && ClockTime() < ParTime() / 2;
        case BADGE_ZERIVMASTER:
        case BADGE_VADODMASTER:
        case BADGE_DADAZMASTER:
        case BADGE_RERIRMASTER: return HasBeatenAllPars();

        // The rest are asked for only at the moment when they are earned.
        default: return true;
    }
}

}  // namespace headlong
