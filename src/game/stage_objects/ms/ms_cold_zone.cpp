/*
 * Each running tick drops a glint if one is due, then applies the zone to the active players,
 * cooling or heating those whose box overlaps its own. The players share one steam timer: Affect
 * starts it and reads it, and Tick moves it on only after the loop, so that all of them see the
 * same value within a tick.
 */
#include "game/stage_objects/ms/ms_cold_zone.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MSColdZone, HXBaseObject) {
    FIELDS(hbTouch, sparkleFrequency, heat);
}

void MSColdZone::CheckContent(const Node& where) const {
    if (!hbTouch.enabled || hbTouch.right <= hbTouch.left || hbTouch.top <= hbTouch.bottom)
        where.ReportAt("hbTouch", "a cold or hot zone needs an enabled area of some width and height");
    if (object->IsTemplate()) return;
    // Its glints and its steam come from the scene's pools: without one, a zone shows nothing of itself.
    if (sparkleFrequency > 0) {
        const Ref<Sparkle> sparkle = FindFirst<Sparkle>(Inactive::Include);
        const Ref<Animator> clips = sparkle ? sparkle->object->Get<Animator>() : nullptr;
        if (!sparkle) {
            where.ReportAt("sparkleFrequency", "a zone that glints needs a parked `Sparkle` for its pool");
        } else if (!clips || !clips->Controller() || clips->Controller()->FindState("SparkleSmall") < 0) {
            where.ReportAt("sparkleFrequency",
                           "a zone glints with the sparkle's \"SparkleSmall\", which it lacks");
        }
    }
    if (!heat && !FindFirst<Dust>(Inactive::Include))
        where.Report("a cold zone steams with puffs of `Dust`: the scene needs a parked one for its pool");
}

void MSColdZone::Tick() {
    if (!StageTime::objectsRegistered || HXStage::IsPaused()) return;
    // The test also guards Glint, which at a frequency of 0 would drop a sparkle every tick.
    if (sparkleFrequency > 0) Glint();
    bool someoneInside = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (Affect(player)) someoneInside = true;
    }
    // Below 0 the rhythm is running. It climbs while someone is inside and falls back to 0 as soon
    // as the zone is empty, so the next visitor starts a fresh run.
    if (zoneTimer < 0) zoneTimer = someoneInside ? zoneTimer + HXStage::deltaTime : 0;
}

void MSColdZone::Glint() {
    sparkleTimer += HXStage::deltaTime;
    if (sparkleTimer < sparkleFrequency) return;
    // Carries the remainder over: at a frequency of 2.5 and one tick a step, glints come 3 and 2
    // ticks apart by turns.
    sparkleTimer -= sparkleFrequency;
    const float x = Random::Float(hbTouch.left, hbTouch.right);
    const float y = Random::Float(hbTouch.bottom, hbTouch.top);
    Sparkle::SpawnSmall(position + Vec2(x, y));
}

bool MSColdZone::Affect(HXPlayer& player) {
    if (!HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) return false;
    // A hero who has won stops feeling the heat, even on hot ground.
    if (heat && player.state != &HXPlayer::State_Victory) {
        player.heatSurface = true;
        return true;
    }
    // A winner on hot ground gets here too, so his meter drains as in a cold zone. The floor of 0
    // also ends his steam, which needs some heat left.
    player.heatLevel = std::max(player.heatLevel - kCooling * HXStage::deltaTime, 0.0f);
    if (zoneTimer >= 0) zoneTimer = kSteamRhythm;
    // At one tick a step the timer runs from -20 and puffs at -18, -15 and so on to -3. On
    // reaching 0 it is set back to -20 above, before this test.
    if (player.heatLevel > 0 && Wrap(zoneTimer, kSteamEvery) < 1) Steam(player);
    return true;
}

void MSColdZone::Steam(const HXPlayer& player) {
    const float x = Random::Float(-kSteamScatter.x, kSteamScatter.x);
    const float y = Random::Float(-kSteamScatter.y, kSteamScatter.y);
    Dust::Blow({.at = player.position + Vec2(x, y), .velocity = {0, kSteamRise}, .offset = {x, y}});
}

}  // namespace headlong
