#pragma once

#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class MenuCursor;
class MenuOption;
class MenuText;
class SpriteRenderer;

/// Trades the other currencies for gold gems, one gem for each confirmed exchange. The price gathers as
/// a ring of sparks that spins into the middle, where the gem appears.
class MenuExchange final : public Component {
public:
    static constexpr int TYPE_CRYSTAL = 0;
    static constexpr int TYPE_CORE = 1;
    static constexpr int TYPE_TIK = 2;
    static constexpr int TYPE_SHADE = 3;
    static constexpr int TYPE_FLOWER = 4;
    static constexpr int kCurrencies = 5;
    static constexpr int OPTION_LEAVE = 5;

    static constexpr float PARTICLE_DISTANCE = 200;  ///< Pixels from which the ring closes in.
    static constexpr int kMaxParticles = 100;
    static constexpr int kGemLimit = 99;
    static constexpr float kRingSpeed = 3;       ///< Pixels per tick.
    static constexpr float kFlashTicks = 15;     ///< Of a refused exchange.
    static constexpr float kOptionSpacing = 32;  ///< Between the shown currencies.
    static constexpr int kTallyStep = 5;         ///< Units counted down between two ticks of sound.
    static constexpr int kTallyShare = 20;       ///< The count falls by this share of what is left.
    static constexpr float kLeaveTicks = 30;
    static constexpr int kCrystalBadge = 17;
    static constexpr int kCoreBadge = 18;
    static constexpr int kFlashMaterial = 3;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< One per currency, by `TYPE_`, then leave.
    Array<Ref<MenuText>> itemCounter;    ///< One per currency.
    Ref<MenuText> goldGemCounter;
    Array<int> itemRequirements;  ///< Units per gem, by currency.
    Ref<SpriteRenderer> pfParticle;
    Array<Asset<Sprite>> particleSprites;  ///< By currency.
    Ref<Object> particleSource;            ///< Where the ring closes and the gem appears.
    Asset<AudioClip> sfxGoldGemSpawn;
    Asset<AudioClip> sfxGoldGem;
    // For trying it out: the totals that it starts with.
    bool debug = false;
    int debugCrystals = 0;
    int debugCores = 0;
    int debugTiks = 0;
    int debugShades = 0;
    int debugFlowers = 0;

    int menuSelection = TYPE_CRYSTAL;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks of input lock; while exchanging, the radius of the ring.
    float flashTimer = 0;    ///< Ticks.
    int cr = 0;              ///< The count shown as it runs down.
    int moneyPool = 0;       ///< The count after paying.
    int tallyTimer = 0;
    Array<Ref<SpriteRenderer>> particles;
    int currentExchangeType = TYPE_CRYSTAL;

    static void Describe(Description<MenuExchange>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();
    void SpawnParticles(int spriteID, int amount);

    void State_Main();
    void State_Exchange();
    void State_Exit();

    /// The save manager's total of a currency.
    static int& Total(int type);

private:
    void SpreadShownOptions();
    void ShowCounters();
    void Flash();
    void TryExchange(int type);
    void Tally();
    void CloseRing();
    void GemArrives();

    OptionList list;
};

}  // namespace headlong
