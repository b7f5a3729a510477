#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/physics/cast_hit.hpp"
#include "engine/physics/casts.hpp"
#include "game/bosses/weather_face/weather_face.hpp"
#include "game/enemies/pests/stinger_bee.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/boss_icicle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class WeatherFaceTest : public PlayerTest {
protected:
    /// Walks the hero in until the face wakes.
    void Wake() {
        PlayIn("Boss_WeatherFace", HXCharacterID::ZERIV);
        face = FindFirst<WeatherFace>();
        placed = face->object->Position().y;
        Hold(kRight);
        AwaitItsFight(*face, 1800);
        Release(kRight);
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = std::max(player->invincibilityTime, 2.0f);
    }

    Ref<WeatherFace> face;
    float placed = 0;
};

TEST_F(WeatherFaceTest, ItDropsInFromHighAboveAndSettlesAJumpsReachBelowItsPost) {
    Wake();
    ASSERT_TRUE(face->state == &WeatherFace::State_Intro);
    EXPECT_NEAR(face->position.y, placed + WeatherFace::kRise, 1);
    const int ticks = StepUntil(
        [&] {
            KeepTheHeroAlive();
            return face->state == &WeatherFace::State_Move;
        },
        300);
    EXPECT_NEAR(ticks, 94, 1);
    EXPECT_NEAR(face->start.y, placed - 20.35f, 1);
}

// The drum turns in steps that grow with the frame's length: at 30 frames a second it once stepped over
// every mask and the face never fired again.
class WeatherFaceAtFrameRate : public WeatherFaceTest, public testing::WithParamInterface<int> {};

TEST_P(WeatherFaceAtFrameRate, ItFiresEachMaskInTurnWithItsOwnVolley) {
    framesPerSecond = static_cast<float>(GetParam());
    Wake();
    std::vector<WeatherFaceMaskType> fired;
    std::vector<int> shots;  ///< Of each volley.
    bool wasShooting = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // The hero keeps under the face, so that it stays in view.
            player->position.x = face->position.x;
            const bool shooting = face->state == &WeatherFace::State_Shoot;
            if (shooting && !wasShooting) {
                fired.push_back(face->CurrentElement());
                shots.push_back(0);
            }
            if (shooting) shots.back() = std::max(shots.back(), static_cast<int>(face->shootCount));
            wasShooting = shooting;
            return fired.size() >= 5;
        },
        60 * GetParam());
    using enum WeatherFaceMaskType;
    ASSERT_GE(fired.size(), 5u);
    EXPECT_EQ(std::vector(fired.begin(), fired.begin() + 5), (std::vector{WOOD, EARTH, WATER, FIRE, WOOD}));
    EXPECT_EQ(std::vector(shots.begin(), shots.begin() + 4), (std::vector{face->beeAmount, 1, 7, 11}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WeatherFaceAtFrameRate, testing::Values(30, 60, 144));

TEST_F(WeatherFaceTest, BeatenItSendsItsBeesAwayAndLeavesNoCard) {
    Wake();
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->position.x = face->position.x;
            return CountActive<StingerBee>() > 0;
        },
        1200);
    ASSERT_GT(CountActive<StingerBee>(), 0);
    face->health = 0;
    Step();
    ASSERT_TRUE(face->state == &BossBase::State_Death);
    for (StingerBee& bee : StingerBee::Active()) EXPECT_TRUE(bee.state == &StingerBee::State_Retreat);
    StepUntil([&] { return !face || !face->object->IsActiveInScene(); }, 400);
    EXPECT_FALSE(face && face->object->IsActiveInScene());
}

/// How long a sign has stood, without a break, over the floor at `x` up to `height` above it: 0 for none.
class FloorSigns {
public:
    void Look() {
        ++tick;
        std::map<const Warning*, int> still;
        for (const Warning& sign : Warning::Active()) {
            const auto was = since.find(&sign);
            still[&sign] = was == since.end() ? tick : was->second;
        }
        since = std::move(still);
    }
    int Standing(float x, float floor, float height) const {
        int longest = 0;
        for (const Warning& sign : Warning::Active()) {
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (Abs(sign.position.x - x) > half.x || sign.position.y - half.y > floor + 1 ||
                sign.position.y + half.y < floor + height)
                continue;
            longest = std::max(longest, tick - since.at(&sign));
        }
        return longest;
    }

private:
    std::map<const Warning*, int> since;
    int tick = 0;
};

