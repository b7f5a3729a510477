/*
 * Draws a boss's health as a base and a row of petals that chase the real value instead of jumping
 * to it. Begin builds the parts out of view; after that LateTick drives everything in a fixed
 * order: match the petal count, handle the pause, let Move advance the slide and the shown health,
 * redraw if something changed, and lastly react to the boss's death. hudPosition and hudHealth are
 * the shared state: Move changes them, and Reposition and its helpers turn them into positions,
 * frames and flashing.
 */
#include "game/hud/boss/hx_boss_hud.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr Vec2 kBottomMiddle{320, -342};
constexpr Vec3 kFirstPetalAtStart{227, 331, 0};  ///< Above the view.
constexpr float kHiddenLeftX = -320;
constexpr float kHiddenRightX = 960;
constexpr float kPetalsAboveBase = 10;
constexpr Vec2 kAwayForPause{1000, 1000};

constexpr float kSlideSpeed = 30;   ///< Pixels per tick.
constexpr float kFillSpeed = 4;     ///< Health per tick.
constexpr float kSlowDrain = 0.2f;  ///< Health per tick, for the last unit.
constexpr float kFastDrain = 1;     ///< Health per tick on top of the slow one.
constexpr float kMoveOutDrain = 1;
constexpr float kShake = 2;  ///< Pixels up or down.

constexpr float kDialogEverywhere = 9999;

// Pairs a badge with a pointer to the enemy flag that belongs to it, so that TestFinishingBadge
// can read the same flag from the boss and from each of its parts. The table below is indexed by
// the character's numeric value, so its rows must keep that order.
struct FinishingBadge {
    int badge;
    bool HXBaseEnemy::*flag;
};

/// By character.
constexpr FinishingBadge kFinishingBadges[kCharacterCount] = {
    {Save::DORID_OVAVIDOZEZU, &HXBaseEnemy::badgeZeriv}, {Save::VAZER_UZAVORADORI, &HXBaseEnemy::badgeVadod},
    {Save::VAZER_UZAVORADORI, &HXBaseEnemy::badgeVadod}, {Save::ZIDED_ODEREVIRIDE, &HXBaseEnemy::badgeDadaz},
    {Save::ZOROD_EDERORUZIZI, &HXBaseEnemy::badgeRerir},
};

}  // namespace

DESCRIBE_CLASS(HXBossHud, Component) {
    FIELDS(pfHudBase, pfHudLifePetal, maxHealth, maxPetals, stopTimerOnDeath, healthBarOffset, barWidth,
           barSprite, dialogKO, weakpointCheck, targetBoss);
    EVENTS(MoveIn, MoveOut);
}

float HXBossHud::RestingX() const {
    return healthBarOffset.x + kBottomMiddle.x;
}

float HXBossHud::PetalSpacing() const {
    // A width of 384 with 5 petals gives 192 / 4, or 48 pixels between neighbours. The inner Max
    // keeps a single petal from dividing by zero.
    return 0.5f * barWidth / static_cast<float>(Max(maxPetals - 1, 1));
}

Vec3 HXBossHud::PetalRestingPlace(int index) const {
    const float i = static_cast<float>(index);
    // The row starts a quarter of the width left of the base, so two or more petals are centred on
    // it. Each has its own depth, one lower than the petal before.
    return {hudPosition.x - 0.25f * barWidth + PetalSpacing() * i, hudPosition.y + kPetalsAboveBase, -i};
}

