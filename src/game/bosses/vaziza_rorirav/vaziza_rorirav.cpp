#include "game/bosses/vaziza_rorirav/vaziza_rorirav.hpp"

#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav_pilot.hpp"
#include "game/gimmicks/platforms/hx_collapsing_platform.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/boss_icicle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBobRate = 2;           ///< Degrees of its bob a tick,
constexpr float kRaysRate = 0.5f;       ///< and of the light rays' turn.
constexpr float kPlantedDepth = 80;     ///< Pixels that its body stands lower, planted.
constexpr float kPlantedLift = 0.2f;    ///< Of the longer fist's thrust, that lifts the planted body.
constexpr float kPlantedRingY = -30;    ///< Pixels, of the shoulder rings, planted.
constexpr Vec2 kPlantedArm{40, -72};    ///< Of each arm from its ring, outward and down, planted.
constexpr float kHandBelowArm = 40;     ///< Pixels, of a fist drawn back.
constexpr float kRingsFromBody = 80;    ///< Pixels to either side, of the middle of each boulder ring.
constexpr float kRingNarrowing = 96;    ///< Pixels less across than up and down.
constexpr float kRingDepth = 10;        ///< Of a boulder, toward or away from the viewer.
constexpr float kHurtBlink = 4;         ///< Ticks, of the machine's blink while a pilot is hurt,
constexpr float kBlinkAbove = 5;        ///< while its invincibility is above this.
constexpr float kKnockedOutGuard = 65;  ///< Ticks of invincibility for the pilot left, as the other falls.
constexpr Vec2 kThrownOff{4, 4};        ///< Vezar's speed as the boulders scatter, backward and up.
constexpr float kDoorAway = 9999;       ///< Pixels up, where the door waits before the fight.
constexpr float kDoorPassed = 36;       ///< Pixels of the hero's back past the door's middle.
constexpr float kStarCardBelow = 200;   ///< Pixels, beyond the walls' parting, below the room's middle.
constexpr float kFacingMargin = 10;     ///< Pixels to either side of Avu within which it keeps its facing.

}  // namespace

DESCRIBE_CLASS(VazizaRorirav, BossBase) {
    FIELDS(rockCount, rockDistanceColor, chargeSpikeDistance, chargeSpikeDensity, chargeSpeed,
           groundPoundSpots, walkRange, terrainRetractionLength, platformRetractionLength, stopTimerOnDeath,
           topWeakpoint, bottomWeakpoint, punch, topAnimator, bottomAnimator, pfBoulder, pfChargeSpike,
           chargeCrystal, lightRays, terrain, platforms, collapsingPlatforms, bossDoor, bossDoorParted,
           sfxGroundPound, sfxWarp, sfxQuake, rockSpeed, rockRadius, vaBottomSmallHitInterval);
    EVENTS(Action_AvuFacePlayer, Action_VezarFacePlayer);
}

namespace {

/// Whether a clip of `clips` named `state` calls `method`.
bool ClipCalls(const Animator& clips, std::string_view state, std::string_view method) {
    const AnimatorController* controller = clips.Controller().Get();
    const int found = controller ? controller->FindState(state) : -1;
    if (found < 0) return false;
    for (const ClipEvent& event : controller->states[found].events) {
        if (event.method == method) return true;
    }
    return false;
}

void CheckClips(const Node& where, const Ref<Animator>& clips, std::string_view field,
                std::initializer_list<const char*> names) {
    if (!clips || !clips->Controller())
        return where.ReportAt(field, fmt::format("`{}` needs an animator with clips", field));
    for (const char* name : names) {
        if (clips->Controller()->FindState(name) < 0)
            where.ReportAt(field, fmt::format("the clips of `{}` need \"{}\"", field, name));
    }
}

}  // namespace

