#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/value_type.hpp"

namespace headlong {

class Component;

/// A method that content can call by name: an animation event or a listener.
struct MethodInfo {
    /// Arguments that have been read from content, one for each parameter.
    using Arguments = std::vector<std::shared_ptr<void>>;

    std::string_view name;
    std::vector<const ValueType*> parameters;
    void (*call)(Component& target, const Arguments& arguments);

    /// Parameters beyond the given ones get empty values; too many, or a wrong type, is a fault.
    Arguments ReadArguments(std::span<const Node> given, Object* holder) const;
};

/// The steps of a frame in which components take part, in their order.
enum class Pass { FixedTick, Tick, Animate, LateTick };
inline constexpr int kPassCount = 4;

/// What the engine knows of a component class, from its `Describe`. Its own members are kept here, and the
/// inherited ones are found through `base`.
struct ClassInfo {
    struct PassUse {
        bool takesPart = false;
        int order = 0;
    };

    std::string_view name;
    const std::type_info* type = nullptr;
    const ClassInfo* base = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;  ///< Null for an abstract class.
    FieldList fields;
    std::vector<MethodInfo> methods;
    PassUse passes[kPassCount];
    int beginOrder = 0;
    bool watchesMoves = false;
    bool isFinal = false;  ///< A class that is not is a base, which the classes derived from it put to use.
    bool addedByCode = false;  ///< Its `kAddedByCode`.

    bool IsA(const ClassInfo& other) const { return this == &other || (base && base->IsA(other)); }
    const MethodInfo* FindMethod(std::string_view methodName) const;

    /// Null when there is no such class.
    static const ClassInfo* Named(std::string_view className);
    static const ClassInfo& Of(const std::type_info& classType);
    static std::vector<const ClassInfo*> All();

    /// Made by `DESCRIBE_CLASS`. A class is described on first use, when all its bases have registered.
    struct Registration {
        Registration(std::string_view className, const std::type_info& classType,
                     void (*describe)(ClassInfo&));
    };
};

}  // namespace headlong
