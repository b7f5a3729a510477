/*
 * Converts between UTF-8 bytes and code points. TakeCodePoint consumes at least one byte at each
 * call, so loops such as CodePointCount's come to an end.
 */
#include "engine/base/utf8.hpp"

#include <bit>

namespace headlong {

char32_t TakeCodePoint(std::string_view& text) {
    constexpr char32_t kReplacement = 0xfffd;
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: 0x41 has none and stands for itself, 0xe2 has three,
    // and a stray continuation byte has one.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    char32_t code = lead & 0x7f >> length;
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit stays in the text and is read as the start of the next
        // character.
        if (text.empty() || (text.front() & 0xc0) != 0x80) return kReplacement;
        code = code << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return code;
}

void AppendUtf8(std::string& text, char32_t code) {
    // 0x20ac passes two of the limits, so two bytes follow the lead 0xe0 | 0x2.
    const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    constexpr unsigned char kLeads[] = {0, 0xc0, 0xe0, 0xf0};
    text += static_cast<char>(kLeads[following] | code >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3f));
}

int CodePointCount(std::string_view text) {
    int count = 0;
    for (; !text.empty(); ++count) TakeCodePoint(text);
    return count;
}

}  // namespace headlong