// What the fight reads without looking first: its parts, pilots, fists and arena.
void VazizaRorirav::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (rockCount < 1)
        where.ReportAt("rockCount",
                       "`rockCount` must be at least 1: Vezar's fall is told by the first boulder");
    if (chargeSpikeDensity < 2)
        where.ReportAt("chargeSpikeDensity",
                       "`chargeSpikeDensity` must be at least 2: the last group of spikes never sets off");
    if (parts.Count() != kParts)
        where.ReportAt("parts", fmt::format("`parts` holds its {} parts, not {}", kParts, parts.Count()));
    for (const int must :
         {PART_BODY, PART_RINGL, PART_RINGR, PART_SHOULDERL, PART_SHOULDERR, PART_INTERIOR}) {
        if (parts.HasIndex(must) && !parts[must])
            where.ReportAt("parts",
                           fmt::format("part {} of `parts` is posed every tick and must be there", must));
    }
    if (!topWeakpoint || !bottomWeakpoint)
        where.Report("it is flown by `topWeakpoint` and `bottomWeakpoint`, its two pilots");
    if (punch.Count() != 2 || !punch[0] || !punch[1]) where.ReportAt("punch", "`punch` holds its two fists");
    if (!chargeCrystal) where.Report("its second phase spends `chargeCrystal`");
    if (!pfBoulder) where.Report("its rings are copies of `pfBoulder`");
    if (!pfChargeSpike) where.Report("its crystal is charged by copies of `pfChargeSpike`");
    if (collapsingPlatforms.Count() < platforms.Count())
        where.ReportAt("collapsingPlatforms", "`collapsingPlatforms` needs one for each of `platforms`");
    if (terrainRetractionLength <= 0)
        where.ReportAt("terrainRetractionLength",
                       "`terrainRetractionLength` must be above 0, or the walls never part");
    if (object->IsTemplate()) return;
    if (terrain.Count() != kWalls)
        where.ReportAt("terrain", fmt::format("`terrain` holds the room's {} walls", kWalls));
    if (groundPoundSpots.empty())
        where.ReportAt("groundPoundSpots", "Vezar comes down on one of `groundPoundSpots`: at least one");
    CheckClips(where, topAnimator, "topAnimator",
               {"FightStance", "JabCombo", "Uppercut", "Jumping", "GroundPound", "GroundPound_End",
                "HookPunch", "KO_Fall", "KO_Ground"});
    CheckClips(where, bottomAnimator, "bottomAnimator", {"Default", "Pose4", "Pose5", "Scream", "Faint"});
    if (topAnimator) {
        for (const char* clip : {"JabCombo", "GroundPound_End"}) {
            if (!ClipCalls(*topAnimator, clip, "Action_ThrowRocks"))
                where.ReportAt("topAnimator",
                               fmt::format("Vezar's \"{}\" must call `Action_ThrowRocks`", clip));
        }
    }
    const auto pooled = [&](bool present, const char* name) {
        if (!present)
            where.Report(fmt::format("its blows come from a pool: the scene needs a parked `{}`", name));
    };
    pooled(static_cast<bool>(FindFirst<SmallShockwave>(Inactive::Include)), "SmallShockwave");
    pooled(static_cast<bool>(FindFirst<BossIcicle>(Inactive::Include)), "BossIcicle");
    pooled(static_cast<bool>(FindFirst<StingerBomb>(Inactive::Include)), "StingerBomb");
    pooled(static_cast<bool>(FindFirst<ProjectileBasic>(Inactive::Include)), "ProjectileBasic");
    pooled(static_cast<bool>(FindFirst<Explosion>(Inactive::Include)), "Explosion");
}

BossWeakpoint& VazizaRorirav::Top() const {
    return topWeakpoint->Weakpoint();
}

BossWeakpoint& VazizaRorirav::Bottom() const {
    return bottomWeakpoint->Weakpoint();
}

