#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace headlong {

/// A piece of a YAML file that knows where it was written. Reading it as something that it is not raises
/// a `Fault` that names the file and line.
class Node {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    static Node Parse(std::string_view text, std::string_view fileName);

    /// An empty node that stands for a whole file, for reporting mistakes in files that are not YAML.
    static Node StartOf(std::string_view fileName);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    const std::string& AsText() const;
    bool AsBool() const;
    float AsFloat() const;
    std::int64_t AsInteger() const;
    int AsInt() const;

    /// An empty node counts as an empty list, and as an empty map.
    std::span<const Node> Items() const;
    std::span<const Entry> Entries() const;

    /// Null when the key is absent.
    const Node* Find(std::string_view key) const;
    const Node& Require(std::string_view key) const;

    /// Reports each key that is not one of these.
    void ExpectKeys(std::initializer_list<std::string_view> keys) const;

    /// "file:line".
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view message) const;
    void Report(std::string_view message) const;

private:
    class Parser;

    Kind kind = Kind::Null;
    int line = 1;
    std::shared_ptr<const std::string> file;
    std::string text;
    std::vector<Node> items;
    std::vector<Entry> entries;
};

struct Node::Entry {
    Node key;
    Node value;
};

}  // namespace headlong
