#include "game/bosses/vaziza_rorirav/vaziza_rorirav.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav_pilot.hpp"
#include "game/gimmicks/platforms/hx_collapsing_platform.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/boss_icicle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

constexpr Vec2 kArena{3000, -2400};
constexpr float kRoomFloor = kArena.y - 160;
/// Of the closed room, inside its walls; past them lies the hall, where no hero can be while they stand.
constexpr float kRoomHalfWidth = 256;

class VazizaRoriravTest : public PlayerTest {
protected:
    /// The chamber and its card, the hero where the scene leaves her.
    void PlayTheArena(HXCharacterID hero) {
        Play(hero, fmt::format("- {{template: Golmech Arena, at: [{}, {}]}}\n"
                               "- {{template: Boss Star Card}}\n",
                               kArena.x, kArena.y));
        boss = FindObject<VazizaRorirav>("VazizaRorirav", Inactive::Include);
        vezar = &boss->Top();
        avu = &boss->Bottom();
    }

    void Start(HXCharacterID hero = HXCharacterID::ZERIV) {
        PlayTheArena(hero);
        InTheRoom();
        Step();
        EXPECT_FALSE(boss->bossActivated) << "not while the stage clock is stopped";
        HXStage::timeEnabled = true;
        StepUntil(
            [&] {
                InTheRoom();
                return boss->bossActivated;
            },
            300);
        ASSERT_TRUE(boss->bossActivated);
    }

    /// On the room's floor, to the right, kept alive.
    void InTheRoom() {
        player->position = {kArena.x + 150, kRoomFloor + 30};
        player->velocity = {};
        player->health = player->healthMax;
        player->invincibilityTime = 120;
    }

    void StepUntilIn(HXObjectState state, int limit = 3000) {
        StepUntil(
            [&] {
                InTheRoom();
                return boss->state == state;
            },
            limit);
        ASSERT_EQ(boss->state, state);
    }

    /// Takes both pilots to `left` health together, half each.
    void WearDown(float left) {
        vezar->health = avu->health = left / 2;
        boss->healthToFlinchTop = boss->healthToFlinchBottom = -1000;
    }

    /// Worn down to its last attacks, the machine hops until its crystal, charged full at once, bursts.
    void ChargeTheCrystal() {
        Start();
        WearDown(boss->desperationAttackHealth);
        StepUntilIn(&VazizaRorirav::State_Hopping, 600);
        boss->chargeCrystal->object->SetLocalScale(Vec3(1, 1, 1));
        StepUntilIn(&VazizaRorirav::State_CrystalSpike, 1200);
    }

    struct Sign {
        Vec2 at;  ///< Where it stood last.
        Vec2 size;
        Ref<Object> parent;
        int since;
        int last = 0;  ///< The last frame it stood.
        uint32_t spawn = 0;
    };

    /// Keeps what each sign standing this frame is, and where.
    void RecordSigns(int frame) {
        for (Warning& w : Warning::Active()) {
            const Sign now{w.position, w.warningBoxSize, w.parentObject, frame, frame, w.spawnCount};
            auto [it, added] = signs.try_emplace(&w, now);
            // A sign handed back to its pool and out again within the frame is another sign.
            if (it->second.last < frame - 1 || it->second.spawn != w.spawnCount) {
                if (!added) past.push_back(it->second);
                it->second = now;
            }
            it->second.at = w.position;
            it->second.size = w.warningBoxSize;
            it->second.last = frame;
        }
    }

    /// A sign stood near `at` from frame `before` at the latest until `until` at the earliest.
    bool SignedNear(Vec2 at, float within, int before, int until) const {
        const auto near = [&](const Sign& s) {
            return Distance(s.at, at) < within && s.since <= before && s.last >= until;
        };
        return std::ranges::any_of(past, near) ||
               std::ranges::any_of(signs, [&](const auto& s) { return near(s.second); });
    }

    /// A sign stood over `at`, or within `margin` of it, from frame `before` at the latest until `until` at
    /// the earliest.
    bool SignedOver(Vec2 at, float margin, int before, int until) const {
        const auto over = [&](const Sign& s) {
            return Abs(at.x - s.at.x) <= s.size.x / 2 + margin &&
                   Abs(at.y - s.at.y) <= s.size.y / 2 + margin && s.since <= before && s.last >= until;
        };
        return std::ranges::any_of(past, over) ||
               std::ranges::any_of(signs, [&](const auto& s) { return over(s.second); });
    }

    /// Frames of flames burning out beyond every sign, at either end of each, within `across` of the middle.
    int UnsignedFlames(float across = 1e9f) const {
        int unsigned_ = 0;
        for (const SmallShockwave& wave : SmallShockwave::Active()) {
            const float side = wave.object->LocalScale().x < 0 ? -1.0f : 1.0f;
            for (const float along : {0.0f, wave.hbTouch.right - 8}) {
                const Vec2 at = wave.position + Rotated(Vec2(side * along, 22), wave.angle);
                // Where it burns into a wall, no hero stands.
                if (HXCollision::CheckTerrainCircle(at, player->collisionLayer, 1)) continue;
                if (Abs(at.x - kArena.x) > across) continue;
                if (!Covered(at)) ++unsigned_;
            }
        }
        return unsigned_;
    }

    static bool Covered(Vec2 at) {
        for (const Warning& w : Warning::Active()) {
            if (Abs(at.x - w.position.x) <= w.warningBoxSize.x / 2 + 8 &&
                Abs(at.y - w.position.y) <= w.warningBoxSize.y / 2 + 8)
                return true;
        }
        return false;
    }

    Ref<VazizaRorirav> boss;
    Ref<BossWeakpoint> vezar;
    Ref<BossWeakpoint> avu;
    std::map<const Warning*, Sign> signs;
    std::vector<Sign> past;
};

TEST_F(VazizaRoriravTest, EachTurnAndPunchAimsAQuarterTurnFurtherClockwiseAndItsFistsMeetTheWallsThere) {
    Start();
    for (const float aim : {270.0f, 180.0f, 90.0f, 0.0f}) {
        StepUntilIn(&VazizaRorirav::State_Punch);
        int impacts = 0;
        bool wasHit = false;
        StepUntil(
            [&] {
                InTheRoom();
                if (boss->handHitL && !wasHit) ++impacts;
                wasHit = boss->handHitL;
                return boss->state != &VazizaRorirav::State_Punch;
            },
            400);
        EXPECT_FLOAT_EQ(boss->targetAngle, aim);
        EXPECT_NEAR(boss->angle, aim, 0.01f)
            << "a quarter turn at 0.6 degrees a tick is done within the punch";
        EXPECT_GE(impacts, 8) << "a thrust every 16 ticks of the punching, each stopped by the wall";
        EXPECT_EQ(boss->state, &VazizaRorirav::State_WaitForVezar) << "then Vezar leaps out";
    }
}

