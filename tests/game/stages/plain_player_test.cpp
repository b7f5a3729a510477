#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// How a plain player plays who knows nothing of the place: right held, and a jump and a strike each at its
/// own beat.
struct Beat {
    float jumpEvery = 0;  ///< Seconds; none at 0.
    float strikeEvery = 0;
};

/// A hero who came to stand for good there, at her beat.
struct Held {
    HXCharacterID hero;
    Beat beat;
};

/// A place where plain players came to stand for good, and how far on they get now.
struct Spot {
    std::string_view scene;
    Vec2 from;
    float pastX;  ///< Where she has got on.
    float seconds;
    std::string_view what;
    std::vector<Held> held;
};

/// A plain player's run from a place: it ends once she is past `pastX` or has taken a stage's card.
class PlainPlayerTest : public PlayerTest {
protected:
    /// Seconds until she got on, or none.
    std::optional<float> RunFrom(const Spot& place, const Held& way) {
        PlayInWithControl(place.scene, way.hero);
        player->position = place.from;
        player->velocity = {};
        player->onGround = false;
        const int frames = static_cast<int>(place.seconds * framesPerSecond);
        for (int frame = 0; frame < frames; ++frame) {
            const float now = frame / framesPerSecond;
            SetHeld(kRight, true);
            SetHeld(kJump, InBeat(now, way.beat.jumpEvery, kJumpHold));
            SetHeld(kAttack, InBeat(now, way.beat.strikeEvery, kStrikeHold));
            Step();
            bool tookACard = false;
            for (const ItemStarCard& card : ItemStarCard::Active())
                tookACard = tookACard || card.IsCollected();
            if (player->position.x > place.pastX || tookACard) return now;
        }
        return std::nullopt;
    }

    /// Until the title card hands over the controls, keys do nothing.
    void PlayInWithControl(std::string_view scene, HXCharacterID hero) {
        PlayIn(scene, hero);
        StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; });
    }

private:
    static constexpr float kJumpHold = 1.0f / 6;  ///< Seconds a key is held for a jump,
    static constexpr float kStrikeHold = 0.05f;   ///< and for a strike.

    static bool InBeat(float now, float every, float hold) {
        return every > 0 && std::fmod(now, every) < hold;
    }
};

// Each of these held a plain player for the rest of her run.
const Spot kSpots[] = {
    {"NuvorLake",
     {7200, -760},
     9000,
     30,
     "leaping the combiners, the mech comes and carries her past the island's far wall",
     {{HXCharacterID::ZERIV, {.jumpEvery = 0.7f, .strikeEvery = 0.6f}},
      {HXCharacterID::RERIR, {.jumpEvery = 0.7f, .strikeEvery = 1.4f}}}},
    {"AncientForge",
     {2400, -760},
     3000,
     10,
     "leaping about the mocking creature's pit, she comes down on its altar against the far wall",
     {{HXCharacterID::ZERIV, {.jumpEvery = 0.7f, .strikeEvery = 0.6f}},
      {HXCharacterID::DADAZ, {.jumpEvery = 3.5f, .strikeEvery = 1.4f}}}},
    {"ZizirEzezuv",
     {7500, -1268},
     7900,
     8,
     "pushing the tunnel's sand gate she strikes its obelisk",
     {{HXCharacterID::ZERIV, {.strikeEvery = 0.6f}}}},
    {"ZizirEzezuv",
     {12850, -528},
     13100,
     8,
     "pushing the terrace's sand gate she strikes its obelisk",
     {{HXCharacterID::VADOD, {.strikeEvery = 1.4f}}}},
    {"AirshipZerazed",
     {4950, -1068},
     5320,
     8,
     "having leapt the hold's spring, she finds another at the hull",
     {{HXCharacterID::DADAZ, {.jumpEvery = 0.7f, .strikeEvery = 0.6f}}}},
};

TEST_F(PlainPlayerTest, APlainPlayerGetsOnFromWhereSheUsedToStandForGood) {
    for (const Spot& place : kSpots) {
        for (const Held& way : place.held) {
            SCOPED_TRACE(
                fmt::format("{} as hero {}: {}", place.scene, static_cast<int>(way.hero), place.what));
            EXPECT_TRUE(RunFrom(place, way))
                << "held at " << player->position.x << ", " << player->position.y;
        }
    }
}

// Slowed inside a loop, as by a blow or a jump at the wrong moment, a hero came down again and again on its
// steep inner face and rocked there while right was held. Too slow for the face, she slips down it and comes
// at it again with a run. Coming down upright low on the ramp, her feet sank into its face as she turned to
// it, which threw her off again each time and held her in the air there.
TEST_F(PlainPlayerTest, AHeroSlowedInsideALoopSlipsOffItsSteepFaceAndGoesOn) {
    const struct {
        std::string_view scene;
        Vec2 from;
        float past;
        std::string_view where;
    } falls[] = {
        {"RodovaZeruri", {2499.5f, -779}, 2700, "the first loop's right ramp, near the top"},
        {"ThunderFalls", {1396, -706}, 1700, "the first loop's right ramp, low down"},
        {"ThunderFalls", {1396, -730}, 1700, "the same, lower"},
    };
    for (const auto& fall : falls) {
        for (const HXCharacterID hero :
             {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
            for (const float fps : {60.0f, 30.0f}) {
                SCOPED_TRACE(fmt::format("{}, {}: hero {} at {} fps", fall.scene, fall.where,
                                         static_cast<int>(hero), fps));
                framesPerSecond = fps;
                PlayInWithControl(fall.scene, hero);
                player->position = fall.from;
                player->velocity = {0, -3};
                player->onGround = false;
                Hold(kRight);
                EXPECT_GE(
                    StepUntil([&] { return player->position.x > fall.past; }, static_cast<int>(5 * fps)), 0)
                    << "held at " << player->position.x << ", " << player->position.y << ", on a face of "
                    << player->groundAngle << " degrees";
                ReleaseAll();
            }
        }
    }
}

}  // namespace
}  // namespace headlong
