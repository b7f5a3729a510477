#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class SpriteRenderer;

/// A pop-up on the HUD that stays for a while, then rises and fades.
class CrystalBonus final : public StageObject<CrystalBonus> {
public:
    static constexpr int kPoolSize = 16;

    float duration = 20;  ///< Ticks before it fades.
    Ref<Animator> animator;

    /// Under the count of lives: "HUD_Add" or "HUD_Subtract".
    static void ShowLifeChange(std::string_view look);

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
    float genericTimer = 0;
};

}  // namespace headlong
