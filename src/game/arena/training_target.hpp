#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "engine/render/sprite.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SpriteRenderer;
class TrainingController;
class TutorialManager;

/// The move a tutorial's target asks to be broken by.
enum class WhichMove {
    NONE,
    ZERIV_BOOST,
    ZERIV_UPPERCUT,
    ZERIV_DIVEKICK,
    VADOD_DISC,
    VADOD_WILDCLAW,
    DADAZ_BURST,
    DADAZ_BLASTER,
    RERIR_SNIPER,
    RERIR_BATON,
    RERIR_LASSO,
    RERIR_RAY,
    RERIR_SPIKE,
};
DESCRIBE_ENUM(WhichMove, NONE, ZERIV_BOOST, ZERIV_UPPERCUT, ZERIV_DIVEKICK, VADOD_DISC, VADOD_WILDCLAW,
              DADAZ_BURST, DADAZ_BLASTER, RERIR_SNIPER, RERIR_BATON, RERIR_LASSO, RERIR_RAY, RERIR_SPIKE)

/// A drum-faced practice target: any blow knocks it down in a burst of confetti, unless it shows its shield,
/// which only blocks. The training ground arms and hides its targets; in a tutorial one comes back by itself
/// a second after it falls, and opens the lesson's barrier when the move it asks for broke it.
class TrainingTarget final : public StageObject<TrainingTarget, HXBaseEnemy> {
public:
    HitFlash flash;
    Asset<Sprite> normalSprite;
    Asset<Sprite> shieldSprite;
    Asset<Sprite> confettiSprite;
    Color confettiColor = kWhite;
    bool destroyAtStart = true;  ///< It waits hidden until something arms it.
    Ref<TrainingController> trainingController;
    Ref<TutorialManager> tutorialManager;
    int barrierFlag = -1;  ///< The lesson's barrier that breaking it opens; negative for none.
    WhichMove requiredMove = WhichMove::NONE;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxDrumHit;
    Asset<AudioClip> sfxKO;
    Asset<AudioClip> sfxRespawn;
    bool reset = false;  ///< Set to bring it back.
    Ref<SpriteRenderer> render;
    float startHealth = 0;
    float genericTimer = 0;  ///< Ticks.

    static void Describe(Description<TrainingTarget>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    bool CanBeTargeted() const override { return state != &TrainingTarget::State_Death; }

    void State_Default();
    void State_Frozen();
    void State_Death();

    void InteractWithObjects();
    void ShaderUpdate();

    /// Shows its face: blows knock it down.
    void ArmNormal();
    /// Shows its shield: blows glance off.
    void ArmShielded();
    bool IsShielded() const { return hbBlock.enabled && !hbWeakpoint.enabled; }

private:
    void KnockDown();
    bool RequiredMoveSatisfied() const;
    void ShowFace();
};

}  // namespace headlong
