/*
 * Moves three sorts of background creature on looping paths, working out each position afresh from
 * an anchor and angles in degrees instead of adding to the last one. `Begin` must come first, as
 * it sets the anchors, phases and copies that `Tick` relies on. The fish of a school share one
 * swim timer and one animation frame, and differ by the phases given to them at spawning. The
 * aquarium's fish adds two states, and its animation calls back into the code to finish a turn.
 */
#include "game/lighting/backgrounds/ambient_creatures.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSwimFrameTicks = 8;
constexpr int kSwimFrames = 4;
constexpr int kTurnFrames = 3;
constexpr float kNoticeRange = 400;
constexpr float kTicksBeforeRaspberry = 180;
constexpr float kRaspberryTicks = 110;
// Patience starts this far below zero after a raspberry, so the next one needs more than 600 + 180
// = 780 ticks of facing a player.
constexpr float kPatienceAfterRaspberry = -600;

bool StageIsRunning() {
    return HXStage::objectsRegistered && !HXStage::IsPaused();
}

// Takes off one turn at most, so a step has to stay below 360: 370 becomes 10, but 730 only 370.
// Negative angles pass unchanged, which sines do not mind.
float LoseTurn(float degrees) {
    return degrees >= 360 ? degrees - 360 : degrees;
}

}  // namespace

REGISTER_CLASS(Firefly, HXBaseObject);

// Sines and cosines of the placed position stand in for random numbers, so a firefly put at the
// same spot always flies the same loop. The range comes out at 100 to 260 across and 100 to 200
// up, and both phases at 0 to 360 degrees.
void Firefly::Begin() {
    start = position;
    range = {Abs(std::sin(start.x)) * 160 + 100, Abs(std::sin(start.y)) * 100 + 100};
    offset = {Abs(std::cos(start.x)) * 360, Abs(std::cos(start.y)) * 360};
    if (const Ref<Animator> animator = object->Get<Animator>())
        animator->Play("DV_firefly", Abs(std::sin(start.x + start.y)));
    StageObject::Begin();
}

void Firefly::Tick() {
    if (!StageIsRunning()) return;
    position = start + Vec2(CosDeg(offset.x) * range.x, SinDeg(offset.y) * range.y);
    offset.x = LoseTurn(offset.x + HXStage::deltaTime);
    // At half the pace of x, the height takes 720 ticks to come round while x takes 360, so the
    // whole path repeats every 720.
    offset.y = LoseTurn(offset.y + HXStage::deltaTime * 0.5f);
}

DESCRIBE_RECORD(Fish) {
    FIELDS(name, density, sprites, swimSpeed, swimRange, swimAngleOffset, positionOffset, swimRangeVariance,
           swimRangeOffset);
}

DESCRIBE_CLASS(FishController, Component) {
    FIELDS(fishBase, fishTypes, swimSpeed, globalDensity, duplicateOcean, duplicateDistance);
}

// Sizes `ocean` for every fish before spawning, since `SpawnFish` fills its slots by reference and
// `next` must stay in range. Densities of 2 and 3 with a `globalDensity` of 2 give 10 fish a pass,
// and 30 with the two repeats, which lie one and two `duplicateDistance` away.
void FishController::Begin() {
    int total = 0;
    for (const Fish& kind : fishTypes) total += kind.density;
    const int passes = duplicateOcean ? 3 : 1;
    ocean.assign(Max(globalDensity * total * passes, 0), Fish());
    int next = 0;
    Vec2 passOffset;
    for (int pass = 0; pass < passes; ++pass, passOffset += duplicateDistance) {
        for (const Fish& kind : fishTypes) {
            for (int l = 0; l < globalDensity * kind.density; ++l)
                SpawnFish(kind, l, passOffset, ocean[next++]);
        }
    }
}

// Makes fish number `l` of its kind differ from its neighbours by arithmetic on `l` alone. A
// repeat pass uses the same numbers, so it is the same school shifted by `passOffset`.
void FishController::SpawnFish(const Fish& kind, int l, Vec2 passOffset, Fish& fish) {
    fish = kind;
    const Ref<Object> body = Instantiate(fishBase, {.parent = object});
    body->SetLayer(object->Layer());
    fish.spriteRenderer = body->Get<SpriteRenderer>();
    if (!fish.sprites.empty()) fish.spriteRenderer->sprite = fish.sprites[0];
    // A density of 4 gives phases of 0, 22.5, 45 and 67.5 degrees, and a `globalDensity` above 1
    // carries on from 90. A kind of density 0 never gets here, so the division holds.
    const float a = 90.0f * static_cast<float>(l) / static_cast<float>(kind.density);
    fish.swimAngleOffset += a;
    fish.swimRangeOffset += a;
    const float fl = static_cast<float>(l);
    fish.positionOffset += Vec2(std::cos(3 * fl) * 30 + passOffset.x, std::sin(3 * fl) * 30 + passOffset.y);
    fish.swimRangeVariance.x += std::cos(4 * fl) * fish.swimRangeVariance.x * 0.5f;
    fish.swimRangeVariance.y += std::sin(4 * fl) * fish.swimRangeVariance.y * 0.5f;
}

