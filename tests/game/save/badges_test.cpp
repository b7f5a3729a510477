/*
 * Checks the conditions under which badges are given and how their notices are queued. The save
 * state is static, so tests write its arrays directly and then ask for one badge at a time. Some
 * conditions also read the current stage, which the fixture loads before each test.
 */
#include "game/save/badge_notice.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using enum HXPowerup;
using Save = HXSaveManager;

class BadgesTest : public StageTest {
protected:
    BadgesTest() { LoadStage(); }

    // The badge is cleared first, so the answer tells whether this check grants it, not whether an
    // earlier one did.
    static bool Earns(int badge, int variable = 0) {
        Save::badges[badge] = 0;
        Save::BadgeCheck(badge, variable);
        return Save::badges[badge] != 0;
    }
};

// Both ends are included. The cast lets one int value serve arrays with different element types.
template <class T>
void Fill(Array<T>& entries, int first, int last, int value) {
    for (int i = first; i <= last; ++i) entries[i] = static_cast<T>(value);
}

TEST_F(BadgesTest, AnEmptyGameEarnsOnlyTheUnconditionalOnes) {
    std::vector<int> earned;
    for (int id = 0; id < Save::kBadgeCount; ++id) {
        if (Earns(id)) earned.push_back(id);
    }
    // These ids are granted although nothing has been achieved; a new condition that lets another
    // id through on an empty save shows up here.
    EXPECT_THAT(earned, testing::ElementsAre(0, 1, 2, 3, 17, 18, 19, 29, 32, 33, 38, 59, 62, 63, 64));
    Save::demoMode = true;
    EXPECT_FALSE(Earns(Save::BADGE_PHOTO));
}

TEST_F(BadgesTest, CountedBadgesComeExactlyAtTheirThreshold) {
    // In most rows the count is a number of entries. The boss row starts at 37, so 37 wins fill 37
    // to 73, and the row for all baseball challenges puts the count itself as the score into 81 to
    // 83.
    const struct {
        int badge, needed;
        void (*reach)(int count);
    } cases[] = {
        {Save::BADGE_ALLITEMS, 30, [](int n) { Fill(Save::inventory, 1, n, 1); }},
        {Save::BADGE_NPCALL, 80, [](int n) { Fill(Save::npcFlag, 1, n, 1); }},
        {Save::BADGE_MUSIC, 88, [](int n) { Fill(Save::musicTracks, 1, n, 1); }},
        {Save::BADGE_MUSEUM, 138, [](int n) { Fill(Save::galleryUnlock, 1, n, 1); }},
        {Save::BADGE_ARENALEGEND, 18, [](int n) { Fill(Save::challengeRank, 1, n, 4); }},
        {Save::BADGE_ARENABOSS, 37, [](int n) { Fill(Save::challengeRecord, 37, 36 + n, 1); }},
        {Save::BADGE_ARENABASEBALLALL, 10000, [](int n) { Fill(Save::challengeRecord, 81, 83, n); }},
        {Save::BADGE_PERFECTION, 30, [](int n) { Fill(Save::timeRank, 1, n, 4); }},
        // Clearing stage 30 adds it to those needed, and there is no stage 31.
        {Save::BADGE_ZERIVMASTER, 32, [](int n) { Fill(Save::timeRecord, 1, n, 1); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(Save::GetBadgeName(row.badge));
        // Rows share arrays such as challengeRecord, so leftovers of one row could satisfy the
        // next. Within a row the second call simply fills one more.
        Save::NewGame(1);
        row.reach(row.needed - 1);
        EXPECT_FALSE(Earns(row.badge));
        row.reach(row.needed);
        EXPECT_TRUE(Earns(row.badge));
    }
    // This single score must exceed 10000, whereas the badge for all three accepts exactly 10000.
    EXPECT_FALSE(Earns(Save::BADGE_ARENABASEBALL, 10000));
    EXPECT_TRUE(Earns(Save::BADGE_ARENABASEBALL, 10001));
}

TEST_F(BadgesTest, TheMotorbikeCountsAsVadod) {
    Fill(Save::challengeRecord, 31, 36, 1);
    // One gap in 31 to 36 is enough to refuse the badge. Playing as DIZIRADAV makes up for this
    // gap.
    Save::challengeRecord[33] = 0;
    EXPECT_FALSE(Earns(Save::BADGE_SPARRING));
    Save::character = HXCharacterID::DIZIRADAV;
    EXPECT_TRUE(Earns(Save::BADGE_SPARRING));
    Save::GameClearBadgeCheck();
    EXPECT_EQ(Save::badges[Save::BADGE_VADOD], 1);
    EXPECT_EQ(Save::lastBadgeObtained, Save::BADGE_CLASSICUNLOCK);
}

TEST_F(BadgesTest, LateGameGutsNeedsTheTimeLimitKeptAndNoPotion) {
    HXStage& stage = *HXStage::currentStage;
    stage.stageID = 24;
    stage.minutes = 8;
    // Exactly 8:00.000 still keeps the limit and one millisecond more breaks it. Later, at
    // 7:00.001, the time is good again and the potion alone costs the first badge, but not the
    // second.
    stage.seconds = stage.milliSeconds = 0;
    Save::WornSet().powerups = {NO_REVIVALS, TIME_LIMIT, NONE, NONE};
    EXPECT_TRUE(Earns(Save::BADGE_ZAZIVIRE));
    EXPECT_FALSE(Earns(Save::BADGE_ZERIVADEPT));
    stage.milliSeconds = 1;
    EXPECT_FALSE(Earns(Save::BADGE_ZAZIVIRE));
    stage.minutes = 7;
    Save::WornSet().activePotions[0] = 1;
    EXPECT_FALSE(Earns(Save::BADGE_ZAZIVIRE));
    EXPECT_TRUE(Earns(Save::BADGE_ZERIVADEPT));
}

TEST_F(BadgesTest, NoticesQueueInRowsAndLeaveTheListWhenTheyExpire) {
    HXStage::currentStage->badgeMessage = Place<BadgeNotice>("{name: Notice, BadgeNotice: {}}");
    // The repeated 0 adds no second notice, so five checks leave four.
    for (const int id : {0, 0, 1, 2, 3}) Save::BadgeCheck(id);
    const auto notices = Save::currentBadgeMessages;
    ASSERT_EQ(notices.Count(), 4);
    for (int i = 0; i < notices.Count(); ++i) {
        EXPECT_EQ(notices[i]->id, i);
        // Each notice starts 100 lower than the one before: 0, -100, -200, -300. Heights repeat
        // after three rows: 0, 64, 128 and 0 again.
        EXPECT_EQ(notices[i]->timer, -100 * i);
        EXPECT_EQ(notices[i]->object->Position().y, i % 3 * 64);
    }
    // The local list still holds the expired notice, which makes it possible to ask whether the
    // save's list has let it go.
    notices[1]->BadgeTimerExpired.Fire(*notices[1]);
    EXPECT_FALSE(Save::currentBadgeMessages.Contains(notices[1]));
    EXPECT_EQ(Save::currentBadgeMessages.Count(), 3);
}

}  // namespace

}  // namespace headlong
