#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/scalar.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/lighting/hx_light.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Which of red, green and blue leads her halo's light, and which comes last.
enum Channel { kRed, kGreen, kBlue };

struct MoonFight {
    std::string_view scene;
    std::string_view form;
    Channel brightest;
    Channel faintest;
};

void PrintTo(const MoonFight& fight, std::ostream* out) {
    *out << fight.scene;
}

/// A moon form fighting alone on her terrace, struck by a striker of the test's while the hero stands by.
class DizuzMoonFightTest : public PlayerTest, public testing::WithParamInterface<MoonFight> {
protected:
    void SetUp() override {
        PlayIn(GetParam().scene, HXCharacterID::ZERIV);
        form = FindObject<BossBase>(GetParam().form, Inactive::Include);
        card = FindObject<ItemStarCard>("Moon Card", Inactive::Include);
        ASSERT_TRUE(form && card);
        StepUntil(
            [&] {
                HeroStandsBy();
                return form->bossActivated;
            },
            900);
        ASSERT_TRUE(form->bossActivated);
        striker = PlaceStriker();
    }
    void HeroStandsBy() {
        KeepTheHeroAlive();
        player->position.x = 600;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }
    /// Lands blows of 5 as often as they land, until she is knocked out; the health at each flinch.
    std::vector<float> WearHerOut() {
        std::vector<float> flinchedAt;
        float lastInvincibility = form->invincibility;
        StepUntil(
            [&] {
                HeroStandsBy();
                if (form->invincibility > lastInvincibility + 30) flinchedAt.push_back(form->health);
                lastInvincibility = form->invincibility;
                if (form->invincibility <= 0 && !striker->armed)
                    striker->StrikeTheFoe(*form, Hit{.damage = 5, .invincibility = 4});
                return form->IsKnockedOut();
            },
            12000);
        EXPECT_TRUE(form->IsKnockedOut());
        return flinchedAt;
    }

    Ref<BossBase> form;
    Ref<ItemStarCard> card;
    Ref<TestStriker> striker;
};

// Worn down by blows of 5 as often as they land, each moon form fighting alone flinches at every 40 of her
// health: from 80, at 40 and at the blow that ends her.
TEST_P(DizuzMoonFightTest, SheFlinchesAtEveryFortyOfHerHealth) {
    EXPECT_FLOAT_EQ(form->health, 80);
    EXPECT_EQ(WearHerOut(), (std::vector<float>{40, 0}));
}

// Small in the view drawn back, each form is told by the halo that she wears while she fights: it stays
// round her as she moves, several times her width, lit in her moon's own hue (crimson, blue or gold).
TEST_P(DizuzMoonFightTest, SheWearsAHaloInHerOwnHueRoundHerWhileSheFights) {
    const Ref<Object> halo = form->object->FindChild("Halo");
    ASSERT_TRUE(halo);
    const Ref<SpriteRenderer> look = halo->Get<SpriteRenderer>();
    const Ref<LightSource> light = halo->Get<LightSource>();
    ASSERT_TRUE(look && look->sprite && light);
    EXPECT_GE(look->sprite->Size().x, 5 * form->halfWidth);
    const float hue[3] = {light->colour.r, light->colour.g, light->colour.b};
    EXPECT_GT(hue[GetParam().brightest], hue[3 - GetParam().brightest - GetParam().faintest]);
    EXPECT_GT(hue[3 - GetParam().brightest - GetParam().faintest], hue[GetParam().faintest]);

    const Vec2 from = Vec2(form->position);
    float farthest = 0;
    float moved = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        HeroStandsBy();
        Step();
        if (form->IsKnockedOut()) break;
        moved = Max(moved, Length(Vec2(form->position) - from));
        farthest = Max(farthest, Length(Vec2(halo->Position()) - Vec2(form->position)));
        EXPECT_TRUE(halo->IsActiveInScene()) << "at frame " << frame;
        if (!halo->IsActiveInScene()) break;
    }
    EXPECT_GT(moved, 100) << "she keeps still, so nothing shows that the halo follows her";
    EXPECT_LT(farthest, 8);
}

// Beaten, she dives out and her card comes down within seconds, while a hero who runs on against the
// arena's wall is kept whole in the view.
TEST_P(DizuzMoonFightTest, BeatenHerCardComesSoonAndTheViewKeepsTheHeroWhole) {
    WearHerOut();
    Hold(kRight);
    int frames = 0;
    int heroCut = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            ++frames;
            const Rect view = HXCamera::stageCamera->View();
            if (player->position.x + player->halfWidth > view.max.x ||
                player->position.x - player->halfWidth < view.min.x)
                ++heroCut;
            return card->object->IsActiveInScene();
        },
        60 * 40);
    Release(kRight);
    EXPECT_TRUE(card->object->IsActiveInScene());
    EXPECT_LT(frames, 60 * 10) << "frames from her knock-out to her card";
    EXPECT_EQ(heroCut, 0) << "frames with the hero cut by the view's edge";

    // Walking back under it, the hero takes it without a jump.
    Hold(kLeft);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return card->IsCollected() || player->position.x < card->position.x - 200;
        },
        60 * 10);
    Release(kLeft);
    EXPECT_TRUE(card->IsCollected());
}

INSTANTIATE_TEST_SUITE_P(Forms, DizuzMoonFightTest,
                         testing::Values(MoonFight{"Boss_DizuzBloodMoon", "Blood Moon", kRed, kGreen},
                                         MoonFight{"Boss_DizuzBlueMoon", "Blue Moon", kBlue, kRed},
                                         MoonFight{"Boss_DizuzSupermoon", "Supermoon", kRed, kBlue}),
                         [](const auto& info) {
                             std::string name(info.param.form);
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace headlong