// Its weather strikes the floor only where a sign has stood for half a second or more, so that a hero whose
// middle stands outside every sign is never touched: each icicle of its earth volley, from the moment it
// rises until it has sunk, each fireball of its fire volley wherever the dip of its wave brings it down to
// the height of a standing hero's head, and each shot of its water volley where it comes down on a hero, or
// flies on as low as her head. So it is wherever she stands, under the face or beside it, and at a low frame
// rate, at which a frame outlasted each sign's hold and the sign was lost while its weather came on. Its bees
// are signed as its weather is: each stoop where it comes down through a standing hero's height, from the
// wind-up on. Each sign lies under the hero who stands in it, so that she is still seen.
struct StandingHero {
    float fromTheFace;  ///< Across, from the middle of its sway.
    int framesPerSecond;
};

class WeatherFaceSigns : public WeatherFaceTest, public testing::WithParamInterface<StandingHero> {};

TEST_P(WeatherFaceSigns, ItsWeatherComesDownOnlyWhereASignHasStoodForHalfASecond) {
    constexpr int kLead = 30;
    constexpr float kStandingHero = 64;  ///< Of the top of a standing hero of any build, over the floor.
    constexpr float kHeroReach = 12;     ///< Across, from a hero's middle to the side of her box.
    framesPerSecond = static_cast<float>(GetParam().framesPerSecond);
    const int lead = kLead * GetParam().framesPerSecond / 60;
    Wake();
    const float floor = FindObject("Floor", Inactive::Include)->Position().y;
    FloorSigns signs;
    int icicles = 0, fireballs = 0, water = 0, stings = 0, shortest = 1 << 20, overHer = 0;
    std::string worst;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const float stand = GetParam().fromTheFace;
            player->position.x = stand == 0 ? face->position.x : face->start.x + stand;
            signs.Look();
            for (const Warning& sign : Warning::Active())
                overHer += sign.parentObject == face->object && !sign.underHeroes;
            // A hero touched by it stands with her middle within its reach, to either side.
            // What has gone on out of the view, as the fireballs far beyond their signed dips, meets nobody.
            const auto signed_ = [&](float x, float reach, float top, const char* what) {
                if (x < HXCamera::stageCamera->left || x > HXCamera::stageCamera->right) return;
                for (const float beside : {-reach - kHeroReach, 0.0f, reach + kHeroReach}) {
                    const int standing = signs.Standing(x + beside, floor, Min(top - floor, kStandingHero));
                    if (standing >= shortest) continue;
                    shortest = standing;
                    worst = fmt::format("{} at {:.0f}, {:+.0f}", what, x, beside);
                }
            };
            for (const BossIcicle& icicle : BossIcicle::Active()) {
                if (icicle.hbTouch.top <= 0) continue;
                ++icicles;
                const float tilt = Abs(SinDeg(icicle.angle)) * icicle.hbTouch.top;
                signed_(icicle.position.x, icicle.hbTouch.right + tilt,
                        icicle.position.y + icicle.hbTouch.top, "an icicle");
            }
            for (const ProjectileBasic& ball : ProjectileBasic::Active()) {
                if (ball.parentObject.Get() != face.Get() || ball.position.y - 7 > floor + kStandingHero ||
                    ball.timeBeforeCollisions > 0)
                    continue;
                ++fireballs;
                signed_(ball.position.x, ball.hbTouch.right, ball.position.y - 7, "a fireball");
            }
            for (const ProjectileRocket& shot : ProjectileRocket::Active()) {
                if (shot.parentObject.Get() != face.Get() || shot.position.y - 8 > floor + kStandingHero ||
                    shot.timeBeforeCollisions > 0)
                    continue;
                ++water;
                signed_(shot.position.x, shot.hbTouch.right, shot.position.y - 8, "a shot of water");
            }
            for (const StingerBee& bee : StingerBee::Active()) {
                const HXHitBox sting = bee.hbAttack.MirroredIf(bee.Facing() < 0);
                if (bee.state != &StingerBee::State_Dive2 ||
                    bee.position.y + sting.bottom > floor + kStandingHero)
                    continue;
                ++stings;
                signed_(bee.position.x + (sting.left + sting.right) / 2, sting.Width() / 2,
                        bee.position.y + sting.bottom, "a bee's sting");
            }
            return icicles > 200 && fireballs > 100 && water > 10 && stings > 10;
        },
        7200);
    EXPECT_GT(icicles, 200);
    EXPECT_GT(fireballs, 100);
    EXPECT_GT(water, 10);
    EXPECT_GT(stings, 10);
    EXPECT_GE(shortest, lead) << worst << " came down under a sign of " << shortest << " frames";
    EXPECT_EQ(overHer, 0) << "a sign drawn over the hero who stands in it hides her";
}

