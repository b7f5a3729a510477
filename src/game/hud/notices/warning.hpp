#pragma once

#include <cstdint>
#include <optional>

#include "game/runtime/stage/stage_pausing.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SpriteRenderer;

/// The flashing box that announces an attack before it lands. It belongs to its parent, and ends with it.
/// Either it stays in the world, held inside the flagged edges of the view, or, snapped to its parent, it is
/// a sign on the screen that follows the parent while that is out of view and hides while it is in view.
class Warning final : public StageObject<Warning>, public PauseAware {
public:
    static constexpr int kPoolSize = 48;
    static constexpr float kLasting = -1;
    /// Pixels of the display that the gauges take along its top: a sign held to the top edge stands under
    /// them.
    static constexpr float kGaugesBand = 60;

    Ref<SpriteRenderer> backSprite;  ///< The box behind the icon, scaled to the box's size.
    Vec2 warningBoxSize;             ///< Pixels.
    float duration = kLasting;       ///< Ticks left; negative lasts as long as the parent.
    bool snapToParent = false;
    Vec2 parentOffset;  ///< Of a snapped sign from its parent.
    bool top = false;   ///< The edges of the view that hold it inside.
    bool left = false;
    bool right = false;
    bool bottom = false;
    bool alwaysShowWhenSnapped = false;  ///< A snapped sign stays visible while its parent is in view.
    /// Its box drawn under the heroes rather than over them, where a hero stands in it long, half hidden (in
    /// water), and its red over her would hide what she looks like.
    bool underHeroes = false;
    Ref<Object> parentObject;
    /// The spawn for which `HoldSign` drew it (0 for a sign only shown): once the pool has taken it back or
    /// handed it on to another warning, its old holder lets it be.
    std::uint32_t heldSpawn = 0;
    /// The frame in which it was last held: it stands through the next, however long, so that its holder's
    /// next step finds it still drawn.
    std::int64_t heldAt = -1;

    Vec2 start;                   ///< The spawn position, or the parent's position and the offset.
    std::optional<int> boxOrder;  ///< The box's authored sorting order, over the heroes.
    bool spawnChild = false;
    float colorFlashTimer = 0;  ///< Degrees.
    Vec3 originalPosition;      ///< Where it was when the pause menu opened.
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<Warning>& type);

    void Begin() override;
    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// Draws the box under the heroes, or over them as it is authored; a snapped sign is always over them.
    void SetUnderHeroes(bool under);
    /// Gives the box a new size, shown at once once it is laid out.
    void Resize(Vec2 size);
    void SetupLayer();
    /// False when the sign has gone back to its pool.
    bool SetupPosition();

    void ExecutePrePauseActions() override;
    void ExecutePostPauseActions() override;

private:
    void ShowSign(bool shown);
    void SnapToScreen();
    void HoldInsideTheView();
    void Flash();
};

}  // namespace headlong