void FishController::Tick() {
    if (HXStage::IsPaused()) return;
    // The timer drops from 360 to 0, so a kind's `swimSpeed` must be whole for its sway to run on
    // without a jump: at 2 the drop is 720 degrees, two full turns.
    swimTimer = LoseTurn(swimTimer + swimSpeed * HXStage::deltaTime);
    spriteTimer += HXStage::deltaTime;
    for (int i = 0; i < ocean.Count(); ++i) {
        if (!ocean[i].spriteRenderer) break;
        Sway(ocean[i], i);
    }
    // Only after the loop, because `Sway` reads the same overrun to count down a turn. Subtracting
    // instead of zeroing keeps the rest: 8.5 leaves 0.5.
    if (spriteTimer > kSwimFrameTicks) {
        spriteTimer -= kSwimFrameTicks;
        currentSwimSprite = (currentSwimSprite + 1) % kSwimFrames;
    }
}

void FishController::Sway(Fish& fish, int i) {
    const float t = swimTimer;
    const Vec2 a(SinDeg(fish.swimAngleOffset.x + t * fish.swimSpeed.x),
                 SinDeg(fish.swimAngleOffset.y + t * fish.swimSpeed.y));
    // A second, slower-set swing that makes the sway itself grow and shrink. A variance of 0.2
    // takes the amplitude from 0.4 to 1.2 times `swimRange`.
    const Vec2 b(SinDeg(fish.swimRangeOffset.x + t), SinDeg(fish.swimRangeOffset.y + t));
    const Vec2 amplitude =
        fish.swimRange * (1.0f - fish.swimRangeVariance + 2.0f * b * fish.swimRangeVariance);
    Object& body = *fish.spriteRenderer->object;
    const float oldX = body.Position().x;
    const Vec3 base = object->Position();
    body.SetPosition(Vec3(Vec2(base) + amplitude * a + fish.positionOffset, static_cast<float>(i) * 0.1f));

    // The mirroring happens at once and the turning pictures play over it. A fish that has not
    // moved in x counts as facing -1.
    const float facing = body.Position().x > oldX ? 1 : -1;
    if (facing != Sign(body.LocalScale().x)) fish.turnFrames = kTurnFrames;
    body.SetLocalScale(facing, 1, 1);
    if (fish.sprites.Count() < kSwimFrames + kTurnFrames) return;
    if (fish.turnFrames < 1) {
        fish.spriteRenderer->sprite = fish.sprites[currentSwimSprite];
        return;
    }
    // The turn runs from the last picture back: 3, 2, 1 frames left show sprites 6, 5, 4.
    fish.spriteRenderer->sprite = fish.sprites[fish.turnFrames + 3];
    if (spriteTimer > kSwimFrameTicks) --fish.turnFrames;
}

DESCRIBE_CLASS(RedadiAquarium, HXBaseObject) {
    FIELDS(swimRange, swimSpeed, swimSpeedRange, swimSpeedAccel, sfxRaspberry);
    EVENTS(Turn, MakeRaspberry);
}

void RedadiAquarium::Begin() {
    animator = object->Get<Animator>();
    start = position;
    state = &RedadiAquarium::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

void RedadiAquarium::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    scale = direction == FACING_LEFT ? Vec3(1) : Vec3(-1, 1, 1);
}

void RedadiAquarium::State_Default() {
    const float dt = HXStage::deltaTime;
    accelOffset = LoseTurn(accelOffset + swimSpeedAccel * dt);
    const float oldX = position.x;
    // Only this state moves the fish, so it hangs still during a raspberry and then swims on from
    // the same angles.
    position = start + Vec2(CosDeg(offset.x) * swimRange.x, SinDeg(offset.y) * swimRange.y);
    offset.x = LoseTurn(offset.x + (swimSpeed.x + CosDeg(accelOffset) * swimSpeedRange.x) * dt);
    offset.y = LoseTurn(offset.y + (swimSpeed.y + SinDeg(accelOffset) * swimSpeedRange.y) * dt);

    // Its picture faces right while `direction` is 0.
    const bool facesRight = direction == FACING_LEFT;
    // `direction` still holds the old side until the clip calls `Turn`, so without `turning` the
    // clip would be started again on every tick.
    if (!turning && ((oldX > position.x && facesRight) || (oldX < position.x && !facesRight))) {
        animator->Play("Turn");
        turning = true;
        return;
    }
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kNoticeRange);
    if (!player) return;
    // Patience grows only while it faces the player. It is kept, not cleared, when the player is
    // behind it or out of range.
    if (facesRight == (player->position.x > position.x)) reactTimer += dt;
    if (reactTimer <= kTicksBeforeRaspberry) return;
    reactTimer = 0;
    animator->Play("Raspberry");
    state = &RedadiAquarium::State_React;
}

// `reactTimer` now measures the raspberry, having been zeroed on the way in.
void RedadiAquarium::State_React() {
    reactTimer += HXStage::deltaTime;
    if (reactTimer <= kRaspberryTicks) return;
    animator->Play("Default");
    reactTimer = kPatienceAfterRaspberry;
    state = &RedadiAquarium::State_Default;
}

void RedadiAquarium::Turn() {
    turning = false;
    direction = Opposite(direction);
}

void RedadiAquarium::MakeRaspberry() {
    HXAudio::PlaySfx(sfxRaspberry);
}

}  // namespace headlong
