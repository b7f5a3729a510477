#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class BossAlertBar;
class BossAlertText;
class HXBaseEnemy;
class HXBaseObject;
class StagePlayer;

/// What the alert zone changes of Ruvude, the lance boss, to make it stronger for Vadod. That boss derives
/// from it.
class RuvudeTuning {
public:
    virtual void SetExtraAttacks(bool extraAttacks) = 0;
    virtual void SetDesperationAttackHealth(float health) = 0;
    /// Only before its fight has begun; returns whether it took effect.
    virtual bool OverrideStartHealth(float startHealth, float healthToFlinch) = 0;

protected:
    ~RuvudeTuning() = default;
};

/// A rectangle in front of a boss arena. The first time the hero, or one of the listed objects, is inside it
/// shows the alert banner, sounds the alert and may fade the music. It fires once.
class HXBossAlertZone final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kHud;

    Vec2 range;  ///< Half its width and height.
    bool displayWarning = true;
    Asset<AudioClip> sfxBossAlert;
    bool fadeMusic = false;
    Ref<HXBaseEnemy> bossToChange;  ///< Only a Ruvude is changed, and only for Vadod.
    float bossHealth = 0;
    float bossHealthToFlinch = 0;
    float bossDesperationHealth = 0;
    float bossHudMaxHealth = 0;
    int bossHudMaxPetals = 1;
    bool reactToPlayers = true;
    Array<HXCharacterID> doNotAlert;  ///< Heroes who do not set it off.
    Array<Ref<HXBaseObject>> objectsToReactTo;

    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    Ref<StagePlayer> targetPlayer;
    Ref<BossAlertBar> bossAlertBar;  ///< While it is on the screen.
    Ref<BossAlertText> bossAlertText;
    bool isSetOff = false;

    static void Describe(Description<HXBossAlertZone>& type);

    void Begin() override;
    void LateTick() override;

    void OnBossAlertBarExpired(BossAlertBar& expired);
    void OnBossAlertTextExpired(BossAlertText& expired);

private:
    bool IsInside(Vec2 point) const;
    bool IsSetOffByThePlayer() const;
    bool IsSetOffByAnObject() const;
    void SetOff();
    void ShowBanner();
    void StrengthenForVadod() const;
};

}  // namespace headlong