void VazizaRorirav::SetUp() {
    healthToFlinchTop = Top().health - kFlinchStep;
    healthToFlinchBottom = Bottom().health - kFlinchStep;
    pilotsHealth = Top().health + Bottom().health;
    rocksL = Array<Ref<Object>>(rockCount);
    rocksR = Array<Ref<Object>>(rockCount);
    rockColorL = Array<Ref<SpriteRenderer>>(rockCount);
    rockColorR = Array<Ref<SpriteRenderer>>(rockCount);
    chargeCrystalStart = chargeCrystal->object->LocalPosition();
    const int spikeCount = 4 * chargeSpikeDensity;
    spikes = Array<Ref<Object>>(spikeCount);
    spikeState = Array<int>(spikeCount, 0);
    spikeSpeed = Array<float>(spikeCount, 0.0f);
    spikeTrail = Array<float>(spikeCount, 0.0f);
    topOffset = topWeakpoint->object->LocalPosition();
    for (int i = 0; i < rockCount; ++i) {
        rocksL[i] = Instantiate(pfBoulder, {.parent = object});
        rockColorL[i] = rocksL[i]->Get<SpriteRenderer>();
        rocksR[i] = Instantiate(pfBoulder, {.parent = object});
        rockColorR[i] = rocksR[i]->Get<SpriteRenderer>();
    }
    for (Ref<Object>& spike : spikes)
        spike = Instantiate(pfChargeSpike, {.position = Vec3(-kSpikeParked, kSpikeParked, 0)});
    if (bossDoor) {
        bossDoorStart = bossDoor->Position();
        bossDoor->SetPosition(bossDoorStart + Vec3(0, kDoorAway, 0));
    }
}

void VazizaRorirav::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    animTimer += kBobRate * HXStage::deltaTime;
    if (animTimer >= 360) animTimer -= 360;
    animTimerB += kRaysRate * HXStage::deltaTime;
    if (animTimerB >= 360) animTimerB -= 360;
    if (state != &BossBase::State_Death) Pose();
    PlaceRings();
    FlySpikes();
    SignTheIce();
    if (lightRays) lightRays->SetAngle(-animTimerB);
    if (bossActivated) ShutTheDoorBehindTheHero();
    if (state != &VazizaRorirav::State_PhaseChange && (Top().health <= 0 || Bottom().health <= 0))
        OpenTheRoom();
    prevBottomInvincibility = Bottom().invincibility;
    if (vaBottomSmallHitTimer > 0) vaBottomSmallHitTimer = Max(vaBottomSmallHitTimer - HXStage::deltaTime, 0);
}

// A pilot's weak point shows its glow again halfway through a flinch, while no blow tells on it yet: a hero
// who leapt at it then struck in vain and rose on into the band over the cockpit.
void VazizaRorirav::LateTick() {
    if (topWeakpoint && bottomWeakpoint) {
        ShutWhileStunned(Top(), vezarStunned);
        ShutWhileStunned(Bottom(), avuStunned);
    }
    BossBase::LateTick();
}

void VazizaRorirav::ShutWhileStunned(BossWeakpoint& pilot, bool& stunned) const {
    if (pilot.invincibility > kStunnedAbove) stunned = true;
    if (pilot.invincibility <= 0) stunned = false;
    if (stunned && pilot.glow) pilot.glow->SetActive(false);
}

