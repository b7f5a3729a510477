/*
 * Spends the save manager's currency totals on gold gems through a small state machine.
 * `State_Main` reads input and hands a confirm to `TryExchange`, which takes the price at once and
 * switches to `State_Exchange`; `GemArrives` then adds the gem and switches back. `genericTimer`
 * changes meaning with the state: an input lock, then the ring's radius, then the clock of
 * `State_Exit`. `Begin` has to run first, because it fills the pool of particles that the ring
 * reuses.
 */
#include "game/menus/items/menu_exchange.hpp"

#include <fmt/format.h>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr Vec3 kParked{-9999, 0, 0};
constexpr float kRingFadeIn = 0.025f;
// Degrees per squared pixel closed: 100 pixels in, the ring has turned 100 degrees, and at 200 it
// has turned 400.
constexpr float kRingSpin = 0.01f;
constexpr float kDegrees = 3.14159265f / 180;

bool AlwaysShown(int type) {
    return type == MenuExchange::TYPE_CRYSTAL || type == MenuExchange::TYPE_CORE;
}

}  // namespace

DESCRIBE_CLASS(MenuExchange, Component) {
    FIELDS(cursor, menuOptions, itemCounter, goldGemCounter, itemRequirements, pfParticle, particleSprites);
    FIELDS(particleSource, sfxGoldGemSpawn, sfxGoldGem);
    FIELDS(debug, debugCrystals, debugCores, debugTiks, debugShades, debugFlowers);
}

// Returns a reference, so callers both read and pay through it. Crystals are the default case,
// which also catches a number outside the list.
int& MenuExchange::Total(int type) {
    switch (type) {
        case TYPE_CORE: return HXSaveManager::totalCores;
        case TYPE_TIK: return HXSaveManager::totalTiks;
        case TYPE_SHADE: return HXSaveManager::totalShades;
        case TYPE_FLOWER: return HXSaveManager::totalFlowers;
        default: return HXSaveManager::totalCrystals;
    }
}

void MenuExchange::Begin() {
    // These overwrite the save manager's own totals, and must do so before the rows are chosen
    // below, since `Total` decides which are shown.
    if (debug) {
        const int values[] = {debugCrystals, debugCores, debugTiks, debugShades, debugFlowers};
        for (int type = 0; type < kCurrencies; ++type) Total(type) = values[type];
    }
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);
    for (int type = 0; type < kCurrencies; ++type)
        list.column.SetShown(type, AlwaysShown(type) || Total(type) > 0);
    SpreadShownOptions();

    // The whole pool is made once and parked far off to the left; each exchange borrows from its
    // start and parks it again.
    for (int i = 0; i < kMaxParticles; ++i) {
        const Ref<SpriteRenderer> particle = Instantiate(pfParticle, {.parent = particleSource});
        particle->object->SetLocalPosition(kParked);
        particles.push_back(particle);
    }
    state = &MenuExchange::State_Main;
    ShowCounters();
}

void MenuExchange::SpreadShownOptions() {
    Array<Ref<MenuOption>> shown;
    for (int type = 0; type < kCurrencies; ++type) {
        if (!list.column.IsSkipped(type)) shown.push_back(menuOptions[type]);
    }
    // Centres the rows on their placed height: five shown get offsets 64, 32, 0, -32, -64, and two
    // get 16 and -16. The offsets are added to the present positions, so a second call would shift
    // the rows again.
    const float top = (shown.Count() - 1) * kOptionSpacing / 2;
    for (int j = 0; j < shown.Count(); ++j) {
        const float dy = top - kOptionSpacing * j;
        MenuOption& option = *shown[j];
        // The start moves by the same amount as the object, so that the two stay in step.
        option.start.y += dy;
        const Vec3 at = option.object->LocalPosition();
        option.object->SetLocalPosition(at.x, at.y + dy, at.z);
    }
}

void MenuExchange::Tick() {
    if (MenuStep(state == &MenuExchange::State_Exit)) state.Run(*this);
}

void MenuExchange::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
    // During an exchange the total is already paid, so refreshing here would overwrite the falling
    // count that `Tally` writes.
    if (state == &MenuExchange::State_Main) ShowCounters();
}

void MenuExchange::ShowCounters() {
    goldGemCounter->GetTextMesh()->SetText(fmt::format("{}", HXSaveManager::totalGoldGems));
    for (int type = 0; type < kCurrencies; ++type) {
        if (!AlwaysShown(type) && Total(type) <= 0) continue;
        itemCounter[type]->GetTextMesh()->SetText(fmt::format("{}/{}", Total(type), itemRequirements[type]));
    }
}

void MenuExchange::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    // The selection cannot move during a flash, because `Flash` finds the counter to restore by
    // `menuSelection`.
    if (flashTimer > 0) {
        Flash();
    } else {
        list.Navigate(input, genericTimer, menuSelection);
    }

    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (menuSelection == OPTION_LEAVE && (input.confirm || input.cancel)) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        // `State_Exit` counts up from here, and the lock may have run slightly below zero.
        genericTimer = 0;
        state = &MenuExchange::State_Exit;
    } else if (menuSelection < kCurrencies && input.confirm) {
        TryExchange(menuSelection);
    }
    UpdateMenuPosition();
}