INSTANTIATE_TEST_SUITE_P(Heroes, WeatherFaceSigns,
                         testing::Values(StandingHero{0, 60}, StandingHero{0, 24}, StandingHero{-260, 60},
                                         StandingHero{180, 60}),
                         [](const testing::TestParamInfo<StandingHero>& info) {
                             const float at = info.param.fromTheFace;
                             return fmt::format("{}{}At{}",
                                                at == 0  ? "Under"
                                                : at < 0 ? "Left"
                                                         : "Right",
                                                static_cast<int>(Abs(at)), info.param.framesPerSecond);
                         });

// Each wood volley calls the bees of the last one home: however long the fight, no more than a volley's bees
// are ever about, as a hero on the bike, too big to weave between them, was stung by a swarm that only grew.
TEST_F(WeatherFaceTest, NoMoreThanAVolleysBeesAreEverAbout) {
    Wake();
    int woodVolleys = 0, most = 0;
    bool wasWood = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->position.x = face->position.x;
            const bool wood = face->state == &WeatherFace::State_Shoot &&
                              face->CurrentElement() == WeatherFaceMaskType::WOOD;
            woodVolleys += wood && !wasWood;
            wasWood = wood;
            int about = 0;
            for (const StingerBee& bee : StingerBee::Active())
                about += bee.state != &StingerBee::State_Retreat;
            most = std::max(most, about);
            return woodVolleys == 3 && !wood;
        },
        4800);
    EXPECT_EQ(woodVolleys, 3);
    EXPECT_EQ(most, face->beeAmount);
}

// Its water gathers on a ring round the face for half a second before each shot sets off, and the shots turn
// after the hero only gently: one who keeps running across the floor as they set off, as a newcomer who sees
// them gather does, is never caught, on foot or on the bike.
class WeatherFaceWater : public WeatherFaceTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(WeatherFaceWater, AHeroWhoKeepsRunningAcrossAsItsWaterSetsOffIsNeverCaught) {
    PlayIn("Boss_WeatherFace", GetParam());
    face = FindFirst<WeatherFace>();
    Hold(kRight);
    AwaitItsFight(*face, 1800);
    Release(kRight);
    const float left = face->start.x - face->moveRange - 100, right = face->start.x + face->moveRange + 100;
    int volleys = 0, hurt = 0;
    bool wasWater = false, runningRight = true;
    StepUntil(
        [&] {
            const bool water = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::WATER;
            volleys += water && !wasWater;
            wasWater = water;
            // Spared everything else: only the water may touch her.
            if (!water && CountActive<ProjectileRocket>() == 0) KeepTheHeroAlive();
            if (player->invincibilityTime > 0 && player->health < player->healthMax) {
                // A bee of an earlier volley may sting her too; only the water counts.
                for (const ProjectileRocket& shot : ProjectileRocket::Active()) {
                    if (Length(shot.position - player->position) < 64) {
                        ++hurt;
                        break;
                    }
                }
                KeepTheHeroAlive();
            }
            if (player->position.x > right) runningRight = false;
            if (player->position.x < left) runningRight = true;
            SetHeld(kRight, runningRight);
            SetHeld(kLeft, !runningRight);
            return volleys == 2 && !water && CountActive<ProjectileRocket>() == 0;
        },
        6000);
    EXPECT_EQ(volleys, 2);
    EXPECT_EQ(hurt, 0) << "caught by its water";
}

/// A hero's name, for a test of each hero.
std::string HeroParamName(const testing::TestParamInfo<HXCharacterID>& info) {
    return std::string(NameOf(info.param));
}

INSTANTIATE_TEST_SUITE_P(Heroes, WeatherFaceWater,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV), HeroParamName);

