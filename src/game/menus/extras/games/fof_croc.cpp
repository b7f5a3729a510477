// The pond game's crocodiles: when they surface, how they swim and leap, and what their touch does.
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/menus/extras/games/fists_of_frog.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSurfaceTicks = 30;   ///< From being chosen to being in the game.
constexpr float kScheduleBase = 135;  ///< Ticks between two crocodiles surfacing, less 15 for each in play.
constexpr float kSchedulePerCroc = 15;
constexpr float kJumpEvery = 220;  ///< Ticks, less the game's speed, but never under 60.
constexpr float kJumpEveryAtLeast = 60;
// Negative because a leap runs through the pond's centre: the radius falls past 0 and stops 96
// pixels out on the far side.
constexpr float kLandingRadius = -96;
constexpr float kLeapSpeed = 4;  ///< Pixels per tick times the speed, less the drag.
constexpr float kLeapDrag = 2;
constexpr float kTailLag = -48;           ///< How far the tail hangs back in a leap, in tenths.
constexpr float kLeapFollow = 40.0f / 5;  ///< The leaping body's lag, over the speed.
constexpr float kSwimFollow = 15 / 1.6f;  ///< The swimming body's lag, over the speed.
constexpr float kSwimArc = 24 * 4;        ///< Pixels per tick times degrees per radian, at speed 1.
constexpr float kTouchReach = 10;
constexpr float kKnockOutReach = 80;  ///< A leap knocks out only once the frog is this far off the bank.
constexpr float kKnockOutFreeze = 20;
constexpr int kChainPoints = 100;
constexpr float kSinkStep = 10;  ///< Ticks between two segments going under, tail first.
constexpr float kSinkRest = 30;

Vec2 Dir(float degrees) {
    return {CosDeg(degrees), SinDeg(degrees)};
}

bool Shows(const Ref<SpriteRenderer>& segment) {
    return static_cast<bool>(segment->sprite);
}

}  // namespace

// Clears the sprites as well as the timers, because an empty sprite is what marks a segment as out
// of the pond, and UpdateSegment takes it for a fresh arrival.
void FistsOfFrog::ResetCrocs() {
    for (FOFCroc& croc : crocs) {
        for (const Ref<SpriteRenderer>& segment : croc.body)
            if (segment) segment->sprite = {};
        croc.appearanceTimer = croc.jumpTimer = croc.deathTimer = 0;
        croc.angle = croc.startAngle;
        croc.radius = croc.startRadius;
        croc.state = CROC_STATE_NORMAL;
        croc.moveDirection = 1;
    }
}

void FistsOfFrog::CrocUpdate() {
    const float s = gameSpeed;
    const int inPlay = Min(maxCrocs, crocs.Count());
    crocTimer += s * HXStage::deltaTime;
    // With maxCrocs at 3 the limit is 135 - 45 = 90. Testing inPlay also keeps maxCrocs above 0
    // for the remainder below.
    if (inPlay > 0 && crocTimer > kScheduleBase - kSchedulePerCroc * maxCrocs) {
        crocTimer = 0;
        if (activeCroc == -1) {
            // nextCroc runs up to maxCrocs - 1, which may lie past the array: with maxCrocs 5 and
            // three crocodiles, 4 becomes 2.
            activeCroc = Min(nextCroc, inPlay - 1);
            const FOFCroc& chosen = crocs[activeCroc];
            if (chosen.appearanceTimer <= 0) Splash(Vec2(chosen.body[0]->object->Position()));
        }
        nextCroc = (nextCroc + 1) % maxCrocs;
    }
    if (inPlay < 1) return;
    for (int i = 0; i < inPlay; ++i) UpdateCroc(crocs[i], i);
}

