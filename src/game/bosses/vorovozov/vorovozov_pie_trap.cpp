/*
 * Runs a pooled pie trap through a free state, a state with a hero inside and the inherited death
 * state. State_Default hands over to State_Trap through Catch, which takes hold of the hero in
 * `targetPlayer`. From then on that hold steers everything: State_Trap bursts the pie on the first
 * tick that finds it empty. Release therefore only lets the hero go, and the burst follows from
 * the next State_Trap. ObjectCreated has to undo what an earlier throw left behind, since the pool
 * hands the same objects out again.
 */
#include "game/bosses/vorovozov/vorovozov_pie_trap.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/debris.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kShardSpread = 8;                  ///< Pixels a tick either way, at random.
constexpr float kShardLeast = 8, kShardMost = 20;  ///< Pixels a tick up.
constexpr float kShardFan = 16;                    ///< Pixels a tick across the pieces, left to right.
// A piece flung far sideways rises less: at 12 across it loses 9 of its 8 to 20 up, and leaves at
// -1 to 11.
constexpr float kShardLean = 0.75f;                ///< Of its sideways speed, taken off its rise.
constexpr float kShardGravity = -0.7f;

}  // namespace

DESCRIBE_CLASS(VorovozovPieTrap, EnemyBase) {
    FIELDS(hbTouch, baseSprite, characterBase, characterStruggle, frostingSprite, frozenSprite, sfxTrap,
           sfxJump);
}

void VorovozovPieTrap::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    // A box whose left and right agree has no width and counts as not given.
    if (hbTouch.left == hbTouch.right) where.Report("it catches heroes with `hbTouch`, which it lacks");
    if (hbWeakpoint.left == hbWeakpoint.right)
        where.Report("it is struck through `hbWeakpoint`, which it lacks");
    if (!object->Get<SpriteRenderer>()) where.Report("it shows the pie and its hero on a `SpriteRenderer`");
    if (characterBase.empty() || characterStruggle.empty())
        where.Report(
            "it shows a caught hero by `characterBase` and `characterStruggle`: one of each at least");
}

void VorovozovPieTrap::Begin() {
    // Kept at the start, so that ObjectCreated can give each new throw its full health back.
    startHealth = health;
    RegularEnemy::Begin();
}

void VorovozovPieTrap::ObjectCreated() {
    Release();
    health = startHealth;
    if (SpriteRenderer* picture = Picture()) picture->sprite = baseSprite;
    frozen = false;
    flash = {};
    // A count left at 3 by an earlier catch would let the next hero out on the first press.
    jumps = 0;
    meetingAPie = false;
    state = &VorovozovPieTrap::State_Default;
    activationMode = ALWAYS_ACTIVE;
}

SpriteRenderer* VorovozovPieTrap::Picture() const {
    return object->Get<SpriteRenderer>().Get();
}

// A free pie.
void VorovozovPieTrap::State_Default() {
    if (onGround) {
        velocity.y = 0;
        groundVel = 0;
        meetingAPie = false;
        // In flight the pie stays ALWAYS_ACTIVE; once it lies on the ground, being in range
        // decides.
        activationMode = XY_RANGE;
        angle = groundAngle;
    } else {
        Fall();
        // After Fall, so that this tick's gravity is not taken off the upward speed set here.
        PopApart();
    }
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (!Catches(player)) continue;
            Catch(player);
            // One pie holds one hero, so the search ends at the first it catches.
            break;
        }
    }
    Process360Movement();
    InteractWithObjects();
}

void VorovozovPieTrap::Fall() {
    // Moves by the old speed before gravity lowers it. At a deltaTime of 1, a hop of 4 rises 4,
    // then 3.625 and so on, about 23 pixels in 11 ticks.
    position.y += velocity.y * HXStage::deltaTime;
    angle = 0;
    velocity.y -= kGravity * HXStage::deltaTime;
}