// A shot of its water turns after the hero only until it is on its way down, and from then on keeps to its
// line: it comes down on the floor inside the sign that first lay where its line meets a standing hero,
// however she runs, so that one who steps out of that sign is not followed into her new place, as a hero on
// the bike, backing out of a sign that slid after her, was.
TEST_F(WeatherFaceTest, EachShotOfItsWaterComesDownInsideTheSignThatFirstLayUnderItsLine) {
    constexpr float kStandingHero = 64;
    PlayIn("Boss_WeatherFace", HXCharacterID::ZERIV);
    face = FindFirst<WeatherFace>();
    Hold(kRight);
    AwaitItsFight(*face, 1800);
    Release(kRight);
    const float floor = FindObject("Floor", Inactive::Include)->Position().y;
    const float standing = floor + kStandingHero;
    const float left = face->start.x - face->moveRange - 100, right = face->start.x + face->moveRange + 100;
    struct Signed {
        float from = 0, to = 0;  ///< Of the sign that first lay where its line meets a standing hero.
        bool seen = false, landed = false;
    };
    std::map<const ProjectileRocket*, Signed> shots;
    int volleys = 0, landed = 0;
    std::string strayed;
    bool wasWater = false, runningRight = true;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const bool water = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::WATER;
            volleys += water && !wasWater;
            wasWater = water;
            // Across the floor and back, so that a shot that turns after her bends away from its first line.
            if (player->position.x > right) runningRight = false;
            if (player->position.x < left) runningRight = true;
            SetHeld(kRight, runningRight);
            SetHeld(kLeft, !runningRight);
            for (const ProjectileRocket& shot : ProjectileRocket::Active()) {
                if (shot.parentObject.Get() != face.Get() || shot.startupSequence) continue;
                Signed& signed_ = shots[&shot];
                const Vec2 along = Direction(shot.Heading());
                if (!signed_.seen && along.y < 0 && shot.position.y > standing) {
                    const float meets = shot.position.x + along.x / -along.y * (shot.position.y - standing);
                    for (const Warning& sign : Warning::Active()) {
                        const float half = sign.warningBoxSize.x / 2;
                        const bool onTheFloor = sign.position.y - sign.warningBoxSize.y / 2 <= floor + 1;
                        if (sign.parentObject != face->object || !onTheFloor ||
                            Abs(sign.position.x - meets) > half)
                            continue;
                        signed_ = {
                            .from = sign.position.x - half, .to = sign.position.x + half, .seen = true};
                    }
                }
                if (signed_.seen && !signed_.landed && shot.position.y <= standing) {
                    ++landed;
                    signed_.landed = true;
                    if (shot.position.x < signed_.from || shot.position.x > signed_.to)
                        strayed =
                            fmt::format("a shot came down at {:.0f}, outside the sign from {:.0f} to {:.0f}",
                                        shot.position.x, signed_.from, signed_.to);
                }
            }
            std::erase_if(shots, [](const auto& shot) { return !shot.first->object->IsActive(); });
            return volleys > 3;
        },
        9000);
    EXPECT_GT(volleys, 3);
    EXPECT_GT(landed, 6);
    EXPECT_EQ(strayed, "");
}

// A shot of its water that flies level or rising above a standing hero's head, but within a leap's reach of
// the floor, as one that sets off across the mask's height does, flies inside a sign over its way: it stands
// from her head up, so that a hero under it stays on the floor and one who would leap at the mask beside it
// sees where the water crosses, as a newcomer leaping at the mask met a shot flying across beside it
// unsigned.
TEST_F(WeatherFaceTest, WaterFlyingAcrossWithinALeapsReachFliesInsideASignOverHerHead) {
    constexpr float kStandingHero = 64, kLeap = 200;  ///< Of a hero's top over the floor.
    Wake();
    const float floor = FindObject("Floor", Inactive::Include)->Position().y;
    int volleys = 0, across = 0, unsigned_ = 0, overAStandingHero = 0;
    bool wasWater = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->position.x = face->position.x - 300;
            const bool water = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::WATER;
            volleys += water && !wasWater;
            wasWater = water;
            for (const ProjectileRocket& shot : ProjectileRocket::Active()) {
                const float height = shot.position.y - floor;
                if (shot.parentObject.Get() != face.Get() || shot.timeBeforeCollisions > 0 ||
                    Direction(shot.Heading()).y < 0 || height < kStandingHero + 16 || height > kLeap)
                    continue;
                ++across;
                bool inside = false;
                for (const Warning& sign : Warning::Active()) {
                    const Vec2 off = glm::abs(shot.position - sign.position),
                               half = sign.warningBoxSize / 2.0f;
                    if (sign.parentObject != face->object || off.x > half.x || off.y > half.y) continue;
                    inside = true;
                    overAStandingHero += sign.position.y - half.y < floor + kStandingHero - 1;
                }
                unsigned_ += !inside;
            }
            return volleys > 3;
        },
        9000);
    EXPECT_GT(volleys, 3);
    EXPECT_GT(across, 20);
    EXPECT_EQ(unsigned_, 0) << "ticks of a shot flying across within a leap's reach with no sign about it";
    EXPECT_EQ(overAStandingHero, 0) << "ticks of its sign telling a hero who stands under it to leave";
}

// Its icicle bomb comes down under the face, where a hero who strikes at the mask stands: from the drum's
// stop the sign over its rows leaves her time to go out of it by its nearer side, on foot or on the bike,
// walking or leaping as she goes, and none of its icicles reaches her once she is out.
struct WayOut {
    HXCharacterID hero;
    bool leaps;
};

class WeatherFaceIcicles : public WeatherFaceTest, public testing::WithParamInterface<WayOut> {};

