/*
 * Maps C++ types to their `ValueType` at compile time. `TypeOf<T>` picks a specialisation of
 * `TypeFor`, and those for arrays and optionals call `TypeOf` again for what they hold, so nested
 * types work without further code. `PlainType` supplies the single instance, creation and copying
 * by assignment; types that may contain references replace its `Copy`, so that `copies` reaches
 * each reference. `holder` is handed down through `Read` for the same reason.
 */
#pragma once

#include <optional>
#include <type_traits>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/base/ref.hpp"
#include "engine/base/tag.hpp"
#include "engine/content/node.hpp"
#include "engine/content/value_type.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

struct SceneName;

/// The `ValueType` of a C++ type. A field can be described if there is one for its type: numbers, bool,
/// text, tags, scene names, vectors, rectangles, colours, described enumerations and records, assets,
/// references, and arrays and optionals of these.
template <class T>
struct TypeFor;

template <class T>
const ValueType& TypeOf() {
    return TypeFor<T>::Get();
}

/// Reads a value outside any object, as importers do.
template <class T>
T ReadAs(const Node& node, T value = {}) {
    // There is no holder here, so references inside the value are looked up with a null one.
    // Whatever the node leaves out keeps what `value` came with.
    TypeOf<T>().Read(&value, node, nullptr);
    return value;
}

/// The part of a `ValueType` that is the same for everything that is copied by assignment.
template <class T, class Self>
class PlainType : public ValueType {
public:
    static const ValueType& Get() {
        // One stateless instance for each type. `constinit` has it ready before dynamic
        // initialisers run, so those may use it whatever their order.
        static constinit const Self type;
        return type;
    }

    std::shared_ptr<void> Make() const override {
        // The deleter casts back to `T`, since a `void*` cannot be deleted with the right
        // destructor.
        return {static_cast<void*>(new T()),
                static_cast<void (*)(void*)>([](void* value) { delete &Cast(value); })};
    }
    void Copy(void* to, const void* from, const CopyMap*) const override { Cast(to) = Cast(from); }

protected:
    static T& Cast(void* value) { return *static_cast<T*>(value); }
    static const T& Cast(const void* value) { return *static_cast<const T*>(value); }
};

template <class T, class... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

// Keep in step with the instantiations in value_types.cpp, where `BuiltInType` is defined.
template <class T>
concept BuiltInValue =
    OneOf<T, bool, std::uint8_t, std::int16_t, std::uint16_t, int, std::uint32_t, std::int64_t, float, double,
          std::string, SceneName, Tag, Vec2, Vec3, Vec4, Rect, Color>;

template <class T>
const ValueType& BuiltInType();

template <BuiltInValue T>
struct TypeFor<T> {
    static const ValueType& Get() { return BuiltInType<T>(); }
};

std::int64_t ReadEnumerator(const Node& node, std::span<const Enumerator> enumerators);

template <DescribedEnum E>
struct TypeFor<E> final : PlainType<E, TypeFor<E>> {
    void Read(void* value, const Node& node, Object*) const override {
        // `E{}` only selects the overload of `EnumeratorsOf`; its value has no meaning.
        this->Cast(value) = static_cast<E>(ReadEnumerator(node, EnumeratorsOf(E{})));
    }
};

std::shared_ptr<void> ReadAsset(const Node& node, const std::type_info& pointerType);

template <class T>
struct TypeFor<Asset<T>> final : PlainType<Asset<T>, TypeFor<Asset<T>>> {
    void Read(void* value, const Node& node, Object*) const override {
        // The catalog is asked by the type of the pointer, as `typeid(T*)` doesn't need `T` to be
        // complete. The cast from `void` is unchecked and relies on the catalog keeping a `T`
        // under that type.
        this->Cast(value) = std::static_pointer_cast<T>(ReadAsset(node, typeid(T*)));
    }
};

/// The object that `node` names, or its first component that `accepts`; null for an empty node.
Referent* ReadReference(const Node& node, Object* holder, const std::type_info& type,
                        bool (*accepts)(Referent*));
