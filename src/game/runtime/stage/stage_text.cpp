/*
 * Formats text for the screen: it wraps a string into lines of limited length, and shows times as
 * minutes, seconds and hundredths. Each time goes through ClockText or, when there is none to
 * show, comes out as dashes.
 */
#include "game/runtime/stage/stage_text.hpp"

#include <fmt/format.h>

#include "engine/base/utf8.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr std::string_view kNoTime = "--'--\"--";

std::string ClockText(int min, int sec, int milli) {
    return fmt::format("{:02}'{:02}\"{:02}", min, sec, milli);
}

/// Returns the length of the last line that it has written.
int StartLineWith(std::string_view word, int lineLength, std::string& text) {
    int length = 0;
    for (; !word.empty(); ++length) {
        // Testing before the write keeps a word that just fits from leaving an empty line behind
        // it: with a length of 3, "abcdefg" gives abc, def and g, and returns 1.
        if (length == lineLength) {
            text += '\n';
            length = 0;
        }
        AppendUtf8(text, TakeCodePoint(word));
    }
    return length;
}

}  // namespace

std::string StageText::WrapText(std::string_view input, int lineLength) {
    // With 0, StartLineWith would break before the first character of a word and then never again.
    lineLength = Max(lineLength, 1);
    std::string text;
    int length = 0;
    for (size_t start = 0; start <= input.size();) {
        const std::string_view word = input.substr(start, input.find(' ', start) - start);
        const int longer = length + 1 + CodePointCount(word);
        if (start > 0 && longer <= lineLength) {
            text.append(" ").append(word);
            length = longer;
        } else {
            if (start > 0) text += '\n';
            length = StartLineWith(word, lineLength, text);
        }
        start += word.size() + 1;
    }
    return text;
}

std::string StageText::TimeToString(int time) {
    // 12345 gives 2, 3 and 45. Minutes start again from 0 after 99.
    return time < 1 ? std::string(kNoTime) : ClockText(time / 6000 % 100, time / 100 % 60, time % 100);
}

std::string StageText::TimeToString(int min, int sec, int milli) {
    // The sum is taken as long long, so that many minutes cannot overflow it.
    return min * 6000LL + sec * 100LL + milli < 1 ? std::string(kNoTime) : ClockText(min, sec, milli);
}

std::string StageText::StageTimeToString() {
    const Ref<HXStage> stage = HXStage::currentStage;
    if (!stage) return fmt::format("{} (not initialized)", kNoTime);
    return TimeToString(stage->minutes, stage->seconds, stage->milliSeconds) +
           (HXStage::timeEnabled ? "" : " (disabled)");
}

}  // namespace headlong