TEST_P(WeatherFaceIcicles, AHeroUnderTheBombWhoGoesOutOfItsSignAsItComesIsNotCaught) {
    PlayIn("Boss_WeatherFace", GetParam().hero);
    face = FindFirst<WeatherFace>();
    Hold(kRight);
    AwaitItsFight(*face, 1800);
    Release(kRight);
    int volleys = 0, caught = 0;
    bool wasEarth = false;
    float leaveBy = 0;
    StepUntil(
        [&] {
            const bool earth = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::EARTH;
            const bool icicles = CountActive<BossIcicle>() > 0;
            if (earth && !wasEarth) {
                ++volleys;
                // Under the mask as the drum stops, and out by the nearer side as soon as the sign is up.
                player->position.x = face->position.x + 4;
                player->velocity = {};
                player->groundVel = 0;
                leaveBy = face->position.x < face->start.x ? 1.0f : -1.0f;
            }
            wasEarth = earth;
            // Spared everything else: bees and fire and water stay away.
            std::vector<StingerBee*> bees;
            for (StingerBee& bee : StingerBee::Active()) bees.push_back(&bee);
            for (StingerBee* bee : bees) bee->Despawn();
            if (!earth && !icicles) {
                KeepTheHeroAlive();
                ReleaseAll();
                leaveBy = 0;
                return volleys == 2;
            }
            if (player->invincibilityTime > 0 && player->health < player->healthMax) ++caught;
            KeepTheHeroAlive();
            player->invincibilityTime = 0;
            SetHeld(kRight, leaveBy > 0);
            SetHeld(kLeft, leaveBy < 0);
            SetHeld(kJump, GetParam().leaps && player->onGround);
            return false;
        },
        4800);
    EXPECT_EQ(volleys, 2);
    EXPECT_EQ(caught, 0) << "caught by its icicles on the way out";
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, WeatherFaceIcicles,
    testing::Values(WayOut{HXCharacterID::ZERIV, false}, WayOut{HXCharacterID::ZERIV, true},
                    WayOut{HXCharacterID::DIZIRADAV, false}, WayOut{HXCharacterID::DIZIRADAV, true}),
    [](const testing::TestParamInfo<WayOut>& info) {
        return fmt::format("{}{}", NameOf(info.param.hero), info.param.leaps ? "Leaping" : "Walking");
    });

// A hero who runs to and fro across the ledge under the face at her own speed, meets the icicle
// row's sign going whichever way she was: a moment to see it, then a brake and a turn if she was heading in,
// and a run out by its nearer side. The row leaves her time for all of it, on foot and on the bike, which
// brakes and turns slowly, as a newcomer riding in at speed found it did not.
class WeatherFaceRow : public WeatherFaceTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(WeatherFaceRow, AHeroRunningToAndFroUnderTheFaceHasTimeToTurnAndLeaveTheRowsSign) {
    constexpr int kSeeing = 30;  ///< Ticks, from the sign to her first key: half a second to read it.
    PlayIn("Boss_WeatherFace", GetParam());
    face = FindFirst<WeatherFace>();
    Hold(kRight);
    AwaitItsFight(*face, 1800);
    Release(kRight);
    const float left = face->start.x - face->moveRange - 100, right = face->start.x + face->moveRange + 100;
    int volleys = 0, caught = 0, sinceTheSign = -1;
    bool wasEarth = false, runningRight = true;
    float leaveBy = 0;
    StepUntil(
        [&] {
            const bool earth = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::EARTH;
            if (earth && !wasEarth) {
                ++volleys;
                sinceTheSign = 0;
            }
            wasEarth = earth;
            // Only the icicles are tried here.
            std::vector<StingerBee*> bees;
            for (StingerBee& bee : StingerBee::Active()) bees.push_back(&bee);
            for (StingerBee* bee : bees) bee->Despawn();
            if (sinceTheSign < 0) {
                KeepTheHeroAlive();
                if (player->position.x > right) runningRight = false;
                if (player->position.x < left) runningRight = true;
                SetHeld(kRight, runningRight);
                SetHeld(kLeft, !runningRight);
                return volleys == 3;
            }
            if (++sinceTheSign == kSeeing) leaveBy = player->position.x < face->position.x ? -1.0f : 1.0f;
            if (sinceTheSign >= kSeeing) {
                SetHeld(kRight, leaveBy > 0);
                SetHeld(kLeft, leaveBy < 0);
            }
            if (player->invincibilityTime > 0 && player->health < player->healthMax) ++caught;
            KeepTheHeroAlive();
            player->invincibilityTime = 0;
            if (!earth && CountActive<BossIcicle>() == 0) sinceTheSign = -1;
            return false;
        },
        9000);
    EXPECT_EQ(volleys, 3);
    EXPECT_EQ(caught, 0) << "caught by its icicles on the way out";
}

