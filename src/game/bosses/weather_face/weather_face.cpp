#include "game/bosses/weather_face/weather_face.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/cast_hit.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/enemies/pests/stinger_bee.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/boss_icicle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPanelSpacing = 360.0f / WeatherFace::kPanels;
constexpr float kDrumRadius = 64;  ///< Across, of the panels' ellipse.
constexpr float kDrumDepth = 8;    ///< Up and down, of the same ellipse.
constexpr float kDrumLift = 16;    ///< Of the drum's middle above the face's point.
constexpr float kPanelDepth = 4;   ///< Nearer for the front panel, further for the back.
constexpr int kFirstMirroredView = 5;

struct Pace {
    float acceleration;
    float topSpeed;
    float readyAfter;  ///< Ticks of turning before the drum may stop.
    float window;      ///< Degrees either side of a mask within which it stops.
};
constexpr Pace kSteady{.acceleration = 0.05f, .topSpeed = 1, .readyAfter = 60, .window = 3};
constexpr Pace kFast{.acceleration = 0.08f, .topSpeed = 2, .readyAfter = 40, .window = 6};
constexpr float kSpinPerSpeed = 3;  ///< Degrees of the drum per tick at speed 1.
constexpr float kSwayPerSpeed = 2;  ///< Degrees of the sway's phase per tick at speed 1.
constexpr float kSwayDip = 16;      ///< Up and down, of the figure of eight.
constexpr float kDyingSpin = 6;
constexpr float kDyingTopSpeed = 2;

constexpr float kDegreesPerMask = 90;
constexpr float kOffScreenTimer = 30;
constexpr float kSkipIntroTimer = 70;         ///< Past the wait, so that it fires as soon as it is in view.
constexpr float kOffScreenAnglePerMask = 30;  ///< Where the drum waits while the face is out of view.
constexpr float kViewTop = 120;
constexpr float kViewSide = 264;
constexpr float kAfterWood = -30;  ///< A wood volley's bees get a longer head start.
constexpr float kShotsAfterDelay = 10;
constexpr float kNoMoreShots = -60;
constexpr float kJudder = 10;  ///< Pixels, dying out half a pixel a tick.
constexpr float kJudderFade = 0.5f;
constexpr float kJudderRate = 60;  ///< Degrees a tick.
constexpr float kFlickerRate = 120;