// It bobs as it floats and stands on its fists when planted; every part eases between the two poses
// together, from where each stood as the tick began.
void VazizaRorirav::Pose() {
    const float t = animTimer;
    const float w = 20 * SinDeg(t - 60);
    const float c = Clamp01(currentAnimation);
    const auto at = [&](int part) { return parts[part]->object->LocalPosition(); };
    const auto present = [&](int part) { return static_cast<bool>(parts[part]); };
    const auto blend = [&](Vec3 floating, Vec3 planted) { return Lerp(floating, planted, c); };

    const Vec3 ringL = at(PART_RINGL);
    const Vec3 ringR = at(PART_RINGR);
    const float reach = Max(handOffsetL, handOffsetR);
    const Vec3 body = blend({0, 8 * SinDeg(t), 0}, {0, kPlantedLift * reach - kPlantedDepth, 0});
    const float ringY = Lerp(16 * SinDeg(t - 30), kPlantedRingY, c);
    const float shoulder = LerpAngle(40 - 20 * SinDeg(t - 60), 80, c);
    const float cw = CosDeg(w);
    const float sw = SinDeg(w);

    parts[PART_BODY]->object->SetLocalPosition(body);
    parts[PART_RINGL]->object->SetLocalPosition(Vec3(ringL.x, ringY, ringL.z));
    parts[PART_RINGR]->object->SetLocalPosition(Vec3(ringR.x, ringY, ringR.z));
    parts[PART_SHOULDERL]->object->SetLocalAngle(shoulder);
    parts[PART_SHOULDERR]->object->SetLocalAngle(shoulder);
    if (present(PART_ARML))
        parts[PART_ARML]->object->SetLocalPosition(
            ringL + blend({-72 * cw, 56 * sw - 40, -1}, {-kPlantedArm.x, kPlantedArm.y, -1}));
    if (present(PART_ARMR))
        parts[PART_ARMR]->object->SetLocalPosition(
            ringR + blend({72 * cw, 56 * sw - 40, -1}, {kPlantedArm.x, kPlantedArm.y, -1}));
    if (present(PART_EYEL))
        parts[PART_EYEL]->object->SetLocalPosition(blend({-60 - 2 * cw, -68 - 2 * sw, -1}, {-68, -76, -1}));
    if (present(PART_EYER))
        parts[PART_EYER]->object->SetLocalPosition(blend({60 + 2 * cw, -68 - 2 * sw, -1}, {68, -76, -1}));
    if (present(PART_JAW)) parts[PART_JAW]->object->SetLocalPosition(blend({0, -8 - 4 * sw, 1}, {0, -16, 1}));
    if (present(PART_HANDL)) {
        const Vec3 hand = at(PART_HANDL);
        parts[PART_HANDL]->object->SetLocalPosition(Vec3(hand.x, -kHandBelowArm - handOffsetL, hand.z));
    }
    if (present(PART_HANDR)) {
        const Vec3 hand = at(PART_HANDR);
        parts[PART_HANDR]->object->SetLocalPosition(Vec3(hand.x, -kHandBelowArm - handOffsetR, hand.z));
    }
    parts[PART_INTERIOR]->object->SetLocalAngle(-angle);
}

// From its arm, which the pose has placed for this frame: the fist's own offset has gone on with the tick.
Vec2 VazizaRorirav::DrawnBackFist(bool left) const {
    const Ref<Renderer>& arm = parts[left ? PART_ARML : PART_ARMR];
    if (!arm) return PlantedFist(left);
    return Vec2(arm->object->Position()) + Rotated(Vec2(0, -kHandBelowArm), angle);
}

Vec2 VazizaRorirav::PlantedFist(bool left) const {
    const float side = left ? -1.0f : 1.0f;
    const Vec3 ring = parts[left ? PART_RINGL : PART_RINGR]->object->LocalPosition();
    const Vec2 at(ring.x + side * kPlantedArm.x, kPlantedRingY + kPlantedArm.y - kHandBelowArm);
    return position + Rotated(at, angle);
}

// Two upright ellipses of boulders, one to each side of the body, mirrored; a boulder going round behind
// darkens toward `rockDistanceColor`.
void VazizaRorirav::PlaceRings() {
    if (rockCount < 1 || !parts[PART_BODY]) return;
    const Vec3 body = parts[PART_BODY]->object->LocalPosition();
    for (int i = 0; i < rockCount; ++i) {
        const float a = animTimer * rockSpeed + static_cast<float>(i * 360 / rockCount);
        const float across = CosDeg(a) * (rockRadius - kRingNarrowing);
        const float up = -SinDeg(a) * rockRadius;
        const float depth = kRingDepth * CosDeg(a);
        const Color tint = Lerp(kWhite, rockDistanceColor, 0.5f * CosDeg(a) + 0.5f);
        if (rocksL[i]) {
            rocksL[i]->SetLocalPosition(body + Vec3(across - kRingsFromBody, up, depth));
            if (rockColorL[i]) rockColorL[i]->color = tint;
        }
        if (rocksR[i]) {
            rocksR[i]->SetLocalPosition(body + Vec3(kRingsFromBody - across, up, depth));
            if (rockColorR[i]) rockColorR[i]->color = tint;
        }
    }
}

