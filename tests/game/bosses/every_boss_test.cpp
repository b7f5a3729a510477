#include <fmt/format.h>

#include <functional>
#include <optional>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

std::vector<std::string> BossScenes() {
    std::vector<std::string> scenes;
    for (const std::string& name : Scenes::Names()) {
        if (name.starts_with("Boss_")) scenes.push_back(name);
    }
    return scenes;
}

class EveryBoss : public PlayerTest {
protected:
    /// Walks the hero right until the fight starts.
    void StartTheFight(const std::string& scene) {
        PlayIn(scene, HXCharacterID::ZERIV);
        boss = nullptr;
        Hold(kRight);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                boss = Foe::Find();
                return boss && Foe::Of(*boss)->IsActivated();
            },
            1800);
        Release(kRight);
        // Beside the foe, so that the stage keeps it in play wherever the fight is.
        striker = Place<TestStriker>(
            fmt::format("{{TestStriker: {{}}, at: [{}, {}]}}", boss->position.x, boss->position.y));
        Step();
        ASSERT_TRUE(HXStage::ValidateStageListPos(striker));
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
    }

    /// Strikes its weak points, or itself without any, until it falls.
    void BeatIt() {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                Strike(*boss);
                return Foe::Of(*boss)->IsDown();
            },
            3600);
    }

    /// Steps until `done`, striking whichever foe still stands: one that splits is beaten only once its
    /// copies are.
    void BeatWhoeverStandsUntil(const std::function<bool()>& done) {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
                    const Foe* foe = Foe::Of(*enemy);
                    if (foe && foe->IsActivated() && !foe->IsDown()) {
                        Strike(*enemy);
                        break;
                    }
                }
                return done();
            },
            3600);
    }

    void Strike(HXBaseEnemy& target) { striker->StrikeTheFoe(target, Hit{.damage = 20}); }

    /// Steps with the hero standing still, kept alive, until she has taken a star card.
    bool TakenByAHeroWhoStandsStill(int frames) {
        ReleaseAll();
        bool taken = false;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                for (const ItemStarCard& card : ItemStarCard::Active()) taken = taken || card.IsCollected();
                return taken;
            },
            frames);
        return taken;
    }

    Ref<HXBaseEnemy> boss;
    Ref<TestStriker> striker;
};

