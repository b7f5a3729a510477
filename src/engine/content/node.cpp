#include "engine/content/node.hpp"

#include <fmt/format.h>
#include <yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "engine/base/fault.hpp"

namespace headlong {
namespace {

constexpr int kMaxDepth = 64;
/// Values that aliases may copy within one file. The game's own content copies a few hundred; a file of
/// aliases of aliases could otherwise ask for billions.
constexpr std::size_t kMostAliasedValues = 100'000;

template <class T, class... Base>
bool ParseWhole(std::string_view text, T& value, Base... base) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size();
}

std::string AsString(const yaml_char_t* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

class Node::Parser {
public:
    Parser(std::string_view text, std::string_view fileName) : start(StartOf(fileName)), input(text) {
        yaml_parser_initialize(&parser);
        const char* bytes = text.empty() ? "" : text.data();
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(bytes), text.size());
    }
    ~Parser() {
        yaml_event_delete(&event);
        yaml_parser_delete(&parser);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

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
        node.line = static_cast<int>(mark.line) + 1;
        return node;
    }

    Node Read(int depth) {
        Node node = At(event.start_mark);
        if (depth > kMaxDepth) node.Fail("nested too deeply");
        const std::size_t madeBefore = valuesMade++;
        std::string anchor;
        switch (event.type) {
            case YAML_ALIAS_EVENT: return ReadAlias(node);
            case YAML_SEQUENCE_START_EVENT:
                anchor = AsString(event.data.sequence_start.anchor);
                node.kind = Kind::List;
                ReadList(node, depth);
                break;
            case YAML_MAPPING_START_EVENT:
                anchor = AsString(event.data.mapping_start.anchor);
                ReadMap(node, depth);
                break;
            default: anchor = AsString(event.data.scalar.anchor); ReadScalar(node);
        }
        if (!anchor.empty()) anchors[anchor] = {node, valuesMade - madeBefore};
        return node;
    }

    Node ReadAlias(const Node& place) {
        const std::string name = AsString(event.data.alias.anchor);
        const auto anchored = anchors.find(name);
        if (anchored == anchors.end()) place.Fail(fmt::format("unknown anchor '{}'", name));
        valuesAliased += anchored->second.values;
        valuesMade += anchored->second.values;
        if (valuesAliased > kMostAliasedValues) {
            place.Fail(
                fmt::format("aliases copy more than {} values; write them out instead", kMostAliasedValues));
        }
        return anchored->second.node;
    }

    void ReadScalar(Node& node) const {
        std::string text = AsString(event.data.scalar.value);
        const bool isPlain = event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
        if (isPlain && (text.empty() || text == "~" || text == "null")) return;
        node.kind = Kind::Scalar;
        node.content = std::move(text);
    }

    void ReadList(Node& node, int depth) {
        std::vector<Node> items;
        while (Next() != YAML_SEQUENCE_END_EVENT) items.push_back(Read(depth + 1));
        items.shrink_to_fit();
        node.content = std::move(items);
    }

    void ReadMap(Node& node, int depth) {
        std::vector<Entry> entries;
        const auto has = [&](const Node& key) {
            return std::ranges::any_of(entries,
                                       [&](const Entry& entry) { return entry.key.Text() == key.Text(); });
        };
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
                if (!has(entry.key)) entries.push_back(entry);
            }
        }
        entries.shrink_to_fit();
        node.kind = Kind::Map;
        node.content = std::move(entries);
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
    std::size_t valuesMade = 0;
    std::size_t valuesAliased = 0;
};

Node Node::Parse(std::string_view text, std::string_view fileName) {
    return Parser(text, fileName).ReadDocument();
}

Node Node::StartOf(std::string_view fileName) {
    Node node;
    node.file = std::make_shared<const std::string>(fileName);
    return node;
}

const std::string& Node::AsText() const {
    if (IsList() || IsMap()) Fail("expected a single value");
    return Text();
}

bool Node::AsBool() const {
    const std::string& text = AsText();
    if (text != "true" && text != "false") Fail(fmt::format("expected true or false, not '{}'", text));
    return text == "true";
}

float Node::AsFloat() const {
    float value = 0;
    if (!ParseWhole(AsText(), value) || std::isnan(value))
        Fail(fmt::format("expected a number, not '{}'", Text()));
    return value;
}

std::int64_t Node::AsInteger() const {
    const std::string_view digits = AsText();
    std::int64_t value = 0;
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
    return IsList() ? std::span<const Node>(std::get<std::vector<Node>>(content)) : std::span<const Node>();
}

std::span<const Node::Entry> Node::Entries() const {
    if (IsScalar() || IsList()) Fail("expected keys and values");
    return IsMap() ? std::span<const Entry>(std::get<std::vector<Entry>>(content)) : std::span<const Entry>();
}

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
        entry.key.Report(
            fmt::format("unknown key '{}'; expected one of: {}", entry.key.Text(), fmt::join(keys, ", ")));
    }
}

std::string Node::Where() const {
    return fmt::format("{}:{}", file ? *file : "content", line);
}

void Node::Fail(std::string_view message) const {
    headlong::Fail(fmt::format("{}: {}", Where(), message));
}

void Node::Report(std::string_view message) const {
    ReportFault(fmt::format("{}: {}", Where(), message));
}

void Node::ReportAt(std::string_view key, std::string_view message) const {
    const Node* value = Find(key);
    (value ? *value : *this).Report(message);
}

}  // namespace headlong
