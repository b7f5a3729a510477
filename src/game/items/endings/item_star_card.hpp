#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXHudMaster;
class HXPlayer;
class HXResultsMenu;

/// The card that ends a stage: whoever takes it strikes a pose, and the results screen opens. One that a
/// beaten foe leaves floats to its point and waits there a while, then glides to the nearest hero, so that
/// one who does not see it, or cannot reach it, still takes it by standing still.
class ItemStarCard final : public StageObject<ItemStarCard> {
public:
    static constexpr int kPoolSize = 4;

    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;                 ///< A template.
    Array<HXCharacterID> disableForCharacter;       ///< Nothing of the stage drops a card for them.
    Array<HXCharacterID> noClearMusicForCharacter;  ///< The stage's music plays on for them.
    float resultsMenuDelay = 0;                     ///< Ticks from the touch to the results screen.
    Vec2 targetPosition;                            ///< Where it floats to; none while x is 0 or less.
    Asset<AudioClip> sfxCardGet;

    HXHitBox hbItem;
    HXHitBox hbItemLarge;  ///< What a mech's pilot takes it by.
    Ref<HXResultsMenu> resultsMenuObj;

    static void Describe(Description<ItemStarCard>& type);

    void Create() override;
    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    /// Ends the stage for that player. Only a card that is still waiting can be taken.
    void Collect(HXPlayer& player);
    bool IsCollected() const { return state == &ItemStarCard::State_Collected; }

    void State_Idle();
    void State_Collected();

private:
    void FloatToTarget();
    bool IsAtTarget() const;
    bool ComeToTheHero();
    Ref<HXPlayer> NearestTaker() const;
    void Pulse();
    void OpenResults();

    HXObjectState state;
    Ref<Animator> animator;
    Ref<HXBaseObject> parentObject;
    Ref<HXPlayer> savedPlayer;
    float genericTimer = 0;  ///< Since it was taken, up to 50.
    float sparkleTimer = 0;
    float pulseTimer = 0;
    float spinSpeed = 1;
    float resultsDelay = 0;
    bool leftByAFoe = false;  ///< Handed out by whatever closes the stage, rather than placed.
    bool coming = false;      ///< On its way to a hero.
    float shownTimer = 0;     ///< Ticks spent waiting at its point.
};

/// A card that looks like the one that ends a stage, and bursts into smoke once taken; the alarm sounds, the
/// ground shakes, and play goes on. For some heroes it is a real card instead.
class ItemFakeStarCard final : public StageObject<ItemFakeStarCard> {
public:
    static constexpr int kPoolSize = 4;

    Ref<HXHudMaster> stageHud;
    Array<HXCharacterID> replaceWithRealCard;
    Asset<AudioClip> sfxCardGet;
    Asset<AudioClip> sfxVanish;
    Asset<AudioClip> sfxAlarm;

    static void Describe(Description<ItemFakeStarCard>& type);

    void Create() override;
    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Collected();
    /// Where it ends, for good: what its stage watches for.
    void State_Faked() {}

    HXObjectState state;

private:
    bool ReplacedByRealCard();
    void Celebrate(HXPlayer& player);
    void Vanish();
    void SoundTheAlarm();
    void Quake();

    Ref<Animator> animator;
    Ref<HXBaseObject> parentObject;
    Ref<HXPlayer> targetPlayer;
    HXHitBox hbItem;
    float genericTimer = 0;
    float sparkleTimer = 0;
    float spinSpeed = 1;
};

}  // namespace headlong