INSTANTIATE_TEST_SUITE_P(Heroes, WeatherFaceRow,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV), HeroParamName);

// Wherever along its sway the face throws its bomb, the floor goes on beyond either end of the row's sign for
// a bike's length, so that a hero has a way out on both sides, as a newcomer under the face at the end of its
// sway, whose way on that side ran into the seal's gate, did not: beside a wall the row runs the other way
// alone, and rises only under its sign.
TEST_F(WeatherFaceTest, BeyondEitherEndOfTheRowsSignTheFloorGoesOnForABikesLengthAndItsIciclesRiseUnderIt) {
    constexpr float kBike = 80, kHead = 40;  ///< Of the floor beyond the sign, and the height it is met at.
    Wake();
    const float floor = FindObject("Floor", Inactive::Include)->Position().y;
    int volleys = 0, unsigned_ = 0;
    float rightmost = face->start.x;
    std::string shut;
    bool wasEarth = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // Where the face at the end of its sway stays in view.
            player->position.x = face->start.x + face->moveRange;
            const bool earth = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::EARTH;
            if (earth && !wasEarth) {
                ++volleys;
                rightmost = std::max(rightmost, face->position.x);
                for (const Warning& sign : Warning::Active()) {
                    if (sign.parentObject != face->object || sign.warningBoxSize.x < 200) continue;
                    for (const float side : {-1.0f, 1.0f}) {
                        const Vec2 end(sign.position.x + side * sign.warningBoxSize.x / 2, floor + kHead);
                        const CastHit wall = Physics::RayCast(end, {side, 0}, kBike, face->collisionLayer);
                        if (wall)
                            shut = fmt::format(
                                "a wall {:.0f} beyond the sign's end at {:.0f}, the face at {:.0f}",
                                wall.distance, end.x, face->position.x);
                    }
                }
            }
            wasEarth = earth;
            // And the row rises only under its sign, whichever way it runs.
            for (const BossIcicle& icicle : BossIcicle::Active()) {
                if (icicle.hbTouch.top <= 0) continue;
                const float reach = icicle.hbTouch.right + Abs(SinDeg(icicle.angle)) * icicle.hbTouch.top;
                bool under = false;
                for (const Warning& sign : Warning::Active()) {
                    const float half = sign.warningBoxSize.x / 2;
                    under |= sign.parentObject == face->object &&
                             icicle.position.x - reach >= sign.position.x - half &&
                             icicle.position.x + reach <= sign.position.x + half;
                }
                unsigned_ += !under;
            }
            return volleys == 6;
        },
        9000 * 2);
    EXPECT_EQ(volleys, 6);
    EXPECT_GT(rightmost, face->start.x + face->moveRange / 2) << "the face threw no bomb near its sway's end";
    EXPECT_EQ(shut, "");
    EXPECT_EQ(unsigned_, 0) << "ticks of an icicle risen beyond the row's sign";
}

// While the icicle row's sign stands its bees keep to their hover, so that no stoop's sign comes down on the
// way out of the row, as a newcomer leaving it by its nearer side met one there, turned back into the row and
// was caught. They stoop again once the row has sunk.
TEST_F(WeatherFaceTest, ItsBeesStoopAtNoHeroWhileTheIcicleRowIsSigned) {
    Wake();
    int volleys = 0, stoopsInTheRow = 0, stoopsElsewhere = 0;
    bool wasEarth = false, rowSigned = false;
    std::map<const StingerBee*, bool> stooping;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // Close beside the face, where its bees come for her.
            player->position.x = face->position.x + 100;
            const bool earth = face->state == &WeatherFace::State_Shoot &&
                               face->CurrentElement() == WeatherFaceMaskType::EARTH;
            if (earth && !wasEarth) {
                ++volleys;
                rowSigned = true;
            }
            wasEarth = earth;
            if (!earth && CountActive<BossIcicle>() == 0) rowSigned = false;
            for (const StingerBee& bee : StingerBee::Active()) {
                const bool now = bee.state == &StingerBee::State_Dive;
                if (now && !stooping[&bee]) ++(rowSigned ? stoopsInTheRow : stoopsElsewhere);
                stooping[&bee] = now;
            }
            return volleys == 3 && !rowSigned;
        },
        9000);
    EXPECT_EQ(volleys, 3);
    EXPECT_GT(stoopsElsewhere, 5) << "its bees stoop at her while no row is up";
    EXPECT_EQ(stoopsInTheRow, 0) << "stoops begun while the row's sign stood";
}

