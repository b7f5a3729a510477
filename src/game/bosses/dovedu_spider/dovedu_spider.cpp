/*
 * Runs a boss whose health comes from its parts. While its cells are exposed, their combined
 * health is converted into the current bar of its own; once all have burst, that bar ends and the
 * cells stop setting its health. The spider waits frozen at the start of its intro until the hero
 * comes near, then State_Intro uncovers the cells and hands over to State_Walk. Each Tick runs the
 * shared boss logic, recounts the cells and only then calls KnockOut, so the knock-out sees the
 * fresh total. `flinch.next`, `weakpointsExposed`, `resetWeakpoints` and `hasFlashed` carry
 * progress from one bar to the next.
 */
#include "game/bosses/dovedu_spider/dovedu_spider.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/creatures/vadav.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/dovedu_teleport.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/rg/rg_spike_pillar.hpp"

namespace headlong {
namespace {

constexpr float kBlinkAbove = 10;  ///< Ticks of invincibility.
constexpr float kBlinkPeriod = 4;
constexpr float kTurnedAngleChange = 45;
constexpr float kEyeGoesAt = 110;  ///< Ticks into the death timeline, when Dovedu flees.
// Indices into `weakpointSprites`, so the authored list must hold the burst look first and the
// whole one second.
constexpr int kBurstCell = 0;
constexpr int kWholeCell = 1;

/// The clips whose ends it waits on, which must therefore end.
constexpr const char* kAwaitedClips[] = {"Intro", "MoveForward", "MoveBack", "MoveBack_End", "Flinch_End"};
/// The clips in which its attack box must be keyed, and so switched on and off.
constexpr const char* kAttackClips[] = {"MoveForward", "MoveBack"};

bool HasEvent(const AnimatorState& clip, std::string_view method) {
    for (const ClipEvent& event : clip.events) {
        if (event.method == method) return true;
    }
    return false;
}

// A track stores only an index into the controller's property names. Matching by prefix accepts
// the box itself or any member of it, such as `hbAttack.enabled`.
bool KeysTheAttackBox(const AnimatorController& clips, const AnimatorState& clip) {
    for (const Track& track : clip.tracks) {
        if (clips.properties[track.property].starts_with("hbAttack")) return true;
    }
    return false;
}

}  // namespace

// EVENTS registers the methods that clips call by name. CheckContent looks for the same names as
// strings, so a rename has to be made in the clips and there too.
DESCRIBE_CLASS(DoveduSpider, BossBase) {
    FIELDS(hbAttack, maxAngleChange, collapsingTerrain, cameraHotspot, doveduSpawnOffset, waterSurface,
           waterDistortion, endWaterLevel, blackout, bodyCollider, bodyLight, kneeLights, legLights, eye,
           childWeakpoints, weakpointSprites, pfRepairCell, doveduWeakpoint, pfDovedu,
           galacticRumbleHackObject);
    FIELDS(sfxIntro, sfxLunge, sfxWalk, sfxRetract, sfxShockwave, sfxTeleport, sfxBlock, maxWidth);
    EVENTS(SetTargetAngle, Action_Shockwave);
}

void DoveduSpider::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (health != 3 * kBar) where.Report(fmt::format("its `health` is three bars of {}", kBar));
    // With no cells CountWeakpoints would find none standing and end the first bar on its first
    // run.
    if (childWeakpoints.empty()) where.Report("it needs its `childWeakpoints`, the cells of its first bar");
    for (const Ref<BossWeakpoint>& cell : childWeakpoints) {
        // CountWeakpoints already turns the cells' health into the spider's, so damage must not
        // also reach it through a `parentObject`.
        if (!cell) {
            where.Report("an entry of `childWeakpoints` is empty");
        } else if (cell->parentObject) {
            where.Report(fmt::format("its cell \"{}\" must pass no damage on: it has a `parentObject`",
                                     cell->object->name));
        }
    }
    // The count is tested first so that neither index is read from a shorter list. CountWeakpoints
    // later indexes both sprites without checking.
    if (weakpointSprites.Count() < 2 || !weakpointSprites[kBurstCell] || !weakpointSprites[kWholeCell])
        where.Report("`weakpointSprites` needs a burst cell and a whole one");
    // The opposite of the cells: once they have all burst, CountWeakpoints leaves `health` alone,
    // so this weak point has to reach the spider through its `parentObject`.
    if (!doveduWeakpoint) {
        where.Report("it needs its `doveduWeakpoint`");
    } else {
        if (doveduWeakpoint->parentObject.Get() != this)
            where.Report("its `doveduWeakpoint` must have the spider as its `parentObject`");
        if (doveduWeakpoint->object->IsActive())
            where.Report("its `doveduWeakpoint` must be switched off until the second bar");
        if (doveduWeakpoint->health < kBar)
            where.Report(fmt::format("its `doveduWeakpoint` needs the second bar's {} health", kBar));
    }
    for (int id = 0; id < kTerrainGroups; ++id) {
        if (!collapsingTerrain.HasIndex(id) || !collapsingTerrain[id])
            where.Report(
                fmt::format("`collapsingTerrain` needs the floors and walls of its pit, four in all"));
    }
    if (!waterSurface) {
        where.Report("its pit needs its `waterSurface`, which it drains when beaten");
    } else if (endWaterLevel >= waterSurface->position.y) {
        where.Report("its `endWaterLevel` must lie below the water, which it drains to");
    }
    if (!blackout) where.Report("its pit needs its `blackout`, the dark that lifts as it wakes");
    if (!pfDovedu) where.Report("it needs `pfDovedu`, Dovedu on the wing");
    if (!eye) where.Report("it needs its `eye`");
    const Ref<Animator> clips = object->Get<Animator>();
    // Without an animator and controller there are no clips to look at, so the checks below are
    // skipped without a report.
    if (!clips || !clips->Controller()) return;
    const AnimatorController& controller = *clips->Controller();
    const auto clip = [&](std::string_view name) -> const AnimatorState* {
        const int index = controller.FindState(name);
        return index < 0 ? nullptr : &controller.states[index];
    };
    for (const char* name : kAwaitedClips) {
        const AnimatorState* found = clip(name);
        if (!found || found->loops)
            where.Report(fmt::format("its clip \"{}\" is waited on to end, so it needs one that does", name));
    }
    // A missing clip is passed over here because the loop above has already reported it; the same
    // goes for the lunge below. "Walk" is not in that list, so its own check reports its absence.
    for (const char* name : kAttackClips) {
        if (const AnimatorState* found = clip(name); found && !KeysTheAttackBox(controller, *found))
            where.Report(fmt::format("its clip \"{}\" must key `hbAttack`", name));
    }
    if (const AnimatorState* walk = clip("Walk"); !walk || !HasEvent(*walk, "SetTargetAngle"))
        where.Report("its clip \"Walk\" aims it only by its `SetTargetAngle` events, and has none");
    if (const AnimatorState* lunge = clip("MoveForward"); lunge && !HasEvent(*lunge, "Action_Shockwave"))
        where.Report("its clip \"MoveForward\" needs an `Action_Shockwave` at the lunge's impact");
}

