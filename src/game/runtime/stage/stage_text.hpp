#pragma once

#include <string>
#include <string_view>

namespace headlong {

/// Texts that many menus format alike. Part of `HXStage`.
struct StageText {
    /// Breaks at spaces, and inside a word that is longer than a line. Lengths are in characters.
    static std::string WrapText(std::string_view input, int lineLength);

    /// From hundredths of a second, as 02'03"45. Dashes stand for no time at all.
    static std::string TimeToString(int time);
    static std::string TimeToString(int min, int sec, int milli);
    static std::string StageTimeToString();
};

}  // namespace headlong
