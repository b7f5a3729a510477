/*
 * Runs the continue screen, where crystals buy a continue and a punching bag yields a few more.
 * Begin banks the stage's crystals and sets the price; after that Tick runs the current state,
 * then updates the shown total and the price tag whatever the state. Choosing either starts
 * State_Punch, which returns to State_Main, or calls GoTo, which ends in State_Transition.
 * moneyPool is what the player can spend, while cr is the number on show and runs after it.
 */
#include "game/hud/menus/menu_continue.hpp"

#include <cstdint>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kCrystalsPerPriceStep = 200;
constexpr int kPriceStep = 100;
constexpr int kCheapestPrice = 100;
constexpr int kAssistedShare = 10;  ///< The continue assist divides the price by this.

constexpr std::uint8_t kLivesOnContinue = 2;
constexpr int kExtraStockPotionsPerLife = 4;

constexpr float kCursorPunchFrames = 30;
constexpr float kReach = 120;       ///< Pixels that the glove punches out.
constexpr float kPunchSpeed = 25;   ///< Pixels per tick, out.
constexpr float kReturnSpeed = 15;  ///< Pixels per tick, back.
constexpr float kOutOfReach = -30;  ///< Degrees: the bag has swung too far away to be hit.
constexpr float kPunchKick = 10;    ///< Degrees per tick that a punch gives the swing.
constexpr float kSparkScatter = 10;
constexpr float kProgressPerPunch = 50;
constexpr float kProgressForFirstCrystal = 50;
constexpr float kMoreProgressPerCrystal = 10;

constexpr float kLinkSpacing = 8;
constexpr float kSwingDamping = 0.95f;
constexpr float kSwingRestZone = 0.5f;  ///< Degrees either side of straight down.
constexpr float kProgressPerSwungDegree = 0.5f;

constexpr int kTallyShare = 20;
constexpr int kTallyStepsPerSound = 5;
constexpr float kFlashTicks = 15;
constexpr float kLeaveDelay = 30;
constexpr float kDemoLeaveTicks = 60;  ///< From the choice, the glide included.
constexpr float kDemoGlideHeight = 360;

constexpr float kContinueMusicFade = 0.05f;
constexpr float kMusicFade = 0.03f;

constexpr std::string_view kMainMenu = "MainMenu";
constexpr std::string_view kBagBoss = "ProtoPincer";
constexpr int kDemoQuitText = 1;

}  // namespace

DESCRIBE_CLASS(MenuContinue, Component) {
    FIELDS(cursor, menuOptions, pfTotalCrystals, pfPriceTag, priceDigit, priceRestart, pfBagChain, pfBag);
    FIELDS(bagSprites, bagYOffset, crystalsToCollect, swingPosition, swingIntensity, mainMenu);
}

void MenuContinue::Begin() {
    // Wide, so that a stored total past the cap cannot wrap round.
    const std::int64_t banked =
        std::int64_t{HXSaveManager::totalCrystals} + std::int64_t{HXSaveManager::stageTotalCrystals};
    HXSaveManager::totalCrystals =
        static_cast<int>(Clamp(banked, std::int64_t{0}, std::int64_t{kMostCrystals}));
    // Emptied once banked, so the same crystals cannot be added twice.
    HXSaveManager::stageTotalCrystals = 0;
    moneyPool = HXSaveManager::totalCrystals;

    // Whole steps only: 450 crystals make 450 / 200 = 2 steps and a price of 200. Fewer than 200
    // crystals still cost kCheapestPrice, and priceRestart caps the result. The assist then turns
    // 200 into 20.
    price = Min(Max(HXSaveManager::totalCrystals / kCrystalsPerPriceStep * kPriceStep, kCheapestPrice),
                priceRestart);
    if (HXSaveManager::assistContinue == 1) price /= kAssistedShare;
    priceDigit->SetText(std::to_string(price));

    if (HXSaveManager::gameMode == HXGameMode::DEMO) {
        menuOptions[kQuit]->object->GetInChildren<MenuText>(Inactive::Include)->Show(kDemoQuitText);
    }

    column.Bind(menuOptions, cursor);
    menuSelection = kContinue;
    buttonCount = menuOptions.Count();
    SetBagGraphic(HXSaveManager::previousBoss);
    // Starts level with the pool, so nothing is counted down until a continue is bought.
    cr = moneyPool;
    state = &MenuContinue::State_Main;
}