// Beaten, it leaves a star card, which a hero who stands still wherever the fight left her takes within
// seconds: it comes to her from wherever it floats, high over her head or across the arena.
TEST_F(EveryBoss, LeftAloneItFightsAndBeatenItLeavesItsStarCardForAHeroWhoStandsStill) {
    const std::vector<std::string> scenes = BossScenes();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        StartTheFight(scene);
        ASSERT_TRUE(boss);
        const FoeTraits traits = Foe::Of(*boss)->Traits();
        if (traits.attacks) {
            EXPECT_GE(StatesLeftAlone(*boss, 3600), traits.statesLeftAlone);
        }
        BeatIt();
        if (traits.endsInAStoryScene) {
            EXPECT_TRUE(Foe::Of(*boss)->IsDown());
        } else if (!traits.leavesStarCard) {
            BeatWhoeverStandsUntil([&] { return !boss || !boss->object->IsActiveInScene(); });
        } else {
            BeatWhoeverStandsUntil(
                [] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; });
            EXPECT_TRUE(TakenByAHeroWhoStandsStill(60 * 12)) << "the card stays out of her reach";
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// A blow lands only on a hero whom its box, beam or blast reaches: a hero who keeps her distance, walking to
// and fro through the fight and never knocked out, is never hurt from afar. A hurt from something that does
// not reach her is a fault that names the class and template that dealt it.
TEST_F(EveryBoss, ItsBlowsHurtOnlyAHeroTheyReach) {
    constexpr int kTicks = 1500;  // Through the attacks of each, the longest cycle of them included.
    constexpr int kPace = 200;    // Ticks of each walk, one way and then the other.
    for (const std::string& scene : BossScenes()) {
        SCOPED_TRACE(scene);
        StartTheFight(scene);
        ASSERT_TRUE(boss);
        for (int i = 0; i < kTicks && !Foe::Of(*boss)->IsDown(); ++i) {
            if (player->health < player->healthMax) player->health = player->healthMax;
            Hold(i % (2 * kPace) < kPace ? kLeft : kRight);
            Release(i % (2 * kPace) < kPace ? kRight : kLeft);
            Step();
        }
        ReleaseAll();
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// A player cannot read a boss's code: each shows where to strike, and when.
TEST_F(EveryBoss, ItsWeakPointsGlowExactlyWhileABlowThereWouldHurt) {
    for (const std::string& scene : BossScenes()) {
        SCOPED_TRACE(scene);
        StartTheFight(scene);
        ASSERT_TRUE(boss);
        if (Foe::Of(*boss)->IsBuiltLikeAHero()) {
            // All of a rival is its weak point, open whenever it is not knocked out, or shut only while no
            // blow could hurt it anyway, as Dizuz's is in her boost.
            for (int i = 0; i < 600; ++i) {
                KeepTheHeroAlive();
                Step();
                ASSERT_TRUE(boss->hbWeakpoint.enabled || boss->invincibility > 0);
            }
            continue;
        }
        int weakpoints = 0;
        int glowing = 0;
        for (int i = 0; i < Foe::Of(*boss)->Traits().opensWithin; ++i) {
            KeepTheHeroAlive();
            Step();
            for (const Ref<BossWeakpoint>& weakpoint : Foe::Of(*boss)->Weakpoints()) {
                ++weakpoints;
                ASSERT_TRUE(weakpoint->glow);
                EXPECT_EQ(weakpoint->glow->IsActive(), weakpoint->IsOpen());
                if (weakpoint->IsOpen()) ++glowing;
            }
            // One that is its own weak point glows for itself.
            const Ref<BossBase> own = boss.As<BossBase>();
            if (own && own->glow && own->state != &BossBase::State_Death) {
                ++weakpoints;
                EXPECT_EQ(own->glow->IsActive(), own->IsOpen());
                if (own->IsOpen()) ++glowing;
            }
        }
        EXPECT_GT(weakpoints, 0);
        EXPECT_GT(glowing, 0);
    }
}

// A blow that counts shows where it landed: what it struck, or the body behind it, flashes at once. (A rival
// is struck as a hero is, and reels.)
TEST_F(EveryBoss, EachBlowThatCountsFlashesIt) {
    const auto flashing = [](const Renderer& renderer) {
        for (const int flash : {HXResources::MATERIAL_FLASH, HXResources::MATERIAL_LOWFLASH,
                                HXResources::MATERIAL_PLAYERHIT, HXResources::MATERIAL_PLAYERHIT2}) {
            if (renderer.material && renderer.material == HXResources::material[flash]) return true;
        }
        return false;
    };
    const auto anyFlashing = [&] {
        bool any = false;
        const auto look = [&](Renderer& renderer) { any = any || flashing(renderer); };
        boss->object->VisitInChildren<Renderer>(look);
        for (const Ref<BossWeakpoint>& weakpoint : Foe::Of(*boss)->Weakpoints()) {
            if (weakpoint) weakpoint->object->VisitInChildren<Renderer>(look);
        }
        // One drawn in parts of its own flashes those.
        if (const Ref<BossBase> drawnInParts = boss.As<BossBase>()) {
            for (const Ref<Renderer>& part : drawnInParts->parts) {
                if (part) look(*part);
            }
        }
        return any;
    };
    constexpr int kBlows = 4;
    for (const std::string& scene : BossScenes()) {
        SCOPED_TRACE(scene);
        StartTheFight(scene);
        ASSERT_TRUE(boss);
        if (Foe::Of(*boss)->IsBuiltLikeAHero()) continue;
        int landed = 0;
        int told = 0;
        const int window = Foe::Of(*boss)->Traits().opensWithin;
        for (int i = 0; i < window && landed < kBlows && !Foe::Of(*boss)->IsDown(); ++i) {
            KeepTheHeroAlive();
            const float before = boss->health;
            Strike(*boss);
            Step();
            if (boss->health >= before) continue;
            ++landed;
            bool shown = anyFlashing();
            for (int after = 0; after < 2 && !shown; ++after) {
                Step();
                shown = anyFlashing();
            }
            if (shown) ++told;
        }
        EXPECT_GT(landed, 0);
        EXPECT_EQ(told, landed);
    }
}

// A blow on a boss's armour does nothing, and says so: it clinks, wherever the armour is met.
TEST_F(EveryBoss, ABlowOnItsArmourClinks) {
    for (const std::string& scene : BossScenes()) {
        SCOPED_TRACE(scene);
        StartTheFight(scene);
        ASSERT_TRUE(boss);
        if (Foe::Of(*boss)->IsBuiltLikeAHero()) continue;
        striker->box = HXHitBox::Around(2, 2);
        striker->options.canBeBlocked = true;
        bool blocked = false;
        for (int i = 0; i < 600 && !blocked && !Foe::Of(*boss)->IsDown(); ++i) {
            KeepTheHeroAlive();
            const HXHitBox& armour = boss->hbBlock;
            if (!armour.enabled || armour.Width() < 8 || armour.Height() < 8) {
                Step();
                continue;
            }
            // A corner of it, clear of a weak point in its middle, on whichever side it faces.
            const Vec2 corner = Vec2(i % 2 ? armour.left + 3 : armour.right - 3,
                                     i % 4 < 2 ? armour.top - 3 : armour.bottom + 3);
            const Vec2 facing = i % 8 < 4 ? Vec2(1, 1) : Vec2(-1, 1);
            boss->invincibility = 0;
            soundsPlayed.clear();
            striker->lastResult = NO_DAMAGE;
            striker->Strike(boss->position + corner * facing, Hit{.damage = 1});
            Step();
            blocked = striker->lastResult == BLOCKED;
        }
        // The war and water machines take blows all over or nowhere else; Trigger Joy and the serpent's
        // plates have no armour of their own to meet.
        if (!blocked) continue;
        EXPECT_THAT(soundsPlayed, testing::Contains(HXAudio::GetSfx(HXAudio::SFX_BLOCK)->name));
    }
}

// The arena's view keeps the floor that the fight is fought on above the move guide and the boss bar, which
// fill the bottom of the screen's 360 rows from row 286 down: its hotspot's bottom edge lies at least 120
// pixels under the floor, however far it draws back.
TEST_F(EveryBoss, TheFloorOfTheFightStaysAboveTheHudAtTheBottomOfTheScreen) {
    constexpr float kScreenRows = 360;
    constexpr float kHudAtTheBottom = 286;
    constexpr float kHotspotUnderTheFloor = 120;
    for (const std::string& scene : BossScenes()) {
        SCOPED_TRACE(scene);
        StartTheFight(scene);
        ASSERT_TRUE(boss);
        // Fought from a craft in flight, its hero stands on no floor.
        if (Foe::Of(*boss)->Traits().flown) continue;
        float lowest = 0;
        float closest = 1e9f;
        for (int i = 0; i < 900; ++i) {
            KeepTheHeroAlive();
            Hold(i % 240 < 120 ? kLeft : kRight);
            Release(i % 240 < 120 ? kRight : kLeft);
            Step();
            // Aboard the mech, the hero stands where the mech's feet do.
            const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
            const HXBaseObject& walker = mech && mech->targetPlayer == player
                                             ? *mech->bottomProxy
                                             : static_cast<HXBaseObject&>(*player);
            if (!walker.onGround) continue;
            const HXCamera& camera = *HXCamera::stageCamera;
            const float feet = walker.position.y - walker.halfHeight;
            lowest = Max(lowest, (camera.top - feet) / (camera.top - camera.bottom) * kScreenRows);
            const Ref<HXCameraHotspot> hotspot = camera.currentHotspot;
            if (hotspot && hotspot->bottom) {
                closest = Min(closest, feet - (hotspot->edgeBottom - hotspot->extraEdgeRangeBottom));
            }
        }
        EXPECT_GT(lowest, 0);
        EXPECT_LT(lowest, kHudAtTheBottom);
        // Within a pixel: a floor that is not quite level.
        EXPECT_GT(closest, kHotspotUnderTheFloor - 1) << "the hotspot's bottom edge under the floor";
    }
}

}  // namespace
}  // namespace headlong
