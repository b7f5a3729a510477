#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// It circles a player who is invincible. For an extra life it spirals in instead, and flies off.
class InvincibilityStar final : public StageObject<InvincibilityStar> {
public:
    static constexpr int kPoolSize = 32;

    Ref<HXPlayer> parentObject;
    float rotation = 0;  ///< Degrees round the player.
    float distance = 40;
    bool descend = false;

    static Ref<InvincibilityStar> SpawnOn(HXPlayer& player, float degrees);

    void ObjectCreated() override;
    void Tick() override;

private:
    void Descend();
    void Orbit();
    bool IsDueToSparkle() const { return Wrap(rotation / 10, 5) < 1; }
};

}  // namespace headlong