void HXBossHud::Begin() {
    bossDeathActionsExecuted = isPaused = false;
    hudPosition = {RestingX(), healthBarOffset.y + kBottomMiddle.y};

    hudBase = Instantiate(pfHudBase);
    hudBaseBarSpriteRenderer = hudBase->Get<SpriteRenderer>();
    hudBaseParentMaterialRenderer = hudBase->GetInParents<Renderer>();
    if (hudBaseBarSpriteRenderer && barSprite) hudBaseBarSpriteRenderer->sprite = barSprite;

    for (int i = 0; i < maxPetals; ++i) {
        const float x = kFirstPetalAtStart.x + PetalSpacing() * static_cast<float>(i);
        hudLifePetals.push_back(MakePetal({x, kFirstPetalAtStart.y, kFirstPetalAtStart.z}));
    }
    isHudPetalFlashing = false;

    // Replaces whatever was listed in weakpointCheck before; without a target boss the list ends
    // up empty.
    GetCheckedWeakpoints(true);
    // Only x moves to the hidden side. The height stays at its resting value, so MoveIn has to
    // slide along one axis only.
    hudPosition.x = kHiddenLeftX;
    hudBase->SetPosition(hudPosition);
}

void HXBossHud::LateTick() {
    if (!targetBoss) return;
    bool reposition = false;
    maxPetals = Max(maxPetals, 1);
    // The count may be changed from outside during a fight. The petals that stay need moving too,
    // because the spacing depends on maxPetals.
    if (maxPetals != hudLifePetals.Count()) {
        MatchPetalCount();
        reposition = true;
    }
    if (HXStage::IsPaused()) {
        HideForPause();
        return;
    }
    // Move reports no change for a bar at rest, so without this the parts would stay where
    // HideForPause put them.
    if (isPaused) {
        isPaused = false;
        reposition = true;
    }
    for (const Ref<HXHudDigit>& petal : hudLifePetals) {
        petal->object->SetActive(HXStage::state == HXStageState::STATE_RUNNING);
    }
    // Read once, so that Move and Reposition compare against the same value.
    const float bossHealth = targetBoss->health;
    if (Move(bossHealth)) reposition = true;
    if (state != STATE_HIDDEN) TellTheStageHud();
    if (reposition) Reposition(bossHealth);
    if (!bossDeathActionsExecuted && targetBoss->health <= 0) OnBossDeath();
}

void HXBossHud::TellTheStageHud() {
    // The search is remembered even when it finds nothing, so a scene without a stage display is
    // not searched again every frame.
    if (!lookedForStageHud) stageHud = HXHudMaster::OfScene();
    lookedForStageHud = true;
    // Renewed every frame, whichever of the two goes first.
    if (stageHud) stageHud->bossBarTicks = 2;
}

void HXBossHud::WhenDestroyed() {
    // Outside a closing scene, the base and petals made here by Instantiate have to be destroyed
    // by hand.
    if (IsSceneClosing()) return;
    Destroy(hudBase);
    for (const Ref<HXHudDigit>& petal : hudLifePetals) {
        if (petal) Destroy(petal->object);
    }
}

Ref<HXHudDigit> HXBossHud::MakePetal(Vec3 at) {
    return Instantiate(pfHudLifePetal, {.position = at});
}

void HXBossHud::MatchPetalCount() {
    while (hudLifePetals.Count() > maxPetals) {
        Destroy(hudLifePetals.back()->object);
        hudLifePetals.pop_back();
    }
    while (hudLifePetals.Count() < maxPetals) {
        // The count before the push is the new petal's index: growing from 3 to 5 adds petals 3
        // and 4.
        hudLifePetals.push_back(MakePetal(PetalRestingPlace(hudLifePetals.Count())));
    }
}

void HXBossHud::HideForPause() {
    // The parts are moved away once, on the first paused frame; LateTick clears the mark when the
    // pause ends.
    if (isPaused) return;
    isPaused = true;
    hudBase->SetPosition(kAwayForPause);
    for (int i = 0; i < hudLifePetals.Count(); ++i) {
        hudLifePetals[i]->object->SetPosition(Vec3(kAwayForPause, -static_cast<float>(i)));
    }
}