// Each attack of the first phase is signed before it lands: a sign where the fists will first strike while
// the machine plants itself, one on Vezar before its combo throws, one where it will come down from its leap.
TEST_F(VazizaRoriravTest, EveryAttackOfTheFirstPhaseIsSignedWhereItWillLandBeforeItLands) {
    Start();
    bool boulders = false, fists = false, landing = false;
    std::map<bool, bool> wasStruck;
    int blows = 0, unmarked = 0;
    int iceFrames = 0, unsignedIce = 0, flames = 0, unsignedFlames = 0;
    int projectiles = CountActive<ProjectileBasic>();
    bool wasHit = false;
    int rockType = 0;
    for (int frame = 0; frame < 1200 && !(boulders && fists && landing); ++frame) {
        InTheRoom();
        Step();
        RecordSigns(frame);
        const int now = CountActive<ProjectileBasic>();
        if (now > projectiles && boss->state == &VazizaRorirav::State_Rotate && !boulders) {
            boulders = true;
            EXPECT_TRUE(std::ranges::any_of(signs, [&](const auto& s) {
                return s.second.parent == vezar->object && s.second.since < frame - 20;
            })) << "the combo's boulders leave only after a sign on Vezar from as he squares up to the hero";
            for (const Warning& w : Warning::Active())
                EXPECT_NE(w.parentObject, vezar->object) << "and the sign goes with them";
        }
        projectiles = now;
        const bool hit = boss->handHitL || boss->handHitR;
        if (hit && !wasHit && boss->state == &VazizaRorirav::State_Punch && !fists) {
            fists = true;
            const Vec2 fist(
                boss->parts[boss->handHitL ? VazizaRorirav::PART_HANDL : VazizaRorirav::PART_HANDR]
                    ->object->Position());
            EXPECT_TRUE(SignedOver(fist, 16, frame - 20, frame - 8))
                << "a sign stood where the first fist struck, from 20 ticks before until the fists set off";
            EXPECT_EQ(boss->parts[VazizaRorirav::PART_HANDL]->color, kWhite)
                << "the fists' glow ends as they strike";
        }
        wasHit = hit;
        // As the turn sweeps the fists round, each blow still lands on a sign.
        for (const bool left : {true, false}) {
            const bool struck = left ? boss->handHitL : boss->handHitR;
            if (struck && !wasStruck[left] && boss->state == &VazizaRorirav::State_Punch) {
                ++blows;
                const Vec2 fist(boss->parts[left ? VazizaRorirav::PART_HANDL : VazizaRorirav::PART_HANDR]
                                    ->object->Position());
                if (!SignedOver(fist, 16, frame - 1, frame)) ++unmarked;
            }
            wasStruck[left] = struck;
        }
        if (boss->topWeakpoint->rockType == 1 && rockType == 0 && !landing) {
            landing = true;
            EXPECT_TRUE(SignedNear(vezar->position, 64, frame - 20, frame - 1))
                << "a sign stood where Vezar came down, from 20 ticks before until he landed";
        }
        rockType = boss->topWeakpoint->rockType;
        flames += CountActive<SmallShockwave>();
        unsignedFlames += UnsignedFlames();
        // The icicles that each blow raises stand on where it struck after its sign has swept on.
        for (const BossIcicle& icicle : BossIcicle::Active()) {
            ++iceFrames;
            const Vec2 middle = icicle.position + Direction(icicle.angle + 90) * 34.0f;
            if (!SignedNear(middle, 40, frame, frame)) ++unsignedIce;
        }
    }
    EXPECT_TRUE(boulders && fists && landing) << boulders << fists << landing;
    EXPECT_GE(blows, 8);
    EXPECT_EQ(unmarked, 0) << "of " << blows << " blows of the fists";
    EXPECT_GT(iceFrames, 0);
    EXPECT_EQ(unsignedIce, 0) << "of " << iceFrames << " frames of an icicle standing";
    EXPECT_GT(flames, 0);
    EXPECT_EQ(unsignedFlames, 0) << "ends of flames out of the signs, of " << flames
                                 << " frames of flames from the fists and Vezar's landing";
}

// And so is each of the second: a flat sign on the floor under it while it hops, so that its landing bombs
// are no surprise; a sign under each fist from the push off the floor that leads into its ground punch; and
// one on the crystal before it bursts.
TEST_F(VazizaRoriravTest, EveryAttackOfTheSecondPhaseIsSignedBeforeItLands) {
    Start();
    WearDown(boss->desperationAttackHealth);
    StepUntilIn(&VazizaRorirav::State_Hopping, 600);
    bool landing = false, punch = false, burst = false;
    int flames = 0, unsignedFlames = 0;
    int bombs = CountActive<StingerBomb>();
    int projectiles = CountActive<ProjectileBasic>();
    bool wasHit = false;
    for (int frame = 0; frame < 1500 && !(landing && punch && burst); ++frame) {
        InTheRoom();
        if (punch && !burst && boss->state == &VazizaRorirav::State_Hopping)
            boss->chargeCrystal->object->SetLocalScale(Vec3(1, 1, 1));
        Step();
        RecordSigns(frame);
        const int nowBombs = CountActive<StingerBomb>();
        if (nowBombs > bombs && boss->state == &VazizaRorirav::State_Hopping && !landing) {
            landing = true;
            EXPECT_TRUE(SignedNear({boss->position.x, kArena.y - 360 + 16}, 48, frame - 10, frame - 1))
                << "a sign on the floor under it, from at least 10 ticks before it landed";
        }
        bombs = nowBombs;
        flames += CountActive<SmallShockwave>();
        unsignedFlames += UnsignedFlames();
        const bool hit = boss->handHitL || boss->handHitR;
        if (hit && !wasHit && boss->state == &VazizaRorirav::State_GroundPunch && !punch) {
            punch = true;
            const Vec2 fist(
                boss->parts[boss->handHitL ? VazizaRorirav::PART_HANDL : VazizaRorirav::PART_HANDR]
                    ->object->Position());
            EXPECT_TRUE(SignedNear(fist, 48, frame - 12, frame))
                << "a sign under the fist from its push off the floor until it struck";
        }
        wasHit = hit;
        const int now = CountActive<ProjectileBasic>();
        if (now > projectiles && boss->state == &VazizaRorirav::State_CrystalSpike && !burst) {
            burst = true;
            EXPECT_TRUE(SignedNear(Vec2(boss->chargeCrystal->object->Position()), 48, frame - 20, frame - 1))
                << "a sign on the crystal for the 20 ticks before it bursts";
        }
        projectiles = now;
    }
    EXPECT_TRUE(landing && punch && burst) << landing << punch << burst;
    EXPECT_GT(flames, 0);
    EXPECT_EQ(unsignedFlames, 0) << "ends of flames out of the signs, of " << flames
                                 << " frames of flames from its landings and its fists";
}

// The way that a turn will sweep the fists reads before it comes: from the moment the machine plants itself,
// each fist's sign reaches on over where the fist will strike next as the turn carries it, so that a hero in
// it steps out behind the fists rather than on ahead of them, where they come.
TEST_F(VazizaRoriravTest, EachFistsSignReachesOnTheWayTheTurnWillSweepItBeforeTheTurnBegins) {
    Start();
    for (int turn = 0; turn < 3; ++turn) {
        StepUntilIn(&VazizaRorirav::State_Punch);
        std::pair<Vec2, Vec2> planted[2];  // Each fist's sign as the plant ends: from, to.
        StepUntil(
            [&] {
                InTheRoom();
                for (int i = 0; i < 2; ++i) {
                    if (const Ref<Warning>& w = boss->fistSigns[i])
                        planted[i] = {w->position - w->warningBoxSize / 2.0f,
                                      w->position + w->warningBoxSize / 2.0f};
                }
                return boss->currentAnimation >= 1;
            },
            100);
        // Where each fist strikes first and next, a thrust apart.
        std::vector<Vec2> blows[2];
        bool wasStruck[2] = {false, false};
        for (int frame = 0; frame < 40; ++frame) {
            InTheRoom();
            Step();
            for (int i = 0; i < 2; ++i) {
                const bool now = i == 0 ? boss->handHitL : boss->handHitR;
                if (now && !wasStruck[i])
                    blows[i].emplace_back(
                        boss->parts[i == 0 ? VazizaRorirav::PART_HANDL : VazizaRorirav::PART_HANDR]
                            ->object->Position());
                wasStruck[i] = now;
            }
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_GE(blows[i].size(), 2u) << "turn " << turn << ", fist " << i;
            const Vec2 first = blows[i][0];
            const Vec2 way = Normalized(blows[i][1] - first);
            // How far the sign reaches from the first blow, on along the sweep and back.
            float ahead = -1e9f, behind = -1e9f;
            for (const Vec2 corner :
                 {planted[i].first, planted[i].second, Vec2(planted[i].first.x, planted[i].second.y),
                  Vec2(planted[i].second.x, planted[i].first.y)}) {
                ahead = Max(ahead, Dot(corner - first, way));
                behind = Max(behind, -Dot(corner - first, way));
            }
            // Unturned, the sign lagged behind the blows that the turn carried on, half a sign's breadth.
            EXPECT_GE(ahead, 64) << "turn " << turn << ", fist " << i
                                 << ": its sign as it planted itself reached only " << ahead
                                 << " on ahead of the first blow, and " << behind << " back";
            EXPECT_GE(ahead, behind - 8) << "turn " << turn << ", fist " << i << ": and farther back than on";
            EXPECT_GE(behind, 32) << "and still over the first blow";
        }
    }
}

