/*
 * Finds described fields by name and reads, copies and blends them through their `ValueType`.
 * Dotted paths are walked in two stages: `FieldList::Locate` resolves the first part among the
 * fields, and `Place::Member` follows the rest from value to value. Whatever a list does not hold
 * itself it passes to `inherited`, with the same owner pointer.
 */
#include "engine/content/value_type.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/fault.hpp"
#include "engine/content/node.hpp"

namespace headlong {

Place Place::Member(std::string_view path) const {
    if (!value) return {};
    // For "left.x" the dot is at 4, so "left" is looked up here and "x" in what that gives.
    // Without a dot, `substr` takes the whole path.
    const size_t dot = path.find('.');
    const Place member = type->Member(value, path.substr(0, dot));
    return dot == std::string_view::npos ? member : member.Member(path.substr(dot + 1));
}

const FieldInfo* FieldList::Find(std::string_view name) const {
    // The base class is asked first, so its field wins over one of the same name here.
    if (const FieldInfo* field = inherited ? inherited->Find(name) : nullptr) return field;
    for (const FieldInfo& field : fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

Place FieldList::Locate(void* owner, std::string_view path) const {
    const size_t dot = path.find('.');
    const FieldInfo* field = Find(path.substr(0, dot));
    if (!field) return {};
    return dot == std::string_view::npos ? field->In(owner) : field->In(owner).Member(path.substr(dot + 1));
}

void FieldList::ReadField(void* owner, const Node& key, const Node& value, Object* holder) const {
    const Place place = Locate(owner, key.AsText());
    if (!place) return key.Report(fmt::format("unknown field '{}'", key.AsText()));
    try {
        // A fault is caught for each field, so one bad value doesn't keep the rest of the map from
        // being read.
        place.type->Read(place.value, value, holder);
    } catch (const Fault& fault) {
        ReportFault(fmt::format("{} (in '{}')", fault.what(), key.AsText()));
    }
}

void FieldList::Read(void* owner, const Node& node, Object* holder) const {
    if (readShorthand && !node.IsMap()) return readShorthand(owner, node);
    for (const auto& [key, value] : node.Entries()) ReadField(owner, key, value, holder);
}

void FieldList::Copy(void* to, const void* from, const CopyMap* copies) const {
    if (inherited) inherited->Copy(to, from, copies);
    for (const FieldInfo& field : fields) {
        // `In` takes a mutable owner, hence the cast; `from` is only read.
        field.type->Copy(field.In(to).value, field.In(const_cast<void*>(from)).value, copies);
    }
}

void FieldList::Blend(void* result, const void* from, const void* to, float t) const {
    if (inherited) inherited->Blend(result, from, to, t);
    for (const FieldInfo& field : fields) {
        field.type->Blend(field.In(result).value, field.In(const_cast<void*>(from)).value,
                          field.In(const_cast<void*>(to)).value, t);
    }
}

std::string ReadableName(const std::type_info& type) {
    // `__cxa_demangle` allocates with `malloc`, so the result goes back through `free`. It is null
    // on failure, and the raw name then serves.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string_view name = demangled ? demangled.get() : type.name();
    if (name.ends_with('*')) name.remove_suffix(1);
    // "headlong::Color*" becomes "Color". Without a colon, `rfind` gives `npos`, which plus 1
    // wraps to 0 and keeps the whole name.
    return std::string(name.substr(name.rfind(':') + 1));
}

}  // namespace headlong
