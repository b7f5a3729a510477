/*
 * Runs the laboratory calendar against a fake clock and checks which figures it shows and where
 * they sit. The clock reads two variables shared by the tests, which have to be set before the
 * calendar is hung, because the figures are checked straight after loading.
 */
#include "game/hub/rooms/hub_laboratory.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

int testDay = 0;
bool testHasDate = true;

std::tm TestClock(bool& gotDateTime, bool& gotLocalTimeZone) {
    std::tm now{};
    now.tm_mday = testDay;
    // One flag answers for both the date and the time zone, so the fake clock succeeds or fails as
    // a whole.
    gotDateTime = gotLocalTimeZone = testHasDate;
    return now;
}

class LaboratoryCalendarTest : public StageTest {
protected:
    void SetUp() override { HubLaboratory::dateSource = &TestClock; }

    Ref<HubLaboratory> HangCalendar() {
        LoadStage("- {template: Laboratory Calendar, name: Calendar, at: [300, -200]}");
        return FindFirst<HubLaboratory>();
    }
};

TEST_F(LaboratoryCalendarTest, ShowsTheDayInTwoFiguresInTheirPlaces) {
    // 10 is the first day that needs two figures, and its ones figure has to be a real 0.
    for (const auto& [day, tens, ones] : {std::tuple{10, 1, 0}, {23, 2, 3}, {31, 3, 1}}) {
        testDay = day;
        const Ref<HubLaboratory> calendar = HangCalendar();
        EXPECT_TRUE(calendar->calendarTens->object->IsActive()) << day;
        EXPECT_EQ(calendar->calendarTens->digitValue, tens) << day;
        EXPECT_EQ(calendar->calendarOnes->digitValue, ones) << day;
        EXPECT_EQ(calendar->calendarOnes->object->LocalPosition().x, 3) << day;
    }
}

TEST_F(LaboratoryCalendarTest, ShowsAnEarlyDayAsOneFigureInTheMiddle) {
    testDay = 7;
    const Ref<HubLaboratory> calendar = HangCalendar();
    EXPECT_FALSE(calendar->calendarTens->object->IsActive());
    EXPECT_EQ(calendar->calendarOnes->digitValue, 7);
    // A lone figure moves from x 3 to x 0, the middle.
    EXPECT_EQ(calendar->calendarOnes->object->LocalPosition().x, 0);
    EXPECT_EQ(calendar->calendarOnes->GetRenderer()->sprite->name, "Calendar Digit 7");
}

TEST_F(LaboratoryCalendarTest, WithoutAClockItShowsTheThirteenth) {
    testHasDate = false;
    testDay = 4;  // what a clock that failed left behind means nothing
    const Ref<HubLaboratory> calendar = HangCalendar();
    // Reset because the flag outlives this test and the others rely on it being true.
    testHasDate = true;
    EXPECT_TRUE(calendar->calendarTens->object->IsActive());
    EXPECT_EQ(calendar->calendarTens->digitValue, 1);
    EXPECT_EQ(calendar->calendarOnes->digitValue, 3);
    EXPECT_EQ(calendar->calendarOnes->object->LocalPosition().x, 3);
}

}  // namespace
}  // namespace headlong
