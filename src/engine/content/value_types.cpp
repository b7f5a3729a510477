/*
 * Implements the built-in value types, along with the untemplated parts of reading enumerators,
 * assets and references. `BuiltIn<T>` adapts a C++ type to `ValueType`: its `Read` and `Member`
 * pick a `ReadInto` and a `MemberOf` by overload, so a new built-in type needs a `ReadInto`, and a
 * `MemberOf` only if it has parts to reach by name. Mistakes in content leave through `node.Fail`,
 * which never returns, so the code after such a check can rely on it.
 */
#include "engine/content/value_types.hpp"

#include <fmt/format.h>

#include <charconv>
#include <utility>

#include "engine/content/catalog.hpp"
#include "engine/content/scene_file.hpp"

namespace headlong {
namespace {

const Catalog::Section colours("colors", [](const std::string& name, const Node& node) {
    // The lambda refers to `node` instead of copying it, so the section's nodes have to outlive
    // the offer.
    Catalog::Offer<Color>(name, node, [&node] { return MakeAsset<Color>(ReadAs<Color>(node)); });
});

void ReadInto(bool& value, const Node& node) {
    value = node.AsBool();
}
void ReadInto(std::string& value, const Node& node) {
    value = node.AsText();
}
void ReadInto(Tag& value, const Node& node) {
    value = Tag(node.AsText());
}
void ReadInto(std::floating_point auto& value, const Node& node) {
    value = node.AsFloat();
}

// Checks the range before narrowing: 300 for a `std::uint8_t` fails rather than wrapping to 44. A
// `bool` goes to its own overload above, which is preferred to a template.
template <std::integral T>
void ReadInto(T& value, const Node& node) {
    if (!std::in_range<T>(node.AsInteger())) node.Fail(fmt::format("{} is out of range", node.AsText()));
    value = static_cast<T>(node.AsInteger());
}

void ReadInto(SceneName& value, const Node& node) {
    const std::string_view name = node.AsText();
    // An empty name and `kQuit` pass without a lookup. Any other name must already be in the
    // catalog when the field is read.
    if (!name.empty() && name != SceneName::kQuit && !Catalog::Has<SceneFile>(name)) {
        node.Fail(fmt::format("unknown scene '{}'", name));
    }
    value = name;
}

/// Reads at least `least` numbers, and leaves the remaining targets alone.
void ReadNumbers(const Node& node, size_t least, std::initializer_list<float*> targets) {
    // The count is checked before anything is written. With `least` 2 and three targets, as for a
    // `Vec3`, [1, 2] sets x and y and keeps z.
    if (!node.IsList() || node.Items().size() < least || node.Items().size() > targets.size()) {
        node.Fail(fmt::format("expected a list of {} numbers", targets.size()));
    }
    auto target = targets.begin();
    for (const Node& item : node.Items()) **target++ = item.AsFloat();
}

void ReadInto(Vec2& v, const Node& node) {
    ReadNumbers(node, 2, {&v.x, &v.y});
}
void ReadInto(Vec3& v, const Node& node) {
    ReadNumbers(node, 2, {&v.x, &v.y, &v.z});
}
void ReadInto(Vec4& v, const Node& node) {
    ReadNumbers(node, 4, {&v.x, &v.y, &v.z, &v.w});
}
void ReadInto(Rect& r, const Node& node) {
    ReadNumbers(node, 4, {&r.min.x, &r.min.y, &r.max.x, &r.max.y});
}

Color ReadHexColor(const Node& node) {
    // Skips the '#', which the caller has already found, so the text has at least one character.
    const std::string_view digits = std::string_view(node.AsText()).substr(1);
    std::uint32_t bits = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16).ptr;
    // `from_chars` stops at the first character that is no hex digit, so `end` falls short for
    // "12x456". The length test also turns away anything too long for 32 bits.
    if (end != digits.data() + digits.size() || (digits.size() != 6 && digits.size() != 8)) {
        node.Fail(fmt::format("expected #rrggbb or #rrggbbaa, not '{}'", node.AsText()));
    }
    // Six digits get an opaque alpha: "#ff8000" gives 0xff8000, then 0xff8000ff, which reads as
    // red 1, green 128/255, blue 0 and alpha 1.
    if (digits.size() == 6) bits = bits << 8 | 0xff;
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

void ReadInto(Color& color, const Node& node) {
    if (node.IsList()) {
        // Set first, because a list of three numbers leaves alpha alone and the colour may hold an
        // older one.
        color.a = 1;
        ReadNumbers(node, 3, {&color.r, &color.g, &color.b, &color.a});
    } else if (node.IsNull()) {
        // In YAML an unquoted # after a space starts a comment, so such a value arrives as null.
        node.Fail("expected a colour; one that starts with # needs quotes");
    } else if (node.AsText().starts_with('#')) {
        color = ReadHexColor(node);
    } else {
        // Any other text names a colour in the catalog. `ReadAsset` gives null only for a null
        // node, which was dealt with above, so there is a colour to dereference.
        color = *ReadAs<Asset<Color>>(node);
    }
}

Place Channel(std::string_view names, std::initializer_list<float*> channels, std::string_view name) {
    // The length test matters because `find` also matches longer runs and the empty string: "xy"
    // would be found at 0 in "xyz". A miss is `npos`, which fails the bounds test below and gives
    // an empty place.
    const size_t index = name.size() == 1 ? names.find(name) : std::string_view::npos;
    return index < channels.size() ? Place{channels.begin()[index], &TypeOf<float>()} : Place{};
}

// Catches the types without named parts; the overloads below are preferred for theirs.
Place MemberOf(auto& /*value*/, std::string_view /*name*/) {
    return {};
}
Place MemberOf(Vec2& v, std::string_view name) {
    return Channel("xy", {&v.x, &v.y}, name);
}
Place MemberOf(Vec3& v, std::string_view name) {
    return Channel("xyz", {&v.x, &v.y, &v.z}, name);
}
Place MemberOf(Vec4& v, std::string_view name) {
    return Channel("xyzw", {&v.x, &v.y, &v.z, &v.w}, name);
}
Place MemberOf(Color& c, std::string_view name) {
    return Channel("rgba", {&c.r, &c.g, &c.b, &c.a}, name);
}

template <class T>
class BuiltIn final : public PlainType<T, BuiltIn<T>> {
public:
    void Read(void* value, const Node& node, Object*) const override { ReadInto(this->Cast(value), node); }
    Place Member(void* value, std::string_view name) const override {
        return MemberOf(this->Cast(value), name);
    }