/// The counter's pictures light up while a refused exchange sinks in; its text stays as it is.
void MenuExchange::Flash() {
    flashTimer -= HXStage::deltaTime;
    // The tick that uses up the timer also puts material 0 back, so the flash needs no separate
    // ending.
    const int material = flashTimer > 0 ? kFlashMaterial : 0;
    for (const Ref<SpriteRenderer>& renderer :
         itemCounter[menuSelection]->object->GetAllInChildren<SpriteRenderer>()) {
        renderer->material = HXResources::material[material];
    }
}

void MenuExchange::TryExchange(int type) {
    int& total = Total(type);
    const int price = itemRequirements[type];
    // The price is tested before the gem limit, so too small a total is refused with a sound even
    // at 99 gems, while a sufficient one is then turned down silently.
    if (total < price) {
        flashTimer = kFlashTicks;
        HXAudio::PlaySfx(HXAudio::SFX_INVALID);
        return;
    }
    if (HXSaveManager::totalGoldGems >= kGemLimit) return;
    // With 130 units and a price of 100, `cr` starts at 130 and runs down to a `moneyPool` of 30,
    // while the real total is 30 from this tick on.
    cr = total;
    total -= price;
    moneyPool = total;
    currentExchangeType = type;
    genericTimer = PARTICLE_DISTANCE;
    SpawnParticles(type, price);
    cursor->optionSelected = true;
    state = &MenuExchange::State_Exchange;
    HXAudio::PlayMenuSfx(sfxGoldGemSpawn);
}

void MenuExchange::SpawnParticles(int spriteID, int amount) {
    // A price above the pool's size is drawn with 100 sparks. `CloseRing` uses the same limit, so
    // it moves just the sparks that were given a sprite.
    for (int i = 0; i < Min(amount, kMaxParticles); ++i) particles[i]->sprite = particleSprites[spriteID];
}

void MenuExchange::State_Exchange() {
    Tally();
    // At a `deltaTime` of 1, the radius of 200 is used up on the 67th tick. No input is read
    // meanwhile, so an exchange runs to its end.
    genericTimer -= kRingSpeed * HXStage::deltaTime;
    CloseRing();
    if (genericTimer <= 0) GemArrives();
    UpdateMenuPosition();
}

void MenuExchange::Tally() {
    const int price = itemRequirements[currentExchangeType];
    if (cr > moneyPool) {
        // Fast at first, then slow: 100 units left give a step of 5, 60 give 3, and below 40 it is
        // 1.
        const int step = Max((cr - moneyPool) / kTallyShare, 1);
        cr = Max(cr - step, moneyPool);
        // Adds up units rather than ticks, so the sound comes more often while the count falls
        // fast: every second tick at steps of 5, every sixth at steps of 1.
        tallyTimer += step;
        if (tallyTimer > kTallyStep) {
            tallyTimer = 0;
            HXAudio::PlaySfx(HXAudio::SFX_TALLY);
        }
    }
    itemCounter[currentExchangeType]->GetTextMesh()->SetText(fmt::format("{}/{}", cr, price));
}

/// A ring round the source that fades in, shrinks to its middle and spins ever faster.
void MenuExchange::CloseRing() {
    const int count = Min(itemRequirements[currentExchangeType], kMaxParticles);
    const float closed = PARTICLE_DISTANCE - genericTimer;
    for (int i = 0; i < count; ++i) {
        SpriteRenderer& particle = *particles[i];
        if (genericTimer <= 0) {
            particle.object->SetLocalPosition(kParked);
            continue;
        }
        // Ten sparks stand 36 degrees apart. The spin grows with the square of the distance
        // closed, which is what speeds it up.
        const float angle = (360.0f / count * i + closed * closed * kRingSpin) * kDegrees;
        particle.color = particle.color.WithAlpha(closed * kRingFadeIn);
        particle.object->SetLocalPosition(std::sin(angle) * genericTimer, std::cos(angle) * genericTimer, 0);
    }
}

void MenuExchange::GemArrives() {
    const Vec3 at = particleSource->Position();
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(at.x, at.y)) burst->object->SetLayer(object->Layer());
    genericTimer = 0;
    ++HXSaveManager::totalGoldGems;
    // Set before `State_Exchange` calls `UpdateMenuPosition`, so the counters show the new gem on
    // this same tick.
    state = &MenuExchange::State_Main;
    HXAudio::PlaySfx(sfxGoldGem);
    if (currentExchangeType == TYPE_CORE) HXSaveManager::BadgeCheck(kCoreBadge, 0);
    if (currentExchangeType == TYPE_CRYSTAL) HXSaveManager::BadgeCheck(kCrystalBadge, 0);
}

void MenuExchange::State_Exit() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kLeaveTicks) Destroy(object);
}

}  // namespace headlong