void FistsOfFrog::UpdateCroc(FOFCroc& croc, int index) {
    const float dt = HXStage::deltaTime;
    const float s = gameSpeed;
    if (index == activeCroc) {
        if (!Frozen()) croc.appearanceTimer += dt;
        if (croc.appearanceTimer >= kSurfaceTicks) activeCroc = -1;
    } else if (Shows(croc.body[0])) {
        if (croc.state == CROC_STATE_NORMAL) {
            if (!Frozen()) croc.jumpTimer += s * dt;
            // At speed 2 the limit is 218 and each tick adds 2, so a leap comes after about 109
            // ticks.
            if (croc.jumpTimer >= Max(kJumpEvery - s, kJumpEveryAtLeast)) {
                croc.jumpTimer = 0;
                croc.state = CROC_STATE_JUMP;
                croc.jumpTarget = kLandingRadius;
            }
        } else {
            // At speed 1 the radius shrinks by 4 - 2 = 2 per tick. Max stops it exactly on the
            // target, which the landing test below relies on.
            if (!Frozen())
                croc.radius = Max(croc.radius - kLeapSpeed * s * dt + kLeapDrag * dt, croc.jumpTarget);
            if (croc.radius <= croc.jumpTarget) {
                // The same point written the other way round: angle 0 with radius -96 becomes
                // angle 180 with radius 96. Since moveDirection flips too, the crocodile keeps its
                // heading on screen and now circles the pond the other way.
                croc.radius = -croc.jumpTarget;
                croc.angle += 180;
                if (croc.angle >= 360) croc.angle -= 360;
                croc.moveDirection = -croc.moveDirection;
                croc.state = CROC_STATE_NORMAL;
            }
        }
    }

    for (int j = 0; j < croc.body.Count(); ++j) {
        // TouchSegment can set deathTimer in the middle of this loop. The segments after it then
        // sink instead of being tested, so one leap scores one knock-out.
        if (croc.deathTimer <= 0) {
            UpdateSegment(croc, j);
        } else {
            SinkSegment(croc, j);
        }
    }

    // The angle stands still while surfacing, so the head comes up where the splash was. Before it
    // is chosen, a hidden crocodile goes on circling.
    const bool surfacing = croc.appearanceTimer > 0 && croc.appearanceTimer < kSurfaceTicks;
    // Dividing by the radius gives the same pace on a circle of any size: at speed 1, one degree
    // per tick at radius 96 and two at 48.
    if (!Frozen() && croc.state == CROC_STATE_NORMAL && !surfacing)
        croc.angle += kSwimArc / croc.radius * s * croc.moveDirection * dt;
    if (croc.angle >= 360) croc.angle -= 360;
}

void FistsOfFrog::UpdateSegment(FOFCroc& croc, int j) {
    const int last = croc.body.Count() - 1;
    SpriteRenderer& segment = *croc.body[j];
    Object& head = *croc.body[0]->object;
    // UpdateCroc divides by the radius once the segments are done, so it must not be exactly 0.
    if (croc.radius == 0) croc.radius = 0.001f;
    const float tail = j == last ? kTailLag : 0;

    Vec2 target{0, 0};
    const Vec2 own(segment.object->Position());
    // A weighted mean: at c = 8 a segment keeps 7/8 of its own place and takes 1/8 of that of the
    // one ahead, which has already moved this tick. Not for the head, as it reads j - 1.
    const auto follow = [&](float c) {
        return ((c - 1) * own + Vec2(croc.body[j - 1]->object->Position())) / c;
    };
    if (croc.state == CROC_STATE_JUMP) {
        target = j == 0 ? PondCentre() + Dir(croc.angle) * (croc.radius + tail / 10)
                        : follow(kLeapFollow / gameSpeed);
    } else if (croc.state == CROC_STATE_NORMAL) {
        target = j == 0 ? PondCentre() + Dir(croc.angle) * croc.radius : follow(kSwimFollow / gameSpeed);
    }
    if (!Frozen()) segment.object->SetPosition(target);

    if (croc.appearanceTimer >= kSurfaceTicks) {
        // On its first tick in the game the whole body starts at the head and then trails out
        // behind it.
        if (!segment.sprite) {
            segment.object->SetPosition(Vec2(head.Position()));
            if (j == 0) {
                Splash(Vec2(head.Position()));
                HXAudio::PlayStaticSfx(sfxCrocSpawn);
            }
        }
        // Set anew each tick so the colour follows playerIsArmed. The head gets a sprite here too,
        // which makes Shows true for the step below.
        if (j == last) {
            segment.sprite = playerIsArmed ? spriteGreenCrocTail : spriteCrocTail;
        } else {
            segment.sprite = playerIsArmed ? spriteGreenCrocBody : spriteCrocBody;
        }
    }

    if (j == 0 && Shows(croc.body[0])) {
        // The head travels against this angle: a leap at angle 0 starts towards smaller x, and the
        // two swimming cases follow the same rule.
        const float facing = croc.state == CROC_STATE_JUMP ? croc.angle
                             : croc.moveDirection == 1     ? croc.angle - 90
                                                           : croc.angle + 90;
        SetSpriteRotation(segment, playerIsArmed ? spriteGreenCrocHead : spriteCrocHead, WrapAngle(facing));
    }

    if (!Frozen() && croc.appearanceTimer >= kSurfaceTicks && segment.sprite &&
        CollisionCheck(*player->object, *segment.object, kTouchReach))
        TouchSegment(croc, j);
}

