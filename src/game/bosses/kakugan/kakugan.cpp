/*
 * Drives a boss fight through a chain of state methods: appear, climb, slash or vanish, then
 * appear again. `genericTimer` is the clock that these states share, so a change of state must
 * leave it at a value the next one can start from. Tick runs the base first, then two things that
 * cut across the states: the single bursting of the armour, and the neck, which follows the
 * `activateLasers` flag set by the climb. The end of a clip closes the appearance, slash and
 * guard, while timers close the climb and the vanish. A small cutscene double answers the same
 * clip events for its glow.
 */
#include "game/bosses/kakugan/kakugan.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/enemies/base/mech_blow.hpp"
#include "game/gimmicks/hazards/falling_column.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSparkleSpread = 100;  ///< Pixels to either side, about it.
constexpr float kSparkleEvery = 4;     ///< Ticks.
constexpr float kBeamSide = 16;        ///< Pixels to either side of its eye.
constexpr float kBeamDrop = -8;
constexpr float kSpeedUpPerTick = 0.1f;  ///< Of its vanishing flight's speed, per tick.
constexpr float kGuardLoopsFrom = 0.5f;  ///< Of the guard's clip.
constexpr float kDyingHalfHeight = 64;
constexpr float kDebrisSolidRise = 8;
constexpr float kDebrisSolidDrift = 0.02f;  ///< Of the way back to where it stood, per tick.
constexpr float kArmorFlight = 2;           ///< Pixels per tick, sideways, of the two outer pieces.
constexpr float kArmorRise = 3;
constexpr float kArmorSpread = 0.1f;      ///< Of a piece's distance from its middle, per tick.
constexpr float kMechInvincibility = 30;  ///< Ticks, of the mech's weak point, after a claw.
constexpr Vec2 kMechKnockback{7, 4};
constexpr float kMechSparkScatter = 20;  ///< Pixels.

// Looks the material up by its index in the shared table and skips empty references, so `parts`
// may have gaps.
void Wear(const Array<Ref<Renderer>>& parts, int material) {
    for (const Ref<Renderer>& part : parts) {
        if (part) part->material = HXResources::material[material];
    }
}

}  // namespace

DESCRIBE_CLASS(Kakugan, BossBase) {
    FIELDS(parentColumn, climbSpeed, ignoreSlowdownOnDeath, hbDetect, hbAttack, head, neck, armor,
           armoredSprites, unarmoredSprites, sfxShoot, canMove);
    EVENTS(Action_PlaySound, Action_GlowStart, Action_GlowStop);
}

// Lists the same three events as the boss, so that the clips made for it find their handlers here
// too.
DESCRIBE_CLASS(KakuganCutsceneDummy, HXBaseObject) {
    FIELDS(parts);
    EVENTS(Action_PlaySound, Action_GlowStart, Action_GlowStop);
}

// Checks what the states below rely on and goes on after most findings, so that one run can report
// several. Only a missing animator or controller ends it early, as the clip checks read the
// controller.
void Kakugan::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!childWeakpoint) where.ReportAt("childWeakpoint", "Kakugan takes every blow through its weak point");
    if (!head) where.ReportAt("head", "its beams leave from its head, which it needs");
    // More sprites than pieces are accepted; what matters is that BreakArmor finds one at the
    // index of each piece.
    if (armoredSprites.Count() < armor.Count())
        where.ReportAt("armoredSprites",
                       fmt::format("each of its {} armour pieces needs the sprite of it flying "
                                   "off; there are {}",
                                   armor.Count(), armoredSprites.Count()));
    if (unarmoredSprites.Count() < armor.Count())
        where.ReportAt("unarmoredSprites",
                       fmt::format("each of its {} armour pieces needs the sprite left after "
                                   "the break; there are {}",
                                   armor.Count(), unarmoredSprites.Count()));
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return where.Report("its fight runs on its clips, which it needs");
    for (const char* clip :
         {"Appear", "Climb", "ClimbFast", "Attack", "Block", "Vanish", "SneakAttack", "KO"}) {
        if (!clips->HasState(clip)) where.Report(fmt::format("it needs the clip \"{}\"", clip));
    }
    const AnimatorController& controller = *clips->Controller();
    // Gives null for a name the controller lacks, so that a clip already reported as missing does
    // not break the checks below.
    const auto clip = [&](std::string_view name) -> const AnimatorState* {
        const int index = controller.FindState(name);
        return index < 0 ? nullptr : &controller.states[index];
    };
    // Its appearance, slash and guard last as long as their clips: one that loops would hold it for good.
    for (const char* name : {"Appear", "Attack", "Block", "Vanish"}) {
        if (const AnimatorState* found = clip(name); found && found->loops)
            where.Report(fmt::format("its clip \"{}\" must not loop: it waits for it to end", name));
    }
    // Left still and unkeyed by its climbs, it would hang where it appeared for every climb.
    if (!canMove) {
        // A clip keys a property by its index in the controller's list. If `canMove` is not in
        // that list the index stays -1, and the check fails without asking either clip.
        const auto at = std::ranges::find(controller.properties, std::string("canMove"));
        const int keyed =
            at == controller.properties.end() ? -1 : static_cast<int>(at - controller.properties.begin());
        bool climbsMove = keyed >= 0;
        // Both must key it, because State_Climb picks one or the other by the health that is left.
        for (const char* name : {"Climb", "ClimbFast"}) {
            const AnimatorState* found = clip(name);
            climbsMove = climbsMove && found && found->Keys(keyed);
        }
        if (!climbsMove)
            where.ReportAt("canMove",
                           "with `canMove` off, its \"Climb\" and \"ClimbFast\" clips must key it");
    }
}

