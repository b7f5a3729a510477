#include "engine/platform/process_memory.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/node.hpp"

namespace headlong {
namespace {

// The content reader's library stands in for the shader compiler: its code runs only when something is
// parsed.
constexpr std::string_view kLibrary = "libyaml";
constexpr std::int64_t kFewPages = 4 * 4096;

std::string ParsedName() {
    const Node document = Node::Parse("scene:\n  name: Harbour Lights\n  layers: [1, 2]\n", "test.yaml");
    return std::string(document.Find("scene")->Find("name")->AsText());
}

TEST(ProcessMemory, CodeLetGoComesBackWhenItRunsAgain) {
    ASSERT_EQ(ParsedName(), "Harbour Lights");
    ASSERT_GT(ProcessMemory::ResidentUnwritten(kLibrary), kFewPages);

    EXPECT_GT(ProcessMemory::ReleaseUnwritten(kLibrary), 0);
    // The library's table of segments, which finding them reads again, stays.
    EXPECT_LE(ProcessMemory::ResidentUnwritten(kLibrary), kFewPages);

    EXPECT_EQ(ParsedName(), "Harbour Lights");
    EXPECT_GT(ProcessMemory::ResidentUnwritten(kLibrary), kFewPages);
}

TEST(ProcessMemory, LetsGoOfTheNamedLibraryOnly) {
    ASSERT_EQ(ParsedName(), "Harbour Lights");
    const std::int64_t yamlCode = ProcessMemory::ResidentUnwritten(kLibrary);
    EXPECT_EQ(ProcessMemory::ReleaseUnwritten("libno-such-library"), 0);
    EXPECT_EQ(ProcessMemory::ResidentUnwritten(kLibrary), yamlCode);

    const std::int64_t standardLibraryCode = ProcessMemory::ResidentUnwritten("libstdc++");
    ASSERT_GT(standardLibraryCode, 0);
    ProcessMemory::ReleaseUnwritten(kLibrary);
    EXPECT_GE(ProcessMemory::ResidentUnwritten("libstdc++"), standardLibraryCode / 2);
}

}  // namespace
}  // namespace headlong
