/*
 * Swings a cocoon on a chain whose shape is worked out from a single phase rather than simulated.
 * The cocoon's states advance that phase and place the body, while each link, an enemy of its own,
 * asks HangingPoint for its place through CheckParent, so body and chain follow one formula. The
 * links answer only through their health: once none holds, SwingUpdate starts the cocoon's fall
 * and raises `releaseChildObjects`, on which each link takes a share of its velocity and lets go.
 * Both of the cocoon's living states share `shootTimer`, first as the wait for a drop and then as
 * the length of it.
 */
#include "game/enemies/crawlers/cocoon.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBombBelow = 16;
constexpr float kBombWarningTicks = 80;
constexpr Vec2 kBombWarningBox{64, 64};
constexpr float kCrystalSpeed = 5;
constexpr Fan kCrystalFan{.count = 3, .first = 55, .last = 125};
constexpr float kReleaseShare = 0.2f;  ///< Of the cocoon's speed, for each link number.
constexpr float kLinkDebrisSpread = 6;
constexpr float kLinkDebrisRise = 3;  ///< More for each piece.
constexpr float kLinkDebrisLeastLift = 4;
constexpr float kLinkDebrisMostLift = 6;

}  // namespace

DESCRIBE_CLASS(CocoonSegment, EnemyBase) {
    FIELDS(sfxHit, destroyedSprite);
}

DESCRIBE_CLASS(Cocoon, EnemyBase) {
    FIELDS(segments, swingOffset, swingIntensity, swingSpeed, hbAttack, pfSegment, sfxShoot, shootFlag);
}

// The cocoon.

void Cocoon::Begin() {
    // The anchor has to be read before the first swing, since SwingUpdate moves `position` to the
    // hanging body.
    startX = Vec2(object->Position()).x;
    startY = Vec2(object->Position()).y;
    // CreateSegments loops over this size, so the list is sized first. A negative count is taken
    // as no links.
    segmentRef.assign(static_cast<size_t>(std::max(segments, 0)), nullptr);
    createdChildObjects = false;
    CreateSegments();
    RegularEnemy::Begin();
}

void Cocoon::CreateSegments() {
    // Begin, Tick and OnActivation all call this, and the flag lets only the first call make
    // links. It is raised even when there is no prefab, so that case is not tried again.
    if (createdChildObjects) return;
    for (int i = 0; i < static_cast<int>(segmentRef.size()); ++i) {
        if (segmentRef[i] || !pfSegment) continue;
        const Ref<CocoonSegment> link = links.Make(pfSegment, HangingPoint(i)).As<CocoonSegment>();
        // A link needs its parent and number to hang: CheckParent takes an empty parent as the
        // sign to fall.
        link->parentObject = this;
        link->segmentID = i;
        segmentRef[i] = link;
    }
    createdChildObjects = true;
}

void Cocoon::Tick() {
    if (!HXStage::objectsRegistered) return;
    CreateSegments();
    links.Validate();
    if (state == &EnemyBase::State_Frozen) StingTouchingPlayers();  // in the ice it still stings
    RegularEnemy::Tick();
}

void Cocoon::OnActivation() {
    RegularEnemy::OnActivation();
    CreateSegments();
    links.Validate();
    links.FollowOwner(true);
}

void Cocoon::OnDeactivation() {
    RegularEnemy::OnDeactivation();
    links.FollowOwner(false);
}

// Every link's angle is measured at the anchor, not at the link above, and the lag alone bends the
// chain. With an intensity of 30 and a phase of 90, link 2 uses phase 60, which gives a swing of
// about 26 degrees; at 56 pixels of chain it hangs about 25 to the side and 50 down.
Vec2 Cocoon::HangingPoint(int link) const {
    const float swing = swingIntensity * SinDeg(swingOffset - CocoonSegment::kLag * static_cast<float>(link));
    const float length = static_cast<float>(link) * CocoonSegment::kLinkLength;
    return {startX + SinDeg(swing) * length, startY - CosDeg(swing) * length};
}

void Cocoon::State_Default() {
    if (InView()) {
        shootTimer += HXStage::deltaTime;
        // The timer starts at 50, so the first drop comes after little more than 10 ticks in view.
        // Leaving the view sets it to 0, and the full wait then applies.
        if (shootTimer > kDropEvery) {
            shootTimer = 0;
            hasShot = false;
            animator->Play("Shooting");
            state = &Cocoon::State_Shooting;
        }
    } else {
        shootTimer = 0;
    }
    SwingUpdate();
    StingTouchingPlayers();
    InteractWithObjects();
}

// Only the bottom and the sides are tested, so a cocoon above the top of the view still counts as
// in view.
bool Cocoon::InView() const {
    const HXCamera& camera = *HXCamera::stageCamera;
    return position.y > camera.bottom && position.x > camera.left + kViewInset &&
           position.x < camera.right - kViewInset;
}

// It holds the drop, bomb or no bomb, until someone comes near enough to see it through.
void Cocoon::State_Shooting() {
    if (HasPlayerNear()) shootTimer += HXStage::deltaTime;
    // `hasShot` limits it to one bomb for each stay in this state, however many ticks the clip
    // holds the flag up.
    if (shootFlag && !hasShot) DropBomb();
    if (shootTimer > kDropLength) {
        shootTimer = 0;
        state = &Cocoon::State_Default;
        hasShot = false;
    }
    SwingUpdate();
    StingTouchingPlayers();
    InteractWithObjects();
}

// Only the nearest player is considered, and within the search only the sideways gap matters, not
// the height.
bool Cocoon::HasPlayerNear() const {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, 1000);
    return player && !player->IsKOd() && Abs(player->position.x - position.x) < kDropReach;
}

