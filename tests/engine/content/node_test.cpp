/*
 * Parses short YAML texts into Node trees and reads the values and their places back. The cases
 * cover copies that outlive their source, merged defaults, and texts from empty to thousands of
 * letters.
 */
#include "engine/content/node.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/fault.hpp"

namespace headlong {
namespace {

// Must match the `long` value in the document below, letter for letter.
constexpr std::string_view kLongText = "a text much longer than the few letters a key has";

TEST(Node, ACopyKeepsEveryTextAndPlaceAfterTheOriginalIsGone) {
    std::optional<Node> original = Node::Parse(
        "defaults: &defaults {short: abc, long: a text much longer than the few letters a key has}\n"
        "list:\n  - [1, 2.5, '']\n  - ~\n  - {<<: *defaults, own: true}\n",
        "content/copied.yaml");
    const Node copy = *original;
    Node moved = *original;
    const Node taken = std::move(moved);
    // Nothing is read before the original is gone, so a copy that still pointed into it would show
    // here.
    original.reset();

    for (const Node* node : {&copy, &taken}) {
        const Node& items = node->Require("list");
        ASSERT_EQ(items.Items().size(), 3);
        EXPECT_EQ(items.Items()[0].Items()[1].AsFloat(), 2.5f);
        // A quoted empty text is a scalar, whereas `~` is null.
        EXPECT_TRUE(items.Items()[0].Items()[2].IsScalar());
        EXPECT_EQ(items.Items()[0].Items()[2].AsText(), "");
        EXPECT_TRUE(items.Items()[1].IsNull());
        const Node& merged = items.Items()[2];
        EXPECT_EQ(merged.Require("short").AsText(), "abc");
        EXPECT_EQ(merged.Require("long").AsText(), kLongText);
        EXPECT_TRUE(merged.Require("own").AsBool());
        EXPECT_EQ(merged.Require("long").Where(), "content/copied.yaml:1");
        EXPECT_EQ(items.Items()[1].Where(), "content/copied.yaml:4");
    }
    // A node that was moved from reads as null with no entries.
    EXPECT_TRUE(moved.IsNull());
    EXPECT_TRUE(moved.Entries().empty());
}

TEST(Node, TextsOfEveryLengthReadBackAsWritten) {
    // 15 and 16 letters stand on either side of what libstdc++ keeps inside a string object.
    for (const std::string& text : std::vector<std::string>{"", "x", "fifteen letters", "sixteen letters!",
                                                            std::string(kLongText), std::string(5000, 'q')}) {
        Node node = Node::Parse(fmt::format("key: '{}'", text), "text");
        EXPECT_EQ(node.Require("key").AsText(), text);
        node = Node::Parse(fmt::format("- '{}'", text), "other");
        EXPECT_EQ(node.Items()[0].AsText(), text);
        EXPECT_EQ(node.Items()[0].Where(), "other:1");
    }
    const Node number = Node::Parse("[0x1f, '12345678901234567890']", "text");
    EXPECT_EQ(number.Items()[0].AsInt(), 31);
    // Twenty digits exceed even a signed 64-bit integer, so this must throw and not wrap.
    EXPECT_THROW(number.Items()[1].AsInt(), Fault);
}

}  // namespace
}  // namespace headlong
