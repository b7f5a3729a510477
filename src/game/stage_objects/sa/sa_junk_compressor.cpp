#include "game/stage_objects/sa/sa_junk_compressor.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/sa/sa_junk_cube.hpp"

namespace headlong {
namespace {

constexpr float kShakeTicks = 24;
constexpr float kShakeReach = 5;  ///< Pixels.
constexpr float kCameraShake = 5;
constexpr float kLaunchSpeed = -20;  ///< Straight down.

}  // namespace

DESCRIBE_CLASS(SAJunkCompressor, HXBaseObject) {
    FIELDS(hbTouch, sfxTouch, sfxLaunch);
}

void SAJunkCompressor::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "a compressor needs its box, or it never catches anyone");
}

void SAJunkCompressor::Begin() {
    start = Vec2(object->Position());
    StageObject::Begin();
    // It runs only while the stage's range activation has it on.
    object->SetActive(false);
}

void SAJunkCompressor::Tick() {
    CatchPlayers();
    Shake();
    SwallowDebris();
}

void SAJunkCompressor::CatchPlayers() {
    hold.LetGoIfTaken();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        const bool touches = HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch);
        const bool isTarget = &player == targetPlayer.Get();
        if (touches && !isTarget) {
            // A second hero caught takes the first one's place; the first is handed back, not left rolled up.
            if (hold.Rider()) hold.Release({.velocity = Vec2(0), .onGround = false});
            hold.Take(player, HXPlayer::HoldFor::Ride);
            player.SetPlayerAnimation("Rolling");
            player.velocity = {};
            hold.Place(position);
            targetPlayer = &player;
            shakeTimer = kShakeTicks;
            HXAudio::PlaySfx(sfxTouch);
        } else if (!touches && isTarget) {
            targetPlayer = nullptr;
        }
    }
}

void SAJunkCompressor::Shake() {
    if (shakeTimer <= 0) return;
    shakeTimer -= HXStage::deltaTime;
    HXCamera::Shake(kCameraShake);
    if (shakeTimer > 0) {
        position = start + kShakeReach * Vec2(std::sin(shakeTimer), std::cos(shakeTimer));
        return;
    }
    position = start;
    Launch();
}

void SAJunkCompressor::Launch() {
    if (targetPlayer && hold.Rider() == targetPlayer.Get()) {
        targetPlayer->SetPlayerAnimation("Rolling");
        hold.Release({.velocity = Vec2(0, kLaunchSpeed), .onGround = false});
    } else if (hold.Rider()) {
        // Its rider slipped out of the box while it shook: handed back where it is, with no launch.
        hold.Release({.onGround = false});
    }
    HXAudio::PlaySfx(sfxLaunch);
}

void SAJunkCompressor::SwallowDebris() {
    if (!SAJunkCubeDebris::IsRegistered()) return;
    // Gathered first, since each one swallowed leaves the list being walked.
    Array<Ref<SAJunkCubeDebris>> swallowed;
    for (SAJunkCubeDebris& piece : SAJunkCubeDebris::Active()) {
        if (HXCollision::CheckOOBB(*this, hbTouch, piece, piece.hbTouch)) swallowed.push_back(&piece);
    }
    for (const Ref<SAJunkCubeDebris>& piece : swallowed) piece->Despawn();
}

}  // namespace headlong
