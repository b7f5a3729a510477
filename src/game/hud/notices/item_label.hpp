#pragma once

#include <string>

#include "game/hud/item_name_label.hpp"

namespace headlong {

class TextMesh;

/// The floating name of an item taken from a chest. Its letters come up one a tick as random capitals,
/// and from `letterSpawnTime` on they settle into the name, one a tick. It ends after two seconds.
class ItemLabel final : public ItemNameLabel {
public:
    static constexpr float kLifeTicks = 120;

    Ref<Object> itemTextPrefab;  ///< A template.
    float letterSpawnTime = 0;   ///< Ticks before the first letter settles.
    int currentLetter = 0;       ///< Shown so far, scrambled or settled.
    Ref<TextMesh> textMesh;
    float endTimer = 0;  ///< Ticks since it started.
    std::string randomText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    bool destroy = false;

    static void Describe(Description<ItemLabel>& type);

    void Begin() override;
    void Tick() override;

    void RequestDestroy() override { destroy = true; }

private:
    std::string Scrambled(int settled) const;
};

}  // namespace headlong