void Kakugan::SetUp() {
    bossDismantled = false;
    // Kept before the fight begins, because EnterFight puts it back when `ignoreSlowdownOnDeath`
    // is set.
    authoredActivation = activationMode;
    HoldAppear();
}

void Kakugan::OnActivation() {
    BossBase::OnActivation();
    // Only a boss that still waits is rewound; an activation in mid-fight must not throw it back
    // to the first frame.
    if (state == &BossBase::State_Default) HoldAppear();
}

// On the first frame of its appearance, until the fight lets it run.
void Kakugan::HoldAppear() {
    if (!animator) return;
    animator->Play("Appear");
    // Speed 0 freezes the clip; State_Appear sets it to 1 once its timer reaches 0.
    animator->speed = 0;
}

void Kakugan::Tick() {
    // The base's tick comes first, so the health and state read below are the ones it leaves
    // behind.
    BossBase::Tick();
    if (!HXStage::objectsRegistered || bossDismantled) return;
    // `destroyArmor` lets this happen only once. A waiting boss is left out, so one whose health
    // starts at or below the level keeps its armour until it wakes.
    if (!destroyArmor && health <= desperationAttackHealth && state != &BossBase::State_Default) BreakArmor();
    MoveNeck();
}

void Kakugan::WhileWaiting() {
    HoldAppear();
    if (childWeakpoint) childWeakpoint->hbWeakpoint.enabled = false;
}

bool Kakugan::ReadyToFight() const {
    // With a column set, its fall alone decides; the base's own condition is not asked.
    if (parentColumn) return parentColumn->hasFallen;
    return BossBase::ReadyToFight();
}

void Kakugan::EnterFight() {
    // Starts below zero so that State_Appear holds the first frame: counting up from -20, it lets
    // the clip run after 20 ticks. A return from a vanish starts at 0 and runs at once.
    genericTimer = -kFirstAppearWait;
    Wear(parts, HXResources::MATERIAL_ADD);
    state = &Kakugan::State_Appear;
    if (ignoreSlowdownOnDeath) activationMode = authoredActivation;
}