constexpr float kBeeSpacing = 5;
constexpr Vec2 kBeeThrow{8, 5};
constexpr float kBeeFanStart = 200;
constexpr float kBeeFanStep = 20;
constexpr float kBombDrop = -12;
// Across, from a hero's middle to the side of her box: each sign on the floor reaches this much beyond the
// stretch that its weather sweeps, so that a hero whose middle stands outside it is never touched. The signs
// lie under the heroes, since a hero who strikes at the mask often stands in one, and its red over her would
// hide her.
constexpr float kHeroReach = 12;
// The sign of an icicle bomb's row: the bomb sends its icicles out to 180 either side of where it lands,
// each 20 wide, up to 68 tall and tilted up to 10 degrees, so the sign spans a little beyond their tilted
// tips and a hero beside them, and from the floor to over their tips, and on up to the mask the bomb falls
// from: the row stands longer than a leap lasts, so a hero who leaps over it, at the mask, comes down into
// it.
constexpr Vec2 kIcicleSign{2 * (180 + 24 + kHeroReach), 80};
constexpr float kFloorSearch = 1000;  ///< Under the throw, for the floor that the bomb comes down on.
// Of the floor beyond an end of the row's sign, a bike's length, that a hero must find to leave it that way;
// a wall nearer sends the row the other way alone, as the seal's gate stands beside the end of the sway.
constexpr float kWayOut = 80;
constexpr float kWallSearchHeight = 40;  ///< Over the floor, where a wall beyond the row is looked for.
// The signs of a fire volley's dips: each fireball's wave brings it down below this height over the floor,
// where it strikes a standing hero of any build, in a stretch of the floor that is the same for every ball of
// a side; each stretch is signed from the drum's stop until the last ball of its side has passed it.
constexpr float kStandingHero = 80;
constexpr float kFireballReach = 9 + kHeroReach;  ///< Across, from a fireball's middle to a hero it touches.
// Ticks in which a fireball leaving the mask touches nobody: a hero who leaps at the mask as it fires could
// not get away from it, and beyond it the ball's way is signed.
constexpr float kFireballSpared = 12;
constexpr float kWaterSpacing = 4;
constexpr float kWaterRingStart = 225;
constexpr float kWaterRingStep = 360.0f / WeatherFace::kWaterShots;
constexpr float kWaterRing = 80;
constexpr int kWaterElement = 2;
// Degrees a tick that each shot of water turns after the hero: a quarter of a rocket's, so that a hero who
// keeps running as she sees them gather is spared, on foot or on the bike, while they still bend towards her.
constexpr float kWaterTurn = 0.5f;
// The signs of a water volley: a shot that heads down by more than this many degrees below the level, and
// whose line comes down to a standing hero's height within this many pixels across of it, is on its way to
// the floor. It turns no more, so that it comes down where its sign first lay, and a hero who steps out of
// the sign is not followed; the sign lies where its line meets her height, as wide as the stretch of the
// floor over which it falls through that height, with its reach beside it, a second or more ahead of it.
// One that already flies as low as her head is signed ahead of it until it rises clear, or as far as a sign
// goes.
constexpr float kWaterDownward = 3;
constexpr float kWaterDive = 480;
// Across, from a shot's middle, turned as it flies, to a hero it touches.
constexpr float kWaterReach = 20 + kHeroReach;
constexpr float kWaterSignMost = 400;
// Over the floor, of the top of a hero at the height of her leap. A shot that flies on above a standing
// hero's head but within this is signed over its way from her head up to it: a hero under it stays on the
// floor, and one beside it does not leap into it, as a hero leaping at the mask met water flying across
// beside it.
constexpr float kLeapReach = 240;
// Ticks in which a shot of water touches nobody: the half second that it gathers on its ring and a third of a
// second more as it sets off from there, since a hero who leaps at the mask meets it there with no way out.
constexpr float kWaterSpared = 50;
constexpr int kFireShots = 11;
constexpr float kFireSpacing = 3;
constexpr float kFireWaveOffset = 180;
constexpr int kFireElement = 3;

constexpr float kFreezeDamage = 10;
constexpr float kHitFlash = 2;
constexpr Vec2 kBeeReach{1200, 800};
constexpr float kBeeScatter = 8;
constexpr float kBeeFlight = 8;
constexpr int kPetals = 7;
constexpr float kPetalFanFrom = 22.5f;
constexpr float kPetalFanWidth = 135;
constexpr float kPetalSpeed = 4;

// Across, where the line that a shot of water flies along comes down to `height`, while it heads down.
std::optional<float> WhereItComesDown(Vec2 at, Vec2 along, float height) {
    if (along.y >= -SinDeg(kWaterDownward)) return std::nullopt;
    return at.x + along.x / -along.y * Max(at.y - height, 0.0f);
}

const Pace& PaceOf(bool fast) {
    return fast ? kFast : kSteady;
}

float Wrapped(float degrees) {
    return degrees >= 360 ? degrees - 360 : degrees;
}

}  // namespace

DESCRIBE_CLASS(WeatherFace, BossBase) {
    FIELDS(moveRange, maskTypes, maskSprites, edgeSprites, eyeSprites, dropPetals, skipIntro, fastFace,
           projectileWood, projectileWater, projectileFire, waveVelocity, sineWaveLength, sineWaveSpeed,
           beeAmount, shotDelay, eyes, shootSource, sfxAwake, sfxStop, sfxWood, sfxEarth, sfxWater, sfxFire,
           sfxWaterHit, sfxFireHit);
    EVENTS(Action_ReleasePetals);
}

