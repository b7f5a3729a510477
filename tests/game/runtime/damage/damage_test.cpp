/*
 * Puts strikers carrying test-made hits onto an enemy and the weak point hung on it, then checks
 * the result code, the health left and the effects and sounds given off. Two striker classes fill
 * two damage slots, so a strike reaches the enemy through its own damage check. Both strikers
 * start parked at kAway; a helper moves the late one into place, runs the check and parks it
 * again. Effects are caught by swapping the global damageEffects for recorders that write to shown
 * and lastSpark, and the fixture restores the installed ones when it ends.
 */
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Must match the positions written in the stage text below: the boss stands at kHome and both
// strikers wait at kAway.
constexpr Vec2 kHome{300, -200};
constexpr Vec2 kAway{900, -200};
// Touches the enemy's block box, which reaches 32 to the side, but misses its body. A hit that
// ignores blocking therefore does nothing here.
constexpr Vec2 kOnShield = kHome + Vec2(30, 0);

/// Deals whatever row a test gives it.
template <DamageSlot Slot>
class Striker final : public StageObject<Striker<Slot>> {
public:
    Hit hit;
    ContactOptions options;

    // The base class depends on Slot, so its member is found only through this->.
    Striker() { this->activationMode = ALWAYS_ACTIVE; }

    static DamageResult Check(HXBaseEnemy& enemy, Striker& striker) {
        // Taken from the position at check time, so a test that moves the striker need not fill in
        // the origin itself.
        striker.hit.from = striker.position;
        return enemy.TakeHit(enemy.ContactWith(striker, HXHitBox::Around(4, 4), striker.options),
                             striker.hit);
    }
};

using LateStriker = Striker<DamageSlot::AcidBall>;
using EarlyStriker = Striker<DamageSlot::BigExplosion>;
REGISTER_CLASS(LateStriker, HXBaseObject);
REGISTER_CLASS(EarlyStriker, HXBaseObject);
// The slot named here must be the one in the alias above, since the check takes that exact striker
// type.
const FillsDamageSlot<LateStriker> lateCheck(DamageSlot::AcidBall, LateStriker::Check);
const FillsDamageSlot<EarlyStriker> earlyCheck(DamageSlot::BigExplosion, EarlyStriker::Check);

std::vector<std::string> shown;
// Written by sparks and blocks alike, so it holds the place of whichever came last.
Vec2 lastSpark;

class Damage : public StageTest {
protected:
    Damage() {
        LoadStage(R"(
            - {LateStriker: {}, at: [900, -200]}
            - {EarlyStriker: {}, at: [900, -200]}
            - name: Boss
              at: [300, -200]
              TestEnemy: {hbBlock: [0, 16, 32, -16]}
              SpriteRenderer: {}
              children:
                - template: BossWeakpoint
                  at: [0, 100]
                  BossWeakpoint: {health: 8, parentObject: Boss, hbBlock: [0, 16, 60, -16]})");
        // Both lists are global and outlive a test, so they are emptied once the stage has loaded
        // and before anything strikes.
        shown.clear();
        soundsPlayed.clear();
        damageEffects = {
            .hitSpark = [](Vec2 at) { shown.push_back("spark"), lastSpark = at; },
            .hitBlock = [](Vec2 at) { shown.push_back("block"), lastSpark = at; },
            .drainBurst = [](Vec2, int element) { shown.push_back(fmt::format("burst {}", element)); },
            .iceShard = [](const IceShard& shard) { shown.push_back(shard.debrisSprite ? "shard" : ""); },
        };
        enemy = FindFirst<TestEnemy>();
        striker = FindFirst<LateStriker>();
        weakpoint = FindFirst<BossWeakpoint>();
    }
    ~Damage() override { damageEffects = installedEffects; }

