#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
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
    /// Reports at the value of `key` where it is written, else here, where it was left out.
    void ReportAt(std::string_view key, std::string_view message) const;

private:
    class Parser;

    /// A scalar's text; empty for a null.
    const std::string& Text() const { return std::get<std::string>(content); }

    Kind kind = Kind::Null;
    int line = 1;
    std::shared_ptr<const std::string> file;
    /// The text, the items of a list or the entries of a map. Content stays parsed for as long as the
    /// program runs, so a node holds only what its kind needs.
    std::variant<std::string, std::vector<Node>, std::vector<Entry>> content;
};

struct Node::Entry {
    Node key;
    Node value;
};

}  // namespace headlong
