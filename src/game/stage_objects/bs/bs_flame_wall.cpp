/*
 * Moves a solid block between the two ends of its range, with `pauseTimer` choosing each tick
 * between Drive and Rest. Drive lights the trailing flames, moves the block and starts the pause
 * on arrival; Rest puts all flames out, counts the pause down and turns the block round. After
 * either, the transform is brought up to date, then players are met with the distance moved, and
 * last the flame boxes are tested against heroes and item boxes.
 */
#include "game/stage_objects/bs/bs_flame_wall.hpp"
#include "game/player/pending_hurt.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/solid_body.hpp"
#include "game/items/boxes/item_box.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

// `pauseTimer` is listed with the settings, so a wall can begin at rest. Rest ends by reversing,
// so such a wall first drives opposite to the direction it began with.
DESCRIBE_CLASS(BSFlameWall, HXBaseObject) {
    FIELDS(walkRange, hbFire, fireAnimator, moveSpeed, pauseDelay, sfxStart, sfxStop, pauseTimer);
}

void BSFlameWall::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // Drive, Rest and Light index both arrays up to `kFlames` without testing their length. A
    // single empty animator is allowed for, since it is tested before each use.
    if (hbFire.Count() != kFlames) where.ReportAt("hbFire", "a flame wall needs four flame boxes");
    if (fireAnimator.Count() != kFlames) where.ReportAt("fireAnimator", "a flame wall needs four flames");
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "a flame wall needs a `moveSpeed` above 0");
    if (walkRange.right <= walkRange.left) where.ReportAt("walkRange", "its `walkRange` needs a width");
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID || !object->Get<BoxCollider>())
        where.Report("a flame wall is a solid block: tag it \"Terrain Solid\" and give it a box collider");
    for (const Ref<Animator>& flame : fireAnimator) {
        if (flame && (!flame->HasState("flame_on") || !flame->HasState("flame_off")))
            where.ReportAt("fireAnimator", "each flame's animator needs \"flame_on\" and \"flame_off\"");
    }
}

void BSFlameWall::Begin() {
    start = position;
    colliderPlatform = object->Get<Collider>();
    hbSolid = SolidBody::SolidBoxOf(*object);
    StageObject::Begin();
    object->SetActive(false);
}

std::pair<int, int> BSFlameWall::FlamesFor(HXDirection way) {
    return way == FACING_RIGHT ? std::pair{FIRE_TOPLEFT, FIRE_BOTTOMLEFT}
                               : std::pair{FIRE_TOPRIGHT, FIRE_BOTTOMRIGHT};
}

void BSFlameWall::Tick() {
    const Vec2 old = position;
    if (pauseTimer <= 0) {
        Drive();
    } else {
        Rest();
    }
    UpdateTransform();
    SolidBody{.body = *this, .platform = colliderPlatform, .solid = hbSolid}.MeetPlayers(position - old);
    for (HXPlayer& player : HXPlayer::Active()) Burn(player);
    BreakBoxes();
}

void BSFlameWall::Drive() {
    Light(direction);
    const float way = SignOf(direction);
    position.x += way * moveSpeed * HXStage::deltaTime;
    dustTimer += HXStage::deltaTime;
    if (dustTimer >= kDustSpacing) {
        dustTimer = 0;
        const auto [top, bottom] = FlamesFor(direction);
        // The dust trails after the wall: at a `moveSpeed` of 8 to the right it drifts right at 3.
        // Below 5 the sign turns, and it blows away backwards.
        const float speed = way * (moveSpeed - kDustSlowdown);
        Puff(top, speed);
        Puff(bottom, speed);
    }
    // Both ends stop the block where its side meets the edge of the range.
    const float limit = direction == FACING_RIGHT ? start.x + walkRange.right - hbSolid.right
                                                  : start.x + walkRange.left + hbSolid.right;
    // With a start at x 1000, a range of -200 to 200 and `hbSolid.right` 32, the stops are 1168
    // and 832. `hbSolid.right` serves as the half width on both sides, so the box has to be
    // centred on the object.
    if (direction == FACING_RIGHT ? position.x < limit : position.x > limit) return;
    position.x = limit;
    pauseTimer = pauseDelay;
    HXAudio::PlaySfx(sfxStop);
}

void BSFlameWall::Rest() {
    for (int i = 0; i < kFlames; ++i) {
        if (fireAnimator[i]) fireAnimator[i]->Play("flame_off");
        hbFire[i].enabled = false;
    }
    pauseTimer -= HXStage::deltaTime;
    if (pauseTimer > 0) return;
    direction = Opposite(direction);
    Light(direction);
    HXAudio::PlaySfx(sfxStart);
}

// This only lights flames; putting them out is left to Rest. A change of direction therefore has
// to pass through Rest, or the old pair would burn on beside the new one.
void BSFlameWall::Light(HXDirection way) {
    const auto [top, bottom] = FlamesFor(way);
    for (const int flame : {top, bottom}) {
        if (fireAnimator[flame]) fireAnimator[flame]->Play("flame_on");
        hbFire[flame].enabled = true;
    }
}

void BSFlameWall::Puff(int flame, float speed) const {
    if (!fireAnimator[flame]) return;
    Dust::Blow({.at = Vec2(fireAnimator[flame]->object->Position()), .velocity = {speed, 0}});
}

// A hit already queued this frame is not made worse by the flame, only made at least a burn.
void BSFlameWall::Burn(HXPlayer& player) const {
    for (const HXHitBox& flame : hbFire) {
        // Tested again before each flame, so a hero made invincible by one is spared the rest.
        if (player.invincibilityTime > 0) return;
        if (!HXCollision::CheckOOBB(*this, flame, player, player.hbTouch)) continue;
        PendingHurt{.damage = kBurn, .element = HXResources::ELEMENT_FIRE}.On(player,
                                                                              HurtSource::Box(*this, flame));
        player.Action_HitSpark(*this);
    }
}

void BSFlameWall::BreakBoxes() {
    for (ItemBox& box : ItemBox::Active()) {
        for (const HXHitBox& flame : hbFire) {
            if (!box.hbSolid.enabled || !HXCollision::CheckOOBB(*this, flame, box, box.hbSolid)) continue;
            box.targetObject = nullptr;
            box.BoxHit();
            // Keeps the other flames, and later ticks, from hitting the same box again.
            box.hbSolid.enabled = false;
        }
    }
}

}  // namespace headlong
