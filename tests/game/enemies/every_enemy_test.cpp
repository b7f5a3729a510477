#include <map>

#include "engine/content/catalog.hpp"
#include "engine/scene/tree_builder.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Enemies that never go for a player by themselves.
const std::set<std::string, std::less<>> kHarmless = {"BlankEnemy"};

constexpr float kNear = 160;  ///< Pixels in front of the hero.

/// Fliers that attack from above are placed as high as they fly in a stage: the orbiter's ring passes at its
/// placed height less 20, which must clear the floor; the ship drops its shots from 72 under its hull.
const std::map<std::string, float, std::less<>> kPlacedAbove = {{"Bubblorbiter", 28}, {"DropletShip", 200}};

/// Frames in which it must hurt the hero. The ship flies in from far off and drops its first shots on the
/// hero only on its second pass.
const std::map<std::string, int, std::less<>> kTimeToHurt = {{"DropletShip", 1500}};

/// By then a class that starts switched off is on, being in view; one still off is only its pool's model.
constexpr int kFramesToSwitchOn = 30;

std::vector<std::string> EnemyTemplates() {
    std::vector<std::string> enemies;
    for (const std::string& name : Catalog::Names<TemplateSource>()) {
        const Object* root = TreeBuilder::Template(name);
        if (root && root->Get<EnemyBase>()) enemies.push_back(name);
    }
    return enemies;
}

class EveryEnemy : public PlayerTest {
protected:
    /// Places it a little ahead of the hero, who stands still, and says whether it hurt the hero.
    bool MeetsAnIdleHero(const std::string& name) {
        const auto above = kPlacedAbove.find(name);
        const Vec2 at = kStart + Vec2(kNear, above == kPlacedAbove.end() ? 0 : above->second);
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: {}, name: Subject, at: [{}, {}]}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                                               name, at.x, at.y));
        HXStage::timeEnabled = true;  // The stage clock runs, as it does once the title card has gone.
        enemy = FindObject<EnemyBase>("Subject", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
        const auto time = kTimeToHurt.find(name);
        const int frames = time == kTimeToHurt.end() ? 900 : time->second;
        // A blow while the hero was walking into place counts too.
        bool hurt = player->health < player->healthMax;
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
    bool DiesLeavingSomething() {
        striker->box = HXHitBox::Around(48, 48);
        striker->options.canBeBlocked = false;
        bool leftSomething = false;
        const int frames = StepUntil(
            [&] {
                if (enemy->object->IsActive() && enemy->state != &EnemyBase::State_Death && !striker->armed) {
                    enemy->invincibility = 0;
                    striker->Strike(enemy->position, Hit{.damage = 100, .knockback = {2, 4}});
                }
                leftSomething = leftSomething || CountActive<Explosion>() > 0 ||
                                CountActive<BigExplosion>() > 0 || CountActive<Shade>() > 0 ||
                                CountActive<ItemCore>() > 0;
                return !enemy->object->IsActive() ||
                       (enemy->state == &EnemyBase::State_Death && leftSomething);
            },
            1200);
        return frames < 1200 && leftSomething;
    }

    Ref<EnemyBase> enemy;
    Ref<TestStriker> striker;
};

TEST_F(EveryEnemy, GoesForAHeroNearbyAndDiesLeavingSomethingBehind) {
    const std::vector<std::string> enemies = EnemyTemplates();
    ASSERT_FALSE(enemies.empty());
    for (const std::string& name : enemies) {
        SCOPED_TRACE(name);
        const bool hurt = MeetsAnIdleHero(name);
        if (!kHarmless.contains(name)) {
            EXPECT_TRUE(hurt) << name << " never hurt a hero who stood before it";
        }
        EXPECT_TRUE(DiesLeavingSomething()) << name << " could not be beaten, or left nothing";
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
