#include "game/stage_objects/zl/zl_scrambler.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSpacing = 120;  ///< Degrees between arms, and between the sub-arms of one.

}  // namespace

DESCRIBE_CLASS(ZLScrambler, HXBaseObject) {
    FIELDS(arms, subArms, capsules);
}

void ZLScrambler::CheckContent(const Node& where) const {
    if (subArms.Count() != arms.Count() * kSubArms || capsules.Count() != subArms.Count())
        where.Report("a scrambler needs three `subArms` to each arm and a capsule to each sub-arm");
}

void ZLScrambler::Begin() {
    for (const Ref<Object>& capsule : capsules) colliderPlatform.push_back(capsule->Get<Collider>());
    before.resize(capsules.size());
    StageObject::Begin();
}

void ZLScrambler::Tick() {
    for (int k = 0; k < capsules.Count(); ++k) before[k] = Vec2(capsules[k]->Position());
    Pose(HXStage::platformTimer);
    for (int k = 0; k < capsules.Count(); ++k) {
        if (!colliderPlatform[k]) continue;
        // No platform speed: a jump from a capsule leaves at the hero's own.
        const Vec2 moved = Vec2(capsules[k]->Position()) - before[k];
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.colliderGround == colliderPlatform[k]) player.position += moved;
        }
    }
}

void ZLScrambler::Pose(float t) {
    // Arm, sub-arm and capsule turns add up to nothing, so each capsule stays level.
    const float s = direction == FACING_LEFT ? -1.0f : 1.0f;
    for (int i = 0; i < arms.Count(); ++i) {
        const float arm = s * (-t - kSpacing * static_cast<float>(i));
        arms[i]->SetLocalAngle(arm);
        for (int j = 0; j < kSubArms; ++j) {
            const int k = kSubArms * i + j;
            const float sub = s * (kSpacing * static_cast<float>(j) + 2 * t);
            subArms[k]->SetLocalAngle(sub);
            capsules[k]->SetLocalAngle(-arm - sub);
        }
    }
}

}  // namespace headlong