void WeatherFace::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (parts.Count() < kPanels)
        where.Report(fmt::format("`parts` needs the {} panels of the drum", kPanels));
    if (maskSprites.Count() != kMasks * kViews)
        where.Report(fmt::format("`maskSprites` needs {} pictures, a view of each mask", kMasks * kViews));
    if (edgeSprites.Count() != kViews) where.Report(fmt::format("`edgeSprites` needs {} views", kViews));
    if (maskTypes.Count() != kMasks) where.Report(fmt::format("`maskTypes` needs {} masks", kMasks));
    for (const WeatherFaceMaskType type : maskTypes) {
        if (static_cast<int>(type) >= eyeSprites.Count())
            where.Report("`eyeSprites` needs a picture for every element of `maskTypes`");
    }
    if (!eyes) where.Report("it needs its `eyes`");
    if (!shootSource) where.Report("it needs a `shootSource`");
}

void WeatherFace::SetUp() {
    bossDismantled = false;
    if (!skipIntro) return;
    state = &WeatherFace::State_Move;
    genericTimer = kSkipIntroTimer;
    bossActivated = true;
}

void WeatherFace::OnActivation() {
    BossBase::OnActivation();
    if (state == &BossBase::State_Default) scale = Vec3(0);
}

void WeatherFace::Tick() {
    BossBase::Tick();
    SignTheIcicles();
    HoldTheBees();
    SignTheFireballs();
    SettleTheWater();
    SignTheWater();
}

void WeatherFace::WhileWaiting() {
    scale = Vec3(0);
}

void WeatherFace::EnterFight() {
    velocity.y = -kDropSpeed;
    position.y += kRise;
    HXAudio::PlaySfx(sfxAwake);
    state = &WeatherFace::State_Intro;
}

void WeatherFace::State_Intro() {
    angleOffset = Wrapped(angleOffset + kSpinPerSpeed * HXStage::deltaTime);
    scale = Vec3(1);
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y = std::min(velocity.y + kDropBraking * HXStage::deltaTime, 0.0f);
    LayOutDrum();
    InteractWithObjects();
    ShaderUpdate();
    if (velocity.y < 0 || state != &WeatherFace::State_Intro) return;
    genericTimer = kOffScreenTimer;
    start.y = position.y;
    state = &WeatherFace::State_Move;
}

float WeatherFace::Sway(float acceleration, float topSpeed, float spin) {
    const float t = HXStage::deltaTime;
    moveSpeed = std::min(moveSpeed + acceleration * t, topSpeed);
    const float turned = spin * moveSpeed * t;
    angleOffset = Wrapped(angleOffset + turned);
    moveAngle = Wrapped(moveAngle + kSwayPerSpeed * moveSpeed * t);
    position = start + Vec2(SinDeg(moveAngle) * moveRange, SinDeg(2 * moveAngle) * kSwayDip);
    return turned;
}

void WeatherFace::State_Move() {
    scale = Vec3(1);
    const Pace& pace = PaceOf(fastFace);
    const float turned = Sway(pace.acceleration, pace.topSpeed, kSpinPerSpeed);
    genericTimer += HXStage::deltaTime;
    if (!OnScreen(kViewTop, -kViewTop, kViewSide, -kViewSide)) {
        // Out of view it never fires: the drum waits turned away from its next mask.
        genericTimer = kOffScreenTimer;
        angleOffset = currentMask * kOffScreenAnglePerMask;
    } else if (genericTimer > pace.readyAfter && ReachedTheMask(turned)) {
        StopTheDrum();
    }
    LayOutDrum();
    InteractWithObjects();
    ShaderUpdate();
}

