/*
 * Moves a mine round the spin tower by turning the parent of its mount point and copying the
 * point's x and depth. Depth then decides the rest of the tick: behind the tower the mine is only
 * recoloured, in front it also looks for a hero and explodes on the first one. The tower fills in
 * tower, root and mp after spawning, and Explode gives the mount back.
 */
#include "game/stage_objects/lt/lt_rail_mine.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"

namespace headlong {
namespace {

constexpr float kBlastShake = 15;

}  // namespace

DESCRIBE_CLASS(LTRailMine, HXBaseObject) {
    FIELDS(frontColour, backColour, sfxExplode, hbDetect);
}

void LTRailMine::CheckContent(const Node& where) const {
    if (!hbDetect.enabled) where.ReportAt("hbDetect", "a rail mine that nothing can touch never bursts");
}

void LTRailMine::Begin() {
    sprite = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

void LTRailMine::Tick() {
    if (!tower) return;
    // By the engine's clock and the tower's target speed, so that it circles on as the tower slows and stops.
    currentAngle += Time::deltaTime * tower->rotSpeed;
    root->Parent()->SetRotation(glm::angleAxis(glm::radians(currentAngle), Vec3(0, 1, 0)));
    position.x = root->Position().x;
    // Height is left alone: it stays as the tower set it at spawning.
    const Vec3 at = object->Position();
    object->SetPosition(at.x, at.y, root->Position().z);
    if (object->Position().z > kBehindTower) {
        sprite->color = backColour;
        sprite->sortingOrder = -1;
        return;
    }
    sprite->color = frontColour;
    sprite->sortingOrder = 1;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbDetect, player, player.hbTouch)) continue;
        Explode();
        // Explode has despawned the mine, so no further hero may be tested.
        return;
    }
}

void LTRailMine::Explode() {
    HXCamera::Shake(kBlastShake);
    HXAudio::PlaySfx(sfxExplode);
    BigExplosion::Spawn(position);
    // Has to come before mp is cleared, or the mount could not be found and would stay taken.
    // Clearing tower then makes Tick return at its first line.
    if (tower && tower->minePositions.HasIndex(mp)) tower->minePositions[mp].inUse = false;
    tower = nullptr;
    root = nullptr;
    mp = -1;
    Despawn();
}

}  // namespace headlong