    // Runs one damage check without stepping the stage. Clearing the invincibility first keeps an
    // earlier blow from shielding the enemy from this one, and parking the striker afterwards
    // keeps later checks from landing the hit again.
    DamageResult Strike(const Hit& hit, Vec2 at = kHome) {
        striker->hit = hit;
        striker->position = at;
        enemy->invincibility = 0;
        const DamageResult result = enemy->DamageCheck();
        striker->position = kAway;
        return result;
    }

    // Unlike Strike, this steps the whole stage and leaves the weak point's invincibility as it
    // is.
    void StrikeWeakpoint(const Hit& hit, Vec2 offset = {}) {
        striker->hit = hit;
        striker->position = weakpoint->position + offset;
        Step();
        striker->position = kAway;
    }

    // Counts the invincibility down by hand, because the stage is not stepped here, and runs the
    // damage check each tick so that drains and quiet time advance.
    void Idle(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            enemy->invincibility = Max(enemy->invincibility - 1, 0);
            enemy->DamageCheck();
        }
    }

    static std::string Sound(int id) { return HXAudio::GetSfx(id)->name; }

    // Member initialisers run before the constructor body, so this copies the installed effects
    // before they are replaced there.
    DamageEffects installedEffects = damageEffects;
    Ref<TestEnemy> enemy;
    Ref<LateStriker> striker;
    Ref<BossWeakpoint> weakpoint;
};

TEST_F(Damage, AHitHurtsSparksSoundsAndProtectsForAWhile) {
    enemy->receivedDamageMultiplier = 2;
    const Hit hit{.damage = 3,
                  .invincibility = 5,
                  .endsPacifism = true,
                  .finishBadge = &HXBaseEnemy::badgeDadaz,
                  .sparkSpread = 0,
                  .hitSfx = HXAudio::SFX_HIT_HEAVY};
    // The damage of 3 is doubled to 6, which takes the health from 20 to 14, while the unmodified
    // value stays 3. The blow comes from 12 to the right and its spark lands 4 to the right.
    EXPECT_EQ(Strike(hit, kHome + Vec2(12, 0)), DAMAGED) << "on both boxes, the weak point counts";
    EXPECT_EQ(enemy->health, 14);
    EXPECT_EQ(enemy->lastReceivedDamage, 6);
    EXPECT_EQ(enemy->lastReceivedDamageUnmodified, 3);
    EXPECT_TRUE(enemy->damageSource == striker && enemy->badgeDadaz);
    EXPECT_NEAR(lastSpark.x, kHome.x + 4, 0.01f);
    EXPECT_THAT(soundsPlayed, ElementsAre(Sound(HXAudio::SFX_HIT_HEAVY)));

    // Calls the check directly because Strike would clear the invincibility that this relies on.
    // The refused check also drops the damage source and the finish badge, while the pacifist
    // badge stays lost.
    striker->position = kHome;
    EXPECT_EQ(enemy->DamageCheck(), NO_DAMAGE);
    EXPECT_FALSE(enemy->damageSource || enemy->badgeDadaz || enemy->badgePacifist);
}

TEST_F(Damage, TheBlockBoxTurnsAwayWhatCanBeBlocked) {
    // A blocked hit grants the block invincibility of 5, not the 15 of a hit that lands, and costs
    // no health.
    EXPECT_EQ(Strike({.damage = 3, .invincibility = 15, .blockInvincibility = 5}, kOnShield), BLOCKED);
    EXPECT_EQ(enemy->invincibility, 5);
    EXPECT_EQ(enemy->health, 20);
    striker->options.canBeBlocked = false;
    EXPECT_EQ(Strike({.damage = 3}, kOnShield), NO_DAMAGE);
    EXPECT_THAT(shown, ElementsAre("block"));
}

