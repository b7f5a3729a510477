/*
 * Raises a tutorial flag while a player stands in a rectangle and meets one chosen condition. Each
 * tick, once the stage has registered its objects, every active player is tested first for place
 * and then for condition, and a pass writes to the manager that Begin found. The manager's flags
 * are the only state written here after that.
 */
#include "game/story/tutorial/tutorial_zone.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/trigger_rect.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "game/story/tutorial/tutorial_turrets.hpp"

namespace headlong {
namespace {

// The whole list of active shots is searched, wherever they fly, so a shot outside the zone counts
// too.
bool AnyShotOf(std::string_view faction) {
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.faction == faction) return true;
    }
    return false;
}

}  // namespace

DESCRIBE_CLASS(TutorialZone, Component) {
    FIELDS(range, barrierFlag, tutMan, requiredState, targetPlayer);
}

void TutorialZone::Begin() {
    // A manager set in the content is kept; the scene is asked only when there is none.
    if (!tutMan) tutMan = TutorialManager::OfScene();
}

void TutorialZone::Tick() {
    if (!HXStage::objectsRegistered) return;
    for (const HXPlayer& player : HXPlayer::Active()) {
        // The flag is only ever raised: walking out of the zone or ending the move does not lower
        // it.
        if (Contains(player.position) && ConditionHolds(player)) tutMan->barrierFlags[barrierFlag] = true;
    }
}

bool TutorialZone::Contains(Vec2 point) const {
    return TriggerRect::OfSize(Vec2(object->Position()), range).Contains(point);
}

bool TutorialZone::ConditionHolds(const HXPlayer& player) const {
    switch (requiredState) {
        case PlayerStates::VADOD_HASBIKE: return player.characterID == HXCharacterID::DIZIRADAV;
        case PlayerStates::VADOD_BIKERECALL:
            // All three must hold in the same tick, so a plain jump without the rolling animation
            // does not count.
            return player.characterID == HXCharacterID::DIZIRADAV &&
                   player.state == HXObjectState(&HXPlayer::State_InAir) &&
                   player.animator->IsPlaying("Rolling");
        case PlayerStates::VADOD_NOBIKE: return player.characterID == HXCharacterID::VADOD;
        case PlayerStates::DADAZ_REFLECT: return AnyShotOf(player.faction);
        case PlayerStates::RERIR_FREEZE: return TutorialTurrets::AnyFrozen();
        case PlayerStates::RERIR_FOCUS: return player.powerupTimer > 0;
        case PlayerStates::ZERIV_BOOST:
            return player.state == HXObjectState(&HXPlayer::State_Zeriv_DragonBoostPt1) ||
                   player.state == HXObjectState(&HXPlayer::State_Zeriv_DragonBoostPt2);
    }
    return false;
}

}  // namespace headlong
