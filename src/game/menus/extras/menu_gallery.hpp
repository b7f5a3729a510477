#pragma once

#include <cstdint>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuText;
class SpriteRenderer;

/// The badge case: every badge in a grid seven wide and three rows high that scrolls over them all. An
/// earned badge shows its medal, name and how it was earned; a missing one its blank medal, and its way
/// only when that is no secret.
class MenuGallery final : public Component {
public:
    static constexpr int BADGE_HIDDEN = 0;
    static constexpr int BADGE_SHOWN = 1;
    static constexpr int BADGE_COLLECTED = 2;
    static constexpr int kColumns = 7;
    static constexpr int kVisibleRows = 3;
    static constexpr float kThumbTravel = 112;  ///< Pixels the scroll thumb moves over the whole list.
    static constexpr int kWrapColumns = 40;     ///< Characters a line of the description.
    static constexpr float kScrollGrowth = 0.025f;
    static constexpr float kScrollLimit = 4;

    HXObjectState state;
    Ref<Object> badgeCursor;
    Array<int> badgeOrder;                   ///< Badge ids as shown, row by row; more than one row of them.
    Array<Ref<SpriteRenderer>> badges;       ///< The cells that show, 7 by 3.
    Array<Asset<Sprite>> badgeSprites;       ///< By badge id.
    Array<Asset<Sprite>> badgeBlankSprites;  ///< By badge category.
    Ref<Object> badgeScrollbar;
    Ref<MenuText> badgeName;
    Ref<MenuText> badgeDescription;

    Vec3 badgeScrollbarStart{0};
    int currentBadgeColumn = 0;
    int currentBadgeRow = 0;        ///< Of the visible rows.
    int currentBadgeRowOffset = 0;  ///< The first grid row shown.
    float scrollTimer = 0;

    static void Describe(Description<MenuGallery>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void UpdateBadges();
    void State_Badges();
    /// Holding up or down runs the list faster the longer it is held.
    void EnhanceScrolling();

    int GridRows() const { return (badgeOrder.Count() + kColumns - 1) / kColumns; }
    /// -1 where the selection rests past the last badge.
    int SelectedBadge() const;

private:
    bool IsShown(int id) const { return id >= 0 && id < badgeSprites.Count(); }
    static bool Earned(int id);
};

}  // namespace headlong
