#include <map>

#include "engine/content/catalog.hpp"
#include "engine/scene/tree_builder.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/enemies/pests/dovedu_mischief.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Enemies that never go for a player by themselves.
const std::set<std::string, std::less<>> kHarmless = {
    "BlankEnemy",
    "BurroSwarmer",    // it only grinds where its owner flies it
    "BouncyBall",      // it only rolls where its rider drives it
    "DoveduMischief",  // it only heaves back what a hero has ridden down
    "Home Run Gong",   // the home run's targets only hang there to be knocked down
    "Home Run Silver Gong",
    "Home Run Gold Gong",
    "HotPlate",  // it walks its range whatever a hero does, and burns only over its stack
    "Saga",      // it swallows and holds a hero, but never hurts one
};

/// Enemies that a killing blow never beats: it leaves them as they were, at health 1, to be struck again.
const std::set<std::string, std::less<>> kUnbeatable = {"BouncyBall"};

/// Enemies whose defeat leaves a machine standing for good: beaten, they throw their pieces and stay, as the
/// car's burnt-out wreck does.
const std::set<std::string, std::less<>> kOutlasting = {"BFTrooperTurret", "HijackedPoliceCar",
                                                        "RailTurretus", "Torcher"};

/// Enemies that, beaten under an open sky, may leave the stage without a trace: the drake fly's head rises
/// until it meets the terrain, and with none above it is simply gone.
const std::set<std::string, std::less<>> kVanishing = {"DrakeFly"};

/// Enemies that, beaten, teleport away and leave nothing at all.
const std::set<std::string, std::less<>> kTraceless = {"DoveduMischief"};

/// Parts that their enemy makes, which are tried with it.
const std::set<std::string, std::less<>> kParts = {"Cocoon Link", "Drake Web Knot"};

/// What the owner of an enemy that does nothing by itself does to send it out.
const std::map<std::string, std::function<void(EnemyBase&)>, std::less<>> kSentOut = {
    {"BurroSwarmer",
     [](EnemyBase& drill) {
         drill.activationMode = ALWAYS_ACTIVE;
         drill.state = &BurroSwarmer::State_Fly;
     }},
    // As a ridden platform would call it out.
    {"DoveduMischief",
     [](EnemyBase& imp) {
         imp.activationMode = ALWAYS_ACTIVE;
         imp.genericTimer = 0;
         imp.state = &DoveduMischief::State_Appear;
     }},
};

constexpr float kNear = 160;  ///< Pixels in front of the hero.

/// Frames of hard blows that one which cannot be killed (`cannotBeKilled`), such as a ball that only
/// bounces, must come through.
constexpr int kBlowsToOutlast = 240;

constexpr int kKillingBlows = 4;
constexpr int kTicksBetweenKillingBlows = 60;

/// Fliers that attack from above are placed as high as they fly in a stage: the orbiter's ring passes at its
/// placed height less 20, which must clear the floor; the ship drops its shots from 72 under its hull; the
/// copter-tank drifts 40 up and down and bobs 8 over that; the mine sways down onto the hero's side; the
/// jawdrop drops, and the bee dives, only at a hero below; the spark jellyfish drifts over the hero and
/// shoots straight down; the spiked sphere thrusts along the diagonals, so it floats as high above the hero
/// as it is ahead; Pendurum's ball swings 141 under it at the lowest. The ambusher hides in the ground, and
/// the water hopper, which never falls, stands on the floor.
const std::map<std::string, float, std::less<>> kPlacedAbove = {
    {"Bubblorbiter", 28}, {"DropletShip", 200}, {"Hellpo", 120},      {"ParachuteBomb", 200},
    {"Jawdrop", 200},     {"StingerBee", 150},  {"Shockula", 100},    {"Sentinel", 100},
    {"Raytracker", -40},  {"Pendurum", 120},    {"WaterHopper", -16},
};

/// Frames in which it must hurt the hero. The ship flies in from far off and drops its first shots on the
/// hero only on its second pass.
const std::map<std::string, int, std::less<>> kTimeToHurt = {{"DropletShip", 1500}};

/// By then a class that starts switched off is on, being in view; one still off is only its pool's model.
constexpr int kFramesToSwitchOn = 30;

/// Enemies whose reach is shorter, met nearer: the durugin's shockwaves run out to some 140 pixels, the
/// jawdrop's patrol passes over a hero only near it, the bee goes for a hero less than 160 pixels to either
/// side, the spiked sphere's spikes reach 160 along each axis, and the water hopper, which stays where it is,
/// reaches no farther than its ring of spikes.
const std::map<std::string, float, std::less<>> kNearer = {
    {"Durugin", 120}, {"Jawdrop", 40}, {"StingerBee", 120}, {"Sentinel", 100}, {"WaterHopper", 20},
};

std::vector<std::string> EnemyTemplates() {
    std::vector<std::string> enemies;
    for (const std::string& name : Catalog::Names<TemplateSource>()) {
        const Object* root = TreeBuilder::Template(name);
        if (root && root->Get<EnemyBase>() && !kParts.contains(name)) enemies.push_back(name);
    }
    return enemies;
}

