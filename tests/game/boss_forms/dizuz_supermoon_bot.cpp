#include <optional>

#include "game/boss_forms/supermoon/dizuz_supermoon.hpp"
#include "game/boss_forms/supermoon/supermoon_weapons.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

/// Pixels from under her, beyond which her beam, which turns no further than 60 degrees from straight down,
/// meets no hero on the floor.
constexpr float kBeyondTheBeam = 560;
constexpr float kOutOfTheSign = 90;  ///< Pixels from where a knife's aim was fixed, clear of its sign.

}  // namespace

// Her cannon folds, charges and fires straight down and then toward the hero: the hero keeps far out from
// under her from the moment it folds until the beam has gone. A knife that has flashed flies at where the
// hero stood: she steps out of its sign, away from her, until it has flown.
template <>
class StageBot::Tactic<DizuzSupermoon> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*core*/) override {
        const auto& form = static_cast<const DizuzSupermoon&>(foe);
        const float hero = bot.player->position.x;
        const float away = hero < form.position.x ? -1.0f : 1.0f;
        std::optional<float> want;
        if (CannonComing(form)) {
            // To the side of her with more room, out of the beam's reach.
            const float side = form.position.x - form.minX > form.maxX - form.position.x ? -1.0f : 1.0f;
            want = form.position.x + side * kBeyondTheBeam;
        } else if (KnifeFixedOnTheHero(form)) {
            if (!fixedFrom) fixedFrom = hero;
            want = *fixedFrom + away * kOutOfTheSign;
        } else {
            fixedFrom.reset();
        }
        if (!want) return false;
        bot.GoTo(*want - hero);
        bot.Set(kJump, false);
        bot.Set(kAttack, false);
        return true;
    }

private:
    static bool CannonComing(const DizuzSupermoon& form) {
        const HXObjectState s = form.state;
        return s == &DizuzSupermoon::State_CopeCannon_1 || s == &DizuzSupermoon::State_CopeCannon_2 ||
               s == &DizuzSupermoon::State_CopeCannon_3 || s == &DizuzSupermoon::State_CopeCannon_4 ||
               s == &DizuzSupermoon::State_CopeCannon_5 || s == &DizuzSupermoon::State_CopeCannon_6;
    }
    static bool KnifeFixedOnTheHero(const DizuzSupermoon& form) {
        if (!SupermoonKnife::IsRegistered()) return false;
        for (const SupermoonKnife& knife : SupermoonKnife::Active()) {
            if (knife.parent.Get() == &form && knife.state == &SupermoonKnife::State_Aim && knife.warned)
                return true;
        }
        return false;
    }

    StageBot& bot;
    std::optional<float> fixedFrom;  ///< Where the hero stood as a knife's aim was fixed.
};

namespace {

const bool kLearnt = StageBot::Learn<DizuzSupermoon>();

}  // namespace
}  // namespace headlong