// Near the mask, or stepped past it in this tick: at a low frame rate the drum's step is wider than the
// window around the mask, and without the second test it would never stop again.
bool WeatherFace::ReachedTheMask(float turned) const {
    const float mask = currentMask * kDegreesPerMask;
    if (Abs(angleOffset - mask) < PaceOf(fastFace).window) return true;
    if (turned <= 0) return false;
    const float before = angleOffset - turned;
    return Remainder(mask - before, 360) <= turned;
}

void WeatherFace::StopTheDrum() {
    angleOffset = currentMask * kDegreesPerMask;
    genericTimer = 0;
    moveSpeed = 0;
    HXAudio::PlaySfx(sfxStop);
    state = &WeatherFace::State_Shoot;
    // The face holds still across while it fires, so where its weather will come down is known from now.
    if (CurrentElement() == WeatherFaceMaskType::EARTH) {
        bombComing = true;
        icicleFloor = FloorUnderTheShots();
        icicleHeight = Max(kIcicleSign.y, ShotOrigin().y - icicleFloor.y);
        icicleSide = OpenSideOfTheRow();
    } else if (CurrentElement() == WeatherFaceMaskType::FIRE) {
        fireComing = true;
        fireFrom = ShotOrigin();
        fireFloor = FloorUnderTheShots();
        fireballs.clear();
    } else if (CurrentElement() == WeatherFaceMaskType::WATER) {
        waterComing = true;
        waterFrom = ShotOrigin();
        waterFloor = FloorUnderTheShots();
        for (int i = 0; i < kWaterShots; ++i) {
            if (waterShots[i]) strayWater.push_back({waterShots[i], waterSigns[i]});
            waterShots[i] = {};
            waterSigns[i] = {};
        }
    }
}

// From where the face stands in this tick: its children's places in the world follow it only after its step.
Vec2 WeatherFace::ShotOrigin() const {
    return shootSource ? position + Vec2(shootSource->LocalPosition()) : position;
}

Vec2 WeatherFace::FloorUnderTheShots() const {
    const Vec2 from = ShotOrigin();
    const CastHit floor = Physics::RayCast(from, {0, -1}, kFloorSearch, collisionLayer);
    return floor ? floor.point : from - Vec2(0, kFloorSearch);
}

void WeatherFace::State_Shoot() {
    const float t = genericTimer;
    const float judder = std::max(kJudder - kJudderFade * t, 0.0f) * SinDeg(kJudderRate * t);
    position.y = start.y + kSwayDip * SinDeg(2 * moveAngle) - judder;
    ShowEyes(t);
    genericTimer += HXStage::deltaTime;
    if (genericTimer > shotDelay + kVolleyTicks) {
        EndVolley();
    } else if (genericTimer > shotDelay + kShotsAfterDelay) {
        shootTimer += HXStage::deltaTime;
        while (shootTimer >= 1) Fire(++shootCount);
    }
    LayOutDrum();
    InteractWithObjects();
    ShaderUpdate();
}

void WeatherFace::ShowEyes(float t) {
    if (!eyes) return;
    eyes->sprite = eyeSprites[static_cast<int>(CurrentElement())];
    const bool lit = t >= shotDelay && t <= kVolleyTicks;
    eyes->color.a = lit ? 1 : SinDeg(kFlickerRate * t);
}

void WeatherFace::EndVolley() {
    genericTimer = CurrentElement() == WeatherFaceMaskType::WOOD ? kAfterWood : 0;
    currentMask = static_cast<std::uint8_t>((currentMask + 1) % kMasks);
    genericFlag = false;
    shootCount = 0;
    shootTimer = 0;
    bombComing = fireComing = waterComing = false;
    if (eyes) eyes->color.a = 0;
    state = &WeatherFace::State_Move;
}

