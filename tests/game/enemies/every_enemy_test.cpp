#include "engine/content/catalog.hpp"
#include "engine/scene/tree_builder.hpp"
#include "game/enemies/base/regular_enemy.hpp"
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

/// Frames of hard blows that one which cannot be killed (`cannotBeKilled`), such as a ball that only
/// bounces, must come through.
constexpr int kBlowsToOutlast = 240;

constexpr int kKillingBlows = 4;
constexpr int kTicksBetweenKillingBlows = 60;

/// By then a class that starts switched off is on, being in view; one still off is only its pool's model.
constexpr int kFramesToSwitchOn = 30;

std::vector<std::string> EnemyTemplates() {
    std::vector<std::string> enemies;
    for (const std::string& name : Catalog::Names<TemplateSource>()) {
        const Object* root = TreeBuilder::Template(name);
        const Ref<EnemyBase> enemy = root ? root->Get<EnemyBase>() : nullptr;
        if (enemy && !enemy->Traits().part) enemies.push_back(name);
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
        const EnemyTraits& traits = TreeBuilder::Template(name)->Get<EnemyBase>()->Traits();
        const Vec2 at = kStart + Vec2(traits.ahead, traits.above);
        enemy = Place<EnemyBase>(fmt::format("{{template: {}, at: [{}, {}]}}", name, at.x, at.y));
        Step();
        HXStage::ValidateStageListPos(enemy);
        if (traits.sendOut) traits.sendOut(*enemy);
        bool hurt = false;
        for (int frame = 0; frame < traits.timeToHurt && !hurt; ++frame) {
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
        const EnemyTraits& traits = enemy->Traits();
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
                if (traits.outlasting && CountActive<Debris>() > 0) return true;
                return !enemy->object->IsActive() || (died && leftSomething);
            },
            1200);
        return frames < 1200 && (leftSomething || traits.outlasting || traits.vanishing || traits.traceless);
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
        const EnemyTraits& traits = enemy->Traits();
        if (!traits.harmless) {
            EXPECT_TRUE(hurt) << name << " never hurt a hero who stood before it";
        }
        if (traits.unbeatable) {
            EXPECT_TRUE(ComesThroughKillingBlows()) << name << " is never beaten, yet went";
        } else if (enemy->cannotBeKilled) {
            EXPECT_TRUE(OutlastsTheBlows()) << name << " cannot be killed, yet went";
        } else {
            EXPECT_TRUE(DiesLeavingSomething()) << name << " could not be beaten, or left nothing";
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
