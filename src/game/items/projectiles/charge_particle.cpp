/*
 * Flies a mote of light from a ring into its centre. DrawInto picks the start and the target, Tick
 * advances the mote's share of the way, and Show derives colour and size from that same share
 * until the mote despawns at the end.
 */
#include "game/items/projectiles/charge_particle.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kStartAlpha = 0.2f;
constexpr float kEndScale = 0.1f;

}  // namespace

DESCRIBE_CLASS(ChargeParticle, HXBaseObject) {
    FIELDS(speed, endCol);
}

void ChargeParticle::DrawInto(Vec2 at, float radius, float speed) {
    const float turn = static_cast<float>(Random::Int(0, 360));
    const Vec2 from = at + radius * Vec2(CosDeg(turn), SinDeg(turn));
    const Ref<ChargeParticle> mote = Spawn(from);
    if (!mote) return;
    mote->fromPos = from;
    mote->toPos = at;
    mote->speed = speed;
}

void ChargeParticle::Create() {
    StageObject::Create();
    sprite = object->Get<SpriteRenderer>();
    // Taken once, before Show changes the colour, so a reused mote starts from the authored one.
    startCol = sprite->color.WithAlpha(kStartAlpha);
    sprite->color = startCol;
}

void ChargeParticle::ObjectCreated() {
    StageObject::ObjectCreated();
    fromPos = position;
    toPos = {};
    prog = distance = 0;
    Show();
}

void ChargeParticle::Tick() {
    if (distance == 0 && toPos != Vec2()) distance = Distance(fromPos, toPos);
    // Without a target, or with a start that lies on it, the division below would be by zero.
    if (distance == 0) return;
    // At 640 pixels per second, a path of 64 pixels takes a tenth of a second.
    prog = Clamp01(prog + speed / distance * StageTime::deltaTime / StageTime::kTicksPerSecond);
    position = Lerp(fromPos, toPos, prog);
    Show();
    if (prog >= 1) Despawn();
}

void ChargeParticle::Show() {
    sprite->color = Lerp(startCol, endCol, prog);
    const float size = Lerp(1.0f, kEndScale, prog);
    object->SetLocalScale(size, size);
}

}  // namespace headlong