class EveryEnemy : public PlayerTest {
protected:
    /// Places it a little ahead of the hero, who stands still, and says whether it hurt the hero.
    bool MeetsAnIdleHero(const std::string& name) {
        // It comes once the hero stands ready, since many attack as soon as they come into view, and takes
        // its place in the stage's list as a placed one would.
        Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}, at: [0, -200]}");
        HXStage::timeEnabled = true;  // The stage clock runs, as it does once the title card has gone.
        striker = FindObject<TestStriker>("Striker");
        const auto above = kPlacedAbove.find(name);
        const auto nearer = kNearer.find(name);
        const Vec2 at = kStart + Vec2(nearer == kNearer.end() ? kNear : nearer->second,
                                      above == kPlacedAbove.end() ? 0 : above->second);
        enemy = Place<EnemyBase>(fmt::format("{{template: {}, at: [{}, {}]}}", name, at.x, at.y));
        Step();
        HXStage::ValidateStageListPos(enemy);
        if (const auto owner = kSentOut.find(name); owner != kSentOut.end()) owner->second(*enemy);
        const auto time = kTimeToHurt.find(name);
        const int frames = time == kTimeToHurt.end() ? 900 : time->second;
        bool hurt = false;
        for (int frame = 0; frame < frames && !hurt; ++frame) {
            if (frame == kFramesToSwitchOn && !enemy->object->IsActive()) {
                const Ref<HXBaseObject> pooled = HXStage::CreateStageObject(enemy->objectID, at.x, at.y);
                if (!pooled) return false;
                enemy = pooled.As<EnemyBase>();
            }
            const float petals = player->health;
            Step();
            hurt = player->health < petals;
            player->health = player->healthMax;
        }
        return hurt;
    }

    /// Strikes it hard wherever it is until it has gone, and says whether it left anything.
    bool DiesLeavingSomething(const std::string& name) {
        const bool outlasting = kOutlasting.contains(name);
        striker->box = HXHitBox::Around(48, 48);
        striker->options.canBeBlocked = false;
        bool leftSomething = false;
        bool died = false;  // some hide where they started, once beaten, rather than go
        const int frames = StepUntil(
            [&] {
                died = died || enemy->state == &EnemyBase::State_Death;
                if (enemy->object->IsActive() && enemy->state != &EnemyBase::State_Death && !striker->armed) {
                    enemy->invincibility = 0;
                    striker->Strike(enemy->position, Hit{.damage = 100, .knockback = {2, 4}});
                }
                leftSomething = leftSomething || CountActive<Explosion>() > 0 ||
                                CountActive<BigExplosion>() > 0 || CountActive<SmokeBlast>() > 0 ||
                                CountActive<Shade>() > 0 || CountActive<ItemCore>() > 0;
                if (outlasting && CountActive<Debris>() > 0) return true;
                return !enemy->object->IsActive() || (died && leftSomething);
            },
            1200);
        return frames < 1200 &&
               (leftSomething || outlasting || kVanishing.contains(name) || kTraceless.contains(name));
    }

    /// For one that cannot be killed: strikes it hard for a while, and says whether it is still there.
    bool OutlastsTheBlows() {
        striker->box = HXHitBox::Around(48, 48);
        striker->options.canBeBlocked = false;
        for (int frame = 0; frame < kBlowsToOutlast; ++frame) {
            if (!striker->armed) {
                enemy->invincibility = 0;
                striker->Strike(enemy->position, Hit{.damage = 100, .knockback = {2, 4}});
            }
            Step();
        }
        return enemy->object->IsActive() && enemy->state != &EnemyBase::State_Death;
    }

    /// For one that a killing blow never beats: deals a few, each once it has come down from the last, and
    /// says whether it is still there at health 1.
    bool ComesThroughKillingBlows() {
        striker->box = HXHitBox::Around(48, 48);
        striker->options.canBeBlocked = false;
        for (int blow = 0; blow < kKillingBlows; ++blow) {
            enemy->invincibility = 0;
            // Back and forth, so that it stays in view.
            const float away = blow % 2 == 0 ? 2 : -2;
            striker->Strike(enemy->position, Hit{.damage = 100, .knockback = {away, 4}});
            Step(kTicksBetweenKillingBlows);
            if (enemy->health != 1) return false;
        }
        return enemy->object->IsActive() && enemy->state != &EnemyBase::State_Death;
    }

    Ref<EnemyBase> enemy;
    Ref<TestStriker> striker;
};

TEST_F(EveryEnemy, GoesForAHeroNearbyAndDiesLeavingSomethingOrOutlastsEveryBlow) {
    const std::vector<std::string> enemies = EnemyTemplates();
    ASSERT_FALSE(enemies.empty());
    for (const std::string& name : enemies) {
        SCOPED_TRACE(name);
        const bool hurt = MeetsAnIdleHero(name);
        if (!kHarmless.contains(name)) {
            EXPECT_TRUE(hurt) << name << " never hurt a hero who stood before it";
        }
        if (kUnbeatable.contains(name)) {
            EXPECT_TRUE(ComesThroughKillingBlows()) << name << " is never beaten, yet went";
        } else if (enemy->cannotBeKilled) {
            EXPECT_TRUE(OutlastsTheBlows()) << name << " cannot be killed, yet went";
        } else {
            EXPECT_TRUE(DiesLeavingSomething(name)) << name << " could not be beaten, or left nothing";
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