// Pies thrown together push apart as they meet in the air: a pie pops up once as it meets others, and one
// that goes no faster across than the pie it meets turns away from it, to its own side. Two that went on
// together, as against a wall, lifting each other every tick, rose for ever over the walls out of the fight.
void VorovozovPieTrap::PopApart() {
    bool meeting = false;
    for (VorovozovPieTrap& other : Active()) {
        if (&other == this || !HXCollision::CheckOOBB(*this, hbTouch, other, other.hbTouch)) continue;
        // Tests the flag of the tick before, so only the first tick of a contact lifts the pie.
        if (!meetingAPie) velocity.y = kPopApart;
        meeting = true;
        // Two pies at 100 and 110, both going 5 across: the first turns to -5, and the second,
        // whose speed now differs, keeps its 5, so they part. Two with no sideways speed leave at
        // -4 and 4.
        if (velocity.x != 0 && velocity.x != other.velocity.x) continue;
        const float apart = position.x - other.position.x;
        // Pies at the very same x have no side of their own, so one is drawn at random.
        const float side = apart != 0 ? (apart > 0 ? 1.0f : -1.0f) : (Random::Int(0, 2) != 0 ? 1.0f : -1.0f);
        velocity.x = side * Max(Abs(velocity.x), kPopAside);
    }
    meetingAPie = meeting;
}

// A hero who runs into it without striking it, unless curled up, getting up, boosting through or warping.
bool VorovozovPieTrap::Catches(const HXPlayer& player) const {
    if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) return false;
    if (player.hbAttack.enabled && HXCollision::CheckOOBB(*this, hbTouch, player, player.hbAttack))
        return false;
    if (player.koStatus != HXPlayerKOStatus::ALIVE) return false;
    return player.state != &HXPlayer::State_Ball_Vulnerable && player.state != &HXPlayer::State_KO_Recover &&
           player.state != &HXPlayer::State_Zeriv_DragonBoostPt2 &&
           player.state != &HXPlayer::State_Vadod_JumpDiscWarp;
}

void VorovozovPieTrap::Catch(HXPlayer& player) {
    // The pie takes on half the hero's speed, so a running hero carries it along.
    velocity = player.velocity * 0.5f;
    player.Action_Vadod_RemoveBike(true);
    targetPlayer.Take(player, HXPlayer::HoldFor::Catch);
    player.Action_StopVoice();
    state = &VorovozovPieTrap::State_Trap;
    object->Translate(Vec3(0, 0, -1));
    activationMode = ALWAYS_ACTIVE;
    // Throws one shard of frosting for each debris sprite; the sprites themselves are kept for
    // BreakApart.
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris();
    HXAudio::PlaySfx(sfxTrap);
}

// The hero jumps out, in a spring.
void VorovozovPieTrap::Release() {
    HXPlayer* const player = targetPlayer.Rider();
    if (!player) return;
    targetPlayer.Release({.velocity = Vec2(player->velocity.x, kEscapeSpring), .onGround = false});
    player->SetPlayerAnimation("Spring");
}

void VorovozovPieTrap::Burst() {
    state = &VorovozovPieTrap::State_Death;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxKO);
}

// A hero inside.
void VorovozovPieTrap::State_Trap() {
    HXPlayer* const player = targetPlayer.Rider();
    // Reached after an escape or Action_Remove, once Release has emptied the hold.
    if (!player) {
        Burst();
        InteractWithObjects();
        return;
    }
    if (player->state == &HXPlayer::State_Hurt) {
        player->SetPlayerAnimation("Hit1", {.skipNameCheck = true});
        // Drops the hold without Release, whose spring and animation would override the hurt.
        targetPlayer = {};
        return Burst();
    }
    if (player->koStatus == HXPlayerKOStatus::KO) {
        targetPlayer = {};
        return Burst();
    }
    // The hold, the animation and the position are renewed each tick, before the pie itself moves.
    player->Hold(HXPlayer::HoldFor::Catch);
    player->SetPlayerAnimation("Hide", {.skipNameCheck = true});
    player->position = position;
    if (onGround) {
        groundVel = 0;
        velocity.y = 0;
        angle = groundAngle;
        Show(characterBase);
        if (SpriteRenderer* picture = Picture()) {
            const bool struggles = player->input.left || player->input.right;
            picture->object->SetLocalPosition(Vec3(struggles ? Random::Float(-kWobble, kWobble) : 0, 0, 0));
        }
        // Presses count on the ground only, so the pie must land between one hop and the next.
        if (player->input.AnyButtonPress()) {
            Struggle();
            // The fourth press still hops and sounds, then frees the hero before the pie moves.
            if (jumps >= kPressesToEscape) return Release();
        }
    } else {
        Show(characterStruggle);
        if (SpriteRenderer* picture = Picture()) picture->object->SetLocalPosition(Vec3(0));
        Fall();
        const float dt = HXStage::deltaTime;
        // The limit gates only the push and does not cut speed: a pie caught at 6 keeps its 6
        // while right is held. From 1, holding right takes about 10 ticks to reach 3.
        if (player->input.right && velocity.x < kTopSteer) {
            velocity.x += kSteer * dt;
        } else if (player->input.left && velocity.x > -kTopSteer) {
            velocity.x -= kSteer * dt;
        } else if (!player->input.left && !player->input.right) {
            velocity.x = MoveTowards(velocity.x, 0, kSteer * dt);
        }
    }
    Process360Movement();
    InteractWithObjects();
}

