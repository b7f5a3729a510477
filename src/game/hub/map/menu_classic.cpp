/*
 * Runs the classic map as a small state machine on top of a few jobs that go on in every state.
 * `Begin` hides the tiles not yet revealed, places the cursor and enters the intro, which leads to
 * the capsule scene or to the default state, where input is read. From there a reveal or an opened
 * menu takes over and later hands control back. `Tick` runs the state first, then moves the camera
 * and settles background, music and badges from `currentTile`. The states share `genericTimer` and
 * `movementTimer`, so each must leave them at zero for the next.
 */
#include "game/hub/map/menu_classic.hpp"

#include <algorithm>
#include <iterator>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/lighting/color_shifter.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// The badges that the map looks at once it has settled, and the played hero's.
constexpr int kMapBadges[] = {63, 11, 16, 12, 39, 40};
constexpr int kLaterBadges[] = {4, 42, 43, 44};
constexpr int kCreditsFlag = 46;

int HeroBadge(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return 52;
        case HXCharacterID::DADAZ: return 55;
        case HXCharacterID::RERIR: return 58;
        default: return 49;
    }
}

Vec2 PlaceOf(const MenuClassicTile& tile) {
    return Vec2(tile.icon->object->Position());
}

// Without an audio object or a music source the answer is false. The clip must match and also be
// playing, so a track that was loaded and then stopped does not count.
bool MusicPlays(const Asset<AudioClip>& clip) {
    if (!HXAudio::audioRef) return false;
    const Ref<AudioSource>& music = HXAudio::audioRef->audioChannel[HXAudio::CHANNEL_MUSIC];
    return music && music->clip == clip && music->IsPlaying();
}

}  // namespace

DESCRIBE_RECORD(MenuClassicTile) {
    FIELDS(stageID, hub, icon, background, bgm, lockedPanel, needsTimeCapsules, stageRequirement);
    FIELDS(starCardRequirement, starCardText, hudVinylID, hudChestItem, up, down, left, right);
}

// Run-time state such as `currentTile`, the timers and `currentBG` is left out of the description
// and starts from the defaults in the header.
DESCRIBE_CLASS(MenuClassic, Component) {
    FIELDS(stages, playerIcon, playerIconAnimator, playerUpArrow, playerDownArrow, playerLeftArrow);
    FIELDS(playerRightArrow, playerWalkSpeed, textHeader, textLocation, textRecord, pfButton, pfText,
           buttonIcons);
    FIELDS(hudCollectibles, hudCollectibleSprites, tutorialID, timecapsuleStage, stageCapsuleID);
    FIELDS(stageCapsuleObject, stageCapsuleFlash, sfxCapsuleAppear, sfxCapsuleGet, menuConfirm, menuPause);
    FIELDS(menuShop, menuTimeCapsule, fadeIn, fadeOut, itemsForSale, itemCosts, starCardRequirements);
    FIELDS(musicForSale, musicStarCardRequirements, bgmClassic, bgmShop, sfxTrail, sfxStageReveal, debugMode);
}

// The icon's active state is the truth for the running map, not the saved reveal flag. `Begin`
// therefore has to hide the icons before it tests whether the saved tile is revealed.
bool MenuClassicTile::Revealed() const {
    return icon->object->IsActive();
}

int MenuClassicTile::Count() const {
    return needsTimeCapsules ? HXSaveManager::TotalLogs() : HXSaveManager::TotalStarCards();
}

// A hub is judged by one fixed challenge record, whichever hub the tile names; a stage is cleared
// once its record is above zero.
bool MenuClassic::Cleared(const MenuClassicTile& tile) const {
    if (tile.hub) return Save::challengeRecord[Save::REQUIRED_HUB_CHALLENGE] > 0;
    return StageRecord(tile.stageID) > 0;
}

