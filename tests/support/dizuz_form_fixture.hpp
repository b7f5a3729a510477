#pragma once

#include <functional>
#include <string_view>

#include "engine/math/scalar.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {

/// A form of Dizuz alone on its terrace, fought as Zeriv, with the hero held on the floor where the form's
/// attacks are watched rather than dodged.
template <class Form>
class DizuzFormFixture : public PlayerTest {
protected:
    void PlayTheForm(std::string_view scene, std::string_view name) {
        PlayIn(scene, HXCharacterID::ZERIV);
        form = FindObject<Form>(name, Inactive::Include);
    }

    /// Steps until `done`, the hero kept alive at `heldAt` and, with `keptFlashing`, unhurt.
    int StepSafelyUntil(const std::function<bool()>& done, int limit = 3000) {
        return StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position.x = heldAt;
                if (keptFlashing) player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
                return done();
            },
            limit);
    }

    Ref<Form> form;
    float heldAt = 600;  ///< The hero's x while stepping safely.
    bool keptFlashing = true;
};

}  // namespace headlong
