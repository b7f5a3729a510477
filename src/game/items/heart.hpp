#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;

/// It floats up where health has been regained.
class Heart final : public StageObject<Heart> {
public:
    static constexpr int kPoolSize = 16;

    bool heartFinished = false;  ///< Keyed by its clips.

    static void Describe(Description<Heart>& type);

    /// A plus sign instead, at a point of the HUD.
    static Ref<Heart> SpawnPlus(Vec2 at);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void Show(std::string_view look, int layer);

    Ref<Animator> animator;
    int stageLayer = 0;
    float initialX = 0;
};

}  // namespace headlong