bool VazizaRorirav::ReadyToFight() const {
    const Vec2 hero = targetPlayer->position;
    return HXStage::timeEnabled && hero.y < position.y + kWakeAbove && hero.x > position.x - kWakeAcross &&
           hero.x < position.x + kWakeAcross;
}

// The door shuts behind the hero, both bars slide in, and the platforms start to move.
void VazizaRorirav::EnterFight() {
    for (const Ref<HXMovingPlatform>& platform : platforms) {
        if (platform) platform->activationMode = ALWAYS_ACTIVE;
    }
    for (const Ref<VazizaRoriravPilot>& pilot : {topWeakpoint, bottomWeakpoint}) {
        if (const Ref<HXBossHud> bar = pilot->object->Get<HXBossHud>()) bar->MoveIn();
    }
    ShutTheDoorBehindTheHero();
    state = &VazizaRorirav::State_Rotate;
}

// The fight wakes while the hero is still in the passage, which runs on into the room: open behind her, it
// would take a fist's blow or a leap that throws her at the room's gap out of the room's view and the fight.
// So the door stands in the room's way in and shuts once she has passed it clear of its box.
void VazizaRorirav::ShutTheDoorBehindTheHero() {
    if (!bossDoor || doorShut || !targetPlayer) return;
    const float towardTheMachine = Sign(start.x - bossDoorStart.x);
    const float past =
        (targetPlayer->position.x - bossDoorStart.x) * towardTheMachine - targetPlayer->halfWidth;
    if (past < kDoorPassed) return;
    bossDoor->SetPosition(bossDoorStart);
    doorShut = true;
}

void VazizaRorirav::RotateTowards(float target, float maxTurn) {
    if (!targetPlayer) return;
    angle = WrapAngle(MoveTowardsAngle(angle, target, maxTurn * HXStage::deltaTime));
}

void VazizaRorirav::Action_AvuFacePlayer() {
    if (!targetPlayer) return;
    BossWeakpoint& avu = Bottom();
    const float x = avu.object->Position().x;
    if (targetPlayer->position.x < x - kFacingMargin) {
        avu.direction = FACING_LEFT;
        avu.object->SetLocalScale(Vec3(-1, 1, 1));
    } else if (targetPlayer->position.x > x + kFacingMargin) {
        avu.direction = FACING_RIGHT;
        avu.object->SetLocalScale(Vec3(1, 1, 1));
    }
}

// Vezar turns only for a hero well behind it; below it, it keeps its facing.
void VazizaRorirav::Action_VezarFacePlayer() {
    if (!targetPlayer) return;
    BossWeakpoint& vezar = Top();
    const float c = AngleOf(targetPlayer->position - Vec2(vezar.object->Position()));
    if (vezar.direction == FACING_RIGHT) {
        if (HXBaseObject::WithinDegreeRange(angle + 90, true, angle - 135, true, c)) {
            vezar.direction = FACING_LEFT;
            vezar.object->SetLocalScale(Vec3(-1, 1, 1));
        }
    } else if (HXBaseObject::WithinDegreeRange(angle - 45, false, angle + 90, false, c)) {
        vezar.direction = FACING_RIGHT;
        vezar.object->SetLocalScale(Vec3(1, 1, 1));
    }
}

bool VazizaRorirav::APilotIsStruck() const {
    if (!HXPlayer::IsRegistered()) return false;
    for (const HXPlayer& hero : HXPlayer::Active()) {
        if (!hero.hbAttack.enabled) continue;
        for (const BossWeakpoint* pilot : {&Top(), &Bottom()}) {
            if (!pilot->KO && pilot->ContactWith(hero, hero.hbAttack) == ON_WEAKPOINT) return true;
        }
    }
    return false;
}

// Avu glows just under the band, and a jump at him from the floor rises into it within a few ticks, often
// before the hero's blow is out: come up into it from the cockpit's side, she passes it as a blow that tells
// lets her, until she is out of it. From beside it or above, it still hurts.
void VazizaRorirav::LetThroughFromUnderTheBand() {
    bool touched = false;
    if (hbBlock.enabled && HXPlayer::IsRegistered()) {
        for (const HXPlayer& hero : HXPlayer::Active()) {
            if (!HXCollision::CheckOOBB(*this, hbBlock, hero, hero.hbTouch)) continue;
            touched = true;
            if (Rotated(hero.position - position, -angle).y < hbBlock.bottom) passingUp = true;
        }
    }
    if (!touched) passingUp = false;
}