void Cocoon::DropBomb() {
    // Marked before the bomb is made, so a failed spawn still uses up this drop instead of trying
    // again, with its sound, on the next tick.
    hasShot = true;
    HXAudio::PlaySfx(sfxShoot);
    const Ref<StingerBomb> bomb = StingerBomb::Spawn(position - Vec2(0, kBombBelow));
    if (!bomb) return;
    bomb->velocity.y = -kBombSpeed;
    bomb->faction = faction;
    AttackWarning{.parent = bomb->object,
                  .size = kBombWarningBox,
                  .ticks = kBombWarningTicks,
                  .top = true,
                  .bottom = true}
        .Show();
}

void Cocoon::SwingUpdate() {
    // The body hangs one link length past the last link: with 3 links at 0, 28 and 56 pixels, it
    // is at 84. Link 0 sits on the anchor itself.
    const Vec2 body = HangingPoint(segments);
    offsetX = body.x - startX;
    offsetY = body.y - startY;
    position = body;
    // Whole turns do not change the sine, so the phase can be kept small without a jump in the
    // swing.
    swingOffset = Remainder(swingOffset + swingSpeed * HXStage::deltaTime, 360);
    if (SegmentCheck()) return;
    // The last link has broken.
    health = 0;
    HXAudio::PlaySfx(sfxKO);
    animator->Play("Destroyed");
    state = &Cocoon::State_Death;
    releaseChildObjects = true;
    activationMode = ALWAYS_ACTIVE;
}

// An empty entry counts as holding, so a cocoon whose links were never made for want of a prefab
// stays up. With no entries at all the answer is false, and it falls on its first swing.
bool Cocoon::SegmentCheck() const {
    for (const Ref<CocoonSegment>& link : segmentRef) {
        if (!link || link->health > 0) return true;
    }
    return false;
}

void Cocoon::StingTouchingPlayers() const {
    HazardHit touch = HazardHit::Touch(hbAttack, {.damage = kTouchDamage, .rule = PendingHurt::ADD});
    touch.sparks = false;
    touch.Strike(*this);
}

void Cocoon::OnHit(DamageResult result) {
    // A hit can kill the cocoon while links still hold. SwingUpdate's own release is not reached
    // that way, so the chain is let go here.
    if (result == KILLED) releaseChildObjects = true;
}

void Cocoon::ShapeDebris(Debris& piece, int /*sprite*/) {
    piece.playSound = false;
}

void Cocoon::DropReward() {
    Action_ReleaseCrystals();
    RegularEnemy::DropReward();
}

void Cocoon::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>(kCrystalFan, {.at = position, .speed = Vec2(kCrystalSpeed)});
}

// A link.

void CocoonSegment::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    RegularEnemy::Begin();
}

void CocoonSegment::State_Default() {
    CheckParent();
    // CheckParent may just have started the link's death. Without this test a hit in the same tick
    // could put the falling link back into State_Deactivated.
    if (state != &CocoonSegment::State_Default) return;
    InteractWithObjects();
}

// A broken link takes no more hits but still follows the swing, and falls with the rest of the
// chain.
void CocoonSegment::State_Deactivated() {
    CheckParent();
}

// Letting go takes two ticks: the first copies the velocity and clears the parent, the next finds
// no parent and starts the fall.
void CocoonSegment::CheckParent() {
    if (!parentObject) {
        health = 0;
        state = &CocoonSegment::State_Death;
        return;
    }
    position = parentObject->HangingPoint(segmentID);
    if (parentObject->releaseChildObjects) {
        // Read before the parent is cleared. Link 3 takes 0.6 of the cocoon's velocity and link 0
        // none, so the links nearer the body keep closer to its fall.
        velocity = parentObject->velocity * (static_cast<float>(segmentID) * kReleaseShare);
        parentObject = nullptr;
    }
}

void CocoonSegment::InteractWithObjects() {
    switch (DamageCheck()) {
        case KILLED:
            flash.Hit();
            HXAudio::PlaySfx(sfxKO);
            if (spriteRenderer) spriteRenderer->sprite = destroyedSprite;
            SmokeBlast::Spawn(Vec2(object->Position()));
            // Not the death state: the link stays on the chain, and its spent health is what
            // SegmentCheck looks for.
            state = &CocoonSegment::State_Deactivated;
            break;
        case DAMAGED:
            flash.Hit();
            HXAudio::PlaySfx(sfxHit);
            break;
        default: break;  // a link cannot be frozen
    }
}

void CocoonSegment::State_Death() {
    const float t = HXStage::deltaTime;
    velocity.y -= kDeathGravity * t;
    position += velocity * t;
    angle -= deathSpinSpeed * t;
    if (!HXCollision::CheckTerrainCircleThroughPlatforms(*this, kDeathProbe)) return;
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
    Explosion::Spawn(position);
    HXStage::DestroyStageObject(this);
    HXAudio::PlaySfx(sfxExplode);
}

void CocoonSegment::Action_Debris(int sprite) {
    const float sideways = Random::Float(-kLinkDebrisSpread, kLinkDebrisSpread);
    const float lift = Random::Float(kLinkDebrisLeastLift, kLinkDebrisMostLift);
    // Later pieces fly higher: piece 0 rises at 4 to 6, piece 2 at 10 to 12.
    if (const Ref<Debris> piece =
            Debris::Throw(position, {sideways, kLinkDebrisRise * static_cast<float>(sprite) + lift},
                          debrisSprites[sprite])) {
        piece->playSound = false;
    }
}

}  // namespace headlong