void DoveduSpider::SetUp() {
    if (collapsingTerrain.HasIndex(TERRAIN_LEFT) && collapsingTerrain[TERRAIN_LEFT])
        collapsingTerrainStart = Vec2(collapsingTerrain[TERRAIN_LEFT]->Position());
    // An empty entry still gets a spare, placed at the spider, so that `repairCells` keeps the
    // same indices as `childWeakpoints`. Without a prefab the list stays empty.
    for (const Ref<BossWeakpoint>& cell : childWeakpoints) {
        if (!pfRepairCell) break;
        const Ref<Object> spare = Instantiate(pfRepairCell, {.at = cell ? cell->position : position});
        spare->SetActive(false);
        repairCells.push_back(spare);
    }
    weakpointKO = Array<bool>(childWeakpoints.Count(), false);
    weakpointsExposed = false;
    blackoutFadeStart = false;
    blackoutFadeTimer = 0;
    blackoutFadeStartDuration = kBlackoutHold;
    blackoutFadeDuration = kBlackoutFade;
    blackoutRenderer = blackout ? blackout->Get<SpriteRenderer>() : nullptr;
    if (blackoutRenderer) blackoutRenderer->color.a = 1;
    terrainLeftSolids.clear();
    terrainRightSolids.clear();
    wallLeftSolids.clear();
    wallRightSolids.clear();
    // The order must follow the ids of `collapsingTerrain`, because `id` indexes both lists in the
    // loop below.
    Array<Ref<Collider>>* solids[] = {&terrainLeftSolids, &terrainRightSolids, &wallLeftSolids,
                                      &wallRightSolids};
    for (int id = 0; id < kTerrainGroups; ++id) {
        if (!collapsingTerrain.HasIndex(id) || !collapsingTerrain[id]) continue;
        for (const Ref<Collider>& solid :
             collapsingTerrain[id]->GetAllInChildren<Collider>(Inactive::Include))
            solids[id]->push_back(solid);
    }
    voiceChannel = AudioCheck::CreateSource("DoveduAudioSource", object);
    voiceChannel->volume = Settings::volumeVoices;
    if (pfDovedu) {
        targetDovedu = owned.Make(pfDovedu, position).As<Vadav>();
        targetDovedu->returnToStart = false;
        targetDovedu->cannotBeKilled = true;
        targetDovedu->hbBlock.enabled = false;
        targetDovedu->hbWeakpoint.enabled = true;
        targetDovedu->activationMode = NEVER_ACTIVE;
    }
}