TEST_F(Damage, TheEarlierSlotDecidesUnlessTheEnemyHasReplacedIt) {
    const Ref<EarlyStriker> early = FindFirst<EarlyStriker>();
    // The early striker stays on the enemy for both strikes. At first its 1 damage is taken in
    // place of the 10, giving 19; once the enemy is immune to that slot the 10 gets through,
    // giving 9.
    early->position = kHome;
    early->hit.damage = 1;
    Strike({.damage = 10});
    EXPECT_EQ(enemy->health, 19);
    enemy->immuneTo = DamageSlot::BigExplosion;
    Strike({.damage = 10});
    EXPECT_EQ(enemy->health, 9);
}

TEST_F(Damage, AKillStartsTheFallInSilence) {
    // The expected velocity is the knockback plus a lift of 4.5 unless the row sets one: 1 + 4.5
    // gives 5.5 in the first row, 0 + 3 gives 3 in the third. Without a death fall the velocity is
    // left alone, but the spin is still set.
    const struct {
        Hit hit;
        HXDirection facing;
        Vec2 velocity;
        float spin;
    } cases[] = {
        {{.knockback = {2, 1}}, FACING_LEFT, {2, 5.5f}, -8},
        {{.knockback = {-10, 0}, .spinsByFacing = true}, FACING_LEFT, {-10, 4.5f}, 15},
        {{.knockback = {10, 0}, .lift = 3, .spin = 9, .spinsByFacing = true}, FACING_RIGHT, {10, 3}, -9},
        {{.knockback = {10, 0}, .startsDeathFall = false}, FACING_RIGHT, {0, 0}, -15},
    };
    for (auto each : cases) {
        // Damage equal to the health makes each blow an exact kill. The rows are copied by the
        // loop, so they can be filled in here.
        each.hit.damage = enemy->health = 2;
        each.hit.hitSfx = HXAudio::SFX_HIT_DEEP;
        enemy->direction = each.facing;
        // Cleared so that the zero expected in the last row means nothing was written, not that an
        // old value happened to fit.
        enemy->velocity = {};
        EXPECT_EQ(Strike(each.hit), KILLED);
        EXPECT_EQ(enemy->velocity, each.velocity);
        EXPECT_EQ(enemy->deathSpinSpeed, each.spin);
    }
    EXPECT_THAT(soundsPlayed, IsEmpty());

    // With this set, a blow far beyond the health left stops at 1 and reports ordinary damage.
    enemy->cannotBeKilled = true;
    EXPECT_EQ(Strike({.damage = 50}), DAMAGED);
    EXPECT_EQ(enemy->health, 1);
}

TEST_F(Damage, ABlowThatLeavesOnlyARoundingErrorKills) {
    enemy->health = 0.3f;
    // The damage is the nearest float below 0.3, so plain subtraction would leave about 0.00000003
    // health. That remainder counts as death and the health becomes exactly 0.
    EXPECT_EQ(Strike({.damage = std::nextafter(0.3f, 0.0f)}), KILLED);
    EXPECT_EQ(enemy->health, 0);
}

TEST_F(Damage, TheFirstHitAfterAQuietSpellHurtsMoreButLeavesFiveHealth) {
    enemy->enableFirstHitDamage = true;
    const struct {
        int quietTicks;
        // The blow itself deals 2. A long quiet spell adds 5 (20 to 13) and 130 ticks add 2 (20 to
        // 16). The bonus may not push health below five: 8 - 2 leaves 6, so just 1 is added, and 6
        // - 2 is already 4, so none is.
        float before, after;
    } cases[] = {{1000, 20, 13}, {0, 20, 18}, {130, 20, 16}, {300, 8, 5}, {300, 6, 4}};
    for (const auto& each : cases) {
        enemy->health = each.before;
        Idle(each.quietTicks);
        // Each strike also ends the quiet spell, so the rows depend on their order: the second,
        // with no idle ticks, gets no bonus.
        Strike({.damage = 2, .earnsFirstHitBonus = true});
        EXPECT_EQ(enemy->health, each.after) << each.quietTicks;
    }
}

