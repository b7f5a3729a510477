#pragma once

#include "engine/base/array.hpp"
#include "engine/render/sprite.hpp"
#include "game/save/badge_notice.hpp"

namespace headlong {

class SpriteRenderer;
class TextMesh;

/// The pop-up that announces an earned badge, with its icon and name. It waits its turn, chimes, slides
/// in from the left, rests a while and slides back out.
class BadgeMessage final : public BadgeNotice {
public:
    static constexpr float kLeftAt = -320;

    float xOffset = 216;   ///< The local x at which it rests.
    float duration = 300;  ///< Ticks at rest.
    Ref<SpriteRenderer> badgeIcon;
    Ref<SpriteRenderer> panel;          ///< Behind the name, which a long one is set smaller to stay within.
    Array<Asset<Sprite>> badgeSprites;  ///< One for each badge.
    float targetX = kLeftAt;

    static void Describe(Description<BadgeMessage>& type);

    void Begin() override;
    void Tick() override;

private:
    void Announce();
    void FitName(TextMesh& name) const;
};

}  // namespace headlong
