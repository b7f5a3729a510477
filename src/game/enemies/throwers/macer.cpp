/*
 * Swings a ball on a chain, with the animator's place in its loop as the angle and shootTimer as
 * the throw clock. State_Default advances or resets the clock, places the chain and ball, then has
 * RunThrowCycle turn, regrow, warn or throw. The clock also sets the animator's speed, so the
 * swing quickens as a throw nears. The swung ball itself is not what flies: LooseBall spawns a
 * second MacerBall in its place, and the first is hidden for reuse or removed. OnHit sheds the
 * chain and ball, and DeathStep takes over the same clock.
 */
#include "game/enemies/throwers/macer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/throwers/macer_ball.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kReach = 1000;       ///< Pixels, to a hero who quickens the swing.
constexpr float kReachHeight = 300;  ///< Pixels above or below, exclusive.
constexpr float kTurnReach = 10000;
// Just inside the turning window that opens at 30, so a waiting Macer still turns to a hero within
// kTurnReach.
constexpr float kIdleCycle = 31;  ///< Where the cycle waits while no hero is in reach.
constexpr float kTurnFrom = 30;   ///< Ticks of the cycle in which it turns to the hero.
constexpr float kTurnUntil = 80;
constexpr float kWarnFrom = 60;  ///< The warning shows once, as the cycle jumps past this window.
constexpr float kWarnUntil = 70;
constexpr float kWarnJump = 10;
constexpr float kWarnTicks = 90;
constexpr float kThrowWarnTicks = 200;
constexpr Vec2 kWarnSize{64, 64};
constexpr float kRegrowAfter = 80;     ///< Ticks of the cycle after which a thrown ball grows again,
constexpr float kRegrowPhase = 0.75f;  ///< at this phase of the swing or later.
constexpr float kThrowAfter = 160;
constexpr float kThrowPhase = 0.1f;          ///< It throws at this phase or before.
constexpr float kSwingQuickening = 0.0075f;  ///< Animator speed per tick of the cycle, up to 1.

constexpr float kLinkSpacing = 12;  ///< Pixels.
constexpr float kChainDrop = 4;
constexpr float kDepthShrink = 0.05f;   ///< Of the scale, per unit of depth.
constexpr float kShadeBehind = 0.375f;  ///< Of the brightness, lost at the back of the swing.

constexpr float kPuffEvery = 6;  ///< Ticks of its death throes.
constexpr float kPuffScatter = 24;
constexpr float kThroesTicks = 10;

}  // namespace

DESCRIBE_CLASS(Macer, EnemyBase) {
    FIELDS(shootTimer, chainSprites, spikeballSprite, shotVelocityX, shotVelocityY, shotDuration, speed,
           sfxShoot);
    EVENTS(Action_DetachSpikeball, Action_Throw, Action_SwingSpikeball);
}

void Macer::Begin() {
    ChildSpritesOf(chainSprites, *this);
    if (spikeballSprite) {
        spikeballSprite = owned.Make(spikeballSprite, position).As<MacerBall>();
        // The parent keeps the ball in its swung state: without one, MacerBall::State_Default
        // would set it bouncing, or despawn it if hidden.
        spikeballSprite->parentObject = this;
        spikeballSprite->faction = faction;
    }
    RegularEnemy::Begin();
}

void Macer::Tick() {
    if (!HXStage::objectsRegistered) return;
    owned.Validate();
    RegularEnemy::Tick();
    // Set after the base tick, so that a turn made during that tick shows at once.
    object->SetLocalScale({Facing(), 1, 1});
}

void Macer::OnActivation() {
    EnemyBase::OnActivation();
    owned.Validate();
    owned.FollowOwner(true);
}

void Macer::OnDeactivation() {
    EnemyBase::OnDeactivation();
    owned.FollowOwner(false);
}

float Macer::SwingPhase() const {
    if (!animator) return 0;
    const float t = animator->NormalizedTime();
    // Drops the whole loops already played: 3.25 gives 0.25, a quarter turn.
    return t - Floor(t);
}

bool Macer::HeroInReach() const {
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kReach);
    return hero && !hero->IsKOd() && hero->position.y > position.y - kReachHeight &&
           hero->position.y < position.y + kReachHeight;
}

void Macer::State_Default() {
    const float phase = SwingPhase();
    if (HeroInReach()) {
        shootTimer += speed * HXStage::deltaTime;
    } else {
        // Out of reach, the clock is put back every tick, even from 159. It then cannot pass 80 or
        // 160, so a ball already thrown stays hidden and no other is thrown.
        shootTimer = kIdleCycle;
    }
    // Comes before the throw cycle, which reads the ball's depth for its hit box and throws from
    // its position.
    Action_SwingSpikeball();
    RunThrowCycle(phase);
    InteractWithObjects();
}