TEST_F(Damage, ADrainIsPaidInStepsAndNeverKills) {
    for (const auto& [damage, drain] : {std::pair{1.0f, 0.5f}, {6, 2.25f}, {20, 5}}) {
        // Each row must begin without the drain the previous row left behind.
        enemy->RemoveHealthDrain();
        Strike({.drain = ElementDrain{damage, HXCharacterID::DADAZ}});
        EXPECT_EQ(enemy->healthDrain, drain);
    }
    shown.clear();
    // The last row left a drain of 5. Two steps fall within these 28 ticks and take 1 health
    // together; the long wait then pays the rest, ending at 20 - 5 = 15.
    Idle(12 + 16);
    EXPECT_EQ(enemy->health, 19);
    EXPECT_THAT(shown, ElementsAre("burst 0", "burst 0"));
    Idle(600);
    EXPECT_EQ(enemy->health, 15);

    // The drain is larger than the health above 1, so it stops at exactly 1. An element of 7 is
    // shown as burst 3.
    enemy->health = 1.2f;
    enemy->HealthDrain(20, 7);
    Idle(600);
    EXPECT_EQ(enemy->health, 1);
    EXPECT_EQ(shown.back(), "burst 3");
}

TEST_F(Damage, AnEnemyFreezesThroughEitherBoxButOnlyOnce) {
    const Hit freeze{.damage = 4, .freezeTime = 120};
    // Freezing takes effect even on the block box and replaces the damage: the 4 is not taken from
    // the health.
    EXPECT_EQ(Strike(freeze, kOnShield), FROZEN);
    EXPECT_EQ(enemy->freezeTimer, 120);
    EXPECT_EQ(enemy->health, 20);

    enemy->frozen = true;
    const Ref<HXChildSprite> ice = Instantiate(HXResources::childSprite[HXResources::CHILDSPRITE_ICEBLOCK]);
    enemy->iceBlock = ice;
    // Far enough from the body to miss it, yet within the ice, so the result turns on hitsIceBlock
    // alone.
    const Vec2 onIce = kHome - Vec2(40, 40);
    EXPECT_EQ(Strike({.damage = 1}, onIce), NO_DAMAGE);
    striker->options.hitsIceBlock = true;
    EXPECT_EQ(Strike({.damage = 1}, onIce), DAMAGED);

    // The second call must find nothing left to break: eight shards are counted, those of one
    // block. The reference reads as empty after the step.
    enemy->DestroyIceBlock();
    enemy->DestroyIceBlock();
    enemy->frozen = false;
    Step();
    EXPECT_FALSE(ice);
    EXPECT_EQ(std::ranges::count(shown, "shard"), 8);
    // Having been frozen once, the enemy treats the same hit as an ordinary one, blocked on the
    // shield and hurting on the body.
    EXPECT_EQ(Strike(freeze, kOnShield), BLOCKED);
    EXPECT_EQ(Strike(freeze), DAMAGED);
}

TEST_F(Damage, DirectDamageMindsFactionAndInvincibilityButNoMultiplier) {
    enemy->receivedDamageMultiplier = 2;
    EXPECT_EQ(enemy->ApplyDamageDirectly({.damage = 3, .faction = "Enemy"}), NO_DAMAGE);
    enemy->invincibility = 4;
    EXPECT_EQ(enemy->ApplyDamageDirectly({.damage = 3}), NO_DAMAGE);
    // The invincibility of 4 lies under this hit's limit of 5, so it lands. Two hits of 3 land in
    // all, taking 20 to 14 without the multiplier, and neither changes the invincibility.
    EXPECT_EQ(enemy->ApplyDamageDirectly({.damage = 3, .invincibilityToDealDamageLimit = 5}), DAMAGED);
    EXPECT_EQ(enemy->ApplyDamageDirectly({.damage = 3, .ignoreInvincibility = true}), DAMAGED);
    EXPECT_EQ(enemy->health, 14);
    EXPECT_EQ(enemy->invincibility, 4);
}

