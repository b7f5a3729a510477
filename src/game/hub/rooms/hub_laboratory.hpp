#pragma once

#include <ctime>

#include "engine/scene/component.hpp"

namespace headlong {

class HXHudDigit;

/// The laboratory's wall calendar, which shows today's day of the month, read from the device's clock when
/// the room opens. A clock that cannot be read leaves it on the 13th.
class HubLaboratory final : public Component {
public:
    static constexpr int kUnknownDay = 13;
    static constexpr float kSingleDigitShift = -3;  ///< Pixels, so that one digit sits in the middle.

    /// Where the date comes from; the same signature as `HXCommon::GetCurrentDateTime`.
    using DateSource = std::tm (*)(bool& gotDateTime, bool& gotLocalTimeZone);
    static DateSource dateSource;

    Ref<HXHudDigit> calendarOnes;
    Ref<HXHudDigit> calendarTens;

    static void Describe(Description<HubLaboratory>& type);

    void Begin() override;

    /// The day of the month that the calendar shows.
    static int Today();
};

}  // namespace headlong