// Its armour bursts off in pieces, whatever it is doing; unless it is coming or going, it guards a moment.
void Kakugan::BreakArmor() {
    destroyArmor = true;
    const Vec2 at = Vec2(object->Position());
    for (int i = 0; i < armor.Count(); ++i) {
        const Ref<SpriteRenderer>& piece = armor[i];
        if (!piece) continue;
        const Vec2 pieceAt = Vec2(piece->object->Position());
        // The order of `armor` matters: its first two entries are the outer pieces, which start
        // from the middle of the body sideways and fly off to the left and the right.
        const bool outer = i < 2;
        const Vec2 from{outer ? at.x : pieceAt.x, pieceAt.y};
        // A further piece flies away from the middle: one that sits 30 pixels to the right and 20
        // above gets {0.1 * 30, 3 + 0.1 * 20}, which is {3, 5}.
        const Vec2 flight{i == 0   ? -kArmorFlight
                          : i == 1 ? kArmorFlight
                                   : kArmorSpread * (pieceAt.x - at.x),
                          kArmorRise + kArmorSpread * (pieceAt.y - at.y)};
        if (armoredSprites.HasIndex(i)) {
            if (const Ref<Debris> debris = Debris::Throw(from, flight, armoredSprites[i])) {
                debris->playSound = true;
                debris->object->SetLocalScale(piece->object->Scale());
            }
        }
        if (unarmoredSprites.HasIndex(i)) piece->sprite = unarmoredSprites[i];
    }
    // Tick calls MoveNeck right after this, so the neck starts to draw back in the same tick.
    activateLasers = false;
    // Switching to the guard here would overwrite the `genericTimer` that these states count in,
    // and would bring a dying boss back into the fight. The pieces have flown off by now all the
    // same.
    if (state == &Kakugan::State_Vanish || state == &Kakugan::State_Appear || state == &BossBase::State_Death)
        return;
    genericTimer = kGuardTicks;
    state = &Kakugan::State_Block;
    if (animator) animator->Play("Block", 0);
}

// In the beams it stretches down, each segment further and faster than the one above; after them it draws
// back by a step a frame.
void Kakugan::MoveNeck() {
    const float dt = HXStage::deltaTime;
    const int n = neck.Count();
    for (int i = 1; i < n; ++i) {
        if (!neck[i]) continue;
        Vec3 at = neck[i]->LocalPosition();
        const float step = static_cast<float>(i);
        // Speed and reach both grow with the index, so the segments arrive together, 24 ticks
        // after leaving their rest: segment 1 goes from -48 to -72, segment 3 from -48 to -120.
        at.y = activateLasers ? std::max(at.y - step * dt, -kNeckReach * step + kNeckRest)
                              : std::min(at.y + step, kNeckRest);
        neck[i]->SetLocalPosition(at);
    }
    if (!head) return;
    Vec3 at = head->LocalPosition();
    // The head moves as if it were the segment after the last. With four entries in `neck` it
    // sinks 4 pixels per tick, from -56 down to -152.
    const float step = static_cast<float>(n);
    at.y = activateLasers ? std::max(at.y - step * dt, -kNeckReach * step + kHeadRest)
                          : std::min(at.y + step, kHeadRest);
    head->SetLocalPosition(at);
}

void Kakugan::Sparkles(float every) {
    // Lets a sparkle through when the timer has just reached a multiple of `every`: at 8 the
    // remainder by 4 is 0 and one appears, at 9 it is 1 and none does.
    if (Remainder(genericTimer, every) >= 1) return;
    Sparkle::Spawn(position + Vec2(Random::Float(-kSparkleSpread, kSparkleSpread),
                                   Random::Float(-kSparkleSpread, kSparkleSpread)));
}

// False without an animator, so a caller that gets true may use `animator` unchecked, as
// State_Slash does.
bool Kakugan::ClipEnded() const {
    return animator && animator->Finished();
}

void Kakugan::State_Appear() {
    if (childWeakpoint) {
        childWeakpoint->hbWeakpoint.enabled = true;
        childWeakpoint->hbBlock.enabled = false;
    }
    genericTimer += HXStage::deltaTime;
    ClawDamageCheck();
    Sparkles(kSparkleEvery);
    if (genericTimer >= 0 && animator) animator->speed = 1;
    if (genericTimer >= 0 && ClipEnded()) {
        // `genericTimer` is not reset here, so the ticks spent appearing count toward the climb's
        // 300.
        slashTimer = kSlashRest;
        // Sets off to the right and down; from here on WallCheck turns the signs round at each
        // contact.
        velocity = {climbSpeed, -climbSpeed};
        state = HXStage::timeEnabled ? &Kakugan::State_Climb : &Kakugan::State_WaitForCutscene;
    }
    InteractWithObjects();
}

// Held still while the stage's clock is stopped by a scene.
void Kakugan::State_WaitForCutscene() {
    if (HXStage::timeEnabled) state = &Kakugan::State_Climb;
}

