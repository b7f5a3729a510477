/*
 * These tests hang a cocoon from a slab of terrain by a chosen number of links, break links or hit
 * the cocoon with a striker, and watch when it falls, what it drops and when it shoots. Hang
 * builds the scene and must run before Link or Break, which reach the segments through the cocoon
 * it finds. The tests about hanging and falling turn on the links' state, while the shooting tests
 * follow the cocoon between its default and shooting states.
 */
#include "game/enemies/crawlers/cocoon.hpp"

#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr Vec2 kAnchor{1150, -560};

class CocoonTest : public PlayerTest {
protected:
    void Hang(std::string_view cocoonFields) {
        // The slab runs from x 1000 to 1400 and from y -520 down to -560, so the anchor at (1150,
        // -560) lies on its underside. The cocoon's own fields are pasted in as a braced map, so
        // callers pass the braces too.
        Play(HXCharacterID::ZERIV,
             fmt::format("- template: Earth Terrain\n"
                         "  at: [1000, -520]\n"
                         "  PathTerrain: {{path: \"by 400 0, by 0 -40, by -400 0, close\"}}\n"
                         "- {{template: Cocoon, name: Cocoon, at: [{}, {}], Cocoon: {}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                         kAnchor.x, kAnchor.y, cocoonFields));
        cocoon = FindObject<Cocoon>("Cocoon", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
    }

    Ref<CocoonSegment> Link(int i) const { return cocoon->segmentRef.at(static_cast<size_t>(i)); }

    void Break(const Ref<CocoonSegment>& link) {
        // Without this a link still invincible from an earlier blow could refuse the hit. Strike
        // only arms the striker; the Step after it is what lets the blow land.
        link->invincibility = 0;
        striker->Strike(link->position, 100);
        Step();
    }

    Ref<Cocoon> cocoon;
    Ref<TestStriker> striker;
};

TEST_F(CocoonTest, ThreeLinksHangItEightyFourPixelsDownAndItFallsWhenTheLastBreaks) {
    Hang("{segments: 3, swingIntensity: 0}");
    // Each link takes 28 pixels and three make 84. The links sit at y -560, -588 and -616, and the
    // cocoon at -644. Swinging is turned off so that these figures hold exactly.
    EXPECT_FLOAT_EQ(cocoon->position.y, kAnchor.y - 84);
    EXPECT_FLOAT_EQ(cocoon->position.x, kAnchor.x);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Link(i)->position.y, kAnchor.y - 28.0f * static_cast<float>(i));

    for (int i = 0; i < 2; ++i) Break(Link(i));
    EXPECT_EQ(Link(0)->state, &CocoonSegment::State_Deactivated);
    Step(5);
    EXPECT_NE(cocoon->state, &Cocoon::State_Death) << "one link still holds it";
    EXPECT_FLOAT_EQ(Link(1)->position.y, kAnchor.y - 28) << "a broken link keeps hanging";

    // A broken link takes no more hits.
    Link(0)->invincibility = 0;
    // The link's invincibility was cleared first, so it can only be its broken state that turns
    // the blow away.
    striker->Strike(Link(0)->position, 1);
    Step(3);
    // A striker disarms when its blow lands. Still being armed after three ticks shows that
    // nothing took the hit.
    EXPECT_TRUE(striker->armed);

    Break(Link(2));
    Step();
    EXPECT_EQ(cocoon->state, &Cocoon::State_Death);
    EXPECT_TRUE(cocoon->releaseChildObjects);
    int crystals = 0;
    int cores = 0;
    StepUntil([&] {
        // The highest count over the fall is kept, so a pickup that goes inactive before the
        // cocoon does is still counted.
        crystals = std::max(crystals, CountActive<ItemCrystal>());
        cores = std::max(cores, CountActive<ItemCore>());
        return !cocoon->object->IsActive();
    });
    EXPECT_EQ(crystals, 3);
    EXPECT_EQ(cores, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Link(i)->parentObject);
    StepUntil([&] { return !Link(0)->object->IsActive() && !Link(2)->object->IsActive(); });
}

TEST_F(CocoonTest, KilledOutrightItLetsAllItsLinksFall) {
    Hang("{segments: 2}");
    // One link is broken and one whole when the cocoon dies, so both kinds have to fall.
    Break(Link(0));
    cocoon->invincibility = 0;
    striker->Strike(cocoon->position, 100);
    Step(2);
    EXPECT_EQ(cocoon->state, &Cocoon::State_Death);
    StepUntil([&] { return !Link(0)->object->IsActive() && !Link(1)->object->IsActive(); });
    EXPECT_GT(CountActive<Explosion>(), 0);
}

TEST_F(CocoonTest, WithNoLinksItFallsAtOnce) {
    Hang("{segments: 0}");
    // Either result will do, since the death may already have run its course by the time Hang
    // returns.
    EXPECT_TRUE(!cocoon->object->IsActive() || cocoon->state == &Cocoon::State_Death);
}

TEST_F(CocoonTest, InViewItDropsOneWarnedBombAtATimeAndAgainSixtyTicksAfter) {
    Hang("{segments: 1, swingIntensity: 0}");
    StepUntil([&] { return cocoon->state == &Cocoon::State_Shooting; });
    StepUntil([&] { return cocoon->state == &Cocoon::State_Default; });
    // Counting starts as the cocoon is first seen back in its default state, after a whole
    // shooting spell, so the figure covers a full pause.
    const int pause = StepUntil([&] { return cocoon->state == &Cocoon::State_Shooting; });
    EXPECT_EQ(pause, 61);

    // Its clip went back to idle, so it plays again and drops the next bomb.
    for (StingerBomb& old : StingerBomb::Active()) old.Despawn();
    StepUntil([&] { return cocoon->hasShot; }, 40);
    Step();
    ASSERT_EQ(CountActive<StingerBomb>(), 1);
    // Taking the first active bomb needs at least one to exist, which the assertion above makes
    // sure of.
    const StingerBomb& bomb = *StingerBomb::Active().begin();
    EXPECT_EQ(bomb.faction, "Enemy");
    EXPECT_LT(bomb.position.y, cocoon->position.y);
    bool warned = false;
    // A warning belongs to the bomb when its parent is the bomb's object, so one hung on anything
    // else does not count.
    for (Warning& warning : Warning::Active()) warned = warned || warning.parentObject == bomb.object;
    EXPECT_TRUE(warned);
    Step(30);
    EXPECT_EQ(CountActive<StingerBomb>(), 1) << "one bomb a drop";
}

TEST_F(CocoonTest, WithNobodyNearItHoldsTheDrop) {
    Hang("{segments: 1, swingIntensity: 0}");
    StepUntil([&] { return cocoon->state == &Cocoon::State_Shooting; });
    // The hero leaves after the shooting state has begun. The 120 ticks that follow are about
    // twice the usual pause of 61, time enough for the state to change if the drop were not held.
    player->position.x = kAnchor.x + 600;
    Step(120);
    EXPECT_EQ(cocoon->state, &Cocoon::State_Shooting);
    // One bomb is allowed, as it may have dropped before the hero was moved away.
    EXPECT_LE(CountActive<StingerBomb>(), 1);
}

TEST_F(CocoonTest, AFreezeLeavesALinkAsItWas) {
    Hang("{segments: 2}");
    Link(0)->invincibility = 0;
    striker->Freeze(Link(0)->position);
    Step(2);
    EXPECT_EQ(Link(0)->state, &CocoonSegment::State_Default);
    EXPECT_FALSE(Link(0)->iceBlock);
}

}  // namespace
}  // namespace headlong
