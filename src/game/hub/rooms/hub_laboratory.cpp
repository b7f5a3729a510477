/*
 * Shows today's day of the month on a two-digit calendar when the room begins. The date comes
 * through the replaceable `dateSource`, and a day below 10 hides the tens digit and shifts the
 * ones.
 */
#include "game/hub/rooms/hub_laboratory.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/runtime/hx_common.hpp"

namespace headlong {
namespace {

const OnStartup readTheRealClock([] { HubLaboratory::dateSource = &HXCommon::GetCurrentDateTime; });

}  // namespace

HubLaboratory::DateSource HubLaboratory::dateSource = &HXCommon::GetCurrentDateTime;

DESCRIBE_CLASS(HubLaboratory, Component) {
    FIELDS(calendarOnes, calendarTens);
}

int HubLaboratory::Today() {
    bool gotDate = false;
    bool gotTimeZone = false;
    const std::tm now = dateSource(gotDate, gotTimeZone);
    // Only a missing date matters; the time zone flag is ignored.
    return gotDate ? now.tm_mday : kUnknownDay;
}

void HubLaboratory::Begin() {
    const int day = Today();
    if (day < 10) {
        calendarTens->object->SetActive(false);
        calendarOnes->SetDigitValue(day);
        const Vec3 at = calendarOnes->object->LocalPosition();
        calendarOnes->object->SetLocalPosition(at.x + kSingleDigitShift, at.y, at.z);
        return;
    }
    // Day 23 shows 23 / 10 = 2 and 23 % 10 = 3.
    calendarTens->SetDigitValue(day / 10);
    calendarOnes->SetDigitValue(day % 10);
}

}  // namespace headlong