void WeatherFace::Fire(int n) {
    const Vec2 from = shootSource ? Vec2(shootSource->Position()) : position;
    const WeatherFaceMaskType element = CurrentElement();
    if (!genericFlag) {
        const Asset<AudioClip> sounds[] = {sfxWood, sfxEarth, sfxWater, sfxFire};
        HXAudio::PlaySfx(sounds[static_cast<int>(element)]);
        genericFlag = true;
        // A fresh swarm calls the last one home, so that no more than a volley's bees are ever about.
        if (element == WeatherFaceMaskType::WOOD) SendBeesAway();
    }
    switch (element) {
        case WeatherFaceMaskType::WOOD:
            FireBee(from, n);
            shootTimer = n >= beeAmount ? kNoMoreShots : shootTimer - kBeeSpacing;
            break;
        case WeatherFaceMaskType::EARTH:
            FireBomb(from);
            shootTimer = kNoMoreShots;
            break;
        case WeatherFaceMaskType::WATER:
            FireWater(from, n);
            shootTimer = n < kWaterShots ? shootTimer - kWaterSpacing : kNoMoreShots;
            break;
        case WeatherFaceMaskType::FIRE:
            FireFireball(from, n);
            shootTimer = n < kFireShots ? shootTimer - kFireSpacing : kNoMoreShots;
            break;
    }
}

void WeatherFace::FireBee(Vec2 from, int n) {
    const Ref<StingerBee> bee = StingerBee::Spawn(from);
    if (!bee) return;
    const float heading = kBeeFanStart + kBeeFanStep * n;
    bee->signsItsStoop = true;
    bee->velocity = Vec2(kBeeThrow.x * CosDeg(heading), kBeeThrow.y * SinDeg(heading));
}

void WeatherFace::FireBomb(Vec2 from) {
    const Ref<StingerBomb> bomb = StingerBomb::Spawn(from);
    if (!bomb) return;
    bomb->type = StingerBombType::BOSSICICLE;
    bomb->velocity = {0, kBombDrop};
    bomb->faction = faction;
    if (icicleSide != 0) bomb->SendWavesOnlyTo(icicleSide);
    icicleBomb = bomb;
    bombComing = false;
}

float WeatherFace::OpenSideOfTheRow() const {
    const auto shut = [&](float side) {
        const Vec2 end = icicleFloor + Vec2(side * kIcicleSign.x / 2, kWallSearchHeight);
        return static_cast<bool>(Physics::RayCast(icicleFloor + Vec2(0, kWallSearchHeight), {side, 0},
                                                  Abs(end.x - icicleFloor.x) + kWayOut, collisionLayer));
    };
    const bool left = shut(-1), right = shut(1);
    if (left == right) return 0;
    return left ? 1.0f : -1.0f;
}

void WeatherFace::SignTheIcicles() {
    bool rising = bombComing || static_cast<bool>(icicleBomb);
    if (!rising && BossIcicle::IsRegistered()) {
        for (const BossIcicle& icicle : BossIcicle::Active()) {
            rising |= icicle.faction == faction && Abs(icicle.position.x - icicleFloor.x) < kIcicleSign.x / 2;
        }
    }
    if (!rising) return DropSign(icicleSign, *object);
    // A row that runs one way alone is signed from a hero's reach behind the bomb, since its first icicles
    // rise a little way out from it.
    const float from = icicleSide == 0 ? -kIcicleSign.x / 2 : -kHeroReach;
    const float to = kIcicleSign.x / 2;
    const float side = icicleSide == 0 ? 1.0f : icicleSide;
    HoldSign(icicleSign, {.parent = object,
                          .size = {to - from, icicleHeight},
                          .snap = false,
                          .at = icicleFloor + Vec2(side * (from + to) / 2, icicleHeight / 2),
                          .underHeroes = true});
}

void WeatherFace::HoldTheBees() {
    if (!StingerBee::IsRegistered()) return;
    const bool hold = static_cast<bool>(icicleSign) && state != &BossBase::State_Death;
    for (StingerBee& bee : StingerBee::Active()) {
        if (bee.signsItsStoop) bee.holdsItsStoop = hold;
    }
}

