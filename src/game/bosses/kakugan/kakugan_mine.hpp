#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXPlayer;
class Renderer;

/// A floating mine of Kakugan's engine decks. It hangs still until a hero comes near, then chases her with a
/// limited turn, beeping and flashing ever faster, and blows up in a big explosion when it touches her,
/// touches the terrain or has chased for 200 ticks. Blows do not destroy it.
class KakuganMine final : public StageObject<KakuganMine> {
public:
    static constexpr int kPoolSize = 64;
    static constexpr float kChaseTicks = 200;      ///< Of chasing, after which it blows up wherever it is.
    static constexpr float kAcceleration = 0.25f;  ///< Pixels per tick per tick.
    static constexpr float kBeepEvery = 20;        ///< Ticks, at first;
    static constexpr float kHurryAfter = 140;      ///< ticks of chasing after which the beeps hurry.
    static constexpr float kTerrainRadius = 32;

    HXHitBox hbDetect;                    ///< A hero in it wakes the mine.
    HXHitBox hbTouch;                     ///< Its target in it sets it off.
    float turnSpeed = 0;                  ///< Degrees per tick, at most.
    float maxSpeed = 0;                   ///< Pixels per tick.
    bool detectInvinciblePlayers = true;  ///< A hero still reeling from a hit wakes it too.
    float soundRange = 0;                 ///< Pixels round the view within which its beeps are heard.
    Asset<AudioClip> sfxTrigger;
    Asset<AudioClip> sfxBeep;
    Asset<AudioClip> sfxExplode;

    HXObjectState state;
    Ref<Animator> animator;
    Ref<AudioSource> audioChannel;
    bool playSounds = false;  ///< It is within hearing this frame.
    Ref<HXPlayer> targetPlayer;
    float moveAngle = 0;  ///< Degrees, 0 along +x, counter-clockwise.
    float targetAngle = 0;
    float moveSpeed = 0;
    float decayTimer = 0;  ///< Ticks of chasing.
    float beepTimer = 0;
    float flashTime = 0;
    bool flashing = false;

    static void Describe(Description<KakuganMine>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Default();
    void State_Follow();

    void Explode();

private:
    void Turn();
    void Beep();
    void Flash();
    /// The first renderer of its tree, which flashes.
    Ref<Renderer> FlashedRenderer() const;
};

}  // namespace headlong