// A bee's stoop comes down steeply through a leaping hero's height before a standing one's, so the sign on
// the floor under it reaches back under wherever its stinger comes within a leap's reach: a hero who leaps at
// the face from outside it meets no stinger, as a newcomer leaping at the mask beside a stoop's sign was
// stung in the air.
TEST_F(WeatherFaceTest, UnderEachBeesStoopWithinALeapsReachASignLiesOnTheFloor) {
    constexpr float kLeap = 200;  ///< Of a hero's top over the floor, at the height of her leap.
    Wake();
    const float floor = FindObject("Floor", Inactive::Include)->Position().y;
    int stings = 0, unsigned_ = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->position.x = face->position.x;
            for (const StingerBee& bee : StingerBee::Active()) {
                const HXHitBox sting = bee.hbAttack.MirroredIf(bee.Facing() < 0);
                const float foot = bee.position.y + sting.bottom;
                if (bee.state != &StingerBee::State_Dive2 || foot > floor + kLeap) continue;
                ++stings;
                const float left = bee.position.x + sting.left, right = bee.position.x + sting.right;
                bool under = false;
                for (const Warning& sign : Warning::Active()) {
                    const float half = sign.warningBoxSize.x / 2;
                    under |= sign.position.y - sign.warningBoxSize.y / 2 <= floor + 1 &&
                             sign.position.x - half <= left && sign.position.x + half >= right;
                }
                unsigned_ += !under;
            }
            return stings > 100;
        },
        9000);
    EXPECT_GT(stings, 100);
    EXPECT_EQ(unsigned_, 0) << "ticks of a stinger within a leap's reach over no sign";
}

// Its icicles stand longer than a leap lasts, so a hero who leaps at the mask over their row comes down into
// them: over each icicle the sign reaches up to the mask, where the leap goes, and not only to their tips.
TEST_F(WeatherFaceTest, OverEachOfItsIciclesTheSignReachesUpToTheMask) {
    Wake();
    float mask = 0;
    int icicles = 0, unsigned_ = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->position.x = face->position.x - 300;
            if (face->state == &WeatherFace::State_Shoot &&
                face->CurrentElement() == WeatherFaceMaskType::EARTH)
                mask = face->shootSource->Position().y;
            for (const BossIcicle& icicle : BossIcicle::Active()) {
                if (icicle.hbTouch.top <= 0) continue;
                ++icicles;
                const Vec2 leap(icicle.position.x, mask - 1);
                bool under = false;
                for (const Warning& sign : Warning::Active()) {
                    const Vec2 off = glm::abs(leap - sign.position);
                    under |= sign.parentObject == face->object && off.x <= sign.warningBoxSize.x / 2 &&
                             off.y <= sign.warningBoxSize.y / 2;
                }
                unsigned_ += !under;
            }
            return icicles > 300 && CountActive<BossIcicle>() == 0;
        },
        3600);
    EXPECT_GT(icicles, 300);
    EXPECT_EQ(unsigned_, 0) << "ticks of an icicle with no sign over it up to the mask";
}

// Its fireballs and its water leave from the mask, where a hero who leaps at it as the drum stops has no way
// out of them: they touch nobody as they leave it, the water while it gathers on its ring and sets off from
// it and each fireball for its first moment, and hurt only on their signed way, as a hero who stands in a
// fireball's dip finds.
TEST_F(WeatherFaceTest, AHeroAtTheMaskAsItsFireAndWaterLeaveItIsNotCaughtButOneInTheirWayIs) {
    Wake();
    const float floor = FindObject("Floor", Inactive::Include)->Position().y;
    int volleys = 0, caughtAtTheMask = 0, caughtInTheDip = 0;
    bool wasFiring = false, held = false;
    StepUntil(
        [&] {
            if (held && player->invincibilityTime > 0) {
                const bool inTheDip = volleys > 4;
                ++(inTheDip ? caughtInTheDip : caughtAtTheMask);
            }
            held = false;
            // Only its fire and water are tried here.
            std::vector<StingerBee*> bees;
            for (StingerBee& bee : StingerBee::Active()) bees.push_back(&bee);
            for (StingerBee* bee : bees) bee->Despawn();
            const bool firing = face->state == &WeatherFace::State_Shoot &&
                                (face->CurrentElement() == WeatherFaceMaskType::FIRE ||
                                 face->CurrentElement() == WeatherFaceMaskType::WATER);
            volleys += firing && !wasFiring;
            wasFiring = firing;
            player->health = player->healthMax;
            if (!firing) {
                KeepTheHeroAlive();
                player->position.x = face->position.x;
                return volleys == 6;
            }
            // Held in the air just under the mask, as at the top of a leap, or, in the last two volleys, on
            // the floor in the first dip of the fireballs' wave; open to every touch.
            const bool inTheDip = volleys > 4;
            player->position =
                inTheDip ? Vec2(face->position.x - 112, floor + 32) : face->position - Vec2(0, 30);
            player->velocity = {};
            player->invincibilityTime = 0;
            held = true;
            return false;
        },
        7200);
    EXPECT_EQ(volleys, 6);
    EXPECT_EQ(caughtAtTheMask, 0);
    EXPECT_GT(caughtInTheDip, 0) << "a hero in the way of its fire is caught";
}