// Vezar's landing sends its flames from the spot out to the nearer wall only, on a sign that runs that way:
// the floor between the spot and the middle of the room, where the hero stands whom he came down by, is the
// way out of them. Sent both ways, they crossed the whole floor of the closed room.
TEST_F(VazizaRoriravTest,
       VezarsLandingSendsItsFlamesOutToTheNearerWallAndLeavesTheFloorTowardTheMiddleClear) {
    Start();
    const auto inward = [&] {
        player->position = {kArena.x + 100, kRoomFloor + 30};
        player->velocity = {};
    };
    StepUntil(
        [&] {
            InTheRoom();
            inward();
            return boss->topWeakpoint->rockType == 1;
        },
        1500);
    ASSERT_EQ(boss->topWeakpoint->rockType, 1) << "Vezar never came down";
    const float spot = vezar->position.x;
    ASSERT_GT(spot, kArena.x + 100) << "he comes down on the spot nearest the hero";
    // The sign that stood as he dived runs with the flames, from under him out to the wall, and leaves the
    // hero inward of him out of it.
    bool landingSigned = false;
    for (const Warning& w : Warning::Active()) {
        const float from = w.position.x - w.warningBoxSize.x / 2, to = w.position.x + w.warningBoxSize.x / 2;
        if (Abs(w.position.y - kRoomFloor) > 32 || from > spot || to < spot) continue;
        landingSigned = true;
        EXPECT_GE(from, spot - 56) << "the landing's sign reaches in toward the middle past Vezar's body";
        EXPECT_GE(to, kArena.x + kRoomHalfWidth) << "and short of the wall that the flames run to";
    }
    EXPECT_TRUE(landingSigned) << "no sign on the floor where he came down";
    player->health = player->healthMax;
    int inside = 0, outside = 0, unsignedFlames = 0;
    // Until he is back in the seat, before his next combo's boulders.
    for (int frame = 0; frame < 300 && boss->state == &VazizaRorirav::State_WaitForVezar; ++frame) {
        inward();
        player->invincibilityTime = 0;
        Step();
        for (const SmallShockwave& wave : SmallShockwave::Active()) {
            if (wave.position.x < spot - 8) ++inside;
            if (wave.position.x > spot + 8) ++outside;
        }
        unsignedFlames += UnsignedFlames(kRoomHalfWidth);
    }
    EXPECT_GT(outside, 0) << "its flames run out toward the right wall";
    EXPECT_EQ(inside, 0) << "frames of flames on the floor between the spot and the middle";
    EXPECT_EQ(unsignedFlames, 0) << "ends of flames out of the signs";
    EXPECT_EQ(player->health, player->healthMax) << "the hero inward of the spot was hurt";
}

// A blow's flame rises from the face of the terrain that the fist struck, not from inside it, where its sign
// lay half under the floor and its flame showed only its tips: in the first phase's punches and in the
// second's ground punch alike.
TEST_F(VazizaRoriravTest, EachBlowsFlameRisesFromTheFaceOfTheTerrainThatTheFistStruck) {
    Start();
    int blows = 0, buried = 0, floating = 0;
    std::map<bool, bool> wasStruck;
    const auto watch = [&](HXObjectState attack, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            InTheRoom();
            std::set<const SmallShockwave*> before;
            for (const SmallShockwave& wave : SmallShockwave::Active()) before.insert(&wave);
            Step();
            std::optional<Vec2> fist;
            for (const bool left : {true, false}) {
                const bool now = left ? boss->handHitL : boss->handHitR;
                if (now && !wasStruck[left])
                    fist = Vec2(boss->parts[left ? VazizaRorirav::PART_HANDL : VazizaRorirav::PART_HANDR]
                                    ->object->Position());
                wasStruck[left] = now;
            }
            if (!fist || boss->state != attack) continue;
            const Vec2 down(SinDeg(boss->angle), -CosDeg(boss->angle));
            // A fist that meets the terrain with its side, as it sweeps round a corner or along a platform's
            // end, has no face ahead of it.
            bool headOn = false;
            for (float d = -32; d <= 64 && !headOn; d += 2)
                headOn = HXCollision::CheckTerrainCircle(*fist + down * d, player->collisionLayer, 1);
            if (!headOn) continue;
            for (const SmallShockwave& wave : SmallShockwave::Active()) {
                if (before.contains(&wave)) continue;
                ++blows;
                // Inside the terrain a little way back from where it stands, it was made under the face; no
                // terrain at its foot, short of it (a platform's face is a line, with no inside).
                if (HXCollision::CheckTerrainCircle(wave.position - down * 6.0f, player->collisionLayer, 1))
                    ++buried;
                if (!HXCollision::CheckTerrainCircle(wave.position, player->collisionLayer, 3)) ++floating;
            }
        }
    };
    StepUntilIn(&VazizaRorirav::State_Punch);
    watch(&VazizaRorirav::State_Punch, 200);
    const int firstPhase = blows;
    WearDown(boss->desperationAttackHealth);
    StepUntilIn(&VazizaRorirav::State_GroundPunch, 1500);
    watch(&VazizaRorirav::State_GroundPunch, 200);
    EXPECT_GE(firstPhase, 16) << "a blow of each fist every 16 ticks of the punch";
    EXPECT_GE(blows - firstPhase, 16) << "and of the ground punch";
    EXPECT_EQ(buried, 0) << "of " << blows << " flames, made under the terrain's face";
    EXPECT_EQ(floating, 0) << "of " << blows << " flames, made short of it";
}

// The ice that each blow of the first phase raises is signed over where it hurts: from the blow, as tall as
// it will grow, sinking with it and gone with it, and no wider than the two spikes. Signed wider and for its
// whole time, the ice behind the sweep left no floor clear of red for a hero to step back onto.
TEST_F(VazizaRoriravTest, TheIceOfEachBlowIsSignedOnlyWhereItHurtsAndOnlyWhileItStands) {
    Start();
    struct Ice {
        std::vector<std::pair<const BossIcicle*, uint32_t>> spikes;
        const Warning* sign = nullptr;
        uint32_t signSpawn = 0;
        int goneFor = 0;
    };
    std::vector<Ice> ices;
    std::set<std::pair<const BossIcicle*, uint32_t>> seen;
    // Where a spike hurts, or will once grown: its box turned with it.
    const auto reach = [](const BossIcicle& spike, Vec2& lo, Vec2& hi) {
        const float top = spike.sizeTimer < 1 ? BossIcicle::kFullHeight : Max(spike.hbTouch.top, 1);
        for (const Vec2 corner : {Vec2(spike.hbTouch.left, 0), Vec2(spike.hbTouch.right, 0),
                                  Vec2(spike.hbTouch.left, top), Vec2(spike.hbTouch.right, top)}) {
            const Vec2 at = spike.position + Rotated(corner, spike.angle);
            lo = {Min(lo.x, at.x), Min(lo.y, at.y)};
            hi = {Max(hi.x, at.x), Max(hi.y, at.y)};
        }
    };
    const auto live = [](const std::pair<const BossIcicle*, uint32_t>& s) {
        return s.first->object->IsActive() && s.first->spawnCount == s.second;
    };
    int signed_ = 0, oversized = 0, outlasting = 0, unsigned_ = 0, sinkingFrames = 0;
    for (int frame = 0; frame < 900; ++frame) {
        InTheRoom();
        Step();
        std::vector<std::pair<const BossIcicle*, uint32_t>> fresh;
        for (const BossIcicle& spike : BossIcicle::Active()) {
            if (seen.insert({&spike, spike.spawnCount}).second) fresh.emplace_back(&spike, spike.spawnCount);
        }
        if (!fresh.empty()) {
            // The sign made with them stands nearest their middle.
            Ice ice{.spikes = fresh};
            const Vec2 middle = fresh[0].first->position + Direction(fresh[0].first->angle + 90) * 34.0f;
            float best = 30;
            for (const Warning& w : Warning::Active()) {
                if (w.parentObject != boss->object || Distance(w.position, middle) >= best) continue;
                best = Distance(w.position, middle);
                ice.sign = &w;
                ice.signSpawn = w.spawnCount;
            }
            if (!ice.sign) ++unsigned_;
            ices.push_back(ice);
        }
        for (Ice& ice : ices) {
            if (!ice.sign) continue;
            const bool standing = ice.sign->object->IsActive() && ice.sign->spawnCount == ice.signSpawn;
            Vec2 lo(1e9f), hi(-1e9f);
            for (const auto& s : ice.spikes) {
                if (!live(s)) continue;
                reach(*s.first, lo, hi);
                if (s.first->sizeTimer > s.first->duration + 1) ++sinkingFrames;
            }
            if (lo.x > hi.x) {
                if (standing && ++ice.goneFor > 2) ++outlasting;
                continue;
            }
            if (!standing) continue;
            ++signed_;
            const Vec2 half = ice.sign->warningBoxSize / 2.0f;
            const Vec2 from = ice.sign->position - half, to = ice.sign->position + half;
            constexpr float kMargin = 24;  ///< A hero's half breadth, and a tick of the spikes' sinking.
            if (from.x < lo.x - kMargin || from.y < lo.y - kMargin || to.x > hi.x + kMargin ||
                to.y > hi.y + kMargin)
                ++oversized;
            if (from.x > lo.x + 1 || from.y > lo.y + 1 || to.x < hi.x - 1 || to.y < hi.y - 1) ++unsigned_;
        }
    }
    EXPECT_GE(ices.size(), 16u) << "two spikes with each blow of the punches";
    EXPECT_GT(sinkingFrames, 0);
    EXPECT_EQ(unsigned_, 0) << "frames of ice out of its sign";
    EXPECT_EQ(oversized, 0) << "of " << signed_ << " frames of a sign over ice, wider or taller than the ice";
    EXPECT_EQ(outlasting, 0) << "frames of a sign over ice that has gone";
}