void DoveduSpider::OnActivation() {
    BossBase::OnActivation();
    if (bossActivated || state != &BossBase::State_Default) return;
    if (!animator) animator = object->Get<Animator>();
    if (!animator) return;
    // The waiting spider holds the first pose of its intro.
    animator->Play("Intro", 0);
    // EnterFight must set the speed back to 1, or State_Intro would wait on a clip that never
    // finishes.
    animator->speed = 0;
}

void DoveduSpider::Tick() {
    if (!HXStage::objectsRegistered) return;
    owned.Validate();
    BossBase::Tick();
    FadeBlackout();
    // The cells are counted before KnockOut because counting may rewrite `health`. Both stop once
    // the death state is entered, so nothing refills a beaten spider.
    if (state != &BossBase::State_Death) {
        CountWeakpoints();
        // Whatever took its health to nothing, a cell or Dovedu himself, ends the fight.
        KnockOut();
    }
    // Set at the end of each full tick, so the authored value lasts only until the first of them
    // ends.
    maxAngleChange = kTurnedAngleChange;
}

// Holds the dark at full, then fades it in a straight line. With a hold of 60 and a fade of 30, a
// timer of 75 gives an alpha of (90 - 75) / 30 = 0.5. Clamping the timer to the end makes the last
// step land on exactly 0 before the flag stops further calls.
void DoveduSpider::FadeBlackout() {
    if (!blackoutFadeStart) return;
    if (!blackoutRenderer) {
        blackoutFadeStart = false;
        return;
    }
    const float end = blackoutFadeStartDuration + blackoutFadeDuration;
    blackoutFadeTimer += HXStage::deltaTime;
    if (blackoutFadeTimer >= end) {
        blackoutFadeTimer = end;
        blackoutFadeStart = false;
    }
    Color& color = blackoutRenderer->color;
    if (blackoutFadeTimer >= blackoutFadeStartDuration) {
        color.a = (end - blackoutFadeTimer) / blackoutFadeDuration;
    } else if (color.a < 1) {
        color.a = 1;
    }
}

// Bursts spent cells, revives them when `resetWeakpoints` asks for it, and derives the spider's
// health from what is left. It also runs before the fight, but `weakpointsExposed` is still false
// then, so `health` is untouched.
void DoveduSpider::CountWeakpoints() {
    bool standing = false;
    float whole = 0;
    float left = 0;
    for (int k = 0; k < childWeakpoints.Count(); ++k) {
        const Ref<BossWeakpoint>& cell = childWeakpoints[k];
        if (!cell) continue;
        const Ref<SpriteRenderer> look = cell->object->Get<SpriteRenderer>();
        // `weakpointKO` remembers the burst, so the sprite change and the explosion happen once
        // and not on every tick the cell stays at 0.
        if (cell->health <= 0 && !weakpointKO[k]) {
            weakpointKO[k] = true;
            if (look) look->sprite = weakpointSprites[kBurstCell];
            Explosion::Spawn(cell->position);
        }
        const float full = cell->initialHealth;
        if (!weakpointKO[k]) {
            standing = true;
        } else if (resetWeakpoints && health > 0) {
            // Both marks have to be cleared along with the refill: `weakpointKO` is this class's
            // own record, `KO` the cell's. Exposing the cells again lets the line after the loop
            // set `health` from them.
            weakpointKO[k] = false;
            cell->KO = false;
            cell->health = full;
            if (look) look->sprite = weakpointSprites[kWholeCell];
            weakpointsExposed = true;
            standing = true;
        }
        whole += full;
        if (!weakpointKO[k]) left += cell->health;
    }
    // `flinch.next` is the floor of the current bar and the cells fill the bar above it. With four
    // equal cells, two burst and two whole, `left / whole` is 0.5 and health is the floor plus
    // half of `kBar`. The comparison also avoids dividing by zero when there are no cells.
    if (weakpointsExposed) health = flinch.next + (left < whole ? kBar * left / whole : kBar);
    if (standing) {
        // A finishing blow counts only on the one that ends the fight.
        for (const Ref<BossWeakpoint>& cell : childWeakpoints) {
            if (cell) cell->badgeZeriv = cell->badgeVadod = cell->badgeDadaz = cell->badgeRerir = false;
        }
        // Clearing `hasFlashed` with the request lets the end of the next bar flinch again.
        if (resetWeakpoints) resetWeakpoints = hasFlashed = false;
        return;
    }
    // Must be cleared before the next tick: the flinch lowers `flinch.next` by a bar, and a total
    // still taken from the burst cells would drop `health` to that new floor.
    weakpointsExposed = false;
    FlinchAtTheBarsEnd();
    if (resetWeakpoints) resetWeakpoints = hasFlashed = false;
}

