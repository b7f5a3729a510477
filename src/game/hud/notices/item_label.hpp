#pragma once

#include <string>

#include "engine/base/event.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class TextMesh;

/// The floating name of an item taken from a chest. Its letters come up one a tick as random capitals,
/// and from `letterSpawnTime` on they settle into the name, one a tick. It ends after two seconds.
class ItemLabel final : public Component {
public:
    static constexpr float kLifeTicks = 120;

    Ref<Object> itemTextPrefab;  ///< A template.
    Ref<Object> itemTextObj;
    std::string itemName;
    float letterSpawnTime = 0;  ///< Ticks before the first letter settles.
    int currentLetter = 0;      ///< Shown so far, scrambled or settled.
    Ref<TextMesh> textMesh;
    float endTimer = 0;  ///< Ticks since it started.
    std::string randomText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    bool destroy = false;

    /// Fired just before it destroys itself.
    Event<ItemLabel&> ItemLabelExpired;

    static void Describe(Description<ItemLabel>& type);

    void Begin() override;
    void Tick() override;

    /// It ends on its next frame.
    void RequestDestroy() { destroy = true; }

private:
    std::string Scrambled(int settled) const;
};

}  // namespace headlong