void MenuClassic::Begin() {
    // This overrides whatever value the scene gave the described field.
    debugMode = false;
    Save::SaveToFile(Save::fileSlot);
    // The mark is made after the save above, so it is not part of what that save writes.
    Save::mapTileReveal[tutorialID] = true;
    // The loop starts at 1 because tile 0 is the fallback for the cursor and must stay visible. A
    // tile with no `stageRequirement` is hidden even if its flag is set, and `StageRevealCheck`
    // cannot pick it either, as it has no entry to match.
    for (int i = 1; i < stages.Count(); ++i) {
        const MenuClassicTile& tile = stages[i];
        if (tile.stageRequirement.empty() || !Save::mapTileReveal[i]) tile.icon->object->SetActive(false);
    }
    // A file may name a tile that this map does not have, or one that it has not revealed.
    const int saved = Save::lastMapLocation;
    currentTile = saved >= 0 && saved < stages.Count() && stages[saved].Revealed() ? saved : 0;

    constexpr WhichInput kPrompts[] = {WhichInput::JUMP, WhichInput::GUARD, WhichInput::ATTACK};
    for (int i = 0; i < std::min<int>(buttonIcons.Count(), std::size(kPrompts)); ++i) {
        const Ref<MenuButtonGraphic> prompt = Instantiate(pfButton, {.parent = buttonIcons[i]});
        prompt->object->SetLocalPosition(0, 0, 0);
        prompt->object->SetLayer(object->Layer());
        prompt->input = kPrompts[i];
        buttons.push_back(prompt);
    }
    state = &MenuClassic::State_Intro;
    Save::gameMode = HXGameMode::CLASSIC;

    // Camera and cursor are put straight on the tile, so the map does not open with a glide from
    // elsewhere. Setting `currentBG` here also keeps `SwapTile` from fading to a picture that is
    // already up.
    const Vec2 at = PlaceOf(Current());
    HXCamera::stageCamera->xpos = at.x;
    HXCamera::stageCamera->ypos = at.y;
    playerIcon->SetPosition(at);
    currentBG = Current().background;
    currentBG->SetActive(true);
}

void MenuClassic::Tick() {
    // The result of `MenuStep` holds back the state alone. The calls below run regardless, so
    // fades and music go on while a menu is open.
    if (MenuStep(state == &MenuClassic::State_WaitForMenu)) state.Run(*this);
    FollowCursor();
    SwapTile();
    FinishFades();
    RestartMusic();
    RunBadgeChecks();
}

// Each frame covers 1/k of the remaining distance. With a `frameScale` of 1, k is 10: a camera at
// 0 and a cursor at 100 give 10, then 19, slowing as it nears. A larger `frameScale` makes each
// step smaller.
void MenuClassic::FollowCursor() {
    const float k = kCameraK * HXStage::frameScale;
    const Vec3 cursor = playerIcon->Position();
    HXCamera& camera = *HXCamera::stageCamera;
    camera.xpos = ((k - 1) * camera.xpos + cursor.x) / k;
    camera.ypos = ((k - 1) * camera.ypos + cursor.y) / k;
}

// Nothing changes until the hold set by `MoveCursor` has run out, and a locked tile leaves the
// last picture and music in place.
void MenuClassic::SwapTile() {
    if (swapTimer > 0) {
        swapTimer -= HXStage::deltaTime;
        return;
    }
    const MenuClassicTile& tile = Current();
    if (!tile.Unlocked()) return;
    // `bgmClassic` is updated just below, so the fade is asked for once per change. While the
    // shop's music plays no fade is started, but the new clip is still recorded, and
    // `State_WaitForMenu` starts it when the shop closes.
    if (bgmClassic != tile.bgm && !resetMusic) {
        HXAudio::FadeMusic(kMusicFade);
        newMusic = true;
    }
    bgmClassic = tile.bgm;
    if (currentBG == tile.background) return;
    fadeOut->object->SetActive(true);
    lastBG = currentBG;
    currentBG = tile.background;
}

// The backgrounds change places when the fade-out has finished, and the fade-in then starts on the
// new one. Each fade is rewound before its object is hidden, so its next use begins from zero
// instead of counting as done at once.
void MenuClassic::FinishFades() {
    if (fadeOut->object->IsActive() && fadeOut->timer >= kFadeDone) {
        if (lastBG) lastBG->SetActive(false);
        currentBG->SetActive(true);
        fadeOut->timer = 0;
        fadeOut->Restart();
        fadeOut->object->SetActive(false);
        fadeIn->object->SetActive(true);
    }
    if (fadeIn->object->IsActive() && fadeIn->timer >= kFadeDone) {
        fadeIn->timer = 0;
        fadeIn->Restart();
        fadeIn->object->SetActive(false);
    }
}