TEST_F(Damage, AWeakPointPassesOnNoMoreThanItHas) {
    const Ref<Renderer> body = enemy->object->Get<Renderer>();
    weakpoint->damageActions.emplace_back(enemy.Get(), &TestEnemy::Action_Flinch);
    // An offset of 50 lies within the weak point's block box, which reaches 60, so nothing is
    // passed on to the boss.
    StrikeWeakpoint({.damage = 3}, {50, 0});
    EXPECT_EQ(enemy->health, 20);
    EXPECT_THAT(soundsPlayed, Contains(Sound(HXAudio::SFX_BLOCK))) << "its armour clinks, as a boss's does";

    StrikeWeakpoint({.damage = 3, .endsPacifism = true});
    EXPECT_EQ(enemy->health, 17);
    EXPECT_FALSE(enemy->badgePacifist);
    EXPECT_EQ(body->material, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
    Step(2);
    EXPECT_EQ(body->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);

    // The weak point has 8 - 3 = 5 health left. A freeze knocks it out and passes on those 5,
    // taking the boss from 17 to 12; the blows after that add nothing.
    StrikeWeakpoint({.freezeTime = 60});
    EXPECT_TRUE(weakpoint->KO && weakpoint->badgeRerir);
    StrikeWeakpoint({.damage = 3});
    EXPECT_EQ(weakpoint->ApplyDamageDirectly({.damage = 3}), NO_DAMAGE);
    EXPECT_EQ(enemy->health, 12);
    EXPECT_EQ(enemy->flinches, 1);
}

TEST_F(Damage, OfTheQueuedInstancesThatTouchOnlyTheBestCounts) {
    const auto queue = [&](const CustomDamageInstance& instance) {
        return weakpoint->RegisterCustomDamageInstance(instance);
    };
    // Tests its box at the striker's own place, which is kAway, so it misses in spite of the
    // highest priority.
    CustomDamageInstance missing(striker, "Player", {.priority = 100, .damage = 7});
    missing.EnableOOBBCheckWithDamageSourceProperties(HXHitBox::Around(4, 4));
    CustomDamageInstance best(striker, "Player", {.priority = 75, .damage = 2, .attackEnemyInvTime = 3});
    // Tests its box at a place given here, so it touches the weak point although its source is
    // parked elsewhere.
    best.EnableOOBBCheckWithCustomProperties({.position = weakpoint->position}, HXHitBox::Around(4, 4));

    queue({nullptr, "Player", {.damage = 6}});
    queue({nullptr, "Player", {.priority = 75, .damage = 2, .attackEnemyInvTime = 9}});
    queue(best);
    queue({nullptr, "Player", {.priority = 75, .damage = 1}});
    queue(missing);
    queue({striker, "Player", {.priority = 100, .damage = 7}});
    queue({nullptr, "Enemy", {.priority = 100, .damage = 7}});
    // Priority outranks damage: the 6 at default priority loses to the 2 at priority 75, which in
    // turn beats the 1 at the same priority. Those at 100 drop out by missing or by faction. The
    // result is 8 - 2 = 6 health.
    Step();
    EXPECT_EQ(weakpoint->health, 6);
    EXPECT_EQ(weakpoint->invincibility, 3);
    EXPECT_EQ(weakpoint->damageSource, striker);
    EXPECT_FALSE(queue(best)) << "it is invincible";
    EXPECT_FALSE(enemy->RegisterCustomDamageInstance(best));

    // The losing instances are not kept for later: once the invincibility has run out, the health
    // is still 6.
    Step(10);
    EXPECT_EQ(weakpoint->health, 6);
    queue({nullptr, "Player", {.damage = 6}});
    Step();
    EXPECT_TRUE(weakpoint->KO);
    // With no knockback, the fall starts with the default lift alone.
    EXPECT_EQ(weakpoint->velocity, Vec2(0, 4.5f));
}

}  // namespace
}  // namespace headlong
