#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace headlong {

/// Runs the scene "Loading": reads the next scene in the background, which replaces it when it is ready.
class LoadingScreen final : public Component {
public:
    std::string sceneToLoad;

    void Begin() override;

private:
    void LoadAsyncScene() const;
};

}  // namespace headlong