void WeatherFace::FireWater(Vec2 from, int n) {
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(from);
    if (!rocket) return;
    const float heading = kWaterRingStart + kWaterRingStep * n;
    rocket->SetLook(projectileWater);
    rocket->startOffset = from + kWaterRing * Direction(heading);
    rocket->angle = heading;
    rocket->direction = FACING_RIGHT;
    rocket->rocketType = HXRocketType::SMOOTH;
    rocket->explodeType = HXExplodeType::WATERBURST;
    rocket->damageElementType = kWaterElement;
    rocket->dropGravity = 0;
    rocket->sfxLaunch = {};
    rocket->sfxExplode = sfxWaterHit;
    rocket->parentObject = this;
    rocket->faction = faction;
    rocket->targetObject = targetPlayer ? targetPlayer->object : nullptr;
    rocket->targetTrackSpeed = kWaterTurn;
    rocket->timeBeforeCollisions = kWaterSpared;
    rocket->launchAnimationName.clear();
    if (n >= 1 && n <= kWaterShots) waterShots[n - 1] = rocket;
}

// Onto the floor that the hero stands on: not into a wall or beyond it, where it would fall on for ever, nor
// from under the floor, where one that went round beyond a wall may come back after her.
bool WeatherFace::WaterOnItsWayDown(Vec2 at, Vec2 along) const {
    if (at.y < waterFloor.y) return false;
    const float standing = waterFloor.y + kStandingHero;
    const std::optional<float> meets = WhereItComesDown(at, along, standing);
    if (!meets || Abs(*meets - at.x) > kWaterDive) return false;
    const CastHit floor = Physics::RayCast({*meets, standing}, {0, -1}, 2 * kStandingHero, collisionLayer);
    return floor && floor.distance > 0 && Abs(floor.point.y - waterFloor.y) < kStandingHero;
}

void WeatherFace::SettleTheWater() {
    const auto settle = [&](ProjectileRocket& shot) {
        if (!shot.startupSequence && WaterOnItsWayDown(shot.position, Direction(shot.Heading())))
            shot.targetTrackSpeed = 0;
    };
    for (const SpawnRef<ProjectileRocket>& shot : waterShots) {
        if (shot) settle(*shot);
    }
    for (const StrayWater& stray : strayWater) {
        if (stray.shot) settle(*stray.shot);
    }
}

void WeatherFace::SignTheWater() {
    const bool dying = state == &BossBase::State_Death;
    for (int i = 0; i < kWaterShots; ++i) {
        const bool due = waterComing && i >= shootCount;
        const ProjectileRocket* shot = waterShots[i] ? &*waterShots[i] : nullptr;
        if ((!shot && !due) || dying) {
            DropSign(waterSigns[i], *object);
            continue;
        }
        // A shot still to come gathers on its place in the ring, heading out from the face.
        const float ring = kWaterRingStart + kWaterRingStep * static_cast<float>(i + 1);
        SignAShotOfWater(shot ? shot->position : waterFrom + kWaterRing * Direction(ring),
                         Direction(shot ? shot->Heading() : ring), waterSigns[i]);
    }
    // Those of an earlier volley that still fly, as one that turns after a hero far across the floor.
    std::erase_if(strayWater, [&](StrayWater& stray) {
        if (stray.shot && !dying) return false;
        DropSign(stray.sign, *object);
        return true;
    });
    for (StrayWater& stray : strayWater)
        SignAShotOfWater(stray.shot->position, Direction(stray.shot->Heading()), stray.sign);
}

