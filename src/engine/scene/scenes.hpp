#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Scenes by name. A load replaces the scene at the start of a frame; of several requests the last wins.
namespace headlong::Scenes {

bool Exists(std::string_view name);
std::vector<std::string> Names();

/// For the next frame. Asking for a scene that does not exist is a fault.
void Load(std::string_view name);

/// Reads the scene on another thread while the current one runs on for a few frames. Their number is
/// fixed, so that a run repeats exactly.
void LoadInBackground(std::string_view name);

bool IsLoading();

/// Empty before the first load.
const std::string& CurrentName();
/// Such as "content/Scenes/Menu/MainMenu.yaml".
const std::string& CurrentPath();

/// For the engine: carries out a load that is due, and returns whether there was one.
bool FinishLoading();
/// For the engine: forgets the current scene and any request.
void Reset();

}  // namespace headlong::Scenes