// Starts the track that `SwapTile` asked for, once the old one has faded. During the capsule scene
// `newMusic` stays set, so the request is kept and served after that state ends.
void MenuClassic::RestartMusic() {
    if (MusicPlays(bgmClassic) || HXAudio::musicFading || resetMusic) return;
    if (state != &MenuClassic::State_Capsule && newMusic) {
        HXAudio::PlayMusic(bgmClassic, 0);
        newMusic = false;
    }
}

// Runs the checks a single time. The first test stops later frames, the second stops those before
// the mark: in steps of 1 the timer passes 25 at 26, the checks run, and the next call returns at
// once.
void MenuClassic::RunBadgeChecks() {
    if (badgeCheckTimer > kBadgeCheckAt) return;
    badgeCheckTimer += HXStage::deltaTime;
    if (badgeCheckTimer <= kBadgeCheckAt) return;
    for (const int badge : kMapBadges) Save::BadgeCheck(badge, 0);
    Save::BadgeCheck(HeroBadge(Save::character), 0);
    for (const int badge : kLaterBadges) Save::BadgeCheck(badge, 0);
    if (Save::storyFlag[kCreditsFlag] != 0) Save::GameClearBadgeCheck();
}

void MenuClassic::State_Intro() {
    genericTimer += HXStage::deltaTime;
    UpdateHeader();
    UpdateIcons();
    if (genericTimer < kIntroTicks) return;
    // Both the capsule scene and the reveal count from zero on this timer, so it is cleared before
    // either can start.
    genericTimer = 0;
    // The capsule scene plays while its saved value is 0; `OpenCapsule` raises it, which keeps the
    // scene from repeating. A hub tile is excluded because its clear is a challenge record, not a
    // stage's.
    if (Save::timeCapsules[stageCapsuleID] == 0 && Cleared(stages[timecapsuleStage]) &&
        !stages[timecapsuleStage].hub) {
        HXAudio::PlaySfx(sfxCapsuleAppear);
        capsuleStartY = stageCapsuleObject->Position().y;
        state = &MenuClassic::State_Capsule;
        return;
    }
    bgmClassic = Current().bgm;
    if (bgmClassic) HXAudio::PlayMusic(bgmClassic, 0);
    state = &MenuClassic::State_Default;
}

void MenuClassic::SpawnSparkle(Vec2 at, Vec2 velocity) {
    const Ref<Sparkle> sparkle = Sparkle::Spawn(at);
    if (!sparkle) return;
    sparkle->velocity = velocity;
    sparkle->decel = kSparkleDecel;
}

// Called once, at the burst, with `capsulePoofed` guarding against a repeat on later frames. The
// capsule is saved here, before its menu opens, so leaving during that menu does not lose it.
void MenuClassic::OpenCapsule(Vec2 at) {
    HXAudio::PlaySfx(sfxCapsuleGet);
    stageCapsuleFlash->object->SetPosition(at);
    for (int i = 0; i < kBurstSparkles; ++i)
        SpawnSparkle(at, {static_cast<float>(Random::Int(-6, 6)), static_cast<float>(Random::Int(-6, 6))});
    stageCapsuleObject->SetActive(false);
    capsulePoofed = true;
    Save::timeCapsules[stageCapsuleID] = kCapsuleOpened;
    Save::SaveToFile(Save::fileSlot);
}

