#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace headlong {

class Node;
class Object;
class Referent;
class ValueType;

/// For each object and component of a tree that is being copied, its counterpart in the copy.
using CopyMap = std::unordered_map<const Referent*, Referent*>;

/// A value somewhere in memory, together with its type.
struct Place {
    void* value = nullptr;
    const ValueType* type = nullptr;

    explicit operator bool() const { return value != nullptr; }

    /// Follows a path such as "hbAttack.left". Empty when there is no such member.
    Place Member(std::string_view path) const;
};

/// What loading, copying and clips do with a field, without knowing its C++ type.
class ValueType {
public:
    /// A value of this type on its own, as a default constructor leaves it.
    virtual std::shared_ptr<void> Make() const = 0;

    /// A record keeps the fields that `node` leaves out. References are looked up from `holder`.
    virtual void Read(void* value, const Node& node, Object* holder) const = 0;

    /// References to anything in `copies` end up pointing at its counterpart.
    virtual void Copy(void* to, const void* from, const CopyMap* copies) const = 0;

    /// The value at `t` on the way between two others. What has no in-between stays at `from`.
    virtual void Blend(void* result, const void* from, const void* /*to*/, float /*t*/) const {
        Copy(result, from, nullptr);
    }

    virtual Place Member(void* /*value*/, std::string_view /*name*/) const { return {}; }

protected:
    ~ValueType() = default;
};

/// One described field of a class or a record.
struct FieldInfo {
    /// A pointer to a data member, of any class and type.
    struct Opaque;
    using AnyMember = char Opaque::*;

    std::string_view name;
    const ValueType* type;
    AnyMember member;
    void* (*locate)(void* owner, AnyMember member);

    /// `owner` is the record, or the `Component` part of the class.
    Place In(void* owner) const { return {locate(owner, member), type}; }
};

/// The described fields of a class or a record. A class's list holds its own fields and refers to its base
/// class's for the rest, which come first.
struct FieldList {
    std::vector<FieldInfo> fields;
    const FieldList* inherited = nullptr;

    /// Reads a record from something other than a map. Optional.
    void (*readShorthand)(void* record, const Node& node) = nullptr;

    const FieldInfo* Find(std::string_view name) const;

    /// Follows a path such as "hbAttack.left". Empty when there is no such field.
    Place Locate(void* owner, std::string_view path) const;

    /// Reports a mistake and carries on.
    void ReadField(void* owner, const Node& key, const Node& value, Object* holder) const;
    void Read(void* owner, const Node& node, Object* holder) const;
    void Copy(void* to, const void* from, const CopyMap* copies) const;
    void Blend(void* result, const void* from, const void* to, float t) const;
};

/// The name of a C++ type as its declaration spells it, for messages.
std::string ReadableName(const std::type_info& type);

}  // namespace headlong