// Ends a bar once; `hasFlashed` blocks repeats while the cells stay burst. Health settles on the
// old floor before the floor moves down: if `flinch.next` is 2 * kBar, health becomes 2 * kBar and
// `flinch.next` becomes kBar.
void DoveduSpider::FlinchAtTheBarsEnd() {
    if (hasFlashed) return;
    hasFlashed = true;
    invincibility = kBoss.flinchInvincibility;
    health = flinch.next;
    flinch.next -= kBar;
    HXAudio::PlaySfx(HXAudio::SFX_HIT_BOSS);
}

// The hero must be within `kActivationRange` on either side and less than `kActivationRise` above.
// There is no limit below, so any depth counts.
bool DoveduSpider::ReadyToFight() const {
    if (!HXStage::timeEnabled) return false;
    const Vec2 at = targetPlayer->position;
    return at.x > position.x - kActivationRange && at.x < position.x + kActivationRange &&
           at.y < position.y + kActivationRise;
}

void DoveduSpider::EnterFight() {
    state = &DoveduSpider::State_Intro;
    if (animator) {
        animator->Play("Intro");
        animator->speed = 1;
    }
    blackoutFadeStart = true;
}

// It neither takes blows nor flashes while it wakes.
void DoveduSpider::State_Intro() {
    genericTimer += HXStage::deltaTime;
    // The minimum time keeps the state from ending in its first ticks, whatever the animator
    // reports. Without an animator that time alone ends it.
    if (genericTimer <= kShortestState || (animator && !animator->Finished())) return;
    for (const Ref<BossWeakpoint>& cell : childWeakpoints) {
        if (cell) cell->hbWeakpoint.enabled = true;
    }
    genericTimer = 0;
    // From here on CountWeakpoints sets `health` from the cells, which have just become open to
    // hits.
    weakpointsExposed = true;
    state = &DoveduSpider::State_Walk;
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
}

// Dovedu, on the wing beside it, blinks with it.
void DoveduSpider::AfterFlinch() {
    // Flashes during the first tick of each period of 4 and stops for the last 10 ticks.
    // Invincibility of 16 or 12 flashes, 13 does not, and 8 is already under the limit.
    if (invincibility <= kBlinkAbove || Remainder(invincibility, kBlinkPeriod) >= 1) return;
    flash.Hit();
    if (targetDovedu) targetDovedu->flash.Hit();
}

void DoveduSpider::OnKnockOut() {
    // Action_Shockwave raises this flag, so a wave called for just before the knock-out is not
    // carried into the death.
    genericFlag = false;
    if (galacticRumbleHackObject) galacticRumbleHackObject->SetEnabled(false);
}

void DoveduSpider::WhileDying() {
    LowerTheWater();
    // Switching the eye off also serves as the record that Dovedu has left, so the teleport plays
    // once although the timer stays past the mark.
    if (genericTimer > kEyeGoesAt && eye && eye->IsActive()) {
        eye->SetActive(false);
        Teleport(position);
    }
}

void DoveduSpider::LowerTheWater() {
    if (!waterSurface || waterSurface->position.y <= endWaterLevel) return;
    const float drop = HXStage::deltaTime;
    // Decided once, before anything moves, so the surface and its distortions all snap to the end
    // level on the same step. From 100.4 with an end of 100 and a drop of 1, the result would be
    // 99.4, so everything is set to 100 and the next call returns at once.
    const bool drained = waterSurface->position.y - drop < endWaterLevel;
    const auto lower = [&](Object& part) {
        Vec3 at = part.Position();
        at.y = drained ? endWaterLevel : at.y - drop;
        part.SetPosition(at);
    };
    // The surface keeps a position of its own beside its object's, so both are moved by the same
    // rule.
    waterSurface->position.y = drained ? endWaterLevel : waterSurface->position.y - drop;
    lower(*waterSurface->object);
    for (const Ref<Object>& distortion : waterDistortion) {
        if (distortion) lower(*distortion);
    }
}

void DoveduSpider::OnClimax() {
    if (voiceChannel) Destroy(voiceChannel->object);
    voiceChannel = nullptr;
}

void DoveduSpider::LeaveReward() {
    if (cameraHotspot) cameraHotspot->zoomOut = false;
    BossBase::LeaveReward();
}

void DoveduSpider::Teleport(Vec2 at) {
    DoveduTeleport::Spawn(at);
    HXAudio::PlaySfx(sfxTeleport);
}

void DoveduSpider::Action_Shockwave() {
    genericFlag = true;
    HXAudio::PlaySfx(sfxShockwave);
}

// The angle is measured from straight down: 0 gives a point `kAttackReach` below the spider, and
// 90 gives one the same distance to the right.
Vec2 DoveduSpider::AttackPoint() const {
    return Vec2(object->Position()) + kAttackReach * Vec2(CosDeg(angle - 90), SinDeg(angle - 90));
}

}  // namespace headlong
