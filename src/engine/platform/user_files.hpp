#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/file_reading.hpp"

/// The player's own files: saves, settings, bindings and the album. Names are relative to the data folder
/// and cannot lead out of it: no link below the data folder is followed, to a folder or to a file, whatever
/// it names, so that nothing is written, read or deleted through one. Every failure is thrown as an `Error`
/// that says which file and why.
namespace headlong::UserFiles {

using Error = FileError;

/// The user's XDG data folder for the game, unless another has been set.
std::filesystem::path Folder();
void SetFolder(std::filesystem::path folder);
std::filesystem::path PathOf(std::string_view name);

/// Anything at the name, a link too, but not what stands beyond a link to a folder.
bool Exists(std::string_view name);
/// Only a regular file, and not beyond `largest` bytes.
std::string ReadBytes(std::string_view name, std::size_t largest = kLargestReadFile);
/// As UTF-8. A byte-order mark is honoured and dropped.
std::string ReadText(std::string_view name);

/// Whole or not at all: whatever happens, the old file or the new one is there. Folders are made as needed.
void Write(std::string_view name, std::string_view bytes);

/// A file that is not there is no failure. A link goes, not what it names.
void Delete(std::string_view name);
void Rename(std::string_view name, std::string_view newName);

/// The names of the regular files in a folder, in alphabetical order, leaving out links and the drafts of
/// writes that were cut short. Empty when there is no such folder.
std::vector<std::string> List(std::string_view folder);

/// Called after each step of a `Write` ("opened", "written", "synced", "renamed", "folder synced"), so that a
/// test can stop the program between any two of them. Empty to call nothing.
void WatchWriteSteps(std::function<void(std::string_view step)> watcher);

}  // namespace headlong::UserFiles