// Landing from a hop, its bombs send their flames out from under each fist, away from it, on the sign that
// runs out that way: the floor between its fists, under the pilots whom a hero goes in to strike, is the way
// out of them, since the flames beyond the fists reach nearly to the hall's walls.
TEST_F(VazizaRoriravTest, ItsLandingsFlamesRunOutFromUnderItsFistsAndLeaveTheFloorBetweenThemClear) {
    Start();
    WearDown(boss->desperationAttackHealth);
    StepUntilIn(&VazizaRorirav::State_Hopping, 600);
    StepUntil(
        [&] {
            InTheRoom();
            return !boss->onGround;
        },
        600);
    ASSERT_FALSE(boss->onGround);
    const float hallFloor = kArena.y - 360;
    // Under the machine as it comes down, where a newcomer after Avu stands, and unguarded.
    const int bombs = CountActive<StingerBomb>();
    StepUntil(
        [&] {
            player->position = {boss->position.x, hallFloor + 30};
            player->velocity = {};
            player->invincibilityTime = 0;
            player->health = player->healthMax;
            return CountActive<StingerBomb>() > bombs;
        },
        300);
    ASSERT_GT(CountActive<StingerBomb>(), bombs) << "it never landed";
    const float fistL = boss->parts[VazizaRorirav::PART_HANDL]->object->Position().x;
    const float fistR = boss->parts[VazizaRorirav::PART_HANDR]->object->Position().x;
    int between = 0, outL = 0, outR = 0, unsignedFlames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        for (const SmallShockwave& wave : SmallShockwave::Active()) {
            const float x = wave.position.x;
            if (x > fistL && x < fistR) ++between;
            if (x < fistL) ++outL;
            if (x > fistR) ++outR;
        }
        unsignedFlames += UnsignedFlames();
    }
    EXPECT_EQ(player->health, player->healthMax) << "the hero between its fists was burnt";
    EXPECT_EQ(between, 0) << "frames of flames on the floor between its fists";
    EXPECT_GT(outL, 0) << "the left fist's flames run out to the left";
    EXPECT_GT(outR, 0) << "and the right's to the right";
    EXPECT_EQ(unsignedFlames, 0) << "ends of flames out of the signs";
}

// The closed room fills the view between the gauges: its roof under the top row of them, where the fists
// strike upward, and its floor above the controls and the two bars at the foot.
TEST_F(VazizaRoriravTest, TheRoomStandsClearOfTheGaugesAboveAndBelow) {
    Start();
    Step(120);
    const HXCamera& view = *HXCamera::stageCamera;
    const float zoom = view.GetZoom();
    EXPECT_GE((view.top - (kArena.y + 160)) / zoom, 55) << "the roof is under the gauges at the top";
    EXPECT_GE((kRoomFloor - view.bottom) / zoom, 65) << "the floor is clear of the bars at the foot";
    // Once the walls have parted, a hero on the hall's floor below is still in the arena's view.
    const Ref<HXCameraHotspot> arena = view.currentHotspot;
    ASSERT_TRUE(arena);
    WearDown(boss->desperationAttackHealth);
    StepUntilIn(&VazizaRorirav::State_Hopping, 600);
    for (int i = 0; i < 120; ++i) {
        player->position = {kArena.x - 500, kArena.y - 360 + 30};
        player->health = player->healthMax;
        Step();
        ASSERT_EQ(HXCamera::stageCamera->currentHotspot, arena) << "left the view on the hall's floor";
    }
    // And so is one that has climbed onto a parted corner, high over the hall, with the machine in sight
    // below and clear of the bars.
    for (int i = 0; i < 120; ++i) {
        player->position = {kArena.x + 300, kArena.y + 160 + 208 + 32};
        player->velocity = {};
        player->health = player->healthMax;
        Step();
        ASSERT_EQ(HXCamera::stageCamera->currentHotspot, arena) << "left the view atop a parted corner";
    }
    EXPECT_GE((boss->position.y - boss->halfHeight / 2 - view.bottom) / view.GetZoom(), 60)
        << "the machine is clear of the bars at the foot";
}

// A pilot struck down before the walls part leaves the machine hopping, or bouncing armless, about a room too
// small for it, out through its roof and walls into the hall: the walls part then, and the view draws back
// over the hall with the machine in it, clear of the gauges.
TEST_F(VazizaRoriravTest, APilotDownBeforeTheWallsPartPartsThemAndTheViewKeepsTheMachineInSight) {
    for (const bool avuFirst : {true, false}) {
        SCOPED_TRACE(avuFirst ? "Avu down" : "Vezar down");
        Start();
        (avuFirst ? avu : vezar)->health = 0;
        int outOfSight = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            InTheRoom();
            Step();
            if (frame < 240) continue;
            const HXCamera& view = *HXCamera::stageCamera;
            const float zoom = view.GetZoom();
            const Vec2 at = boss->position;
            const bool seen = at.x > view.left && at.x < view.right && at.y < view.top &&
                              (at.y - boss->halfHeight - view.bottom) / zoom >= 60;
            if (!seen) ++outOfSight;
        }
        EXPECT_FLOAT_EQ(boss->wallsParted, boss->terrainRetractionLength);
        EXPECT_GE((kArena.y - 360 - HXCamera::stageCamera->bottom) / HXCamera::stageCamera->GetZoom(), 60)
            << "the hall's floor is clear of the bars at the foot";
        EXPECT_EQ(outOfSight, 0) << "frames of the machine out of the view or down among the gauges";
    }
}

// The band between the pilots hurts to the touch: a hero level with either pilot, beside it, close enough for
// a blow to land, keeps clear of it as the machine bobs.
TEST_F(VazizaRoriravTest, AHeroBesideEitherPilotStandsClearOfTheBandBetweenThem) {
    Start();
    int touches = 0;
    // Upright, until its first turn.
    for (int frame = 0; frame < 180 && boss->angle == 0; ++frame) {
        InTheRoom();
        Step();
        for (const BossWeakpoint* pilot : {vezar.Get(), avu.Get()}) {
            for (const float side : {-1.0f, 1.0f}) {
                const float beside = pilot->hbWeakpoint.right - player->hbTouch.left + 4;
                player->position = pilot->position + Vec2(side * beside, 0);
                if (HXCollision::CheckOOBB(*boss, boss->hbBlock, *player, player->hbTouch,
                                           {.checkLayers = false}))
                    ++touches;
            }
        }
    }
    EXPECT_EQ(touches, 0);
}