// The capsule eases up to the camera's centre, then the timer runs: sparkles until 40, the burst
// just after it, and the menu from 70. The timer stands still during the rise, so the length of
// the climb does not eat into the scene.
void MenuClassic::State_Capsule() {
    const float t = HXStage::deltaTime;
    const HXCamera& camera = *HXCamera::stageCamera;
    const float cx = camera.xpos;
    const float cy = camera.ypos;
    sparkleTimer += t;
    const float k = kCapsuleRiseK * HXStage::frameScale;
    const float y = stageCapsuleObject->Position().y;
    const float rise = ((k - 1) * y + cy) / k;
    if (genericTimer < kCapsuleEnd) {
        if (genericTimer < kCapsuleSparkleUntil && sparkleTimer >= kCapsuleSparkleEvery) {
            sparkleTimer = 0;
            SpawnSparkle({cx, rise},
                         {static_cast<float>(Random::Int(-4, 4)), static_cast<float>(Random::Int(-2, 3))});
        }
        // Easing closes a fraction of the gap each frame and would not land exactly, hence the
        // small margin. At k = 30 a gap of 60 becomes 58, then about 56.
        if (rise >= cy - kCapsuleArrival) {
            genericTimer += t;
            if (genericTimer > kCapsuleBurstAt) {
                if (!capsulePoofed) OpenCapsule({cx, rise});
                Object& burst = *stageCapsuleFlash->object;
                // Scale grows by as much as alpha drops, 0.1 per tick, so a flash that starts
                // opaque is gone after about ten ticks. The clamp keeps alpha from going negative
                // in the ticks that remain.
                const Vec3 scale = burst.LocalScale();
                burst.SetLocalScale({scale.x + kBurstGrowth * t, scale.y + kBurstGrowth * t, scale.z});
                stageCapsuleFlash->color.a = Max(stageCapsuleFlash->color.a - kBurstGrowth * t, 0.0f);
            }
        }
    } else {
        targetMenu = Instantiate(menuTimeCapsule);
        genericTimer = 0;  // the next reveal counts its hold from here
        state = &MenuClassic::State_WaitForMenu;
    }
    stageCapsuleObject->SetPosition(Vec2(cx, rise));
    // The tilt equals the distance still to climb, so the capsule straightens as it arrives.
    stageCapsuleObject->SetLocalAngle(cy - rise);
}