void Macer::RunThrowCycle(float phase) {
    if (shootTimer > kTurnFrom && shootTimer < kTurnUntil && !frozen) {
        if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kTurnReach))
            direction = hero->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
    }
    if (spikeballSprite) {
        const Ref<SpriteRenderer> ball = spikeballSprite->Sprite();
        const bool shown = ball && ball->IsEnabled();
        // At phase 0.75 the sine is -1, so the new ball appears at the back of the swing and comes
        // round to the front.
        if (phase >= kRegrowPhase && shootTimer > kRegrowAfter && !shown) {
            ShowBall(true);
            WhiteBurst::Spawn(spikeballSprite->position);
        } else {
            // Only a visible ball at depth 0 or nearer can strike. With the Macer at depth 0, that
            // is the front half of the turn, phases 0 to 0.5.
            spikeballSprite->hbBlock.enabled = shown && spikeballSprite->object->Position().z <= 0;
        }
    }
    // A clock of 31 gives a speed of 0.2325, 100 gives 0.75, and from about 134 it stays at 1.
    // After a throw the swing starts again from almost nothing.
    if (animator) animator->speed = Min(shootTimer * kSwingQuickening, 1.0f);
    if (shootTimer > kWarnFrom && shootTimer < kWarnUntil) {
        shootTimer += kWarnJump;
        AttackWarning{.parent = object, .size = kWarnSize, .ticks = kWarnTicks, .left = true, .right = true}
            .Show();
    }
    // The clock may run past 160 while it waits for the phase. By 0.1 the cosine is still about
    // 0.81, so the ball leaves mostly forward.
    if (phase <= kThrowPhase && shootTimer > kThrowAfter) {
        shootTimer = 0;
        Action_Throw();
    }
}

void Macer::ShowBall(bool shown) {
    for (const Ref<HXChildSprite>& link : chainSprites) {
        if (link && link->childSprite) link->childSprite->SetEnabled(shown);
    }
    if (!spikeballSprite) return;
    if (const Ref<SpriteRenderer> ball = spikeballSprite->Sprite()) ball->SetEnabled(shown);
    spikeballSprite->hbBlock.enabled = shown;
}

void Macer::Action_SwingSpikeball() {
    const float turn = SwingPhase() * 360;
    const float across = CosDeg(turn);
    const float depth = SinDeg(turn);
    // Positive depth is the front, where the clamp holds full brightness; at the back, a depth of
    // -1 gives 0.625.
    const float brightness = Clamp(depth * kShadeBehind + 1, 0.0f, 1.0f);
    const Color shade{brightness, brightness, brightness, 1};
    const int links = chainSprites.Count();
    for (int i = 0; i < links; ++i) {
        HXChildSprite& link = *chainSprites[i];
        const float k = static_cast<float>(i + 1);
        link.xOffset = across * k * kLinkSpacing * Facing();
        link.yOffset = -kChainDrop;
        link.zOffset = -depth * k;
        if (link.childSprite) link.childSprite->color = shade;
        // Nearer links have a negative offset and grow: the third link is 1.15 at the front and
        // 0.85 at the back.
        const float size = 1 - kDepthShrink * link.zOffset;
        link.object->SetLocalScale({size, size, 1});
    }
    if (!spikeballSprite) return;
    MacerBall& ball = *spikeballSprite;
    // One step further out than the next link would be: with three links at 12, 24 and 36 pixels,
    // the ball is at 60.
    const float reach = static_cast<float>(links + 2);
    ball.position = position + Vec2(across * reach * kLinkSpacing * Facing(), -kChainDrop);
    const float z = object->Position().z - depth * reach;
    ball.object->SetPosition(Vec3(ball.position, z));
    if (const Ref<SpriteRenderer> sprite = ball.Sprite()) sprite->color = shade;
    ball.scale = Vec3(1 - kDepthShrink * z, 1 - kDepthShrink * z, 1);
    // MacerBall takes a share of this as knockback while it is swung.
    ball.velocity.x = -across * shotVelocityX;
}

Ref<MacerBall> Macer::LooseBall(float phase) const {
    const Ref<MacerBall> ball = MacerBall::Spawn(spikeballSprite->position);
    if (!ball) return nullptr;
    // With no parent, the ball starts bouncing in its own next state step, which also turns its
    // hit box back on.
    ball->parentObject = nullptr;
    ball->direction = direction;
    ball->velocity = {CosDeg(phase * 360) * shotVelocityX * Facing(), shotVelocityY};
    ball->hbBlock.enabled = false;
    ball->explodeTimer = shotDuration;
    return ball;
}

void Macer::Action_Throw() {
    if (!spikeballSprite) return;
    if (const Ref<MacerBall> ball = LooseBall(SwingPhase())) {
        AttackWarning{.parent = ball->object, .size = kWarnSize, .ticks = kThrowWarnTicks, .everyEdge = true}
            .Show();
    }
    ShowBall(false);
    HXAudio::PlaySfx(sfxShoot);
    if (animator) animator->Play("Default", 0);
}

void Macer::Action_DetachSpikeball() {
    if (!spikeballSprite) return;
    const Ref<SpriteRenderer> sprite = spikeballSprite->Sprite();
    // A ball hidden since its last throw is already in flight, so no second one is let go.
    if (sprite && sprite->IsEnabled()) LooseBall(SwingPhase());
    owned.Remove(spikeballSprite);
    spikeballSprite = nullptr;
}

// Frozen or beaten, it lets go of its chain and its ball.
void Macer::OnHit(DamageResult result) {
    if (result != FROZEN && result != KILLED) return;
    // DeathStep counts from zero; a clock left at 150 would end the throes on their first step.
    if (result == KILLED) shootTimer = 0;
    LetGo(chainSprites, *this);
    Action_DetachSpikeball();
}

// It shudders in puffs of smoke where it stands, then bursts.
void Macer::DeathStep() {
    if (animator) animator->speed = 0;
    shootTimer += HXStage::deltaTime;
    // With a deltaTime of 1, the clock puffs at 6 and the burst comes at 11.
    if (Remainder(shootTimer, kPuffEvery) < 1) {
        SmokeBlast::Spawn(position + Scatter(kPuffScatter));
        flash.Hit();
        HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]);
    }
    if (shootTimer <= kThroesTicks) return;
    BreakApart();
    HXAudio::PlaySfx(sfxBigExplode);
    DropReward();
    Explosion::Spawn(position);
    EndDeath();
}

}  // namespace headlong