void FistsOfFrog::TouchSegment(FOFCroc& croc, int j) {
    const bool tail = j == croc.body.Count() - 1;
    bool kills = false;
    if (playerIsArmed && playerState == PLAYER_STATE_JUMP && playerRadius < kKnockOutReach) {
        SpriteRenderer& head = *croc.body[0];
        head.object->SetLocalAngle(0);
        head.sprite = spriteGreenCrocHeadKO;
        // Anything above 0 makes UpdateCroc sink the segments instead of updating them, so the
        // knocked-out picture and its angle stay as set here.
        croc.deathTimer = 1;
        pauseTimer = kKnockOutFreeze;
        // Each chain length pays once. From 0 and 0 the first knock-out pays 100 and the second
        // 200; if scoreCombo then starts again at 0 with maxChain at 2, the next to pay is the
        // third, with 300.
        if (scoreCombo >= maxChain) {
            const int pay = kChainPoints * (scoreCombo + 1);
            playerScore += pay;
            maxChain += 1;
            ShowPoints(Vec2(croc.body[j]->object->Position()), pay);
        }
        scoreCombo += 1;
        HXAudio::PlayStaticSfx(sfxCrocKO);
        return;
    }
    if (playerIsArmed) {
        kills = j == 0 && playerState == PLAYER_STATE_NORMAL;
    } else {
        kills = !tail;
    }
    // Several segments can touch the frog in one tick, and a second touch must not restart
    // genericTimer.
    if (kills && state != HXObjectState(&FistsOfFrog::State_Death)) {
        genericTimer = 0;
        state = &FistsOfFrog::State_Death;
    }
}

void FistsOfFrog::SinkSegment(FOFCroc& croc, int j) {
    const int n = croc.body.Count();
    SpriteRenderer& segment = *croc.body[j];
    croc.deathTimer += HXStage::deltaTime;
    // With five segments the tail goes under when deathTimer reaches 20, the head at 60, and the
    // crocodile is made ready to surface again at 80.
    if (segment.sprite && croc.deathTimer >= kSinkStep * n - kSinkStep * j + kSinkStep) {
        Splash(Vec2(segment.object->Position()));
        segment.sprite = {};
    }
    if (croc.deathTimer >= kSinkStep * n + kSinkRest) {
        croc.deathTimer = croc.appearanceTimer = croc.jumpTimer = 0;
        croc.radius = -croc.startRadius;
        croc.state = CROC_STATE_NORMAL;
    }
}

}  // namespace headlong
