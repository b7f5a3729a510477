#pragma once

#include <string>

#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class LineTracer;
class SpriteRenderer;
class SpriteTrail;

/// One of Dizuz's throwing daggers. It appears, aims along a yellow sight line that follows its turn, and
/// flies off, quickening, for 2000 pixels; it strikes every hero of another side it passes and flies on, and
/// a Dadaz shield turns it back at her. A cinematic dagger only hovers until she sends it away.
class DizuzDagger final : public StageObject<DizuzDagger> {
public:
    static constexpr int kPoolSize = 300;
    static constexpr float kAimTicks = 10;  ///< Always, before its own `attackWait`.
    static constexpr float kReach = 2000;   ///< Pixels of flight.
    static constexpr float kTopSpeed = 25;  ///< Pixels a tick.
    static constexpr float kSpeedUp = 2;    ///< A tick.
    static constexpr float kLineLength = 1500;

    std::string faction;
    float attackPower = 10;
    HXHitBox hbTouch;
    Asset<AudioClip> sfxSpawn, sfxTeleport, sfxAttack;
    Ref<HXBaseObject> parentObject;
    bool collision = true;  ///< Until it launches, its touch is off.
    float hitstun = 0;
    bool aimed = false;
    int phase = 0;  ///< 0 aiming, 1 flying.
    bool spawnCinematic = false;
    float targetAngle = 0;  ///< Degrees.
    float attackWait = 15;
    bool doSFX = true;
    float genericTimer = 0;  ///< Ticks of aim, then the speed of flight.
    float sinCounter = 0;
    float floatY = 0;
    float distCounter = 0;  ///< Pixels flown.
    HXObjectState state;

    static void Describe(Description<DizuzDagger>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    void State_SpawnCinematic1();
    void State_SpawnCinematic2();
    void State_SpawnCinematic3();
    void State_Attack();

private:
    void Ghost(Color start, Color end, float life, float grow);
    void Aim();
    void CollisionCheck();

    Ref<Animator> animator;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SpriteTrail> trailEffect;
    SpawnRef<LineTracer> line;  ///< Its sight line, which goes back to its pool as it launches.
};

}  // namespace headlong