void MenuClassic::State_Default() {
    // Reveals come before any input. As `State_StageReveal` returns to this state, several waiting
    // tiles are shown one after another before the player can move again.
    if (StageRevealCheck() >= 0) {
        startPosition = PlaceOf(Current());
        state = &MenuClassic::State_StageReveal;
        HXAudio::PlaySfx(sfxTrail);
        return;
    }
    // The cursor is placed before `MoveCursor` runs, so a move made in this frame shows on the
    // next one.
    playerIcon->SetPosition(PlaceOf(Current()));
    UpdateHeader();
    // A tile that still has its locked panel to pass keeps its name and record hidden. A locked
    // tile without a panel shows them.
    const bool named = !Current().lockedPanel || Current().Unlocked();
    textLocation->object->SetActive(named);
    textRecord->object->SetActive(named);
    UpdateArrows();
    MoveCursor();

    const HXMenuInput& input = HXStage::menuInput;
    // The order sets the priority when several buttons come in one frame: pause, then shop, then
    // confirm. Just one menu can open, since they share `targetMenu`.
    if ((input.menuPause || input.cancel) && menuPause) {
        OpenMenu(menuPause, false);
        HXAudio::PlayMenuSfx(HXAudio::SFX_PAUSE);
    } else if (input.guardPress && menuShop) {
        OpenMenu(menuShop, true);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        // A recent tile change may have left the map's track fading, so the flag is cleared before
        // the shop's track starts.
        HXAudio::musicFading = false;
        HXAudio::PlayMusic(bgmShop, 0);
    } else if (input.confirm && Current().Unlocked()) {
        OpenConfirm();
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
    UpdateIcons();
}

void MenuClassic::MoveCursor() {
    const HXMenuInput& input = HXStage::menuInput;
    const int from = currentTile;
    // Each call reads `currentTile` again, so two directions pressed in one frame follow two
    // links: up and left go to the upper tile, then to that tile's left neighbour. Hidden
    // neighbours are refused.
    const auto follow = [this](bool pressed, int MenuClassicTile::*link) {
        const int next = stages[currentTile].*link;
        if (pressed && next != -1 && stages[next].Revealed()) currentTile = next;
    };
    follow(input.up, &MenuClassicTile::up);
    follow(input.down, &MenuClassicTile::down);
    follow(input.left, &MenuClassicTile::left);
    follow(input.right, &MenuClassicTile::right);
    // Up and down together can lead back to the starting tile, which counts as no move: no sound
    // and no new hold.
    if (currentTile == from) return;
    startPosition = Vec2(playerIcon->Position());
    endPosition = PlaceOf(Current());
    HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    // Every move restarts the hold, so passing quickly over tiles does not set off a fade for
    // each.
    swapTimer = kMoveHold;
}

// `shopMusic` marks the shop. It alone stores the cursor's tile, gets a link back to this map, and
// sets `resetMusic`, which keeps `SwapTile` and `RestartMusic` from touching the music until the
// menu has gone.
void MenuClassic::OpenMenu(Ref<Object> menu, bool shopMusic) {
    targetMenu = Instantiate(menu);
    textHeader->SetActive(false);
    resetMusic = shopMusic;
    state = &MenuClassic::State_WaitForMenu;
    if (!shopMusic) return;
    Save::lastMapLocation = currentTile;
    if (const Ref<ClassicMapShop> shop = targetMenu->GetInChildren<ClassicMapShop>(Inactive::Include))
        shop->parentMenu = this;
}

// The panel gets its stage and type here, and its title is copied from the header's text. The tile
// is stored as `lastMapLocation` so that `Begin` can put the cursor back on it when the map is
// next entered.
void MenuClassic::OpenConfirm() {
    const MenuClassicTile& tile = Current();
    const Ref<MenuWorldMapConfirm> panel = Instantiate(menuConfirm);
    panel->selectedStageType = tile.hub ? HXMapLocationType::HUB : HXMapLocationType::STAGE;
    panel->selectedStageID = tile.stageID;
    panel->stageName->GetTextMesh()->SetText(textLocation->GetTextMesh()->Text());
    panel->classicMenu = this;
    targetMenu = panel->object;
    textHeader->SetActive(false);
    Save::lastMapLocation = currentTile;
    resetMusic = false;
    state = &MenuClassic::State_WaitForMenu;
}

// One cleared tile from a list is enough, provided the cursor stands on it. With several
// candidates the highest index wins: if tiles 3 and 5 both wait on this one, 5 is revealed first,
// and the next check, finding its flag set, returns 3.
int MenuClassic::StageRevealCheck() {
    targetToReveal = -1;
    const bool cleared = Cleared(Current());
    for (int i = 0; i < stages.Count(); ++i) {
        for (const int required : stages[i].stageRequirement) {
            if (required == currentTile && !Save::mapTileReveal[i] && cleared) targetToReveal = i;
        }
    }
    return targetToReveal;
}

// The cursor jumps to the new tile at once, which draws the camera there, while the sparkle trail
// travels from the old tile. `State_Default` puts the cursor back afterwards, as `currentTile`
// does not change.
void MenuClassic::State_StageReveal() {
    MenuClassicTile& tile = stages[targetToReveal];
    const float t = HXStage::deltaTime;
    endPosition = PlaceOf(tile);
    playerIcon->SetPosition(endPosition);
    const float distance = Distance(startPosition, endPosition);
    // This is the fraction of the way covered, from 0 to 1. At speed 4 over 200 pixels it grows by
    // 0.02 a tick and takes 50. Tiles at the same spot count as arrived, which avoids a division
    // by zero.
    movementTimer = distance > 0 ? Clamp01(movementTimer + playerWalkSpeed / distance * t) : 1;
    const Vec2 trail = startPosition + (endPosition - startPosition) * movementTimer;
    if (movementTimer < 1) {
        particleTimer += t;
        if (particleTimer >= kTrailSparkleEvery) {
            particleTimer = 0;
            SpawnSparkle(trail, {});
        }
        playerIconAnimator->Play("Cursor2");
    } else {
        playerIconAnimator->Play("Cursor1");
        // Zero marks the first frame after the trail arrives, so the icon, ring and sound come
        // once. This relies on the timer being zero when the state is entered.
        if (genericTimer == 0) {
            tile.icon->color = kWhite;
            if (tile.lockedPanel) tile.lockedPanel->color = kWhite;
            tile.icon->object->SetActive(true);
            // Without this flag `StageRevealCheck` would pick the same tile again as soon as the
            // default state returns.
            Save::mapTileReveal[targetToReveal] = true;
            if (const Ref<LinePulse> ring = LinePulse::Spawn(trail)) {
                ring->spawnCrystals = false;
                ring->maxRadius = kRingRadius;
                ring->line->SetWidth(kRingWidth);
            }
            HXAudio::PlaySfx(sfxStageReveal);
        }
        genericTimer += t;
        if (genericTimer >= kRevealHold) {
            movementTimer = 0;
            genericTimer = 0;
            state = &MenuClassic::State_Default;
        }
    }
    ShowArrows(false);
}

void MenuClassic::State_Move() {
    const float distance = Distance(startPosition, endPosition);
    movementTimer =
        distance > 0 ? Clamp01(movementTimer + playerWalkSpeed / distance * HXStage::deltaTime) : 1;
    playerIcon->SetPosition(startPosition + (endPosition - startPosition) * movementTimer);
    if (movementTimer < 1) return;
    movementTimer = 0;
    state = &MenuClassic::State_Default;
}

// Waits for as long as `targetMenu` refers to a menu. The map's track is started again just when
// the shop had replaced it; after the other menus the music is left as it is.
void MenuClassic::State_WaitForMenu() {
    if (targetMenu) {
        ShowArrows(false);
        return;
    }
    textHeader->SetActive(true);
    state = &MenuClassic::State_Default;
    if (!resetMusic) return;
    HXAudio::PlayMusic(bgmClassic, 0);
    resetMusic = false;
}

void MenuClassic::ShowArrows(bool shown) {
    for (const Ref<Object>& arrow : {playerUpArrow, playerDownArrow, playerLeftArrow, playerRightArrow})
        arrow->SetActive(shown);
}

void MenuClassic::UpdateArrows() {
    const MenuClassicTile& tile = Current();
    // The same test as in `MoveCursor`, so an arrow shows where a press would lead to a revealed
    // tile.
    const auto leads = [this](int link) { return link != -1 && stages[link].Revealed(); };
    playerUpArrow->SetActive(leads(tile.up));
    playerDownArrow->SetActive(leads(tile.down));
    playerLeftArrow->SetActive(leads(tile.left));
    playerRightArrow->SetActive(leads(tile.right));
}

void MenuClassic::UpdateHeader() {
    const MenuClassicTile& tile = Current();
    SpriteRenderer& clear = *hudCollectibles[HUD_CLEAR];
    SpriteRenderer& vinyl = *hudCollectibles[HUD_VINYL];
    SpriteRenderer& chest = *hudCollectibles[HUD_CHEST];
    const auto show = [this](SpriteRenderer& icon, int sprite) {
        icon.object->SetActive(sprite != kBlank);
        if (sprite != kBlank) icon.sprite = hudCollectibleSprites[sprite];
    };
    if (tile.hub) {
        textLocation->GetTextMesh()->SetText(Save::GetHubName(tile.stageID));
        textRecord->GetTextMesh()->SetText("Hub");
        // `Cleared` reads one fixed challenge for any hub, so the mark is shown for the hub that
        // owns that challenge and left blank for the others.
        const bool arena = tile.stageID == Save::REQUIRED_HUB_CHALLENGE;
        show(clear, !arena ? kBlank : Cleared(tile) ? CLEARED : NOT_CLEARED);
        show(vinyl, kBlank);
        show(chest, kBlank);
        return;
    }
    textLocation->GetTextMesh()->SetText(Save::GetStageName(tile.stageID));
    textRecord->GetTextMesh()->SetText(HXStage::TimeToString(StageRecord(tile.stageID)));
    show(clear, Cleared(tile) ? CLEARED : NOT_CLEARED);
    // The ID is stored as the track's index minus one, so 0 looks up `musicTracks[1]`. A negative
    // ID is tested first and shows no icon.
    show(vinyl, tile.hudVinylID < 0                      ? kBlank
                : Save::musicTracks[tile.hudVinylID + 1] ? VINYL_OWNED
                                                         : VINYL_MISSING);
    const int item = static_cast<int>(tile.hudChestItem);
    show(chest, tile.hudChestItem == HXPowerup::NONE ? kBlank
                : Save::inventory[item] != 0         ? CHEST_OWNED
                                                     : CHEST_MISSING);
}

// Unlocking works one way here: a panel is hidden once the count reaches the requirement, and this
// method does not bring it back. With 7 found of 10 the text reads "7 / 10" and the panel stays;
// at 10 it goes.
void MenuClassic::UpdateIcons() {
    for (const MenuClassicTile& tile : stages) {
        const int count = tile.Count();
        if (tile.starCardText)
            tile.starCardText->GetTextMesh()->SetText(
                fmt::format("{} / {}", count, tile.starCardRequirement));
        if (tile.lockedPanel && tile.lockedPanel->object->IsActive() && count >= tile.starCardRequirement)
            tile.lockedPanel->object->SetActive(false);
    }
}

}  // namespace headlong