void MenuContinue::SetBagGraphic(std::string_view bossName) {
    // With any other boss the bag keeps the sprite it came with.
    if (bossName == kBagBoss) pfBag->Get<SpriteRenderer>()->sprite = bagSprites[1];
}

void MenuContinue::Tick() {
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    // States wait until the stage has registered its objects; the total and the price tag are
    // updated regardless.
    if (HXStage::objectsRegistered) state.Run(*this);
    CountDownShown();
    FlashPriceTag();
}

// A gain shows at once, a loss is counted down by a twentieth of what remains, at least 1. From
// 450 to 250 the first step is 200 / 20 = 10. The sound plays each time more than
// kTallyStepsPerSound crystals have been counted since the last one.
void MenuContinue::CountDownShown() {
    if (cr < moneyPool) cr = moneyPool;
    if (cr > moneyPool) {
        const int step = Max((cr - moneyPool) / kTallyShare, 1);
        cr = Max(cr - step, moneyPool);
        tallyTimer += step;
        if (tallyTimer > kTallyStepsPerSound) {
            tallyTimer = 0;
            HXAudio::PlaySfx(HXAudio::SFX_TALLY);
        }
    }
    pfTotalCrystals->GetTextMesh()->SetText(std::to_string(cr));
}

void MenuContinue::FlashPriceTag() {
    const Ref<SpriteRenderer> tag = pfPriceTag->Get<SpriteRenderer>();
    if (flashTimer > 0) {
        tag->material = HXResources::material[HXResources::MATERIAL_PLAYERHIT2];
        flashTimer -= HXStage::deltaTime;
        // The default material returns in the very tick the timer runs out; later ticks skip the
        // block and would leave the tag flashing.
        if (flashTimer <= 0) tag->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
    }
}

// Choosing.

bool MenuContinue::HasCheckpoint() const {
    // A checkpoint position counts only when its x is above 0.
    return HXStage::checkpointEnabled && HXStage::checkpointPos.x > 0;
}

void MenuContinue::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    // The rows are locked and shown afresh every tick before navigating, as crystals won from the
    // bag can make the continue affordable.
    column.SetLocked(kContinue, moneyPool < price);
    column.SetShown(kContinue, HasCheckpoint());
    column.selection = menuSelection;
    column.Navigate(input);
    // Settle is given the direction of travel, up or otherwise down, and comes before the
    // selection is read back so that its result counts.
    column.Settle(input.up ? -1 : 1);
    menuSelection = column.selection;

    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm) {
        Choose();
    }
    UpdateMenuPosition();
    UpdatePunchingBag();
}

void MenuContinue::Choose() {
    switch (menuSelection) {
        case kPunch:
            punchGloveState = 0;
            punchGloveOffset = 0;
            state = &MenuContinue::State_Punch;
            cursor->Refresh(kCursorPunchFrames);
            break;
        case kContinue: BuyContinue(); break;
        case kRestart:
            // With no previous stage the press does nothing and the menu stays.
            if (HXSaveManager::previousStage.empty()) break;
            HXStage::DropCheckpoint();
            HXSaveManager::ResetStageFlags();
            GoTo(HXSaveManager::previousStage, kMusicFade);
            break;
        case kQuit:
            HXStage::checkpointEnabled = false;
            genericTimer = 0;
            switch (HXSaveManager::gameMode) {
                case HXGameMode::CLASSIC: GoTo("ClassicMenu", kMusicFade); break;
                case HXGameMode::ADVENTURE: GoTo("AdventureMenu", kMusicFade); break;
                // A film has no map of its own to go back to either.
                case HXGameMode::DEMO:
                case HXGameMode::CINEMATIC:
                    HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
                    GoTo(kMainMenu, 0);
                    break;
            }
            break;
    }
}