// The band of its head hurts to the touch: a hero who comes near it finds it signed before she can touch it,
// through its turns too, and one who stays clear sees no sign there.
TEST_F(VazizaRoriravTest, TheBandOfItsHeadIsSignedForAHeroWhoComesNearIt) {
    Start();
    const auto band = [&] {
        const HXHitBox& box = boss->hbBlock;
        return boss->position + Rotated(Vec2(box.left + box.right, box.top + box.bottom) / 2.0f, boss->angle);
    };
    const auto signedAtTheBand = [&] {
        for (const Warning& w : Warning::Active()) {
            const Vec2 reach = w.warningBoxSize / 2.0f;
            if (Distance(w.position, band()) < 2 && Max(reach.x, reach.y) >= boss->hbBlock.Width() / 2 &&
                Min(reach.x, reach.y) >= boss->hbBlock.Height() / 2)
                return true;
        }
        return false;
    };
    int nearUnsigned = 0;
    int farSigned = 0;
    int frames = 0;
    for (; frames < 900 && boss->state != &VazizaRorirav::State_PhaseChange; ++frames) {
        // A step short of the band, below it and to one side in turn, then well clear of it.
        const bool near = frames % 60 < 30;
        const Vec2 from = near ? Vec2(frames % 120 < 60 ? -48 : 48, -72) : Vec2(0, -320);
        player->position = band() + from;
        player->velocity = {};
        player->health = player->healthMax;
        player->invincibilityTime = 120;
        Step();
        if (frames % 30 < 2) continue;
        if (near && !signedAtTheBand()) ++nearUnsigned;
        if (!near && signedAtTheBand()) ++farSigned;
    }
    EXPECT_GE(frames, 600);
    EXPECT_EQ(nearUnsigned, 0);
    EXPECT_EQ(farSigned, 0);
}

TEST_F(VazizaRoriravTest, OneBlowPastTwoMarksFlinchesAPilotOnTwoFramesEachWithItsNextLine) {
    Start();
    VazizaRoriravPilot& pilot = *boss->topWeakpoint;
    boss->healthToFlinchTop = 75;
    vezar->health = 30;
    std::vector<float> thresholds;
    std::vector<int> voices;
    for (int i = 0; i < 3; ++i) {
        vezar->invincibility = 0;
        Step();
        thresholds.push_back(boss->healthToFlinchTop);
        voices.push_back(boss->currentVoiceTop);
        if (i < 2) {
            EXPECT_GT(vezar->invincibility, 55) << "each flinch shuts it again, frame " << i;
        }
    }
    EXPECT_EQ(thresholds, (std::vector<float>{50, 25, 25}));
    EXPECT_EQ(voices, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(pilot.vaHit.Count(), 3);
}

// Vezar's leaps once moved by their speed a frame whatever the frame's length: at 144 frames a second he
// rose 2.4 times as high.
TEST_F(VazizaRoriravTest, VezarLeapsOutOfTheSeatAsHighAtAnyFrameRate) {
    std::vector<float> heights;
    for (const float fps : {30.0f, 60.0f, 144.0f}) {
        framesPerSecond = fps;
        Start();
        StepUntilIn(&VazizaRorirav::State_WaitForVezar);
        const float from = vezar->object->Position().y;
        float top = from;
        StepUntil(
            [&] {
                InTheRoom();
                top = Max(top, vezar->object->Position().y);
                return boss->genericTimer > -1;
            },
            1000);
        heights.push_back(top - from);
    }
    EXPECT_NEAR(heights[0], heights[1], 4);
    EXPECT_NEAR(heights[2], heights[1], 4);
    EXPECT_GT(heights[1], 30) << "6 up under 0.375 a tick rises about 48";
}

TEST_F(VazizaRoriravTest, WornDownItPartsTheWallsBringsThePlatformsToTheirSwingAndHopsOnceBeforeItAttacks) {
    Start();
    const Vec2 start = boss->start;
    WearDown(boss->desperationAttackHealth);
    StepUntilIn(&VazizaRorirav::State_PhaseChange, 400);
    StepUntilIn(&VazizaRorirav::State_Hopping, 400);
    const Vec2 g(boss->terrainRetractionLength);
    EXPECT_EQ(Vec2(boss->terrain[0]->Position()), start + Vec2(-g.x, g.y));
    EXPECT_EQ(Vec2(boss->terrain[1]->Position()), start + Vec2(-g.x, -g.y));
    EXPECT_EQ(Vec2(boss->terrain[2]->Position()), start + Vec2(g.x, -g.y));
    EXPECT_EQ(Vec2(boss->terrain[3]->Position()), start + Vec2(g.x, g.y));
    for (const Ref<HXMovingPlatform>& platform : boss->platforms) {
        EXPECT_FLOAT_EQ(platform->amplitudeX, -boss->platformRetractionLength)
            << "a swing of 0 takes the length";
        EXPECT_EQ(platform->activationMode, ALWAYS_ACTIVE);
    }
    int hops = 0;
    StepUntil(
        [&] {
            InTheRoom();
            if (boss->velocity.y == 10) ++hops;
            return boss->state != &VazizaRorirav::State_Hopping;
        },
        1200);
    EXPECT_EQ(hops, 1);
    EXPECT_EQ(boss->state, &VazizaRorirav::State_GroundPunch) << "the crystal is still charging";
}

// Where the crystal's boulders strike the terrain, as the bursts turn, a sign stands before they do.
TEST_F(VazizaRoriravTest, EachBoulderOfTheCrystalsBurstsBlastsTheTerrainOnASign) {
    ChargeTheCrystal();
    std::set<const Explosion*> before;
    int blasts = 0, unsigned_ = 0;
    for (int frame = 0; frame < 200; ++frame) {
        InTheRoom();
        Step();
        std::set<const Explosion*> now;
        for (const Explosion& blast : Explosion::Active()) {
            now.insert(&blast);
            if (before.contains(&blast)) continue;
            // One that meets the hero in flight has struck no terrain.
            if (Distance(blast.position, player->position) < 48) continue;
            ++blasts;
            if (!Covered(blast.position)) ++unsigned_;
        }
        before = now;
    }
    EXPECT_GE(blasts, 60);
    EXPECT_EQ(unsigned_, 0) << "of " << blasts << " blasts";
}

// The sign on Vezar said only that his combo came: its boulders flew on the way he faced, turned with the
// machine, and struck the floor under it where nothing was signed.
TEST_F(VazizaRoriravTest, EachBoulderOfVezarsComboStrikesTheTerrainOnASignThatStoodFromBeforeItsThrow) {
    Start();
    std::set<const Explosion*> before;
    int blasts = 0;
    int unsigned_ = 0;
    int thrownAt = -1;
    int combos = 0;
    int projectiles = CountActive<ProjectileBasic>();
    bool wasRotating = false;
    for (int frame = 0; frame < 2400 && combos < 5; ++frame) {
        InTheRoom();
        Step();
        RecordSigns(frame);
        const bool rotating = boss->state == &VazizaRorirav::State_Rotate;
        if (rotating && !wasRotating) ++combos;
        wasRotating = rotating;
        const int now = CountActive<ProjectileBasic>();
        if (rotating && now > projectiles) thrownAt = frame;
        projectiles = now;
        std::set<const Explosion*> blasting;
        for (const Explosion& blast : Explosion::Active()) {
            blasting.insert(&blast);
            if (before.contains(&blast) || thrownAt < 0) continue;
            // One that meets the hero in flight has struck no terrain.
            if (Distance(blast.position, player->position) < 48) continue;
            ++blasts;
            if (!SignedOver(blast.position, 0, thrownAt - 1, frame)) ++unsigned_;
        }
        before = blasting;
    }
    EXPECT_GE(combos, 4) << "a combo at each of its turns";
    EXPECT_GE(blasts, 9);
    EXPECT_EQ(unsigned_, 0) << "of " << blasts << " boulders that struck the terrain";
}

TEST_F(VazizaRoriravTest, ACrystalChargedFullIsSpentInTwentyBurstsOfSixBouldersFiveTicksApart) {
    ChargeTheCrystal();
    EXPECT_EQ(boss->topWeakpoint->rockType, 2) << "from the first crystal attack on, Vezar throws nothing";
    int shots = 0;
    std::vector<int> burstTicks;
    int tick = 0;
    StepUntil(
        [&] {
            InTheRoom();
            ++tick;
            const int now = CountActive<ProjectileBasic>();
            if (now > shots) burstTicks.push_back(tick);
            shots = now;
            return boss->state != &VazizaRorirav::State_CrystalSpike;
        },
        400);
    ASSERT_EQ(burstTicks.size(), 20u);
    for (size_t i = 1; i < burstTicks.size(); ++i) EXPECT_EQ(burstTicks[i] - burstTicks[i - 1], 5);
    EXPECT_EQ(boss->state, &VazizaRorirav::State_Hopping);
}

TEST_F(VazizaRoriravTest, AvuDownBlowsOffItsArmsAndVezarDownScattersItsBouldersAndStopsThePlatforms) {
    Start();
    avu->health = 0;
    StepUntilIn(&VazizaRorirav::State_DestroyArms, 5);
    StepUntilIn(&VazizaRorirav::State_Hopping, 120);
    EXPECT_FALSE(boss->parts[VazizaRorirav::PART_ARML]);
    EXPECT_FALSE(boss->parts[VazizaRorirav::PART_ARMR]);
    EXPECT_FLOAT_EQ(boss->halfHeight, 80);

    vezar->health = 0;
    StepUntilIn(&BossBase::State_Death, 5);
    EXPECT_FALSE(vezar->allowFloatPositions) << "the last down, Vezar is still thrown off";
    for (const Ref<HXMovingPlatform>& platform : boss->platforms)
        EXPECT_EQ(platform->activationMode, NEVER_ACTIVE);
    for (const Ref<HXCollapsingPlatform>& carried : boss->collapsingPlatforms) {
        EXPECT_FALSE(carried->object->Parent()) << "set free of its carrier";
    }
    StepUntil([] { return CountActive<ItemStarCard>() > 0; }, 600);
    ASSERT_EQ(CountActive<ItemStarCard>(), 1);
    const Vec2 target = FindFirst<ItemStarCard>()->targetPosition;
    EXPECT_EQ(target, Vec2(kArena.x, kArena.y - 200 - 160)) << "on the hall's floor, below the parted walls";
}

TEST_F(VazizaRoriravTest, BothDownInOneFrameGoStraightToItsDeathWithVezarSlumpedInTheSeat) {
    Start();
    vezar->health = avu->health = 0;
    Step();
    EXPECT_EQ(boss->state, &BossBase::State_Death);
    EXPECT_TRUE(vezar->allowFloatPositions);
    EXPECT_TRUE(boss->parts[VazizaRorirav::PART_ARML]) << "its arms are not blown off on their own";
    EXPECT_TRUE(boss->rocksL[0]);
    Step();
    EXPECT_EQ(boss->topAnimator->StateName(), "KO_Fall");
}

// Both pilots can fall before the walls have parted; its card glides to the hall's floor below the room's, so
// the walls part as it dies, or the card would lie inside the closed room's floor where no hero reaches it.
TEST_F(VazizaRoriravTest, BeatenBeforeItsWallsPartItPartsThemAsItDiesSoThatItsCardCanBeReached) {
    Start();
    vezar->health = avu->health = 0;
    StepUntil(
        [&] {
            InTheRoom();
            return CountActive<ItemStarCard>() > 0;
        },
        600);
    ASSERT_EQ(CountActive<ItemStarCard>(), 1);
    const Vec2 g(boss->terrainRetractionLength);
    EXPECT_EQ(Vec2(boss->terrain[1]->Position()), boss->start + Vec2(-g.x, -g.y));
    EXPECT_EQ(Vec2(boss->terrain[2]->Position()), boss->start + Vec2(g.x, -g.y));
}

// Moved, the corners carry no hero along: one who leaps out through the gaps as they open, toward the slot
// between a corner and the hall's wall, must never end up inside a corner as it closes on that wall.
TEST_F(VazizaRoriravTest, AHeroWhoLeapsOutAsTheWallsPartIsNeverShutInsideThem) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        Start();
        player->position = {kArena.x + side * 220, kRoomFloor + 30};
        vezar->health = avu->health = 0;
        Hold(side > 0 ? kRight : kLeft);
        int inside = 0;
        for (int frame = 0; frame < 300; ++frame) {
            KeepTheHeroAlive();
            if (frame % 24 == 0) Hold(kJump);
            if (frame % 24 == 12) Release(kJump);
            Step();
            if (HXCollision::CheckTerrainCircle(player->position, player->collisionLayer, 1)) ++inside;
        }
        ReleaseAll();
        EXPECT_EQ(boss->wallsParted, boss->terrainRetractionLength);
        EXPECT_EQ(inside, 0) << "frames the hero stood inside the terrain, last at "
                             << player->position.x - kArena.x;
    }
}

