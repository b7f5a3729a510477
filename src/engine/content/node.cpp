/*
 * Parses YAML with libyaml into a tree of small nodes and reads values back out of them with
 * checks. `Parser` pulls one event at a time and builds the tree by recursion, copying anchored
 * values where aliases name them. A node owns what it holds: short texts lie inside it, and longer
 * texts and filled lists or maps in an array on the heap, so copying is deep and moving hands the
 * array over. Each node also carries a file number and a line, from which `Fail` and `Report` name
 * the place of a mistake.
 */
#include "engine/content/node.hpp"

#include <fmt/format.h>
#include <yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/fault.hpp"

namespace headlong {
namespace {

// Bounds the recursion of `Parser::Read`. The root is at depth 0, so a value at depth 65 is
// refused.
constexpr int kMaxDepth = 64;
/// Values that aliases may copy within one file. The game's own content copies a few hundred; a file of
/// aliases of aliases could otherwise ask for billions.
constexpr std::size_t kMostAliasedValues = 100'000;

template <class T, class... Base>
bool ParseWhole(std::string_view text, T& value, Base... base) {
    // `std::from_chars` does not accept a leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    // `from_chars` stops quietly at the first character it cannot use: "12px" gives 12, and only
    // the comparison of `end` refuses it.
    return error == std::errc() && end == text.data() + text.size();
}

std::string AsString(const yaml_char_t* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// The name of every file that nodes were read from, kept for the whole run, so that a node names its file
/// by a number. Scenes are parsed on a loading thread too.
class FileNames {
public:
    static constexpr std::uint32_t kMost = (1u << 29) - 1;

    static FileNames& Table() {
        // Never freed: nodes in statics may report at exit.
        static FileNames& table = *new FileNames;
        return table;
    }

    std::uint32_t Number(std::string_view name) {
        const std::scoped_lock lock(mutex);
        const auto known = numbers.find(name);
        if (known != numbers.end()) return known->second;
        // The size is also the next number to give out. Once numbers run out, further files share
        // number 0 and are reported under its name.
        if (names.size() > kMost) return 0;
        // The map's key is a view of this string, so the string must never move. A deque keeps its
        // elements in place when it grows at the end; a vector would not.
        const std::string& kept = names.emplace_back(name);
        return numbers.emplace(kept, static_cast<std::uint32_t>(names.size() - 1)).first->second;
    }

    std::string Name(std::uint32_t number) {
        // Needed for reading too, as another thread may be adding a name.
        const std::scoped_lock lock(mutex);
        return names[number];
    }

private:
    // Takes number 0 before any file can, so that `Number` can fall back on it.
    FileNames() { names.emplace_back("content"); }

    std::mutex mutex;
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::uint32_t> numbers;
};

static_assert(sizeof(Node) == 24, "parsed content is held for the whole run; keep its nodes small");

}  // namespace

class Node::Parser {
public:
    // Neither libyaml nor `input` copies the text, so it must outlive the parser.
    Parser(std::string_view text, std::string_view fileName) : start(StartOf(fileName)), input(text) {
        yaml_parser_initialize(&parser);
        // An empty view may hold a null pointer, which libyaml does not accept as input.
        const char* bytes = text.empty() ? "" : text.data();
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(bytes), text.size());
    }
    ~Parser() {
        yaml_event_delete(&event);
        yaml_parser_delete(&parser);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The events come in a fixed order: stream start, document start, the value's own events,
    // document end, stream end. Text without a document skips to the stream end and gives a null
    // node that still knows its file.
    Node ReadDocument() {
        Next();
        if (Next() != YAML_DOCUMENT_START_EVENT) return start;
        Next();
        Node root = Read(0);
        Next();
        if (Next() != YAML_STREAM_END_EVENT) At(event.start_mark).Fail("a file holds only one document");
        return root;
    }

private:
    yaml_event_type_t Next() {
        // Frees the previous event and the strings in it, so whatever is needed from an event must
        // be copied before the next call. The first call finds a zeroed event, which may be
        // deleted as well.
        yaml_event_delete(&event);
        if (!yaml_parser_parse(&parser, &event)) {
            const std::string problem = parser.problem ? parser.problem : "not YAML";
            if (parser.error == YAML_READER_ERROR) LineAtOffset(parser.problem_offset).Fail(problem);
            At(parser.problem_mark).Fail(problem);
        }
        return event.type;
    }

    /// The reader reports a bad byte by its offset alone.
    Node LineAtOffset(std::size_t offset) const {
        Node node = start;
        const std::string_view before = input.substr(0, std::min(offset, input.size()));
        node.line = static_cast<int>(std::ranges::count(before, '\n')) + 1;
        return node;
    }

    Node At(yaml_mark_t mark) const {
        Node node = start;
        // libyaml counts lines from 0.
        node.line = static_cast<int>(mark.line) + 1;
        return node;
    }

    // Expects `event` to be the first event of the value and leaves it at the last one, so callers
    // call `Next` before each `Read`.
    Node Read(int depth) {
        Node node = At(event.start_mark);
        if (depth > kMaxDepth) node.Fail("nested too deeply");
        // Taken before the node counts itself, so that the difference below covers the node and
        // all within it: 3 for a list of two scalars.
        const std::size_t madeBefore = valuesMade++;
        std::string anchor;
        switch (event.type) {
            case YAML_ALIAS_EVENT: return ReadAlias(node);
            case YAML_SEQUENCE_START_EVENT:
                // Copied before `ReadList` moves on to further events, which frees the original.
                anchor = AsString(event.data.sequence_start.anchor);
                ReadList(node, depth);
                break;
            case YAML_MAPPING_START_EVENT:
                anchor = AsString(event.data.mapping_start.anchor);
                ReadMap(node, depth);
                break;
            default: anchor = AsString(event.data.scalar.anchor); ReadScalar(node);
        }
        // Recorded only when the value is complete, so a value cannot contain itself through its
        // own anchor. An anchor name used again replaces the earlier value for the aliases that
        // follow.
        if (!anchor.empty()) anchors[anchor] = {node, valuesMade - madeBefore};
        return node;
    }

    Node ReadAlias(const Node& place) {
        const std::string name = AsString(event.data.alias.anchor);
        const auto anchored = anchors.find(name);
        if (anchored == anchors.end()) place.Fail(fmt::format("unknown anchor '{}'", name));
        // Copied values count towards `valuesMade` too, so an anchor around aliases carries their
        // full size. If `a` holds 10 values, a list `b` of ten aliases of `a` counts 1 + 10 * 11 =
        // 111, and ten aliases of `b` add 1110 to `valuesAliased`. The limit is checked before the
        // copy is made.
        valuesAliased += anchored->second.values;
        valuesMade += anchored->second.values;
        if (valuesAliased > kMostAliasedValues) {
            place.Fail(
                fmt::format("aliases copy more than {} values; write them out instead", kMostAliasedValues));
        }
        // The copy keeps the line of the anchored value, so mistakes in it are reported there and
        // not at the alias.
        return anchored->second.node;
    }

    void ReadScalar(Node& node) const {
        const auto& scalar = event.data.scalar;
        const std::string_view text(scalar.value ? reinterpret_cast<const char*>(scalar.value) : "",
                                    scalar.length);
        const bool isPlain = scalar.style == YAML_PLAIN_SCALAR_STYLE;
        // Only unquoted text can mean null, and the node then stays as it was made. A quoted
        // "null" or "" is a text.
        if (isPlain && (text.empty() || text == "~" || text == "null")) return;
        node.SetText(text);
    }

    void ReadList(Node& node, int depth) {
        std::vector<Node> items;
        while (Next() != YAML_SEQUENCE_END_EVENT) items.push_back(Read(depth + 1));
        node.SetItems(items);
    }

    void ReadMap(Node& node, int depth) {
        std::vector<Entry> entries;
        const auto has = [&](const Node& key) {
            return std::ranges::any_of(entries,
                                       [&](const Entry& entry) { return entry.key.Text() == key.Text(); });
        };
        // Set aside until the whole map is read, so that the map's own keys win wherever `<<`
        // stands. As these never enter `entries`, several `<<` in one map are no duplicates.
        std::vector<Node> merged;
        while (Next() != YAML_MAPPING_END_EVENT) {
            Node key = Read(depth + 1);
            Next();
            Node value = Read(depth + 1);
            if (key.AsText() == "<<") {
                merged.push_back(std::move(value));
            } else if (has(key)) {
                key.Fail(fmt::format("'{}' is given twice", key.Text()));
            } else {
                entries.push_back({std::move(key), std::move(value)});
            }
        }
        for (const Node& defaults : merged) {
            for (const Entry& entry : defaults.Entries()) {
                // With defaults of `{speed: 1, size: 2}`, a map that sets speed to 3 ends with
                // speed 3 and size 2. Keys added here count for the next round, so of several
                // merged maps the earlier wins.
                if (!has(entry.key)) entries.push_back(entry);
            }
        }
        node.SetEntries(entries);
    }

    struct Anchored {
        Node node;
        std::size_t values;  ///< The node's own and those within it.
    };

    Node start;
    std::string_view input;
    yaml_parser_t parser{};
    yaml_event_t event{};
    std::map<std::string, Anchored> anchors;
    // Counts aliased values as well as parsed ones; only differences of it are used.
    std::size_t valuesMade = 0;
    std::size_t valuesAliased = 0;
};

Node Node::Parse(std::string_view text, std::string_view fileName) {
    return Parser(text, fileName).ReadDocument();
}

Node Node::StartOf(std::string_view fileName) {
    Node node;
    node.file = FileNames::Table().Number(fileName);
    return node;
}

Node::Node(const Node& other) : line(other.line), file(other.file), kind(other.kind) {
    switch (other.Type()) {
        case Kind::Null: break;
        case Kind::Scalar: SetText(other.Text()); break;
        case Kind::List: {
            // The setters move out of the span they get, so they are given a copy of the other
            // node's items.
            std::vector<Node> items(other.Items().begin(), other.Items().end());
            SetItems(items);
            break;
        }
        case Kind::Map: {
            std::vector<Entry> entries(other.Entries().begin(), other.Entries().end());
            SetEntries(entries);
            break;
        }
    }
}

Node::Node(Node&& other) noexcept
    : line(other.line), file(other.file), isInline(other.isInline), kind(other.kind) {
    // Takes the bytes as they are, whether they hold a short text or the pointer to an array.
    std::memcpy(&inlined, &other.inlined, sizeof(inlined));
    // The other node becomes null and inline, so its destructor does not free the array that now
    // belongs here.
    other.kind = static_cast<std::uint32_t>(Kind::Null);
    other.isInline = 1;
    other.inlined = {};
}

// Taking `other` by value finishes any copying before `Release`, so a node can be assigned to
// itself or be given one of its own items.
Node& Node::operator=(Node other) noexcept {
    Release();
    new (this) Node(std::move(other));
    return *this;
}

Node::~Node() {
    Release();
}

void Node::Release() noexcept {
    // Null nodes, short texts and empty lists and maps own no array.
    if (isInline) return;
    switch (Type()) {
        case Kind::Null: break;
        case Kind::Scalar: delete[] static_cast<char*>(held.data); break;
        // The cast restores the real element type, so that the destructors of the items run and
        // free what they hold in turn.
        case Kind::List: delete[] static_cast<Node*>(held.data); break;
        case Kind::Map: delete[] static_cast<Entry*>(held.data); break;
    }
    // Makes a second `Release` harmless. The kind is left alone, and the setters replace it
    // straight after.
    isInline = 1;
    inlined = {};
}

void Node::SetText(std::string_view text) {
    // Frees the old text first, so `text` must not be a view of this node's own.
    Release();
    kind = static_cast<std::uint32_t>(Kind::Scalar);
    if (text.size() <= kInlineText) {
        std::ranges::copy(text, inlined.text);
        inlined.size = static_cast<std::uint8_t>(text.size());
        return;
    }
    if (!std::in_range<std::uint32_t>(text.size())) Fail("the text is too long");
    char* const kept = new char[text.size()];
    std::ranges::copy(text, kept);
    // Changed only once the allocation has succeeded; if `new` throws, the node is left as a valid
    // empty text.
    isInline = 0;
    held = {.data = kept, .size = static_cast<std::uint32_t>(text.size())};
}

void Node::SetItems(std::span<Node> items) {
    Release();
    kind = static_cast<std::uint32_t>(Kind::List);
    // An empty list needs no array: it stays inline, and `Items` gives an empty span for it.
    // `SetEntries` does the same for maps.
    if (items.empty()) return;
    Node* const kept = new Node[items.size()];
    std::ranges::move(items, kept);
    isInline = 0;
    held = {.data = kept, .size = static_cast<std::uint32_t>(items.size())};
}

void Node::SetEntries(std::span<Entry> entries) {
    Release();
    kind = static_cast<std::uint32_t>(Kind::Map);
    if (entries.empty()) return;
    Entry* const kept = new Entry[entries.size()];
    std::ranges::move(entries, kept);
    isInline = 0;
    held = {.data = kept, .size = static_cast<std::uint32_t>(entries.size())};
}

// The view is good only while this node is neither changed nor moved, since a short text lies
// inside the node itself. Anything but a scalar gives an empty view.
std::string_view Node::Text() const {
    if (!IsScalar()) return {};
    return isInline ? std::string_view(inlined.text, inlined.size)
                    : std::string_view(static_cast<const char*>(held.data), held.size);
}

std::string_view Node::AsText() const {
    // A null node passes and reads as empty text, which the number and bool readers then refuse.
    if (IsList() || IsMap()) Fail("expected a single value");
    return Text();
}

bool Node::AsBool() const {
    const std::string_view text = AsText();
    if (text != "true" && text != "false") Fail(fmt::format("expected true or false, not '{}'", text));
    return text == "true";
}

float Node::AsFloat() const {
    float value = 0;
    // `from_chars` reads "nan" as a number, so that is refused separately.
    if (!ParseWhole(AsText(), value) || std::isnan(value))
        Fail(fmt::format("expected a number, not '{}'", Text()));
    return value;
}

std::int64_t Node::AsInteger() const {
    const std::string_view digits = AsText();
    std::int64_t value = 0;
    // `from_chars` takes no "0x" prefix, even in base 16, so it is cut off: "0x1F" is read as "1F"
    // and gives 31.
    if (digits.starts_with("0x") ? ParseWhole(digits.substr(2), value, 16) : ParseWhole(digits, value))
        return value;
    Fail(fmt::format("expected a whole number, not '{}'", digits));
}

int Node::AsInt() const {
    const std::int64_t value = AsInteger();
    if (!std::in_range<int>(value)) Fail(fmt::format("{} is out of range", Text()));
    return static_cast<int>(value);
}

std::span<const Node> Node::Items() const {
    if (IsScalar() || IsMap()) Fail("expected a list");
    // A null node counts as an empty list, so a key with nothing after it is no mistake here.
    // `Entries` treats null the same way.
    if (!IsList() || isInline) return {};
    return {static_cast<const Node*>(held.data), held.size};
}

std::span<const Node::Entry> Node::Entries() const {
    if (IsScalar() || IsList()) Fail("expected keys and values");
    if (!IsMap() || isInline) return {};
    return {static_cast<const Entry*>(held.data), held.size};
}

// Null means that the key is absent; a key written without a value gives a pointer to a null node.
// On a text or a list, `Entries` fails.
const Node* Node::Find(std::string_view key) const {
    for (const Entry& entry : Entries()) {
        if (entry.key.Text() == key) return &entry.value;
    }
    return nullptr;
}

const Node& Node::Require(std::string_view key) const {
    const Node* value = Find(key);
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return *value;
}

void Node::ExpectKeys(std::initializer_list<std::string_view> keys) const {
    for (const Entry& entry : Entries()) {
        if (std::ranges::find(keys, entry.key.Text()) != keys.end()) continue;
        // Reported and not failed, so that each unknown key gets its own message, at its own line.
        entry.key.Report(
            fmt::format("unknown key '{}'; expected one of: {}", entry.key.Text(), fmt::join(keys, ", ")));
    }
}

std::string Node::Where() const {
    return fmt::format("{}:{}", FileNames::Table().Name(file), line);
}

void Node::Fail(std::string_view message) const {
    headlong::Fail(fmt::format("{}: {}", Where(), message));
}

void Node::Report(std::string_view message) const {
    ReportFault(fmt::format("{}: {}", Where(), message));
}

void Node::ReportAt(std::string_view key, std::string_view message) const {
    // Without that key, the message names the line of the map itself.
    const Node* value = Find(key);
    (value ? *value : *this).Report(message);
}

}  // namespace headlong
