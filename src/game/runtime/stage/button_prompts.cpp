/*
 * Turns the name of a key, mouse button or pad control into an icon frame and a label. Two styles
 * exist: the plain one prefers symbols and shortens the rest, and the rich one spells names out
 * and sets the label's height above the icon. Both write the label themselves and return the frame
 * for the caller to show.
 */
#include "game/runtime/stage/button_prompts.hpp"

#include <fmt/format.h>

#include "engine/input/input.hpp"
#include "engine/text/rich_text.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

// Frames of the button icons.
constexpr int kKeyFrame = 0;
constexpr int kLongKeyFrame = 10;
constexpr int kMouseFrame = 11;
constexpr int kUnboundFrame = 12;
constexpr int kPadButtonFrame = 13;
constexpr int kSpaceFrame = 27;
constexpr int kWideKeyFrame = 28;
constexpr int kWidePadFrame = 29;
constexpr int kWideMouseFrame = 30;

// The Settings::buttonType value for which pad buttons are drawn as symbols instead of numbers.
constexpr int kSymbolButtonType = 3;
constexpr float kLongLabelScale = 0.6f;

// How far a rich label stands above its icon.
constexpr float kLabelRise = 2;
constexpr float kPadLabelRise = 4;
constexpr float kKeyLabelRise = 5;

struct Symbol {
    std::string_view text;
    int frame;
    std::string_view label = "";
};

// clang-format off
constexpr Symbol kArrows[] = {{"Up", 1}, {"Down", 2}, {"Left", 3}, {"Right", 4}};
// Matched as part of a longer name. The bracketed sign keeps "Axis 10 (+)" from matching "Axis 1
// (+)".
constexpr Symbol kDirections[] = {
    {"Axis 1 (+)", 6},  {"Axis 1 (-)", 8},  {"Axis 2 (+)", 9},  {"Axis 2 (-)", 7},
    {"Axis 7 (+)", 19}, {"Axis 7 (-)", 18}, {"Axis 8 (+)", 16}, {"Axis 8 (-)", 17},
};
// The first match wins, so "Button 10" to "Button 12" must stand before "Button 1", which they
// contain. 11 and 12 share a frame and are told apart by their labels.
constexpr Symbol kPadSymbols[] = {
    {"Button 10", 26}, {"Button 11", 5, "  L3"}, {"Button 12", 5, "  R3"}, {"Button 1", 20}, {"Button 2", 21},
    {"Button 3", 22}, {"Button 4", 23}, {"Button 5", 24}, {"Button 6", 25}, {"Button 7", 15}, {"Button 8", 14},
};
constexpr Symbol kSpace{"Space", kSpaceFrame};
// clang-format on

struct Prompt {
    int frame;
    std::string label;
};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Replaced(std::string_view original, std::string_view part, std::string_view with = "") {
    std::string text(original);
    // The search resumes after the inserted text, so a replacement that contains `part` is not
    // replaced again. `part` must not be empty, or the loop would not end.
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += with.size()) {
        text.replace(at, part.size(), with);
    }
    return text;
}

const Symbol* ArrowNamed(std::string_view name) {
    // Needs the whole name, so "Page Up" is not taken for the up arrow.
    const Symbol* arrow = std::ranges::find(kArrows, name, &Symbol::text);
    return arrow == std::end(kArrows) ? nullptr : arrow;
}

const Symbol* FirstIn(std::string_view name, std::span<const Symbol> symbols) {
    // The result points into the list passed in, which must outlive it; the lists here are
    // constants.
    const auto found =
        std::ranges::find_if(symbols, [&](const Symbol& each) { return Contains(name, each.text); });
    return found == symbols.end() ? nullptr : &*found;
}

const Symbol* SymbolFor(std::string_view name) {
    if (const Symbol* arrow = ArrowNamed(name)) return arrow;
    if (const Symbol* direction = FirstIn(name, kDirections)) return direction;
    // Mouse names are kept out because "Mouse Button 1" contains "Button 1" and would get a pad
    // symbol.
    if (Settings::buttonType == kSymbolButtonType && !Contains(name, "Mouse")) {
        if (const Symbol* button = FirstIn(name, kPadSymbols)) return button;
    }
    return Contains(name, kSpace.text) ? &kSpace : nullptr;
}

Prompt LabelledPrompt(std::string_view fullName) {
    std::string name(fullName);
    // The numbered prefix goes first: "Joystick 1 Button 9" becomes "Button 9" and is labelled
    // "9". Removing "Joystick " first would leave the pad number in the label.
    for (int pad = 1; pad <= Input::kPadCount; ++pad) name = Replaced(name, fmt::format("Joystick {} ", pad));
    for (const std::string_view clutter : {"Joystick ", "(", ")"}) name = Replaced(name, clutter);

    // Tested before "Button", since "Mouse Button 3" contains both words.
    if (Contains(name, "Mouse")) return {kMouseFrame, Replaced(Replaced(name, "Button "), "Mouse", " ")};
    if (Contains(name, "Button")) return {kPadButtonFrame, Replaced(name, "Button ")};
    if (Contains(name, "None")) return {kUnboundFrame, " "};
    // Whatever is left counts as a key, pad axes without a symbol included: "Axis 3 (+)" arrives
    // here as "Axis 3 +" and gets the long frame.
    return {name.size() > 1 ? kLongKeyFrame : kKeyFrame, name};
}

/// With its label's rise.
std::pair<Prompt, float> SpelledOutPrompt(std::string_view name) {
    if (name.empty() || name == "None") return {{kUnboundFrame, ""}, kLabelRise};
    // The longer phrase is removed first, so "Mouse Button 2" gives "2" and "Mouse X" gives "X".
    if (Contains(name, "Mouse"))
        return {{kWideMouseFrame, Replaced(Replaced(name, "Mouse Button "), "Mouse ")}, kLabelRise};
    // The pad number stays in this style: "Joystick 1 Button 3" is labelled "1 3".
    if (Contains(name, "Joystick"))
        return {{kWidePadFrame, Replaced(Replaced(name, "Joystick "), "Button ")}, kPadLabelRise};
    // The icon already shows the arrow or space bar, so the label is left empty.
    if (const Symbol* symbol = name == kSpace.text ? &kSpace : ArrowNamed(name))
        return {{symbol->frame, ""}, kKeyLabelRise};
    return {{name.size() == 1 ? kKeyFrame : kWideKeyFrame, std::string(name)}, kKeyLabelRise};
}

}  // namespace

int ButtonPrompts::WriteLabel(Object& label, TextMesh& textMesh, std::string_view name) {
    const Symbol* symbol = SymbolFor(name);
    const Prompt prompt = symbol ? Prompt{symbol->frame, std::string(symbol->label)} : LabelledPrompt(name);
    // Set on every call, so a label that was shrunk for a long name returns to full size when a
    // short one replaces it.
    const float scale = prompt.frame == kLongKeyFrame ? kLongLabelScale : 1;
    label.SetLocalScale(scale, scale);
    textMesh.SetText(prompt.label);
    return prompt.frame;
}

int ButtonPrompts::WriteLabel(const Object& icon, Object& label, RichText& textMesh, std::string_view name) {
    const auto [prompt, rise] = SpelledOutPrompt(name);
    // Measured from the icon each time, so repeated calls do not make the label drift upwards.
    label.SetPosition(Vec2(icon.Position()) + Vec2(0, rise));
    textMesh.SetText(prompt.label);
    return prompt.frame;
}

}  // namespace headlong