// Any button hops the pie along: whatever a caught newcomer mashes gets them out.
void VorovozovPieTrap::Struggle() {
    HXPlayer& player = *targetPlayer.Rider();
    Show(characterStruggle);
    // Leaves the ground at once, so that the next State_Trap takes the airborne branch and Fall
    // carries the hop. With neither direction held, the sideways speed stays as it was.
    onGround = false;
    if (player.input.right) {
        velocity.x = kHopAside;
    } else if (player.input.left) {
        velocity.x = -kHopAside;
    }
    velocity.y = kHop;
    ++jumps;
    HXAudio::PlaySfx(sfxJump);
}

void VorovozovPieTrap::Show(const Array<Asset<Sprite>>& sprites) {
    SpriteRenderer* const picture = Picture();
    const HXPlayer* const player = targetPlayer.Rider();
    if (!picture || !player || sprites.empty()) return;
    const int index = static_cast<int>(player->characterID);
    // With two sprites, a hero whose ID is 4 gets index 1, the last.
    picture->sprite = sprites[Min(index, sprites.Count() - 1)];
}

void VorovozovPieTrap::OnHit(DamageResult result) {
    if (result == KILLED) {
        Release();
        return;
    }
    if (result == FROZEN) {
        useScaling = false;
        if (SpriteRenderer* picture = Picture()) picture->sprite = frozenSprite;
    }
}

void VorovozovPieTrap::Action_Remove() {
    // With a hero inside, the state is set to State_Trap so that its next tick finds the hold
    // empty and bursts with sound. An empty pie goes straight to its death, without sfxKO.
    if (targetPlayer.Rider()) {
        Release();
        state = &VorovozovPieTrap::State_Trap;
        return;
    }
    state = &VorovozovPieTrap::State_Death;
    activationMode = ALWAYS_ACTIVE;
}

void VorovozovPieTrap::Action_Debris() {
    Glass::Throw(position,
                 {Random::Float(-kShardSpread, kShardSpread), Random::Float(kShardLeast, kShardMost)},
                 frostingSprite, kShardGravity);
}

// Its pieces fan out from left to right.
void VorovozovPieTrap::BreakApart() {
    Random::Shuffle(debrisSprites);
    const float pieces = static_cast<float>(debrisSprites.Count());
    for (int i = 0; i < debrisSprites.Count(); ++i) {
        // Each piece gets its own slot in the fan, plus a random part of up to 8 either way. Four
        // pieces centre on -6, -2, 2 and 6. With no pieces the loop never runs, so nothing is
        // divided by zero.
        const float x = Random::Float(-kShardSpread, kShardSpread) - kShardSpread +
                        (static_cast<float>(i) + 0.5f) * kShardFan / pieces;
        const float y = Random::Float(kShardLeast, kShardMost) - kShardLean * Abs(x);
        Glass::Throw(position, {x, y}, debrisSprites[i], kShardGravity);
    }
}

}  // namespace headlong
