#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class Animator;
class HXChildSprite;
class HXPlayer;
class Renderer;
class Sprite;

/// What a character who can be talked to offers a creature that carries it. The hub's talking characters
/// implement it on the creature's object.
class Talker {
public:
    virtual ~Talker() = default;
    virtual void SetCanTalk(bool canTalk) = 0;
    virtual bool IsTalking() const = 0;
    virtual HXDirection TalkerDirection() const = 0;
};

/// A flying creature to ride: a player who drops onto it from above hangs beneath it and steers it in eight
/// directions; let go, it flies home. A boss can also use one as an armoured body (`State_Boss`).
class Vadav final : public StageObject<Vadav, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int HEAD = 0;
    static constexpr int LEFT_ARM = 1;
    static constexpr int RIGHT_ARM = 2;
    static constexpr float kTopSpeed = 4;         ///< Pixels per tick, on each axis.
    static constexpr float kAcceleration = 0.1f;  ///< Pixels per tick per tick.
    static constexpr float kHomeSquare = 40;  ///< Half the side of the square round the start that is home.
    static constexpr float kThawTicks = 60;

    bool disabled = false;              ///< It does nothing, but its arms are still drawn.
    Array<Ref<HXChildSprite>> leftArm;  ///< Templates of the segments, replaced by copies.
    Array<Ref<HXChildSprite>> rightArm;
    Array<Asset<Sprite>> leftArmSprite;
    Array<Asset<Sprite>> rightArmSprite;
    Ref<Object> headObject;
    Ref<Object> flameObject;
    Ref<Animator> flameAnimator;
    bool returnToStart = true;
    Talker* dialog = nullptr;
    Array<Ref<Renderer>> parts;  ///< What flashes.
    Vec2 start;
    FixedArray<float, 3> stepTimer{{0, 0, 180}};  ///< Degrees of phase: head, left arm, right arm.
    float leftArmOffset = 130;
    float rightArmOffset = 50;
    float leftArmIntensity = 30;
    float rightArmIntensity = 30;
    HitFlash flash;
    float defrostTimer = 0;
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<Vadav>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Ride();
    void State_Boss();
    void State_Frozen();

private:
    void MakeArm(Array<Ref<HXChildSprite>>& arm, const Array<Asset<Sprite>>& sprites, int sortingOrder);
    void UpdateAppendagesOffsets();
    void UpdateArm(Array<Ref<HXChildSprite>>& arm, Vec2 head, float phase, float shoulder, float offset,
                   float intensity);
    void Catch();
    void FlyHome();
    void Face();
    void PlayFlame(bool burning);
    void InteractWithObjects();
    void ShaderUpdate();
    /// Towards `kTopSpeed` one way or the other while a control is held, else coasting to a stop.
    static float Steer(float speed, bool plus, bool minus);
};

}  // namespace headlong
