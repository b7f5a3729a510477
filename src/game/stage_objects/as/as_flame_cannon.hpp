#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class HXPlayer;
class Sprite;

/// A burner that drops out of the ceiling, runs along its track blowing a flame straight down, then goes
/// back up and round again. A key block or a raised shield under the flame cuts it short, and a hero can
/// shelter there. Its body is solid, and carries whoever rides on it.
class ASFlameCannon final : public StageObject<ASFlameCannon> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRise = 96;  ///< Pixels between hidden and burning.

    HXHitBox hbTouch;       ///< The flame at its full length; it burns only while enabled.
    float startDelay = 60;  ///< Ticks from the start of the descent to the flame.
    float offset = 0;      ///< Ticks of phase: up to 60 shorten the first wait, the rest start it further on.
    float moveSpeed = 2;   ///< Pixels per tick, with the sign of `distance`.
    float distance = 256;  ///< Pixels of a run.
    Asset<Sprite> particle;  ///< The sparks.
    Ref<Object> flameSprites;
    bool deactivateAtEnd = false;  ///< It runs once.
    float soundRange = 160;        ///< Pixels outside the view where it is heard.
    bool playSounds = false;
    Asset<AudioClip> sfxCannon;
    Vec2 start;
    HXHitBox hbSolid;
    float particleTimer = 0;
    float genericTimer = 0;
    float soundTimer = 0;
    float flameOffset = 0;  ///< Pixels cut off the end of the flame.
    float flameHeight = 0;  ///< The full flame's end below it.
    HXObjectState state = &ASFlameCannon::State_Appear;

    static void Describe(Description<ASFlameCannon>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Appear();
    void State_Move();
    void State_Hide();

    void SmokeParticles();

private:
    bool IsHeard() const;
    bool RunIsOver() const;
    void EndRun();
    void ThrowSparks();
    void Roar();
    void CutTheFlame();
    void Burn(HXPlayer& player) const;

    Ref<Collider> colliderPlatform;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