bool VazizaRorirav::TouchHurts() const {
    return sincePilotStruck >= kStrikerPasses && !passingUp;
}

bool VazizaRorirav::PhaseChangeDue() const {
    return desperationAttackHealth >= Top().health + Bottom().health;
}

Vec2 VazizaRorirav::Seat() const {
    const Vec2 body(parts[PART_BODY]->object->Position());
    return body + Rotated(Vec2(topOffset), angle);
}

std::vector<Ref<BossWeakpoint>> VazizaRorirav::Weakpoints() const {
    std::vector<Ref<BossWeakpoint>> found;
    for (const Ref<VazizaRoriravPilot>& pilot : {topWeakpoint, bottomWeakpoint}) {
        if (pilot && !pilot->Weakpoint().KO && pilot->Weakpoint().health > 0)
            found.emplace_back(&pilot->Weakpoint());
    }
    return found;
}

float VazizaRorirav::TopInSight() const {
    const float box = BossBase::TopInSight();
    const SpriteRenderer* crystal =
        chargeCrystal ? chargeCrystal->object->Get<SpriteRenderer>().Get() : nullptr;
    if (!crystal || !crystal->IsActiveAndEnabled()) return box;
    const Rect drawn = crystal->Bounds();
    return Max(box, Max(drawn.min.y, drawn.max.y));
}

// The damage step of every fighting state, after the base's own: the pilots' flinches, Avu's cries, the
// machine's blink, and what each pilot's fall takes from it.
void VazizaRorirav::AfterFlinch() {
    const float both = Top().health + Bottom().health;
    // A blow that a pilot turns away, stunned, lets the hero who struck pass as one that tells: its jump
    // carries her on into the band all the same.
    sincePilotStruck = both < pilotsHealth || APilotIsStruck() ? 0 : sincePilotStruck + HXStage::deltaTime;
    LetThroughFromUnderTheBand();
    pilotsHealth = both;
    FlinchPilots();
    AvuReacts();
    WarnOfTheBand();
    for (const Ref<VazizaRoriravPilot>& pilot : {topWeakpoint, bottomWeakpoint}) {
        const float left = pilot->Weakpoint().invincibility;
        if (left > kBlinkAbove && Remainder(left, kHurtBlink) < 1) flash.time = HitFlash::kTicks;
    }
    const bool armed = static_cast<bool>(parts[PART_ARML]);
    const bool ringed = rocksL.HasIndex(0) && rocksL[0];
    // Both falling together, it neither loses its arms nor scatters its boulders first: Vezar slumps in
    // the seat as it goes down whole.
    const bool together = armed && ringed && Top().health <= 0 && Bottom().health <= 0;
    if (!together && armed && Bottom().health <= 0 && state != &VazizaRorirav::State_DestroyArms)
        LoseTheArms();
    if (!together && ringed && Top().health <= 0 && state != &VazizaRorirav::State_DestroyRocks)
        LoseTheBoulders();
    if (bossActivated && state != &BossBase::State_Death && Top().health <= 0 && Bottom().health <= 0)
        KnockOutBoth();
}

// One flinch a tick for each pilot, at every 25 of its health, with its next line of pain.
void VazizaRorirav::FlinchPilots() {
    if (!bossActivated) return;
    const auto flinch = [&](VazizaRoriravPilot& pilot, float& threshold, int& voice) {
        BossWeakpoint& hurt = pilot.Weakpoint();
        if (hurt.health > threshold) return;
        threshold -= kFlinchStep;
        hurt.invincibility = kBoss.flinchInvincibility;
        HXAudio::PlaySfx(HXAudio::SFX_HIT_BOSS);
        if (pilot.vaHit.empty()) return;
        pilot.Action_PlayVoice(pilot.vaHit[voice]);
        voice = (voice + 1) % pilot.vaHit.Count();
    };
    flinch(*topWeakpoint, healthToFlinchTop, currentVoiceTop);
    flinch(*bottomWeakpoint, healthToFlinchBottom, currentVoiceBottom);
}