void WeatherFace::SignAShotOfWater(Vec2 at, Vec2 along, Ref<Warning>& sign) {
    const float standing = waterFloor.y + kStandingHero;
    // A shot that has met the floor lies on it until it bursts, a frame's step into it at a low frame rate.
    at.y = Max(at.y, waterFloor.y);
    const bool down = along.y < -SinDeg(kWaterDownward);
    // Until it is on its way down it still turns after the hero, and where it will come down is not known.
    if (down ? !WaterOnItsWayDown(at, along) : at.y >= standing) return SignWaterOverhead(at, along, sign);
    // The stretch of the floor over which its line runs through a standing hero's height: down onto the
    // floor, or, for a shot that already flies as low as her head, on along it until it rises clear.
    float from = at.x, to = at.x;
    if (down) {
        const float across = along.x / -along.y;  // Pixels across for each pixel down.
        from = *WhereItComesDown(at, along, standing);
        to = from + across * (Min(at.y, standing) - waterFloor.y);
    } else {
        const float rises = along.y > SinDeg(kWaterDownward) ? (standing - at.y) / along.y : kWaterSignMost;
        to = at.x + along.x * rises;
    }
    to = Clamp(to, from - kWaterSignMost, from + kWaterSignMost);
    HoldSign(sign, {.parent = object,
                    .size = {Abs(to - from) + 2 * kWaterReach, kStandingHero},
                    .snap = false,
                    .at = Vec2((from + to) / 2, waterFloor.y + kStandingHero / 2),
                    .underHeroes = true});
}

void WeatherFace::SignWaterOverhead(Vec2 at, Vec2 along, Ref<Warning>& sign) {
    const float head = waterFloor.y + kStandingHero, leap = waterFloor.y + kLeapReach;
    if (at.y < head || at.y > leap) return DropSign(sign, *object);
    // On along its line until it rises past a leap's reach or comes down to a standing hero's head.
    float ahead = kWaterSignMost;
    if (along.y > 0) ahead = Min(ahead, (leap - at.y) / along.y);
    if (along.y < 0) ahead = Min(ahead, (head - at.y) / along.y);
    const float to = at.x + along.x * ahead;
    const float top = Max(at.y, at.y + along.y * ahead) + kWaterReach;
    HoldSign(sign, {.parent = object,
                    .size = {Abs(to - at.x) + 2 * kWaterReach, top - head},
                    .snap = false,
                    .at = Vec2((at.x + to) / 2, (head + top) / 2),
                    .underHeroes = true});
}

void WeatherFace::FireFireball(Vec2 from, int n) {
    const float across = n % 2 == 1 ? waveVelocity : -waveVelocity;
    const Ref<ProjectileBasic> shot = SpawnShot({.at = from,
                                                 .velocity = {across, 0},
                                                 .direction = direction,
                                                 .look = projectileFire,
                                                 .ending = HXExplodeType::FIREBURST,
                                                 .sfxExplode = sfxFireHit,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .element = kFireElement});
    if (!shot) return;
    shot->sineWaveLength = sineWaveLength;
    shot->sineWaveSpeed = sineWaveSpeed;
    shot->sineWaveOffset = kFireWaveOffset;
    shot->timeBeforeCollisions = kFireballSpared;
    fireballs.push_back(shot);
}

void WeatherFace::SignTheFireballs() {
    const auto dropAll = [&] {
        for (auto& side : fireSigns) {
            for (Ref<Warning>& sign : side) DropSign(sign, *object);
        }
    };
    const float lift = fireFrom.y - fireFloor.y - kStandingHero;
    if (state == &BossBase::State_Death || sineWaveLength <= 0 || sineWaveSpeed <= 0 ||
        lift >= sineWaveLength)
        return dropAll();
    // Measured from the top of each dip, the stretch of the wave that is below a standing hero's head.
    const float low = std::asin(Clamp(lift / sineWaveLength, -1.0f, 1.0f)) * kRadToDeg;
    const float wave = 360 / sineWaveSpeed * waveVelocity;  // Pixels across, from one dip to the next.
    const float first = low / sineWaveSpeed * waveVelocity;
    const float width = (180 - 2 * low) / sineWaveSpeed * waveVelocity;
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        for (int k = 0; k < kFireDips; ++k) {
            const float nearEdge = first + wave * static_cast<float>(k);
            const float farEdge = nearEdge + width;
            // Until every ball of its side has gone by, or gone.
            bool coming = fireComing;
            for (const SpawnRef<ProjectileBasic>& ball : fireballs) {
                if (ball && ball->velocity.x * side > 0 &&
                    (ball->position.x - fireFrom.x) * side < farEdge + kFireballReach)
                    coming = true;
            }
            if (!coming) {
                DropSign(fireSigns[s][k], *object);
                continue;
            }
            HoldSign(fireSigns[s][k], {.parent = object,
                                       .size = {width + 2 * kFireballReach, kStandingHero},
                                       .snap = false,
                                       .at = Vec2(fireFrom.x + side * (nearEdge + farEdge) / 2,
                                                  fireFloor.y + kStandingHero / 2),
                                       .underHeroes = true});
        }
    }
}

