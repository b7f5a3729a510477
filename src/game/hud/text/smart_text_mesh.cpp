/*
 * Wraps text by trial: candidate strings are put on the text mesh itself and its bounds are
 * measured. Tick runs Layout once per request, Layout adds word after word, and BreakPartIfNeeded
 * splits a word that is too wide alone. Since measuring overwrites the mesh's text, each path has
 * to end by setting the text that should remain.
 */
#include "game/hud/text/smart_text_mesh.hpp"

#include "engine/base/utf8.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_mesh.hpp"

namespace headlong {
namespace {

constexpr std::string_view kEscapedNewLine = "\\n";
constexpr std::string_view kWhiteSpace = " \t\n";

std::string_view TrimEnd(std::string_view text) {
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// `from` must not be empty, or the search would never advance. Inserted text is not searched
// again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at = 0;;) {
        const size_t found = text.find(from, at);
        result.append(text.substr(at, found - at));
        if (found == std::string_view::npos) return result;
        result.append(to);
        at = found + from.size();
    }
}

/// The byte length of the first `count` characters.
size_t PrefixLength(std::string_view text, int count) {
    // Counts whole code points, so a cut never falls inside a multi-byte character. A count beyond
    // the end gives the full length.
    std::string_view rest = text;
    for (int i = 0; i < count && !rest.empty(); ++i) TakeCodePoint(rest);
    return text.size() - rest.size();
}

}  // namespace

DESCRIBE_CLASS(SmartTextMesh, Component) {
    FIELDS(TheMesh, UnwrappedText, MaxWidth, NeedsLayout, ConvertNewLines);
}

void SmartTextMesh::Begin() {
    TheMesh = object->Get<TextMesh>();
    // Happens once, so text assigned later needs real line breaks.
    if (ConvertNewLines) UnwrappedText = ReplaceAll(UnwrappedText, kEscapedNewLine, "\n");
}

void SmartTextMesh::Tick() {
    if (!NeedsLayout) return;
    NeedsLayout = false;
    Layout();
}

void SmartTextMesh::Layout() {
    if (MaxWidth == 0) {
        TheMesh->SetText(UnwrappedText);
        return;
    }
    std::string shown;
    std::string_view rest = UnwrappedText;
    while (true) {
        const size_t blank = rest.find(' ');
        const std::string word = BreakPartIfNeeded(rest.substr(0, blank));
        const std::string before = shown;
        shown += word + ' ';
        // The whole text so far is measured. If there is room for "ab cd" but not "ab cd ef", the
        // blank after cd is trimmed and ef starts a new line. A first word has nothing before it
        // and gets no break.
        if (!Fits(shown) && !TrimEnd(before).empty()) {
            shown = std::string(TrimEnd(before)) + '\n' + word + ' ';
        }
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    TheMesh->SetText(shown);
}

std::string SmartTextMesh::BreakPartIfNeeded(std::string_view part) {
    const std::string previous = TheMesh->Text();
    if (Fits(part)) {
        TheMesh->SetText(previous);
        return std::string(part);
    }
    std::string result;
    std::string_view rest = part;
    while (!rest.empty() && !Fits(rest)) {
        const int length = CodePointCount(rest);
        // Starts at one so that every pass removes something, even when a single character is too
        // wide. With room for three, "abcdefg" becomes abc, def and g on separate lines.
        int fitting = 1;
        while (fitting < length && Fits(rest.substr(0, PrefixLength(rest, fitting + 1)))) ++fitting;
        const size_t cut = PrefixLength(rest, fitting);
        result.append(rest.substr(0, cut)).push_back('\n');
        rest.remove_prefix(cut);
    }
    // Trimming drops the line break left over when the last cut used up the rest.
    result = std::string(TrimEnd(result.append(rest)));
    TheMesh->SetText(previous);
    return result;
}

bool SmartTextMesh::Fits(std::string_view text) {
    TheMesh->SetText(text);
    // Half the width is compared: a width of 6 still fits a MaxWidth of 3.
    return TheMesh->Bounds().Size().x / 2 <= MaxWidth;
}

}  // namespace headlong