// Unlike restart and quit, this leaves the checkpoint in place, so the stage can go on from there.
void MenuContinue::BuyContinue() {
    // Locking the row does not stop a confirm from getting here, so the price is checked again and
    // a refusal flashes the tag.
    if (moneyPool < price) {
        flashTimer = kFlashTicks;
        HXAudio::PlaySfx(HXAudio::SFX_INVALID);
        return;
    }
    HXSaveManager::totalCrystals = Max(HXSaveManager::totalCrystals - price, 0);
    // The pool drops at once but cr does not, which sets off the countdown that State_Transition
    // waits for.
    moneyPool -= price;
    HXSaveManager::lives = static_cast<std::uint8_t>(LivesCarried());
    GoTo(HXSaveManager::previousStage, kContinueMusicFade);
}

// Items apply in the order worn, so the order matters: from 2 lives, an extra stock before a drain
// gives 0, but after it gives 1. Potions are added last and survive a drain; 7 of them add 7 / 4 =
// 1 life.
int MenuContinue::LivesCarried() {
    const HXItemSet& worn = HXSaveManager::WornSet();
    int lives = kLivesOnContinue;
    for (const HXPowerup item : worn.powerups) {
        if (item == HXPowerup::STOCK_DRAIN) lives = 0;
        if (item == HXPowerup::MINUS_STOCK) lives = Max(lives - 1, 0);
        if (item == HXPowerup::EXTRA_STOCK) ++lives;
    }
    return lives + worn.activePotions[HXSaveManager::POTION_EXTRA_STOCK] / kExtraStockPotionsPerLife;
}

// Only records the target and switches state; the wipe comes later. An empty scene becomes the
// main menu, and a musicFade of 0 leaves the music playing.
void MenuContinue::GoTo(std::string_view scene, float musicFade) {
    genericTimer = 0;
    sceneToLoad = scene.empty() ? kMainMenu : scene;
    state = &MenuContinue::State_Transition;
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    if (musicFade > 0) HXAudio::FadeMusic(musicFade);
}

// Punching.

void MenuContinue::State_Punch() {
    // The glove is drawn at the offset of the previous tick. At a deltaTime of 1 it needs five
    // ticks to cover 120 pixels at 25 each, lands on the sixth, and takes eight more to come back
    // at 15 each.
    Object& glove = *menuOptions[kPunch]->object;
    glove.SetLocalPosition(menuOptions[kPunch]->start.x + punchGloveOffset, glove.LocalPosition().y);

    if (punchGloveState == 0) {
        if (punchGloveOffset < kReach) {
            punchGloveOffset = Min(punchGloveOffset + kPunchSpeed * HXStage::deltaTime, kReach);
        } else {
            punchGloveState = 1;
            // Out of reach the punch misses, but the glove still has to travel back.
            if (swingPosition > kOutOfReach) Punch();
        }
    } else {
        punchGloveOffset = Max(0.0f, punchGloveOffset - kReturnSpeed * HXStage::deltaTime);
        if (HXStage::menuInput.confirm) {
            // Confirming on the way back sends the glove out again from where it is, so the next
            // punch lands sooner.
            punchGloveState = 0;
            cursor->Refresh(kCursorPunchFrames);
        }
        if (punchGloveOffset <= 0) state = &MenuContinue::State_Main;
    }
    UpdatePunchingBag();
}

void MenuContinue::Punch() {
    // A bag on its way back is hit harder: hanging straight it gains -10, at 30 degrees about
    // -13.7, at -20 only about -6.
    swingIntensity -= kPunchKick * CosDeg(swingPosition) + kPunchKick * SinDeg(swingPosition);
    const Vec2 glove = menuOptions[kPunch]->object->Position();
    const auto scattered = [&] {
        // Drawn one by one: the order of a call's arguments is the compiler's.
        const float x = Random::Float(-kSparkScatter, kSparkScatter);
        const float y = Random::Float(-kSparkScatter, kSparkScatter);
        return glove + Vec2(x, y);
    };
    if (const Ref<HitSpark> spark = HitSpark::Spawn(scattered())) spark->object->SetLayer(object->Layer());

    crystalTimer += kProgressPerPunch;
    // The bar rises with each crystal: over 50, then 60, then 70. From 0 a single punch reaches
    // exactly 50, which is not enough. Swinging adds progress too, but only a punch that lands
    // pays out.
    if (crystalTimer > crystalsCollected * kMoreProgressPerCrystal + kProgressForFirstCrystal &&
        crystalsCollected < crystalsToCollect) {
        crystalTimer = 0;
        WinCrystal(scattered());
    }
    HXAudio::PlaySfx(HXAudio::SFX_HIT_DEEP);
}

