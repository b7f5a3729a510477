#include "engine/platform/process_memory.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/node.hpp"

namespace headlong {
namespace {

// The content reader's library stands in for the shader compiler: its code runs only when something is parsed.
constexpr std::string_view kLibrary = "libyaml";

std::string ParsedName() {
    const Node document = Node::Parse("scene:\n  name: Harbour Lights\n  layers: [1, 2]\n", "test.yaml");
    return std::string(document.Find("scene")->Find("name")->AsText());
}

TEST(ProcessMemory, CodeLetGoComesBackWhenItRunsAgain) {
    ASSERT_EQ(ParsedName(), "Harbour Lights");
    ASSERT_GT(ProcessMemory::ResidentCode(kLibrary), 0);

    EXPECT_GT(ProcessMemory::ReleaseCode(kLibrary), 0);
    EXPECT_EQ(ProcessMemory::ResidentCode(kLibrary), 0);

    EXPECT_EQ(ParsedName(), "Harbour Lights");
    EXPECT_GT(ProcessMemory::ResidentCode(kLibrary), 0);
}

TEST(ProcessMemory, LetsGoOfTheNamedLibraryOnly) {
    ASSERT_EQ(ParsedName(), "Harbour Lights");
    const std::int64_t yamlCode = ProcessMemory::ResidentCode(kLibrary);
    EXPECT_EQ(ProcessMemory::ReleaseCode("libno-such-library"), 0);
    EXPECT_EQ(ProcessMemory::ResidentCode(kLibrary), yamlCode);

    const std::int64_t standardLibraryCode = ProcessMemory::ResidentCode("libstdc++");
    ASSERT_GT(standardLibraryCode, 0);
    ProcessMemory::ReleaseCode(kLibrary);
    EXPECT_GE(ProcessMemory::ResidentCode("libstdc++"), standardLibraryCode / 2);
}

}  // namespace
}  // namespace headlong
