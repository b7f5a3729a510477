#pragma once

#include <string>
#include <string_view>

namespace headlong {

/// Removes the first character of a text that is not empty, and returns it. A broken one gives U+FFFD.
char32_t TakeCodePoint(std::string_view& text);

void AppendUtf8(std::string& text, char32_t code);

int CodePointCount(std::string_view text);

}  // namespace headlong