bool HXBossHud::Move(float bossHealth) {
    const float dt = HXStage::deltaTime;
    switch (state) {
        case STATE_MOVE_OUT:
            // The shown health goes on catching up while the bar leaves, so the last hit still
            // drains on the way out.
            if (hudHealth < bossHealth) {
                hudHealth = Min(hudHealth + kFillSpeed * dt, bossHealth);
            } else if (hudHealth > bossHealth) {
                hudHealth = Max(hudHealth - kMoveOutDrain * dt, bossHealth);
            }
            if (hudPosition.x < kHiddenRightX) hudPosition.x += kSlideSpeed * dt;
            if (hudPosition.x >= kHiddenRightX) {
                hudPosition.x = kHiddenRightX;
                state = STATE_HIDDEN;
            }
            return true;
        case STATE_MOVE_IN:
            // The shown health is not touched here, so a new bar slides in empty and fills only in
            // STATE_NORMAL. With no offset it goes from -320 to 320 at 30 pixels a tick: 310 after
            // 21 ticks, then 340, which is cut back to 320.
            if (hudPosition.x < RestingX()) hudPosition.x += kSlideSpeed * dt;
            if (hudPosition.x >= RestingX()) {
                hudPosition.x = RestingX();
                state = STATE_NORMAL;
            }
            return true;
        case STATE_NORMAL:
            if (hudHealth < bossHealth) {
                hudHealth = Min(hudHealth + kFillSpeed * dt, bossHealth);
                return true;
            }
            if (hudHealth > bossHealth) {
                hudHealth -= kSlowDrain * dt;
                // Fast while more than one unit is left, slow for the rest. From 10 down to 7 at
                // one tick per step it shows 8.8, 7.6, 7.4, 7.2 and 7.
                if (hudHealth - bossHealth > 1) hudHealth -= kFastDrain * dt;
                hudHealth = Max(hudHealth, bossHealth);
                return true;
            }
            return false;
        default: return false;
    }
}

void HXBossHud::Reposition(float bossHealth) {
    hudBase->SetPosition(hudPosition);
    ShowPetalFrames();
    // Exact comparison works because Move clamps to the boss's health itself. Move also returns
    // true on the step that gets there, which brings the redraw that ends the flashing and the
    // shaking.
    if (hudHealth != bossHealth) {
        if (!isHudPetalFlashing) SetFlashing(true);
        RestPetals(true);
        return;
    }
    if (isHudPetalFlashing) SetFlashing(false);
    RestPetals(false);
}

void HXBossHud::ShowPetalFrames() {
    const float share = maxHealth / static_cast<float>(maxPetals);
    for (int i = 0; i < hudLifePetals.Count(); ++i) {
        HXHudDigit& petal = *hudLifePetals[i];
        const int frames = petal.digitFrames.Count();
        // Fewer than two frames or an empty share would make the division below divide by zero.
        if (frames < 2 || share <= 0) {
            petal.SetDigitValue(0);
            continue;
        }
        const float held = Min(share, hudHealth - share * static_cast<float>(i));
        // Rounded up, so a petal with any health left does not look empty. With maxHealth 8, 4
        // petals and 5 frames, a frame stands for 0.5 health; at 7 the petals show frames 4, 4, 4
        // and 2.
        petal.SetDigitValue(CeilToInt(held / (share / static_cast<float>(frames - 1))));
    }
}

void HXBossHud::SetFlashing(bool flashing) {
    isHudPetalFlashing = flashing;
    const Asset<Material>& material =
        HXResources::material[flashing ? HXResources::MATERIAL_FLASH_UI : HXResources::MATERIAL_DEFAULT];
    for (const Ref<HXHudDigit>& petal : hudLifePetals) {
        if (const Ref<SpriteRenderer> renderer = petal->GetRenderer()) renderer->material = material;
    }
    if (hudBaseParentMaterialRenderer) hudBaseParentMaterialRenderer->material = material;
}

