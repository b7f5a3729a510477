#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace headlong {

/// A piece of a YAML file that knows where it was written. Reading it as something that it is not raises
/// a `Fault` that names the file and line.
class Node {
public:
    enum class Kind : std::uint8_t { Null, Scalar, List, Map };
    struct Entry;

    static Node Parse(std::string_view text, std::string_view fileName);

    /// An empty node that stands for a whole file, for reporting mistakes in files that are not YAML.
    static Node StartOf(std::string_view fileName);

    Node() = default;
    Node(const Node& other);
    Node(Node&& other) noexcept;
    Node& operator=(Node other) noexcept;
    ~Node();

    bool IsNull() const { return Type() == Kind::Null; }
    bool IsScalar() const { return Type() == Kind::Scalar; }
    bool IsList() const { return Type() == Kind::List; }
    bool IsMap() const { return Type() == Kind::Map; }

    std::string_view AsText() const;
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

    /// Texts this short are kept within the node, as most keys and values are.
    static constexpr std::size_t kInlineText = 15;

    Kind Type() const { return static_cast<Kind>(kind); }
    /// A scalar's text; empty for a null.
    std::string_view Text() const;
    void SetText(std::string_view text);
    void SetItems(std::span<Node> items);
    void SetEntries(std::span<Entry> entries);
    void Release() noexcept;

    // Content stays parsed for as long as the program runs, so a node is kept to 24 bytes: most texts are
    // held within it, and the file is named by its place in a table of file names.
    std::uint32_t line = 1;
    std::uint32_t file : 29 = 0;
    std::uint32_t isInline : 1 = 1;
    std::uint32_t kind : 2 = 0;
    union {
        struct {
            char text[kInlineText];
            std::uint8_t size;
        } inlined = {};
        struct {
            /// The text, the items of a list or the entries of a map.
            void* data;
            std::uint32_t size;
        } held;
    };
};

struct Node::Entry {
    Node key;
    Node value;
};

}  // namespace headlong
