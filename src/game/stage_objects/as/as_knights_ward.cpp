#include "game/stage_objects/as/as_knights_ward.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kShimmerSpeed = 0.15f;  ///< Radians a tick.
constexpr float kShimmerWaves = 2.5f;   ///< Along the line.

}  // namespace

DESCRIBE_CLASS(ASKnightsWard, HXBaseObject) {
    FIELDS(knight, lamp, tether, hbWard, throwBack, liftBelow, tetherSag, tetherShimmer, sfxThrow);
}

void ASKnightsWard::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (throwBack.x == 0) where.ReportAt("throwBack", "`throwBack` must throw a hero off it, to one side");
}

void ASKnightsWard::Tick() {
    if (!HXStage::objectsRegistered) return;
    const bool aboard = KnightAboard();
    if (tether) tether->SetEnabled(aboard);
    if (!aboard) return;
    DrawTether();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        if (HXCollision::CheckOOBB(*this, hbWard, player, player.hbTouch)) ThrowBack(player);
    }
}

// As its beacon does: a knight taken away for good is switched off and never comes back.
bool ASKnightsWard::KnightAboard() const {
    const Object* him = knight.Get();
    if (!him) return false;
    const Ref<HXBaseObject> stageKnight = him->Get<HXBaseObject>();
    return !stageKnight || him->IsActiveInScene() || stageKnight->activationMode != NEVER_ACTIVE;
}

// It hangs from the lamp to him and wavers, so that it reads as his light and not a rope of the rigging.
void ASKnightsWard::DrawTether() {
    if (!tether) return;
    shimmerTimer += kShimmerSpeed * HXStage::deltaTime;
    const Vec3 from = lamp ? lamp->Position() : object->Position();
    const Vec3 to = knight->Position();
    tether->points.resize(kTetherPoints);
    for (int i = 0; i < kTetherPoints; ++i) {
        const float t = static_cast<float>(i) / (kTetherPoints - 1);
        const float along = std::sin(kPi * t);
        const float waver = tetherShimmer * std::sin(shimmerTimer + kShimmerWaves * kPi * t);
        Vec3 at = from + (to - from) * t;
        at.y += along * (waver - tetherSag);
        tether->points[i] = at;
    }
}

void ASKnightsWard::ThrowBack(HXPlayer& player) {
    const bool low = player.position.y < position.y + liftBelow;
    // Off the deck too: a throw that left her standing would end in her next step.
    player.onGround = false;
    player.Fling({throwBack.x, low ? throwBack.y : 0});
    HitSpark::Spawn((player.position + position) * 0.5f);
    HXAudio::PlaySfx(sfxThrow);
}

}  // namespace headlong
