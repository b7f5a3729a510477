#pragma once

#include "game/bosses/base/boss.hpp"

namespace headlong {

class SpriteRenderer;
struct AnimatorController;
class ProjectileBasic;

/// What the shell machines share: a body whose two shell halves, each with three poses, open on a face and a
/// weak point, and whose teeth fly off as missiles.
class ShellBase : public BossBase {
public:
    static constexpr int POSE_UP = 0;
    static constexpr int POSE_MID = 1;
    static constexpr int POSE_DOWN = 2;

    static constexpr float kToothSpeed = 5;  ///< Pixels per tick: top teeth fly down, bottom ones up.
    static constexpr float kToothPower = 5;
    static constexpr float kToothLife = 60;  ///< Ticks from launch to its blast.

    Ref<SpriteRenderer> face;
    Array<Asset<Sprite>> faceSprites;  ///< Normal, biting down, hurt.
    Ref<Object> topBase;
    Ref<Object> bottomBase;
    Array<Ref<Object>> topShell;  ///< Its poses, by `POSE_`.
    Array<Ref<Object>> bottomShell;
    Array<Ref<Object>> topShellTeeth;
    Array<Ref<Object>> bottomShellTeeth;
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;
    /// The top half's plates, round its base. Open, a blow on them clangs off with a spark, as a shut shell's
    /// do: the place to strike is the pearl. Disabled, such blows meet nothing.
    HXHitBox lidBlock;
    Asset<AudioClip> sfxClang;  ///< Of a blow on the open shell's top half.

    int currentTopPose = POSE_UP;
    int currentBottomPose = POSE_UP;
    int nextAttack = 0;
    bool underwater = false;
    bool musicStarted = false;
    float floatTimer = 0;  ///< Degrees of the bobbing.
    float toothTimer = 0;  ///< Ticks.
    Vec2 topOffset;        ///< Of each half, from the body.
    Vec2 topOffsetStart;
    Vec2 bottomOffset;
    Vec2 bottomOffsetStart;
    int currentTooth = 0;  ///< The next to fire, of the top half, or of the bottom one in a bite.
    int currentToothB = 0;
    float targetXTop = 0;  ///< In the rapid bite, where the top half and the body are bound.
    float targetXBottom = 0;

    static void Describe(Description<ShellBase>& type);

    /// Fires the tooth `source` as a missile, at `ySpeed`.
    void Action_ToothMissile(Ref<Object> source, float ySpeed);

protected:
    /// Shut, its plates turn blows away with the clink of any boss's armour. Open, its body's box gives way
    /// to the weak point that lies inside it, and only the top half's plates turn blows. The body's box also
    /// hurts whoever runs into it.
    std::optional<DamageResult> ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) override;
    /// The hurt face, for good.
    void OnKnockOut() override;

    static constexpr float kOpenAbove = 150;  ///< Pixels that the top half rises before a bite.
    static constexpr float kBobDegrees = 4;   ///< Per tick.
    static constexpr float kBobHeight = 16;
    static constexpr float kFirstRapidTooth = 60;  ///< Ticks.
    static constexpr float kRapidToothSpacing = 20;
    static constexpr float kRapidTurn = 40;  ///< Ticks between the targets of the rapid bite.

    /// The poses and the halves' places, after each fight tick.
    void ShowTheShell();
    /// The hurt face while it blinks, and otherwise its normal face, or `sprite` when it shows.
    void ShowFace(int sprite);
    void SetWeakpointOpen(bool open);
    void ShowAllTeeth();
    /// One tick of the body sinking to `rest` while the top half comes down on it. True once both are home,
    /// when every tooth is back, the shell shut on its weak point and its top half in the middle pose.
    bool CloseShellAt(float rest);
    /// Fires the next tooth of a half, if one is left, and returns whether it did.
    bool FireTooth(const Array<Ref<Object>>& teeth, int& next, float ySpeed);
    /// A tooth has just flown off.
    virtual void OnToothFired(ProjectileBasic& /*tooth*/) {}
    /// The bobbing of this tick, taken before `floatTimer` advances.
    float Bob() const;
    void AdvanceBob();
    /// Eases `x` towards `target` with the divisor `k` at sixty frames a second.
    static float Ease(float x, float target, float k);
    /// The rapid bite's step of the body and the top half towards their targets.
    void MoveRapid(float k);
    /// One tick of the rapid bite's tooth clock.
    void RapidTeeth();
    void SetUpShell();

private:
    DamageResult BlowOnTheLid(DamageSlot slot, HXBaseObject& attacker);
    static void ShowPose(const Array<Ref<Object>>& poses, int shown);
};

}  // namespace headlong