void HXBossHud::RestPetals(bool shaking) {
    for (int i = 0; i < hudLifePetals.Count(); ++i) {
        Vec3 at = PetalRestingPlace(i);
        // Each petal draws its own offset, so they jitter apart while the base stays still.
        if (shaking) at.y += Random::Float(-kShake, kShake);
        hudLifePetals[i]->object->SetPosition(at);
    }
}

void HXBossHud::SetBarSprite(Asset<Sprite> sprite) {
    barSprite = sprite;
    // Before Begin there is no renderer yet; the stored sprite is then applied when the base is
    // made.
    if (hudBaseBarSpriteRenderer) hudBaseBarSpriteRenderer->sprite = barSprite;
}

const Array<Ref<HXBaseEnemy>>& HXBossHud::GetCheckedWeakpoints(bool discardPreviousWeakpoints) {
    Array<Ref<HXBaseEnemy>> found;
    if (targetBoss) {
        // Inactive children count too, so a weak point that is still switched off is already
        // listed.
        targetBoss->object->VisitInChildren<BossWeakpoint>(
            [&](BossWeakpoint& weakpoint) { found.push_back(&weakpoint); }, Inactive::Include);
    }
    if (discardPreviousWeakpoints) {
        weakpointCheck = std::move(found);
    } else {
        AddToCheckedWeakpoints(found);
    }
    return weakpointCheck;
}

void HXBossHud::AddToCheckedWeakpoints(const Array<Ref<HXBaseEnemy>>& addedWeakpoints) {
    for (const Ref<HXBaseEnemy>& weakpoint : addedWeakpoints) {
        if (weakpoint && !weakpointCheck.Contains(weakpoint)) weakpointCheck.push_back(weakpoint);
    }
}

void HXBossHud::OnBossDeath() {
    // Set first and not cleared on later steps, so the clock, the dialogue and the badges are
    // handled once although the health stays at zero.
    bossDeathActionsExecuted = true;
    if (stopTimerOnDeath) HXStage::timeEnabled = false;
    if (!dialogKO.empty()) {
        const Ref<DialogZone> dialog = dialogKO[Random::Int(0, dialogKO.Count())];
        // Widens the zone's range instead of starting the talk directly; an empty entry in the
        // list opens nothing.
        if (dialog) dialog->SetRange(kDialogEverywhere, kDialogEverywhere);
    }
    AwardFinishingBadges();
    state = STATE_MOVE_OUT;
}

void HXBossHud::AwardFinishingBadges() const {
    const Ref<StagePlayer> player = HXStage::currentStage->playerInstance_HXPlayer;
    if (!player) return;
    const int character = static_cast<int>(player->characterID);
    // The character is used as an array index next, so a value outside the table must stop here.
    if (character < 0 || character >= kCharacterCount) return;
    const FinishingBadge& finishing = kFinishingBadges[character];
    TestFinishingBadge(finishing.badge, finishing.flag);
    if (player->characterID == HXCharacterID::DADAZ) PacifistCheck();
}

void HXBossHud::TestFinishingBadge(int badge, bool HXBaseEnemy::*flag) const {
    // Reads the boss without a null test: LateTick, where the call starts, has already returned if
    // there is none. Every listed part then gets its own check, whatever the boss's flag says.
    Save::BadgeCheck(badge, (*targetBoss).*flag ? 1 : 0);
    for (const Ref<HXBaseEnemy>& part : weakpointCheck) {
        if (part) Save::BadgeCheck(badge, (*part).*flag ? 1 : 0);
    }
}

void HXBossHud::PacifistCheck() const {
    if (!targetBoss || !targetBoss->badgePacifist) return;
    for (const Ref<HXBaseEnemy>& part : weakpointCheck) {
        // One part without the flag is enough to refuse the badge; parts that no longer exist do
        // not count against it.
        if (part && !part->badgePacifist) return;
    }
    if (Save::character == HXCharacterID::DADAZ) Save::BadgeCheck(Save::ZIVUV_OZAROZEDUZ, 0);
}

}  // namespace headlong
