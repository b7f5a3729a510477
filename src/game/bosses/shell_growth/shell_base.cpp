/*
 * Runs the moving parts of a two-halved shell boss for a derived class, whose states change the
 * poses, offsets and timers kept here. Nothing shows until `ShowTheShell` copies poses and offsets
 * to the scene objects, so it has to run after a tick's changes. `SetUpShell` must come first, as
 * it records the rest places that closing returns to. Whether the weak point's box is enabled also
 * decides how blows are answered.
 */
#include "game/bosses/shell_growth/shell_base.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {
namespace {

constexpr float kBlinkAbove = 5;  ///< Ticks of the weak point's invincibility.
constexpr float kBlinkPeriod = 4;
constexpr int kFaceHurt = 2;
constexpr float kCloseSpeed = 4;  ///< Pixels per tick.

}  // namespace

DESCRIBE_CLASS(ShellBase, BossBase) {
    FIELDS(face, faceSprites, topBase, bottomBase, topShell, bottomShell, topShellTeeth, bottomShellTeeth,
           projectileAnimator, sfxShoot, sfxProjectileHit, lidBlock, sfxClang);
}

// The mirror sign applied here is applied again in `ShowTheShell`, so the two cancel: on a
// mirrored body a local x of 30 is kept as -30 and written back as 30.
void ShellBase::SetUpShell() {
    const float mirror = scale.x < 0 ? -1.0f : 1.0f;
    topOffset = topOffsetStart = Vec2(topBase->LocalPosition()) * Vec2(mirror, 1);
    bottomOffset = bottomOffsetStart = Vec2(bottomBase->LocalPosition()) * Vec2(mirror, 1);
}

void ShellBase::ShowPose(const Array<Ref<Object>>& poses, int shown) {
    for (int i = 0; i < poses.Count(); ++i) {
        if (poses[i]->IsActive() != (i == shown)) poses[i]->SetActive(i == shown);
    }
}

void ShellBase::ShowTheShell() {
    ShowPose(topShell, currentTopPose);
    ShowPose(bottomShell, currentBottomPose);
    // The offsets are taken in the world's sense, so that a mirrored machine still sends its top half where
    // its targets lie.
    const float mirror = scale.x < 0 ? -1.0f : 1.0f;
    topBase->SetLocalPosition(topOffset.x * mirror, topOffset.y, topBase->LocalPosition().z);
    bottomBase->SetLocalPosition(bottomOffset.x * mirror, bottomOffset.y, bottomBase->LocalPosition().z);
}

void ShellBase::ShowFace(int sprite) {
    const float blink = childWeakpoint->invincibility;
    // At 8 the remainder is 0 and the hurt face goes on. From 5 down to just above 0 neither
    // branch runs, so the last face stays until the invincibility has run out.
    if (blink > kBlinkAbove && Remainder(blink, kBlinkPeriod) < 1) {
        face->sprite = faceSprites[kFaceHurt];
    } else if (blink <= 0) {
        face->sprite = faceSprites[sprite];
    }
}

std::optional<DamageResult> ShellBase::ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) {
    if (childWeakpoint && childWeakpoint->hbWeakpoint.enabled) return BlowOnTheLid(slot, attacker);
    return std::nullopt;
}