// Creeping apart as the worn-down machine turns upright, the corners close for good on the slots beside the
// hall's walls and on the floor beneath the room: a hero who leaves through a widening gap, or drops through
// the floor and runs on beneath it, is never left inside a corner as it closes.
TEST_F(VazizaRoriravTest, AHeroWhoLeavesTheRoomAsItsWallsCreepApartIsNeverShutInsideThem) {
    struct Leap {
        float from;  ///< Along the room's floor, from its middle.
        float run;   ///< +1 right, -1 left.
        int after;   ///< Ticks into the turn upright; the walls part from the 20th.
    };
    const Leap leaps[] = {{220, 1, 20}, {0, 1, 0}, {-60, 1, 0}, {60, 1, 45}, {-220, -1, 80}};
    constexpr Vec2 kHall{464, 360};           ///< Its right wall, floor and roof, from the room's middle,
    constexpr float kHallWithItsWayIn = 960;  ///< and as far as its way in reaches to the left.
    const auto inAWall = [&] {
        const Ref<Collider> at = HXCollision::GetTerrainAtPoint(player->position, player->collisionLayer, 1);
        for (Ref<Object> part = at ? Ref<Object>(at->object) : Ref<Object>(); part; part = part->Parent()) {
            if (std::ranges::find(boss->terrain, part) != boss->terrain.end()) return true;
        }
        return false;
    };
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                     HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        for (const Leap& leap : leaps) {
            SCOPED_TRACE(fmt::format("{} from {} running {} after {}", NameOf(hero), leap.from,
                                     leap.run > 0 ? "right" : "left", leap.after));
            Start(hero);
            WearDown(boss->desperationAttackHealth);
            StepUntilIn(&VazizaRorirav::State_PhaseChange, 400);
            for (int frame = 0; frame < leap.after; ++frame) {
                KeepTheHeroAlive();
                player->position = {kArena.x + leap.from, kRoomFloor - boss->wallsParted + 30};
                player->velocity = {};
                Step();
            }
            Hold(leap.run > 0 ? kRight : kLeft);
            int inside = 0;
            int beyond = 0;
            Vec2 first;
            for (int frame = 0; frame < 360; ++frame) {
                KeepTheHeroAlive();
                if (frame % 24 == 0) Hold(kJump);
                if (frame % 24 == 12) Release(kJump);
                Step();
                const Vec2 at = player->position - kArena;
                if (Abs(at.y) > kHall.y || at.x > kHall.x || at.x < -kHallWithItsWayIn) ++beyond;
                if (!inAWall()) continue;
                if (inside++ == 0) first = at;
            }
            ReleaseAll();
            EXPECT_EQ(boss->wallsParted, boss->terrainRetractionLength);
            EXPECT_EQ(inside, 0) << "frames the hero stood inside a corner, first at " << first.x << ", "
                                 << first.y;
            EXPECT_EQ(beyond, 0) << "frames the hero stood beyond the hall's walls, floor or roof";
        }
    }
}

// The fight wakes while the hero is still in the passage, and the room's gap opens onto it: thrown at the gap
// by a fist, or running at it, she left the room and its view, and waited at a shut door far down the
// passage. The door shuts behind her once she is in, and moves to the passage's mouth as the walls part.
TEST_F(VazizaRoriravTest, OnceTheHeroIsInTheDoorShutsBehindHerAndNoBlowThrowsHerOutOfTheFight) {
    struct Throw {
        const char* when;
        bool parted;
        Vec2 from;       ///< Of the room's middle, where the blow meets her, by its way in.
        float leftmost;  ///< Of the room's middle, the farthest she may go: the room's wall, or the hall's.
    };
    const Throw throws[] = {{"in the closed room", false, {-236, 40}, -256},
                            {"in the parted hall", true, {-420, 40}, -464}};
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        for (const Throw& t : throws) {
            SCOPED_TRACE(fmt::format("{} {}", NameOf(hero), t.when));
            PlayTheArena(hero);
            // Along the passage from its far end, into the room.
            player->position = {kArena.x - 940, kArena.y + 32};
            HXStage::timeEnabled = true;
            Hold(kRight);
            StepUntil(
                [&] {
                    KeepTheHeroAlive();
                    return player->position.y < kRoomFloor + 60;
                },
                900);
            ReleaseAll();
            ASSERT_TRUE(boss->bossActivated);
            ASSERT_LT(player->position.y, kRoomFloor + 60) << "she came down into the room";
            if (t.parted) {
                WearDown(boss->desperationAttackHealth);
                StepUntil(
                    [&] {
                        KeepTheHeroAlive();
                        return boss->state == &VazizaRorirav::State_Hopping;
                    },
                    600);
                ASSERT_EQ(boss->wallsParted, boss->terrainRetractionLength);
            }
            // A fist's blow along the machine's downward way, turned to the way in.
            player->position = kArena + t.from;
            player->velocity = {};
            player->invincibilityTime = 0;
            player->healthDamage = VazizaRorirav::kFistDamage;
            player->hurtKnockbackX = -VazizaRorirav::kFistKnockback;
            player->hurtKnockbackY = 0;
            float leftmost = kInfinity;
            for (int frame = 0; frame < 420; ++frame) {
                if (frame == 90) Hold(kLeft);
                if (frame > 90 && frame % 30 == 0) Hold(kJump);
                if (frame > 90 && frame % 30 == 15) Release(kJump);
                Step();
                player->health = player->healthMax;
                leftmost = std::min(leftmost, player->position.x - kArena.x);
            }
            ReleaseAll();
            EXPECT_GE(leftmost, t.leftmost)
                << "thrown and then running for the way in, she went out of the fight";
        }
    }
}