Referent* Counterpart(Referent* original, const CopyMap* copies);

template <class T>
struct TypeFor<Ref<T>> final : PlainType<Ref<T>, TypeFor<Ref<T>>> {
    void Read(void* value, const Node& node, Object* holder) const override {
        // `ReadReference` knows no `T`, so the test for it is passed as a plain function, which
        // the lambda can become because it captures nothing. The `static_cast` below relies on
        // that test.
        const auto accepts = [](Referent* candidate) { return dynamic_cast<T*>(candidate) != nullptr; };
        this->Cast(value) = static_cast<T*>(ReadReference(node, holder, typeid(T), accepts));
    }
    void Copy(void* to, const void* from, const CopyMap* copies) const override {
        // A reference within the copied tree moves to the copy, and one that leads out of it
        // stays. With null `copies` this is a plain assignment.
        this->Cast(to) = static_cast<T*>(Counterpart(this->Cast(from).Untyped().Target(), copies));
    }
};

template <class T>
struct TypeFor<Array<T>> final : PlainType<Array<T>, TypeFor<Array<T>>> {
    void Read(void* value, const Node& node, Object* holder) const override {
        // Items are gathered aside and moved in at the end, so a fault in one of them leaves the
        // old array whole. Content replaces the array rather than adding to it, and an empty node
        // clears it.
        Array<T> items;
        for (const Node& itemNode : node.Items()) {
            T item{};
            TypeOf<T>().Read(&item, itemNode, holder);
            items.push_back(std::move(item));
        }
        this->Cast(value) = std::move(items);
    }
    void Copy(void* to, const void* from, const CopyMap* copies) const override {
        // Copied item by item, not by assignment, so that references within the items are
        // redirected through `copies`.
        Array<T> items;
        items.reserve(this->Cast(from).size());
        for (const T& original : this->Cast(from)) {
            T item{};
            TypeOf<T>().Copy(&item, &original, copies);
            items.push_back(std::move(item));
        }
        this->Cast(to) = std::move(items);
    }
};

/// Content may give fewer than `N` items; the rest keep their values.
template <class T, int N>
struct TypeFor<FixedArray<T, N>> final : PlainType<FixedArray<T, N>, TypeFor<FixedArray<T, N>>> {
    void Read(void* value, const Node& node, Object* holder) const override {
        const std::span<const Node> items = node.Items();
        // Checked before the first write, as `item` would otherwise run past the end. Unlike with
        // `Array`, items are read in place, so a fault partway leaves the earlier ones changed.
        if (items.size() > N) node.Fail("expected at most " + std::to_string(N) + " items");
        T* item = this->Cast(value).begin();
        for (const Node& itemNode : items) TypeOf<T>().Read(item++, itemNode, holder);
    }
    void Copy(void* to, const void* from, const CopyMap* copies) const override {
        for (int i = 0; i < N; ++i) TypeOf<T>().Copy(&this->Cast(to)[i], &this->Cast(from)[i], copies);
    }
};

template <class T>
struct TypeFor<std::optional<T>> final : PlainType<std::optional<T>, TypeFor<std::optional<T>>> {
    void Read(void* value, const Node& node, Object* holder) const override {
        std::optional<T>& optional = this->Cast(value);
        if (node.IsNull()) return optional.reset();
        // A value that is already there is read over, so a record keeps the fields that the node
        // omits. Otherwise reading starts from a default `T`.
        TypeOf<T>().Read(optional ? &*optional : &optional.emplace(), node, holder);
    }
    void Copy(void* to, const void* from, const CopyMap* copies) const override {
        if (!this->Cast(from)) return this->Cast(to).reset();
        // `emplace` drops any old value first, so the copy starts from a default `T`.
        TypeOf<T>().Copy(&this->Cast(to).emplace(), &*this->Cast(from), copies);
    }
};

}  // namespace headlong
