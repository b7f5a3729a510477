#pragma once

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// A launcher far off in the background of the Titan's stage: while `spamming`, it sends up a harmless
/// missile from somewhere round itself every `interval`, each with its own angle, weave, speed and colour of
/// smoke, with a flash where it leaves. A negative x scale launches to the right. The scene or a clip sets
/// `spamming`.
class MissileSpammer final : public Component {
public:
    float time = 0;         ///< Seconds to the next launch.
    float interval = 0.1f;  ///< Seconds between launches.
    bool spamming = false;
    float wobbleAmount = 45;  ///< Degrees, about which each missile's weave is drawn.
    float wobbleSpeed = 15;   ///< Radians a second.
    float speed = 0;          ///< Pixels per tick, about which each missile's speed is drawn.
    Vec2 range;               ///< Half the size of the area that they leave from.
    float x = 0;              ///< The launcher's scale in x.
    Color col1 = kWhite;      ///< The smoke's colours run between these two.
    Color col2 = kWhite;
    int layer = -17;  ///< The sorting order of the launch flashes.

    static void Describe(Description<MissileSpammer>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void Spam();
};

}  // namespace headlong