    void Blend(void* result, const void* from, [[maybe_unused]] const void* to, float t) const override {
        if constexpr (OneOf<T, float, double, Vec2, Vec3, Vec4>) {
            // From 2 to 6 at `t` 0.25 gives 3. Types outside these two branches, such as integers,
            // texts and `Rect`, stay at `from`.
            this->Cast(result) = this->Cast(from) + (this->Cast(to) - this->Cast(from)) * t;
        } else if constexpr (std::is_same_v<T, Color>) {
            this->Cast(result) = Lerp(this->Cast(from), this->Cast(to), t);
        } else {
            ValueType::Blend(result, from, to, t);
        }
    }
};

}  // namespace

template <class T>
const ValueType& BuiltInType() {
    return BuiltIn<T>::Get();
}

// The template's body is visible only here, so each type in `BuiltInValue` must be in this list
// too, or its users won't link.
#define HEADLONG_INSTANTIATE(T) template const ValueType& BuiltInType<T>();
HEADLONG_FOR_EACH(HEADLONG_INSTANTIATE, bool, std::uint8_t, std::int16_t, std::uint16_t, int, std::uint32_t,
                  std::int64_t, float, double, std::string, SceneName, Tag, Vec2, Vec3, Vec4, Rect, Color)

std::int64_t ReadEnumerator(const Node& node, std::span<const Enumerator> enumerators) {
    for (const Enumerator& enumerator : enumerators) {
        if (enumerator.name == node.AsText()) return enumerator.value;
    }
    // The names are gathered only once no enumerator has matched, to list the choices in the
    // message.
    std::vector<std::string_view> names;
    for (const Enumerator& enumerator : enumerators) names.push_back(enumerator.name);
    node.Fail(fmt::format("unknown value '{}'; expected one of: {}", node.AsText(), fmt::join(names, ", ")));
}

std::shared_ptr<void> ReadAsset(const Node& node, const std::type_info& pointerType) {
    if (node.IsNull()) return nullptr;
    std::shared_ptr<void> asset = Catalog::Find(pointerType, node.AsText());
    if (asset) return asset;
    // `Find` gave nothing, yet the name may still be known to the catalog; the message then says
    // "broken" instead of "unknown".
    const char* problem = Catalog::Has(pointerType, node.AsText()) ? "broken" : "unknown";
    node.Fail(fmt::format("{} {} '{}'", problem, ReadableName(pointerType), node.AsText()));
}

Referent* Counterpart(Referent* original, const CopyMap* copies) {
    if (!copies || !original) return original;
    const auto copy = copies->find(original);
    // Something outside the copied tree has no counterpart, so the copy goes on pointing at the
    // original.
    return copy == copies->end() ? original : copy->second;
}

}  // namespace headlong