// Avu screams while a blow's invincibility runs down, and cries out once in each such spell, but no
// oftener than `vaBottomSmallHitInterval`.
void VazizaRorirav::AvuReacts() {
    BossWeakpoint& avu = Bottom();
    if (avu.health <= 0) {
        bottomAnimator->Play("Faint");
        bottomHitVoice = false;
        return;
    }
    if (avu.invincibility > 0 && avu.invincibility < prevBottomInvincibility) {
        bottomAnimator->Play("Scream");
        if (!bottomHitVoice && vaBottomSmallHitTimer <= 0) {
            vaBottomSmallHitTimer = vaBottomSmallHitInterval;
            const Array<Asset<AudioClip>>& cries = bottomWeakpoint->vaSmallHit;
            if (!cries.empty()) bottomWeakpoint->Action_PlayVoice(cries[Random::Int(0, cries.Count())]);
            bottomHitVoice = true;
        }
        return;
    }
    bottomHitVoice = false;
}

void VazizaRorirav::HideCrystal() {
    chargeCrystal->object->SetLocalScale(Vec3(0, 0, 1));
    chargeCrystal->hbBlock.enabled = false;
}

void VazizaRorirav::LoseTheArms() {
    EndSigns();
    genericFlag = state == &VazizaRorirav::State_CrystalSpike;
    if (genericFlag) topAnimator->Play("FightStance");
    genericTimer = 0;
    explodeTimer = 0;
    Top().invincibility = kKnockedOutGuard;
    state = &VazizaRorirav::State_DestroyArms;
}

// Vezar is thrown off its seat, backward and up.
void VazizaRorirav::LoseTheBoulders() {
    EndSigns();
    HideCrystal();
    BossWeakpoint& vezar = Top();
    vezar.object->SetParent(nullptr);
    vezar.position = Vec2(vezar.object->Position());
    vezar.allowFloatPositions = false;
    vezar.velocity = {vezar.direction == FACING_RIGHT ? -kThrownOff.x : kThrownOff.x, kThrownOff.y};
    topWeakpoint->Action_PlayVoice(topWeakpoint->vaKO);
    genericTimer = 0;
    explodeTimer = 0;
    Bottom().invincibility = kKnockedOutGuard;
    state = &VazizaRorirav::State_DestroyRocks;
}

void VazizaRorirav::KnockOutBoth() {
    EndSigns();
    if (stopTimerOnDeath) HXStage::timeEnabled = false;
    HideCrystal();
    DestroyPlatforms();
    health = 0;
    KnockOut();
}

void VazizaRorirav::DestroyPlatforms() {
    for (int i = 0; i < platforms.Count(); ++i) {
        if (!platforms[i]) continue;
        platforms[i]->activationMode = NEVER_ACTIVE;
        if (!collapsingPlatforms.HasIndex(i) || !collapsingPlatforms[i]) continue;
        collapsingPlatforms[i]->object->SetParent(nullptr);
        collapsingPlatforms[i]->activationMode = XY_RANGE;
    }
}

void VazizaRorirav::FallStepOf(HXBaseObject& body, float gravity) {
    FallStep(body, gravity);
    if (body.onGround) body.groundVel = 0;
}

// Vezar, once off its seat, falls and lies where it lands; still seated, it slumps there.
void VazizaRorirav::VezarFalls() {
    BossWeakpoint& vezar = Top();
    if (vezar.allowFloatPositions) return topAnimator->Play("KO_Fall");
    FallStepOf(vezar, kKnockedOutGravity);
    topAnimator->Play(vezar.onGround ? "KO_Ground" : "KO_Fall");
}

void VazizaRorirav::WhileDying() {
    VezarFalls();
}

// Its card comes down to the floor below the room, where the walls have parted.
void VazizaRorirav::LeaveReward() {
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = Vec2(start.x, start.y - kStarCardBelow - terrainRetractionLength);
    }
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