// Nothing drawn on the drum says that it hurts, and its mask is the place to strike: a hero who leaps at the
// mask from the floor whenever the face is over her, wherever it is in its sway, and strikes at the top of
// each leap, lands her blows and is never hurt by touching it. Only its weather hurts.
class WeatherFaceLeapt : public WeatherFaceTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(WeatherFaceLeapt, AHeroWhoLeapsAtTheMaskFromTheFloorStrikesItAndIsNeverHurtByItsTouch) {
    PlayIn("Boss_WeatherFace", GetParam());
    face = FindFirst<WeatherFace>();
    Hold(kRight);
    AwaitItsFight(*face, 1800);
    Release(kRight);
    const float full = face->health;
    int leaps = 0;
    int tick = 0;
    for (int frame = 0; frame < 40 * 60 && HXSaveManager::previousBoss != "WeatherFace"; ++frame) {
        // Whole, but open to every touch.
        player->health = player->healthMax;
        const float dx = face->position.x - player->position.x;
        SetHeld(kRight, dx > 16);
        SetHeld(kLeft, dx < -16);
        ++tick;
        if (player->onGround && Abs(dx) < 40) {
            Hold(kJump);
            tick = 0;
            ++leaps;
        }
        if (tick == 20) Release(kJump);
        SetHeld(kAttack, !player->onGround && tick % 8 < 4);
        Step();
    }
    EXPECT_GT(leaps, 20);
    EXPECT_LT(face->health, full - 30) << "her blows on the mask told";
    EXPECT_NE(HXSaveManager::previousBoss, "WeatherFace")
        << "touching the face hurt her, after " << leaps << " leaps";
}

INSTANTIATE_TEST_SUITE_P(Heroes, WeatherFaceLeapt,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD,
                                         HXCharacterID::DIZIRADAV),
                         HeroParamName);

// Its own scene ends as its stage does: struck down, its seal bursts, and a hero who runs on beyond the pool
// takes the card that waits there and sees the results. Until then the seal holds her at the pool.
TEST_F(WeatherFaceTest, StruckDownItsSealOpensTheWayToTheCardAndTheResults) {
    Wake();
    const Ref<ItemStarCard> card = FindFirst<ItemStarCard>(Inactive::Include);
    ASSERT_TRUE(card);
    Hold(kRight);
    Step(600);
    EXPECT_LT(player->position.x, card->position.x - 100) << "the seal holds her while the storm is up";
    EXPECT_FALSE(card->IsCollected());
    const Ref<TestStriker> striker = PlaceStriker();
    StrikeUntil(*striker, *face, 1, [&] { return face->IsBeaten(); });
    ASSERT_TRUE(face->IsBeaten());
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return card->IsCollected();
        },
        1200);
    EXPECT_TRUE(card->IsCollected());
    EXPECT_GE(StepUntil([&] { return bool(card->resultsMenuObj); }, 900), 0);
}

// A drum that lacks a panel, a view or a mask's eyes would index past its lists in the fight.
TEST_F(WeatherFaceTest, ADrumShortOfPanelsViewsMasksOrEyesIsReportedWhereItIsWritten) {
    TakeFaults();
    Define(
        "templates:\n"
        "  Few Panels: {template: WeatherFace, WeatherFace: {parts: [Panel 0]}}\n"
        "  Few Views: {template: WeatherFace, WeatherFace: {maskSprites: [Mask Wood 0], edgeSprites: []}}\n"
        "  Three Masks: {template: WeatherFace, WeatherFace: {maskTypes: [WOOD, EARTH, FIRE]}}\n"
        "  Blind: {template: WeatherFace, WeatherFace: {eyeSprites: [Weather Eyes Wood]}}\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    for (const char* what : {"test:2:", "test:3:", "test:4:", "test:5:"})
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(what)));
    EXPECT_EQ(mistakes.size(), 5u) << testing::PrintToString(mistakes);
}

}  // namespace
}  // namespace headlong
