#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace headlong {

/// Opens `file`, named by the command-line option `option`, to write to. A pipe, `/dev/stdout` into one
/// too, is written as a stream once a program reads from it; one that nothing reads from within a couple of
/// seconds is refused, since opening it would hold the game until something did.
void OpenForWriting(std::ofstream& stream, const std::filesystem::path& file, std::string_view option,
                    std::ios::openmode mode = std::ios::out);

}  // namespace headlong