// The crystal is credited before it is spawned, so it counts even if none appears.
void MenuContinue::WinCrystal(Vec2 at) {
    ++crystalsCollected;
    ++moneyPool;
    HXSaveManager::totalCrystals = Min(HXSaveManager::totalCrystals + 1, kMostCrystals);
    if (const Ref<ItemCrystal> crystal = ItemCrystal::Spawn(at)) {
        crystal->object->SetLayer(object->Layer());
        crystal->Action_Get();
    }
}

// Draws the chain and bag at the current angle, then advances the swing for the next tick. Link i
// hangs 8 * i pixels from the pivot and the bag sits on the last link, so the chain must not be
// empty.
void MenuContinue::UpdatePunchingBag() {
    const float s = swingPosition;
    for (int link = 0; link < pfBagChain.Count(); ++link) {
        const float i = static_cast<float>(link);
        pfBagChain[link]->SetLocalPosition(-kLinkSpacing * i * SinDeg(s),
                                           -kLinkSpacing * i * CosDeg(s) + bagYOffset);
    }
    const float last = static_cast<float>(pfBagChain.Count() - 1);
    pfBag->SetLocalPosition(-kLinkSpacing * last * SinDeg(s), -kLinkSpacing * last * CosDeg(s) + bagYOffset);
    pfBag->SetLocalAngle(-s);

    swingPosition += swingIntensity * HXStage::deltaTime;
    // Outside the rest zone the swing is pulled back toward straight down and damped: at -20
    // degrees a speed of -2 becomes (-2 + 1) * 0.95 = -0.95. Inside the zone it is halved each
    // tick, and once it is exactly 0 the bag is set straight.
    if (swingPosition < -kSwingRestZone) {
        swingIntensity = (swingIntensity + HXStage::deltaTime) * kSwingDamping;
    } else if (swingPosition > kSwingRestZone) {
        swingIntensity = (swingIntensity - HXStage::deltaTime) * kSwingDamping;
    } else {
        swingIntensity /= 2;
        if (swingIntensity == 0) {
            swingPosition = 0;
            return;
        }
    }
    // Past the top the angle changes sign, 190 becoming -170, so the pull brings the bag down on
    // the far side.
    if (swingPosition >= 180) swingPosition -= 360;
    // Only the negative side, where punches send the bag, earns progress: 40 degrees out adds 20
    // per tick.
    if (swingPosition < 0) crystalTimer += -swingPosition * kProgressPerSwungDegree * HXStage::deltaTime;
}

// Placing and leaving.

void MenuContinue::UpdateMenuPosition() {
    column.Highlight(menuSelection);
}

void MenuContinue::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) option->object->SetLocalPosition(option->start);
}

void MenuContinue::State_Transition() {
    if (genericTimer < kLeaveDelay) {
        // The delay starts only once the shown total has caught up with the pool, so a purchase is
        // counted down in full before the scene changes.
        if (cr == moneyPool) genericTimer += HXStage::deltaTime;
        return;
    }
    // The main menu opens in place, without a wipe, when its template is set.
    if (sceneToLoad != kMainMenu || !mainMenu) {
        HXScreenTransition::WipeTo(sceneToLoad);
        HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
        SetEnabled(false);
        return;
    }
    GlideAway();
}

void MenuContinue::GlideAway() {
    // The timer carries on from kLeaveDelay, which leaves about 30 ticks for the glide. Time ends
    // it, not arrival at the height.
    genericTimer += HXStage::deltaTime;
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(at.x, EaseToward(at.y, kDemoGlideHeight, Easing::PerFrameRate()));
    if (genericTimer < kDemoLeaveTicks) return;
    // Made before the destroy, because the template is a field of this component.
    Instantiate(mainMenu);
    Destroy(object);
}

}  // namespace headlong
