/*
 * Counts down while `spamming` is set and launches one background missile, with a flash, at each
 * expiry. `Spam` draws a single point for both, then lets the sign of the object's x scale choose
 * the launcher's turn, the missile's angle and the flash's angle. The missile is set up after it
 * is spawned and from there flies by its own `Tick`.
 */
#include "game/bosses/titan_armor/missile_spammer.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/titan_armor/titan_bg_missile.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kLeastClimb = 30;  ///< Degrees off the launcher's turn.
constexpr float kMostClimb = 90;

}  // namespace

DESCRIBE_CLASS(MissileSpammer, Component) {
    FIELDS(time, interval, spamming, wobbleAmount, wobbleSpeed, speed, range, col1, col2, layer);
}

void MissileSpammer::CheckContent(const Node& where) const {
    if (interval <= 0) where.ReportAt("interval", "`interval` must be above 0 seconds");
    if (speed <= 0) where.ReportAt("speed", "its missiles need a `speed` above 0 pixels a tick");
}

void MissileSpammer::Tick() {
    x = object->Scale().x;
    // Launched before the pools are ready, its missiles would take the place of others.
    if (!spamming || !StageTime::objectsRegistered) return;
    // The countdown stands still while `spamming` is off, and any overshoot is dropped at the
    // reset, so at most one missile leaves per tick.
    time -= StageTime::deltaTime / StageTime::kTicksPerSecond;
    if (time > 0) return;
    time = interval;
    Spam();
}

void MissileSpammer::Spam() {
    const float s = object->Scale().x;
    const Vec2 at =
        Vec2(object->Position()) + Vec2(Random::Float(-range.x, range.x), Random::Float(-range.y, range.y));
    const Ref<TitanBGMissile> missile = TitanBGMissile::Spawn(at);
    if (missile) {
        object->SetLocalAngle(s < 0 ? 0 : 180);
        const float climb = Random::Float(kLeastClimb, kMostClimb);
        // The launcher's own object was just turned, and the missile builds on that angle: a
        // `climb` of 40 gives 220 degrees at a positive scale and -40 at a negative one.
        missile->angle = object->LocalAngle() + (s > 0 ? climb : -climb);
        missile->wobbleAmount = wobbleAmount * Random::Float(0.5f, 1.5f);
        missile->wobbleSpeed = wobbleSpeed;
        missile->speed = speed * Random::Float(0.8f, 1.2f);
        missile->dir = s < 0 ? 1 : -1;
        // `TitanBGMissile::Tick` turns from the object's angle, not from `angle`, so the object
        // must hold the launch angle too.
        missile->object->SetAngle(missile->angle);
        missile->SetColour(Lerp(col1, col2, Random::Float(0, 1)));
    }
    const Ref<ShapedExplosion> flash = ShapedExplosion::Spawn(at);
    if (!flash) return;
    flash->object->SetLayer(object->Layer());
    flash->object->SetLocalAngle(s < 0 ? -90 : 90);
    flash->angle = flash->object->LocalAngle();
    flash->object->SetLocalPosition(Vec3(Vec2(flash->object->LocalPosition()), object->Position().z));
    if (const Ref<SpriteRenderer> sprite = flash->object->Get<SpriteRenderer>()) sprite->sortingOrder = layer;
}

}  // namespace headlong