void WeatherFace::LayOutDrum() {
    if (bossDismantled || parts.Count() < kPanels) return;
    for (int k = 0; k < kPanels; ++k) {
        const Ref<SpriteRenderer> panel = parts[k].As<SpriteRenderer>();
        if (!panel) continue;
        const float b = angleOffset + kPanelSpacing * k;
        panel->object->SetLocalPosition(
            Vec3(-kDrumRadius * SinDeg(b), kDrumDepth * CosDeg(b) + kDrumLift, -kPanelDepth * CosDeg(b)));
        int view = static_cast<int>(Round(b / kPanelSpacing));
        if (view >= kViews) view -= kViews;
        panel->object->SetLocalScale(view >= kFirstMirroredView ? -1.0f : 1.0f, 1, 1);
        panel->sprite = k % 2 == 1 ? edgeSprites[view] : maskSprites[kViews * (k / 2) + view];
    }
}

void WeatherFace::ReactToDamage(DamageResult result) {
    if (result == FROZEN) {
        health -= kFreezeDamage;
        flash.time = kHitFlash;
        HXAudio::PlaySfx(HXAudio::SFX_HIT_DEEP);
    } else if (result == DAMAGED) {
        flash.time = kHitFlash;
    }
}

void WeatherFace::OnKnockOut() {
    activationMode = ALWAYS_ACTIVE;
    SendBeesAway();
}

void WeatherFace::SendBeesAway() {
    if (!StingerBee::IsRegistered()) return;
    for (StingerBee& bee : StingerBee::Active()) {
        if (bee.state == &EnemyBase::State_Frozen || bee.state == &EnemyBase::State_Death) continue;
        const Vec2 apart = bee.position - position;
        if (Abs(apart.x) >= kBeeReach.x || Abs(apart.y) >= kBeeReach.y) continue;
        bee.SendAway(Vec2(Random::Float(-kBeeScatter, kBeeScatter), kBeeFlight));
    }
}

void WeatherFace::WhileDying() {
    Sway(kSteady.acceleration, kDyingTopSpeed, kDyingSpin);
    LayOutDrum();
}

void WeatherFace::OnClimax() {
    bossDismantled = true;
}

void WeatherFace::LeaveReward() {
    // No card of its own: the stage holds that.
    if (dropPetals) Action_ReleasePetals(kPetals, 0);
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

void WeatherFace::Action_ReleasePetals(int amount, float /*speed*/) {
    if (!ItemPetal::IsRegistered() || amount < 1) return;
    const float step = amount > 1 ? kPetalFanWidth / static_cast<float>(amount - 1) : 0;
    for (int i = 0; i < amount; ++i) {
        const Ref<ItemPetal> petal = ItemPetal::Spawn(position);
        if (!petal) return;
        petal->object->SetLayer(object->Layer());
        petal->state = &ItemPetal::State_Released;
        petal->velocity = kPetalSpeed * Direction(kPetalFanFrom + step * static_cast<float>(i) + angle);
        petal->SetMagnetic(targetPlayer);
    }
}

}  // namespace headlong
