#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// The great pillar behind an arena's floor. As the view pans sideways it turns, a degree for every 20
/// pixels, showing the drawn frame of that turn, and sinks a pixel for every 10, so that it seems to stand
/// far off in the round. The arena's opening show stands its captain on the pillar's sprite.
class BSRotatingPillar final : public Component {
public:
    static constexpr float kTurnPerPixel = 0.05f;  ///< Degrees of turn per pixel of pan.
    static constexpr float kSinkPerPixel = 0.1f;   ///< Pixels of sinking per pixel of pan.
    static constexpr float kFrameLead = 15;        ///< Degrees, so that frame k is centred on the turn 30 k.
    static constexpr float kCubeTilt = 90;

    Ref<Object> cube;  ///< What turns with it in depth, if anything.
    Ref<SpriteRenderer> sprite;
    Array<Asset<Sprite>> spriteRotationFrames;  ///< One full turn in equal steps, frame 0 at 0 degrees.
    float angleOffset = 0;                      ///< Degrees of turn with the view's left edge at x 0.

    static void Describe(Description<BSRotatingPillar>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    /// The frame shown with the view's left edge at `cameraLeft`.
    int FrameAt(float cameraLeft) const;
};

}  // namespace headlong