TEST_F(VazizaRoriravTest, VezarDownFirstIsThrownOffLiesOnTheFloorAndThenItsBouldersGo) {
    Start();
    vezar->health = 0;
    StepUntilIn(&VazizaRorirav::State_DestroyRocks, 5);
    EXPECT_FALSE(vezar->allowFloatPositions);
    EXPECT_FALSE(vezar->object->Parent());
    const float before = boss->rockRadius;
    Step();
    EXPECT_NEAR(boss->rockRadius - before, 3, 0.01f);
    StepUntilIn(&VazizaRorirav::State_Hopping, 400);
    EXPECT_TRUE(vezar->onGround);
    EXPECT_EQ(boss->topAnimator->StateName(), "KO_Ground");
    for (const Ref<Object>& rock : boss->rocksL) EXPECT_FALSE(rock);
    EXPECT_FALSE(avu->health <= 0) << "Avu fights on";
}

TEST_F(VazizaRoriravTest, VezarDownAsItPlantsTakesTheFistsSignsAndGlowWithHim) {
    Start();
    StepUntilIn(&VazizaRorirav::State_Punch);
    for (int i = 0; i < 10; ++i) Step();
    ASSERT_LT(boss->currentAnimation, 1);
    EXPECT_NE(boss->parts[VazizaRorirav::PART_HANDR]->color, kWhite) << "glowing as it plants";
    EXPECT_GE(CountActive<Warning>(), 2);
    vezar->health = 0;
    StepUntilIn(&VazizaRorirav::State_DestroyRocks, 5);
    EXPECT_EQ(boss->parts[VazizaRorirav::PART_HANDR]->color, kWhite);
    EXPECT_EQ(CountActive<Warning>(), 0) << "no sign left for a punch that never comes";
}

TEST_F(VazizaRoriravTest, ContentThatWouldLeaveItWithoutBouldersSpikesOrThrowsIsRefused) {
    TakeFaults();
    Define(
        "templates:\n"
        "  No Boulders: {template: VazizaRorirav, VazizaRorirav: {rockCount: 0}}\n"
        "  One Spike Group: {template: VazizaRorirav, VazizaRorirav: {chargeSpikeDensity: 1}}\n"
        "  Enough: {template: VazizaRorirav, VazizaRorirav: {rockCount: 1, chargeSpikeDensity: 2}}\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("`rockCount` must be at least 1")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("`chargeSpikeDensity` must be at least 2")));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:4:"))));
}

// In the opened hall the view frames the fight: near while the machine stands on its fists, so that the hero
// reads, and drawn back as it hops, so that nothing of it, its crystal at the top of a hop included, goes
// under the gauges, while the hall's floor stays above the bars.
TEST_F(VazizaRoriravTest, InTheOpenedHallTheViewRisesWithItsHopsAndTheHeroReads) {
    Start();
    WearDown(boss->desperationAttackHealth);
    StepUntilIn(&VazizaRorirav::State_Hopping, 600);
    const float screen = static_cast<float>(Display::Height());
    float mostUnder = -kInfinity;
    float smallestHero = kInfinity;
    float largestHeroStanding = 0;
    float floorLowest = kInfinity;
    int hops = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        player->health = player->healthMax;
        player->invincibilityTime = 120;
        const bool wasAground = boss->onGround;
        Step();
        if (wasAground && !boss->onGround && boss->state == &VazizaRorirav::State_Hopping) ++hops;
        const HXCamera& view = *HXCamera::stageCamera;
        const float zoom = view.GetZoom();
        // The burst behind it is no part of it.
        float top = -kInfinity;
        boss->object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& part) {
            if (!part.IsActiveAndEnabled() || !part.sprite || part.color.a <= 0 ||
                part.object->name == "Rays")
                return;
            const Rect drawn = part.Bounds();
            top = std::max({top, drawn.min.y, drawn.max.y});
        });
        mostUnder = std::max(mostUnder, (top - view.top) / zoom + HXCamera::kUnderTheGauges);
        // Her box, a little shorter than her picture.
        const float heroTall = 2 * player->halfHeight / (view.ySize * zoom) * screen;
        smallestHero = std::min(smallestHero, heroTall);
        if (boss->state == &VazizaRorirav::State_GroundPunch)
            largestHeroStanding = std::max(largestHeroStanding, heroTall);
        floorLowest = std::min(floorLowest, (kArena.y - 360 - view.bottom) / zoom);
    }
    EXPECT_GE(hops, 3);
    EXPECT_LE(mostUnder, 4) << "view pixels of the machine under the gauges at the worst";
    EXPECT_GE(smallestHero, 38) << "screen pixels of the hero's box at the smallest";
    EXPECT_GE(largestHeroStanding, 60) << "screen pixels of the hero's box while the machine punches";
    EXPECT_GT(floorLowest, HXCamera::kOverTheControls - 1) << "the floor is clear of the bars at the foot";
}

// Avu glows just under the band of its head, so a jump from the floor at him carries the hero on up into the
// band, often before her blow is out: she passes it unhurt from under it, whether her blow tells, Avu,
// stunned by a flinch, turns it away, or she does not strike at all.
TEST_F(VazizaRoriravTest, AJumpAtAvuFromBelowCarriesTheHeroUnhurtThroughTheBandAbove) {
    struct Case {
        const char* what;
        bool strikes;
        float stunned;  ///< Ticks of Avu's invincibility as she leaves the floor.
        bool tells;
    };
    const Case cases[] = {{"striking", true, 0, true},
                          {"striking Avu while a flinch stuns him", true, 50, false},
                          {"not striking", false, 0, false}};
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("hero {}, {}", static_cast<int>(hero), c.what));
            Start(hero);
            ASSERT_EQ(boss->angle, 0);
            player->position = {avu->position.x, kRoomFloor + 30};
            player->invincibilityTime = 0;
            Step();
            avu->invincibility = c.stunned;
            const float avuBefore = avu->health;
            const float heroBefore = player->health;
            bool inTheBand = false;
            for (int frame = 0; frame < 40; ++frame) {
                if (frame < 20)
                    Hold(kJump);
                else
                    Release(kJump);
                if (c.strikes && frame >= 4 && frame % 4 == 0)
                    Hold(kAttack);
                else
                    Release(kAttack);
                player->position.x = avu->position.x;
                Step();
                inTheBand |= HXCollision::CheckOOBB(*boss, boss->hbBlock, *player, player->hbTouch,
                                                    {.checkLayers = false});
            }
            EXPECT_TRUE(inTheBand) << "the jump reaches the band";
            EXPECT_EQ(avu->health < avuBefore, c.tells);
            EXPECT_EQ(player->health, heroBefore);
            ReleaseAll();
        }
    }
}

// Its band still hurts a hero who comes at it from beside or from above, where it is no roof over the
// cockpit.
TEST_F(VazizaRoriravTest, TheBandHurtsAHeroWhoComesAtItFromBesideOrAbove) {
    struct Way {
        const char* what;
        Vec2 from;  ///< Of her middle from the band's, upright.
        Vec2 speed;
    };
    const Way ways[] = {{"from its left", {-40, -4}, {4, 0}},
                        {"from its right", {40, -4}, {-4, 0}},
                        {"from above", {0, 44}, {0, -4}}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Start();
        ASSERT_EQ(boss->angle, 0);
        const Vec2 band = boss->position + Vec2(0, (boss->hbBlock.top + boss->hbBlock.bottom) / 2);
        player->invincibilityTime = 0;
        const float before = player->health;
        for (int frame = 0; frame < 12 && player->health == before; ++frame) {
            player->position = band + way.from + way.speed * static_cast<float>(frame);
            player->velocity = way.speed;
            Step();
        }
        EXPECT_LT(player->health, before);
    }
}

