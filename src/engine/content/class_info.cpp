/*
 * Holds the table of component classes, indexed by name and by C++ type, and answers lookups in
 * it. `Registration` fills both indexes but stores only the function that describes the class,
 * which runs at the first lookup that hands the class out. That function asks for the base class
 * through `ClassInfo::Of`, so a base is described before the derived class takes over its fields.
 * `ReadArguments` turns nodes into the typed values that `MethodInfo::call` expects.
 */
#include "engine/content/class_info.hpp"

#include <fmt/format.h>

#include <map>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/base/fault.hpp"
#include "engine/content/node.hpp"

namespace headlong {
namespace {

struct Registered {
    ClassInfo info;
    void (*describe)(ClassInfo&) = nullptr;

    const ClassInfo& Described() {
        // The pointer is cleared before the call, so the function runs once, and a lookup of the
        // same class from inside it does not start it again.
        if (describe) std::exchange(describe, nullptr)(info);
        return info;
    }
};

struct Classes {
    // Entries of a `std::map` stay where they are as others are added, which the pointers in
    // `byType` and in `ClassInfo::base` rely on.
    std::map<std::string_view, Registered> byName;
    std::unordered_map<std::type_index, Registered*> byType;
};

Classes& TheClasses() {
    // Built by the first registration, whichever source file's statics happen to run first.
    static Classes classes;
    return classes;
}

}  // namespace

MethodInfo::Arguments MethodInfo::ReadArguments(std::span<const Node> given, Object* holder) const {
    if (given.size() > parameters.size()) {
        // More arguments than parameters means at least one, so `back()` exists here.
        given.back().Fail(
            fmt::format("'{}' takes {} arguments, not {}", name, parameters.size(), given.size()));
    }
    Arguments arguments;
    for (size_t i = 0; i < parameters.size(); ++i) {
        arguments.push_back(parameters[i]->Make());
        if (i < given.size()) parameters[i]->Read(arguments[i].get(), given[i], holder);
    }
    return arguments;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    // A class's own methods come first, so they hide inherited ones of the same name.
    for (const MethodInfo& method : methods) {
        if (method.name == methodName) return &method;
    }
    return base ? base->FindMethod(methodName) : nullptr;
}

const ClassInfo* ClassInfo::Named(std::string_view className) {
    const auto found = TheClasses().byName.find(className);
    return found == TheClasses().byName.end() ? nullptr : &found->second.Described();
}

const ClassInfo& ClassInfo::Of(const std::type_info& classType) {
    const auto found = TheClasses().byType.find(classType);
    if (found == TheClasses().byType.end()) {
        Fail(fmt::format("{} has no DESCRIBE_CLASS or REGISTER_CLASS", ReadableName(classType)));
    }
    return found->second->Described();
}

std::vector<const ClassInfo*> ClassInfo::All() {
    std::vector<const ClassInfo*> all;
    for (auto& [name, registered] : TheClasses().byName) all.push_back(&registered.Described());
    return all;
}

ClassInfo::Registration::Registration(std::string_view className, const std::type_info& classType,
                                      void (*describe)(ClassInfo&)) {
    const auto [entry, isNew] = TheClasses().byName.try_emplace(className);
    if (!isNew) Fail(fmt::format("two classes are named {}", className));
    entry->second = {.info = {.name = className, .type = &classType}, .describe = describe};
    TheClasses().byType[classType] = &entry->second;
}

}  // namespace headlong