namespace {

/// The check that `attacker` is put to in `slot`, which several classes of attacker may share.
const DamageCheckEntry* EntryOf(DamageSlot slot, const HXBaseObject& attacker) {
    for (const DamageCheckEntry& entry : DamageCheckEntry::All()) {
        // A negative class id is skipped before the registry is asked for its objects.
        if (entry.slot != slot || *entry.classID < 0) continue;
        for (const HXBaseObject& each : StageRegistry::ForEach(*entry.classID)) {
            // Matched by address, so the entry found is one whose class list holds this very
            // attacker.
            if (&each == &attacker) return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// The attacker's own check, put to the top half's plates where they are in place of the body's box.
DamageResult ShellBase::BlowOnTheLid(DamageSlot slot, HXBaseObject& attacker) {
    if (!lidBlock.enabled || !topBase) return NO_DAMAGE;
    const DamageCheckEntry* entry = EntryOf(slot, attacker);
    if (!entry) return NO_DAMAGE;
    const Vec3 at = topBase->LocalPosition();
    const HXHitBox body = hbBlock;
    // The check is handed only the two objects, so the body's own box is lent the plates' bounds
    // for the call and must be put back before any return.
    hbBlock = {lidBlock.left + at.x, lidBlock.top + at.y, lidBlock.right + at.x, lidBlock.bottom + at.y,
               true};
    const DamageResult result = entry->check(*this, attacker);
    hbBlock = body;
    // Only a block gets through: a check that would have done damage here still counts as none.
    if (result != BLOCKED) return NO_DAMAGE;
    HXAudio::PlaySfx(sfxClang);
    return BLOCKED;
}

// Exactly one of the two boxes is enabled afterwards, and `ReplaceDamageCheck` reads the second as
// the sign that the shell is open.
void ShellBase::SetWeakpointOpen(bool open) {
    childWeakpoint->hbBlock.enabled = !open;
    childWeakpoint->hbWeakpoint.enabled = open;
}

void ShellBase::OnKnockOut() {
    face->sprite = faceSprites[kFaceHurt];
}

void ShellBase::ShowAllTeeth() {
    for (const Ref<Object>& tooth : topShellTeeth) tooth->SetActive(true);
    for (const Ref<Object>& tooth : bottomShellTeeth) tooth->SetActive(true);
}

bool ShellBase::CloseShellAt(float rest) {
    const float dt = HXStage::deltaTime;
    const float oldY = position.y;
    position.y = Min(position.y + kCloseSpeed * dt, rest);
    // The offset is measured from the body, so the body's own rise is taken off as well. With a
    // `deltaTime` of 1 and a rise of 4, it shrinks by 8 and the half comes down 4 in the world.
    topOffset.y = Max(topOffset.y - (kCloseSpeed - (oldY - position.y)) * dt, topOffsetStart.y);
    // `Min` and `Max` land both values exactly on their rests, so these comparisons do come to an
    // end.
    if (topOffset.y > topOffsetStart.y || position.y < rest) return false;
    ShowAllTeeth();
    currentTopPose = POSE_MID;
    SetWeakpointOpen(false);
    return true;
}

// `next` is the caller's own counter. It stops at the count, and further calls then fire nothing
// until it is reset.
bool ShellBase::FireTooth(const Array<Ref<Object>>& teeth, int& next, float ySpeed) {
    if (next >= teeth.Count()) return false;
    Action_ToothMissile(teeth[next], ySpeed);
    teeth[next]->SetActive(false);
    ++next;
    return true;
}

void ShellBase::Action_ToothMissile(Ref<Object> source, float ySpeed) {
    const Ref<ProjectileBasic> tooth = SpawnShot({.at = Vec2(source->Position()),
                                                  .velocity = {0, ySpeed},
                                                  .direction = direction,
                                                  .angle = ySpeed > 0 ? 180.0f : 0.0f,
                                                  .look = projectileAnimator,
                                                  .ending = HXExplodeType::EXPLOSION,
                                                  .sfxExplode = sfxProjectileHit,
                                                  .owner = this,
                                                  .faction = faction,
                                                  .attackPower = kToothPower});
    // The spawn may yield no missile, yet the sound plays and `FireTooth` still hides the tooth
    // and counts it as fired.
    if (tooth) {
        tooth->explodeTimer = kToothLife;
        tooth->gravityStrength = 0;
        OnToothFired(*tooth);
    }
    HXAudio::PlaySfx(sfxShoot);
}

float ShellBase::Bob() const {
    return kBobHeight * SinDeg(floatTimer);
}

void ShellBase::AdvanceBob() {
    floatTimer += kBobDegrees * HXStage::deltaTime;
    // One subtraction is enough while a step stays under a full turn: 358 plus 4 wraps to 2.
    if (floatTimer >= 360) floatTimer -= 360;
}

// With `k` 10 and a `frameScale` of 1, going from 0 to 100 gives 10, then 19. A `frameScale` of 2
// doubles the divisor, so each step is about half as long. The divisor must not be zero.
float ShellBase::Ease(float x, float target, float k) {
    const float divisor = k * HXStage::frameScale;
    return ((divisor - 1) * x + target) / divisor;
}

void ShellBase::MoveRapid(float k) {
    const float divisor = k * HXStage::frameScale;
    const float oldX = position.x;
    position.x = ((divisor - 1) * oldX + targetXBottom) / divisor;
    // Eases the top half's place in the world, then takes off the body's new x. With a divisor of
    // 20, a body going from 0 towards 40 reaches 2; a top offset of 10 bound for 110 stands at 15
    // in the world, so the offset becomes 13.
    topOffset.x = (targetXTop + (divisor - 1) * (topOffset.x + oldX - position.x) - position.x) / divisor;
}

void ShellBase::RapidTeeth() {
    toothTimer += HXStage::deltaTime;
    if (toothTimer < kFirstRapidTooth) return;
    // Rewinding from 60 to 40 rather than to 0 makes later teeth follow every 20 ticks.
    toothTimer -= kRapidToothSpacing;
    // With both timers started at 0 and the flag flipped every 40 ticks, the halves fire in pairs:
    // top at 60 and 80, bottom at 100 and 120.
    const bool topTurn = genericFlag ? genericTimer >= kRapidToothSpacing : genericTimer < kRapidToothSpacing;
    // A top half with no teeth left gives its turn to the bottom one, but not the other way round.
    if (topTurn && FireTooth(topShellTeeth, currentTooth, -kToothSpeed)) return;
    FireTooth(bottomShellTeeth, currentToothB, kToothSpeed);
}

}  // namespace headlong
