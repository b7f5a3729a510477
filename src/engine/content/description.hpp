#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/macros.hpp"
#include "engine/content/class_info.hpp"
#include "engine/content/value_types.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// Says which fields of a class or record content may set and clips may key, and which methods clips and
/// listeners may call. Those fields are also exactly what a copy takes. See docs/adding_a_class.md.
template <class T>
class Description {
public:
    using Described = T;

    explicit Description(FieldList& fieldList, std::vector<MethodInfo>* methodList = nullptr)
        : fields(fieldList), methods(methodList) {}

    template <class Value, class Owner>
    void Field(std::string_view name, Value Owner::*member) {
        const auto locate = [](void* owner, FieldInfo::AnyMember any) -> void* {
            return &(Cast(owner).*reinterpret_cast<Value Owner::*>(any));
        };
        fields.fields.push_back(
            {name, &TypeOf<Value>(), reinterpret_cast<FieldInfo::AnyMember>(member), locate});
    }

    /// An overloaded method needs a cast to say which one is meant. It takes the place of an inherited one of
    /// the same name.
    template <auto kMethod>
    void Event(std::string_view name) {
        std::erase_if(*methods, [&](const MethodInfo& earlier) { return earlier.name == name; });
        methods->push_back(DescribeMethod<kMethod>(name, kMethod));
    }

    /// Lets content write a record as a list or a single value: `kRead` is a `void(T&, const Node&)`.
    template <auto kRead>
    void Shorthand() {
        fields.readShorthand = [](void* record, const Node& node) { kRead(Cast(record), node); };
    }

private:
    static T& Cast(void* owner) {
        using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
        return static_cast<T&>(*static_cast<Root*>(owner));
    }

    template <auto kMethod, class Result, class Owner, class... Parameters>
    static MethodInfo DescribeMethod(std::string_view name, Result (Owner::*)(Parameters...) const) {
        return DescribeMethod<kMethod>(name, static_cast<Result (Owner::*)(Parameters...)>(nullptr));
    }

    template <auto kMethod, class Result, class Owner, class... Parameters>
    static MethodInfo DescribeMethod(std::string_view name, Result (Owner::*)(Parameters...)) {
        const auto call = [](Component& target, const MethodInfo::Arguments& arguments) {
            Call<kMethod, std::remove_cvref_t<Parameters>...>(static_cast<T&>(target), arguments,
                                                              std::index_sequence_for<Parameters...>());
        };
        return {name, {&TypeOf<std::remove_cvref_t<Parameters>>()...}, call};
    }

    template <auto kMethod, class... Values, size_t... kIndexes>
    static void Call(T& target, [[maybe_unused]] const MethodInfo::Arguments& arguments,
                     std::index_sequence<kIndexes...>) {
        (target.*kMethod)(*static_cast<const Values*>(arguments[kIndexes].get())...);
    }

    FieldList& fields;
    std::vector<MethodInfo>* methods;
};

template <class T>
concept DescribesItself = requires(Description<T>& type) {
    T::Describe(type);
};

/// A record is any copyable struct with a `Describe`.
template <DescribesItself T>
struct TypeFor<T> final : PlainType<T, TypeFor<T>> {
    void Read(void* value, const Node& node, Object* holder) const override {
        Fields().Read(value, node, holder);
    }
    void Copy(void* to, const void* from, const CopyMap* copies) const override {
        Fields().Copy(to, from, copies);
    }
    void Blend(void* result, const void* from, const void* to, float t) const override {
        Fields().Blend(result, from, to, t);
    }
    Place Member(void* value, std::string_view name) const override { return Fields().Locate(value, name); }

private:
    static const FieldList& Fields() {
        static const FieldList described = [] {
            FieldList list;
            Description<T> type(list);
            T::Describe(type);
            return list;
        }();
        return described;
    }
};

template <class T, class Base>
void DescribeClass(ClassInfo& info) {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
    if constexpr (!std::is_same_v<Base, Component>) {
        info.base = &ClassInfo::Of(typeid(Base));
        info.fields.inherited = &info.base->fields;
        info.fields.readShorthand = info.base->fields.readShorthand;
    }
    if constexpr (std::is_default_constructible_v<T>) {
        info.make = [] { return std::unique_ptr<Component>(new T()); };
    }

    // A hook that the class has not overridden is still a member of `Component`.
    constexpr auto isOverridden = []<class Hook>(Hook) {
        return !std::is_same_v<Hook, void (Component::*)()>;
    };
    info.passes[static_cast<int>(Pass::FixedTick)] = {isOverridden(&T::FixedTick), T::kTickOrder};
    info.passes[static_cast<int>(Pass::Tick)] = {isOverridden(&T::Tick), T::kTickOrder};
    info.passes[static_cast<int>(Pass::Animate)] = {isOverridden(&T::Animate), 0};
    info.passes[static_cast<int>(Pass::LateTick)] = {isOverridden(&T::LateTick), T::kLateOrder};
    info.beginOrder = T::kBeginOrder;
    info.watchesMoves = isOverridden(&T::WhenMoved);
    info.isFinal = std::is_final_v<T>;
    info.addedByCode = T::kAddedByCode;

    if constexpr (DescribesItself<T>) {
        Description<T> type(info.fields, &info.methods);
        T::Describe(type);
    }
}

}  // namespace headlong

/// Makes a component class that adds no fields or events known to content. `Base` is the nearest
/// registered class that it derives from, or `Component`.
#define REGISTER_CLASS(Class, Base)                                         \
    static const ::headlong::ClassInfo::Registration registrationOf##Class( \
        #Class, typeid(Class), &::headlong::DescribeClass<Class, Base>)

/// Registers a component class and opens the body of its `Describe`.
#define DESCRIBE_CLASS(Class, Base) \
    REGISTER_CLASS(Class, Base);    \
    DESCRIBE_RECORD(Class)

/// Opens the body of a record's `Describe`.
#define DESCRIBE_RECORD(Record) void Record::Describe(::headlong::Description<Record>& type)

/// In a `Describe`: these members, each under its own name.
#define FIELDS(...) HEADLONG_FOR_EACH(HEADLONG_FIELD, __VA_ARGS__) static_assert(true)
#define EVENTS(...) HEADLONG_FOR_EACH(HEADLONG_EVENT, __VA_ARGS__) static_assert(true)

#define HEADLONG_MEMBER(name) &std::remove_reference_t<decltype(type)>::Described::name
#define HEADLONG_FIELD(name) type.Field(#name, HEADLONG_MEMBER(name));
#define HEADLONG_EVENT(name) type.template Event<HEADLONG_MEMBER(name)>(#name);