// A pilot's glow says where a blow tells: out while a flinch stuns it, even once the stun is half spent, and
// lit again as soon as a blow would tell. It once lit halfway through the stun, and a hero who leapt at it
// struck in vain.
TEST_F(VazizaRoriravTest, APilotGlowsOnlyWhileABlowOnItWouldTell) {
    Start();
    ASSERT_EQ(boss->angle, 0);
    boss->healthToFlinchBottom = avu->health - 1;
    player->invincibilityTime = 0;
    const Ref<Object> glow = avu->glow;
    ASSERT_TRUE(glow);
    int flinchedAt = -1;
    int litWhileStunned = 0;
    int litAfter = -1;
    for (int frame = 0; frame < 240 && litAfter < 0; ++frame) {
        // Jumps at Avu from under him, striking on the way up, until the flinch; then waits below.
        const int leap = frame % 40;
        if (flinchedAt < 0 && leap < 20)
            Hold(kJump);
        else
            Release(kJump);
        if (flinchedAt < 0 && leap >= 4 && leap < 20 && leap % 4 == 0)
            Hold(kAttack);
        else
            Release(kAttack);
        player->position.x = avu->position.x;
        player->health = player->healthMax;
        Step();
        if (flinchedAt < 0 && avu->invincibility > VazizaRorirav::kStunnedAbove) flinchedAt = frame;
        if (flinchedAt < 0) continue;
        const bool lit = glow->IsActiveInScene();
        if (lit && avu->invincibility > 0) ++litWhileStunned;
        if (lit && avu->invincibility <= 0) litAfter = frame;
    }
    ASSERT_GE(flinchedAt, 0) << "a blow flinched Avu";
    EXPECT_EQ(litWhileStunned, 0) << "frames of the glow lit while no blow on Avu told";
    EXPECT_GE(litAfter - flinchedAt, 55) << "the stun ran its length";
    EXPECT_LE(litAfter - flinchedAt, 65) << "and the glow came back with it";
}

// What each turn and punch strikes on the closed room's floor, sampled across it at every frame from the
// plant until Vezar leaps: a fist thrust low along a wall met a hero on the floor on its way out, short of
// the sign where it landed, and the last blows of a turn ran their flames on past where it ended, leaving no
// floor to stand on.
TEST_F(VazizaRoriravTest, EachTurnAndPunchSignsWhatItStrikesOnTheFloorAndLeavesAStretchOfItClear) {
    constexpr float kSpacing = 8;
    constexpr float kWallGap = 16;  ///< Of a hero's middle from the walls.
    constexpr int kPlaces = static_cast<int>(2 * (kRoomHalfWidth - kWallGap) / kSpacing) + 1;
    Start();
    const auto standAt = [&](int i) {
        player->position = {kArena.x - kRoomHalfWidth + kWallGap + kSpacing * static_cast<float>(i),
                            kRoomFloor + 30};
    };
    const auto signedOver = [&] {
        const HXHitBox& box = player->hbTouch;
        for (const Warning& w : Warning::Active()) {
            const Vec2 lo = w.position - w.warningBoxSize / 2.0f;
            const Vec2 hi = w.position + w.warningBoxSize / 2.0f;
            if (player->position.x + box.right >= lo.x && player->position.x + box.left <= hi.x &&
                player->position.y + box.top >= lo.y && player->position.y + box.bottom <= hi.y)
                return true;
        }
        return false;
    };
    const auto meets = [&](const HXBaseObject& hazard, const HXHitBox& box) {
        return HXCollision::CheckOOBB(hazard, box, BoxPose::Of(*player), player->hbTouch);
    };
    for (int turn = 0; turn < 4; ++turn) {
        StepUntilIn(&VazizaRorirav::State_Punch);
        const float from = boss->angle;
        std::vector<bool> reached(kPlaces, false);
        int unsignedBlows = 0;
        while (boss->state == &VazizaRorirav::State_Punch) {
            // A fist strikes with its box where the last frame drew it, as it thrusts on.
            std::vector<int> fists(kPlaces, 0);
            for (int i = 0; i < kPlaces; ++i) {
                standAt(i);
                const bool signs = signedOver();
                for (int f = 0; f < 2; ++f) {
                    if (meets(*boss->punch[f], boss->punch[f]->hbBlock))
                        fists[i] |= (signs ? 1 : 3) << (2 * f);
                }
                reached[i] = reached[i] || signs;
            }
            const float wasL = boss->handOffsetL;
            const float wasR = boss->handOffsetR;
            InTheRoom();
            Step();
            const bool thrust[2] = {boss->handOffsetL > wasL, boss->handOffsetR > wasR};
            for (int i = 0; i < kPlaces; ++i) {
                standAt(i);
                bool burns = false;
                for (const SmallShockwave& wave : SmallShockwave::Active())
                    burns |= meets(wave, wave.hbTouch);
                for (const BossIcicle& ice : BossIcicle::Active()) burns |= meets(ice, ice.hbTouch);
                const bool signs = signedOver();
                for (int f = 0; f < 2; ++f) {
                    if (!thrust[f] || !(fists[i] >> (2 * f) & 1)) continue;
                    reached[i] = true;
                    if (fists[i] >> (2 * f) & 2) ++unsignedBlows;
                }
                if (burns && !signs) ++unsignedBlows;
                reached[i] = reached[i] || burns || signs;
            }
            InTheRoom();
        }
        int clear = 0;
        for (int i = 0, run = 0; i < kPlaces; ++i) {
            run = reached[i] ? 0 : run + 1;
            clear = Max(clear, run);
        }
        SCOPED_TRACE(fmt::format("its turn from {:.0f} to {:.0f}", from, boss->targetAngle));
        EXPECT_EQ(unsignedBlows, 0) << "places on the floor struck where no sign stood over the hero";
        EXPECT_GE(static_cast<float>(clear) * kSpacing, 48)
            << "pixels of floor, side by side, where nothing struck and no sign stood";
    }
}

// She comes in by the room's left wall. Its first turn and punch, swept toward her, pounded her against it
// before she could read the signs or get past the fists; and their flames, run back over the floor that they
// had swept, met her where she had stepped out of their way.
TEST_F(VazizaRoriravTest,
       ItsFirstTurnSweepsTheFistsAwayFromTheHeroWhereSheComesInAndLeavesTheFloorBehindThemClear) {
    struct Stop {
        const char* where;
        float x;  ///< Of the room's middle.
    };
    const Stop stops[] = {{"by the wall, where she comes down", -230},
                          {"a step in from it", -195},
                          {"at the edge of the first blow's sign", -160}};
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        for (const Stop& stop : stops) {
            SCOPED_TRACE(fmt::format("{} {}", NameOf(hero), stop.where));
            PlayTheArena(hero);
            player->position = {kArena.x - 940, kArena.y + 32};
            HXStage::timeEnabled = true;
            Hold(kRight);
            StepUntil([&] { return boss->doorShut; }, 900);
            ReleaseAll();
            ASSERT_TRUE(boss->bossActivated);
            StepUntil([&] { return player->onGround && player->position.y < kRoomFloor + 60; }, 300);
            for (int frame = 0; frame < 20; ++frame) {
                player->position.x = kArena.x + stop.x;
                player->velocity = {};
                player->groundVel = 0;
                Step();
            }
            player->health = player->healthMax;
            float lost = 0;
            int blows = 0;
            for (int frame = 0; frame < 600 && boss->state != &VazizaRorirav::State_WaitForVezar; ++frame) {
                const bool wasHit = boss->handHitL || boss->handHitR;
                Step();
                if ((boss->handHitL || boss->handHitR) && !wasHit) ++blows;
                lost += player->healthMax - player->health;
                player->health = player->healthMax;
            }
            ASSERT_EQ(boss->state, &VazizaRorirav::State_WaitForVezar);
            EXPECT_FLOAT_EQ(boss->targetAngle, 90) << "its fists turned to the far wall";
            EXPECT_GE(blows, 8);
            EXPECT_EQ(lost, 0) << "petals lost standing there, before Vezar leaps";
        }
    }
}

}  // namespace
}  // namespace headlong