void Kakugan::State_Climb() {
    const float dt = HXStage::deltaTime;
    if (animator) animator->Play(health <= desperationAttackHealth ? "ClimbFast" : "Climb");
    // A hit freezes the clip and the movement, but the timers below run on, so being hit does not
    // lengthen the climb.
    if (!HeldByAHit()) {
        if (animator) animator->speed = 1;
        if (canMove) {
            Process360Movement();
            WallCheck();
        }
    } else if (animator) {
        animator->speed = 0;
    }
    if (slashTimer > 0) {
        slashTimer -= dt;
    } else if (HXPlayer::IsRegistered()) {
        // The loop does not stop at the first hero found, so with several in the box the last one
        // decides which way it turns.
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.IsKOd(false) || !HXCollision::CheckOOBB(*this, hbDetect, player, player.hbTouch))
                continue;
            scale.x = player.position.x > position.x ? -1 : 1;
            // The method carries on after this. If the climb's time runs out in the same tick,
            // EndClimb replaces the slash with the vanish.
            state = &Kakugan::State_Slash;
            if (animator) animator->Play("Attack");
        }
    }
    genericTimer += dt;
    if (genericTimer > kClimbTicks) return EndClimb();
    if (genericTimer < kBeamsUntil && nextAction == 1) {
        activateLasers = true;
        // Set again on each firing tick, this holds the slash back during the beams and frees it
        // about 10 ticks after they stop, which leaves the last part of the climb for slashing.
        slashTimer = kBeamSlashRest;
        laserTimer += dt;
        if (laserTimer > kBeamEvery) FireBeam();
    } else {
        activateLasers = false;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Kakugan::EndClimb() {
    state = &Kakugan::State_Vanish;
    if (animator) animator->Play("Vanish");
    genericTimer = 0;
    // Cleared so that the next beam climb waits a full interval before its first beam.
    laserTimer = 0;
    // Plain and beam climbs take turns; `nextAction` starts at 0, so the first climb is a plain
    // one.
    nextAction = nextAction == 0 ? 1 : 0;
}

// Straight down from one side of its eye, then the other.
void Kakugan::FireBeam() {
    laserTimer = 0;
    if (head) {
        if (const Ref<ChargeBeam> beam = ChargeBeam::Spawn(Vec2(head->Position()))) {
            beam->direction = FACING_LEFT;
            beam->angle = 90;
            beam->faction = faction;
            beam->parentObject = head;
            // `laserOffset` starts at -1, so the first beam sits at {-16, -8} from the head and
            // the next at {16, -8}.
            beam->parentOffset = {kBeamSide * laserOffset, kBeamDrop};
        }
    }
    laserOffset = -laserOffset;
    HXAudio::PlaySfx(sfxShoot);
}

// It keeps its speed and bounces round the arena on the diagonal.
void Kakugan::WallCheck() {
    // Turns round `prevVelocity` rather than `velocity`, so the bounce keeps the earlier speed
    // whatever the contact did to the current one.
    if (onGround || colliderGround || colliderRoof) {
        onGround = false;
        velocity.y = -prevVelocity.y;
    }
    if (colliderWall) velocity.x = -prevVelocity.x;
}

// Called on each tick of the appearance and the slash. Heroes and mechs go through separate
// helpers with their own damage, 1 and 12.5. The mech's blow also carries 30 ticks of
// invincibility, so that claws lying on it for several ticks do not hurt it on all of them.
void Kakugan::ClawDamageCheck() {
    if (HXPlayer::IsRegistered())
        HazardHit::Touch(hbAttack, {.damage = kClawDamage, .rule = PendingHurt::ADD}).Strike(*this);
    MechBlow{.box = hbAttack,
             .damage = kMechClawDamage,
             .invincibility = kMechInvincibility,
             .knockback = kMechKnockback,
             .priority = CustomDamageValues::Priority_High,
             .sound = DamageHitSfx::Medium,
             .sparkScatter = kMechSparkScatter}
        .Strike(*this);
}

void Kakugan::State_Slash() {
    ClawDamageCheck();
    // The clip's name is checked too, so the end of some other clip does not end the slash.
    if (ClipEnded() && animator->IsPlaying("Attack")) {
        state = &Kakugan::State_Climb;
        slashTimer = kSlashRest;
        // The climb's clock stands still during a slash and then jumps by 20, so three slashes
        // take 60 ticks off the climb.
        genericTimer += kSlashShortens;
    }
    if (animator) animator->speed = 1;
    InteractWithObjects();
    ShaderUpdate();
}

// Its guard loops its first half until the moment is over.
void Kakugan::State_Block() {
    genericTimer -= HXStage::deltaTime;
    // One countdown serves as both the guard's length and the core's invincibility. While it is
    // above 0 the clip is rewound at its half; after that the second half plays out and the climb
    // starts its count afresh.
    if (childWeakpoint) childWeakpoint->invincibility = genericTimer;
    if (ClipEnded()) {
        state = &Kakugan::State_Climb;
    } else if (animator && animator->NormalizedTime() >= kGuardLoopsFrom && childWeakpoint &&
               childWeakpoint->invincibility > 0) {
        animator->Play("Block", 0);
    }
    if (animator) animator->speed = 1;
    InteractWithObjects();
    ShaderUpdate();
}

void Kakugan::State_Vanish() {
    genericTimer += HXStage::deltaTime;
    // The scale is 5 at tick 50 and about 10 at tick 100; it must go back to 1 when the vanish
    // ends.
    climbSpeedScale = kSpeedUpPerTick * genericTimer;
    Process360Movement();
    WallCheck();
    // Sets the velocity anew after the wall check, so a bounce only lasts when there is no target
    // to fly to.
    FacePlayer();
    if (genericTimer < kSparklesUntil) Sparkles(kSparkleEvery);
    if (genericTimer > kVanishTicks) {
        // The sneak attack begins a little before the desperation level: with a level of 100, from
        // 150 health down. State_Appear runs whichever clip is chosen here to its end.
        if (animator)
            animator->Play(health <= desperationAttackHealth + kSneakMargin ? "SneakAttack" : "Appear");
        if (targetPlayer) scale.x = targetPlayer->position.x > position.x ? 1 : -1;
        genericTimer = 0;
        state = &Kakugan::State_Appear;
        climbSpeedScale = 1;
    }
    if (animator) animator->speed = 1;
    InteractWithObjects();
}

// Toward a point over the hero, faster every tick.
void Kakugan::FacePlayer() {
    if (!targetPlayer) return;
    const Vec2 aim = targetPlayer->position + Vec2(0, kAimAbove);
    const Vec2 gap = aim - position;
    const float length = Length(gap);
    // Exactly on the aim point there is no direction, so it takes +x instead of dividing by zero.
    const Vec2 way = length > 0 ? gap / length : Vec2(1, 0);
    // Here `climbSpeed` is the length of the whole vector, while the climb uses it on both axes.
    velocity = way * (climbSpeed * climbSpeedScale);
}

// EnterFight has already put the glow on for the first appearance; after that the clips' events
// switch it.
void Kakugan::Action_GlowStart() {
    Wear(parts, HXResources::MATERIAL_ADD);
}

void Kakugan::Action_GlowStop() {
    Wear(parts, HXResources::MATERIAL_DEFAULT);
}

void Kakugan::OnKnockOut() {
    // MoveNeck runs on until the climax, so clearing this lets the neck draw back while the boss
    // dies.
    activateLasers = false;
    velocity *= 0.5f;
}

void Kakugan::WhileDying() {
    if (animator) animator->speed = 1;
    if (genericTimer < Options().marks.bigBlasts) halfHeight = kDyingHalfHeight;
}

void Kakugan::OnClimax() {
    // Set before the pool is checked, so the neck and armour stop moving even when no wreck can be
    // made.
    bossDismantled = true;
    if (!HXStage::ConfirmClassWithPoolTypeID(typeid(DebrisSolid), DebrisSolid::classID)) return;
    // The drift is a fiftieth of the way back: a boss that falls 200 pixels to the right of
    // `start` gives its wreck -4 pixels per tick.
    if (const Ref<DebrisSolid> wreck = DebrisSolid::Spawn(position))
        wreck->velocity = {kDebrisSolidDrift * (start.x - position.x), kDebrisSolidRise};
}

// Its card flies back over where it stood, at the height where it fell.
void Kakugan::LeaveReward() {
    // Without the flag or the pool no card is left, but the shade and the removal below still
    // follow.
    if (leavesStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = {start.x, position.y};
    }
    Shade::Spawn(position);
    // Comes last, as the card and the shade are placed by `position`.
    HXStage::DestroyStageObject(this);
}

// Repeats the boss's handler because the double is not a Kakugan and keeps `parts` of its own.
void KakuganCutsceneDummy::Action_GlowStart() {
    Wear(parts, HXResources::MATERIAL_ADD);
}

void KakuganCutsceneDummy::Action_GlowStop() {
    Wear(parts, HXResources::MATERIAL_DEFAULT);
}

}  // namespace headlong
