#include "support/stranger.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void PrintTo(const FightToTry& fight, std::ostream* out) {
    *out << fight.scene << " as " << NameOf(fight.hero);
}
namespace {

constexpr float kReach = 72;      ///< Across from the hero's middle, where a newcomer expects a blow to land.
constexpr float kArrived = 24;    ///< It stops walking this near the drawn middle.
constexpr float kAbove = 48;      ///< A foe whose middle is this far over the hero's is jumped at.
constexpr float kJumpFrom = 120;  ///< Across, at most, from what it jumps at.
constexpr int kJumpTicks = 16;    ///< That a jump holds the key.
constexpr int kBlowEvery = 20;    ///< Ticks between blows,
constexpr int kBlowTap = 4;       ///< and ticks that each holds the key.
constexpr int kGuardTicks = 20;   ///< That it guards after a blow has struck it.
/// Ticks of a fight awake in which neither it nor its foe is hurt, after which it goes for what glows.
constexpr int kFruitlessTicks = 4 * 60;
constexpr float kSignGap = 50;      ///< How far ahead a sign stops it walking on.
constexpr float kLeapHeight = 200;  ///< Over its head, where a sign keeps it from jumping,
constexpr float kLeapAhead = 120;   ///< and on toward the foe.
constexpr float kWideSign = 0.3f;   ///< Of the view's width: a sign as wide is across the floor.
constexpr float kWayOut = 12;       ///< Pixels that a hero leaving a sign makes within
constexpr int kStuckTicks = 18;     ///< these ticks, or it is against a wall.
constexpr float kFaint = 0.5f;      ///< A glow drawn fainter than this asks for no blow.

/// What of `drawn` the view shows: a newcomer goes by what is on the screen.
std::optional<Rect> InView(std::optional<Rect> drawn) {
    const HXCamera* camera = HXCamera::stageCamera.Get();
    if (!drawn || !camera) return drawn;
    const Rect view{{camera->left, camera->bottom}, {camera->right, camera->top}};
    if (!view.Overlaps(*drawn)) return std::nullopt;
    return Rect{glm::max(drawn->min, view.min), glm::min(drawn->max, view.max)};
}

/// The red signs that stand in the world within the view, as drawn.
std::vector<Rect> SignsInView() {
    std::vector<Rect> signs;
    for (const Warning& sign : Warning::Active()) {
        if (sign.snapToParent || !sign.backSprite || !sign.backSprite->IsActiveAndEnabled()) continue;
        const Rect bounds = sign.backSprite->Bounds();
        const Rect box{glm::min(bounds.min, bounds.max), glm::max(bounds.min, bounds.max)};
        if (const std::optional<Rect> seen = InView(box)) signs.push_back(*seen);
    }
    return signs;
}

/// The sign that `hero`, moved `ahead` across, would stand in.
const Rect* SignOver(const std::vector<Rect>& signs, const Rect& hero, float ahead) {
    const Rect moved{hero.min + Vec2(ahead, 0), hero.max + Vec2(ahead, 0)};
    for (const Rect& sign : signs)
        if (sign.Overlaps(moved)) return &sign;
    return nullptr;
}

const Foe* FoeOfTheHero(const HXBaseEnemy& enemy) {
    const Foe* foe = Foe::Of(enemy);
    return foe && foe->IsFoeOfTheHero() ? foe : nullptr;
}

/// What `foe`'s sprites cover, of its glows or of the rest.
std::optional<Rect> BoundsOf(const HXBaseEnemy& foe, bool glows) {
    std::optional<Rect> drawn;
    foe.object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& renderer) {
        if (!renderer.IsActiveAndEnabled() || !renderer.sprite || renderer.color.a <= 0) return;
        const bool glow = renderer.object->name.find("Glow") != std::string::npos;
        if (glow != glows || (glow && renderer.color.a < kFaint)) return;
        const Rect bounds = renderer.Bounds();
        const Rect box{glm::min(bounds.min, bounds.max), glm::max(bounds.min, bounds.max)};
        drawn = drawn ? Rect{glm::min(drawn->min, box.min), glm::max(drawn->max, box.max)} : box;
    });
    return drawn;
}

/// What is drawn of `foe`; or, for one drawn in parts of its own, where it is.
Rect WhereItIs(const HXBaseEnemy& foe) {
    return DrawnBounds(foe).value_or(Rect::Around(foe.position, Vec2(kReach, kReach)));
}

}  // namespace

std::optional<Rect> DrawnBounds(const HXBaseEnemy& foe) {
    return BoundsOf(foe, false);
}

StrangerFight Stranger::FightIn(std::string_view scene, HXCharacterID hero, int frames) {
    soundTicks.clear();
    lossTicks.clear();
    tick = 0;
    StrangerFight fight;
    while (fight.tries < kTries && !fight.beaten) {
        ++fight.tries;
        PlayIn(scene, hero);
        if (Try(scene, frames, fight)) break;
    }
    if (fight.beaten) {
        // A tick more, to hear the last blow.
        ++tick;
        StepAndListen();
    }
    fight.frames = tick;
    fight.blowsLanded = static_cast<int>(lossTicks.size());
    fight.blowsHeard = BlowsHeard();
    ReleaseAll();
    if (fight.beaten) fight.damage = 1;
    return fight;
}

void Stranger::BeginAttempt() {
    foe = nullptr;
    lastHealth.clear();
    fullHealth = lost = 0;
    lastHeroHealth = player->health;
    fruitless = 0;
    sinceTheGlowTold = -1;
    inSign = false;
    down = false;
    livesWhenDown = -1;
}

bool Stranger::Try(std::string_view scene, int frames, StrangerFight& fight) {
    BeginAttempt();
    for (const int end = tick + frames; tick < end; ++tick) {
        // A knock-out that it could not get up from starts the scene again while lives are left, and ends
        // the game when none are.
        if (Scenes::CurrentName() != scene && livesWhenDown == 0) return false;
        const Ref<HXStage> stage = HXStage::currentStage;
        const Ref<HXPlayer> hero = stage ? stage->GetPlayerInstance_HXPlayer() : nullptr;
        if (!hero || Scenes::CurrentName() != scene) {
            StepAndListen();
            continue;
        }
        if (hero != player) {
            player = hero;
            BeginAttempt();
        }
        FollowTheFight();
        const Foe* asFoe = foe ? FoeOfTheHero(*foe) : nullptr;
        if (asFoe && asFoe->IsActivated()) {
            fight.woke = true;
            fullHealth = Max(fullHealth, foe->health);
        }
        const std::optional<Rect> drawn = Look(fight);
        // With HEADLONG_SHOTS set, a picture every two seconds, to look at the fight as the newcomer saw it.
        if (tick % 120 == 0)
            Shoot(fmt::format("{}_{}_{:05}", scene, static_cast<int>(player->characterID), tick));
        if (player->IsKOd()) {
            // Down, it mashes the strike key, as the prompt over it asks.
            if (!down) ++fight.knockOuts;
            livesWhenDown = player->lives;
            ReleaseAll();
            if (tick % kBlowEvery < kBlowTap) Hold(kAttack);
        } else if (drawn) {
            Press(*drawn);
        } else {
            // Nothing to walk to yet: on into the arena.
            Release(kLeft);
            Hold(kRight);
        }
        down = player->IsKOd();
        StepAndListen();
        const bool struck = Count();
        if (struck) lossTicks.push_back(tick);
        // A fight in which nothing it does tells, and nothing hurts it, sends it to look for what glows.
        const bool hurt = player && player->health < lastHeroHealth;
        if (struck || hurt || !fight.woke) {
            fruitless = 0;
        } else {
            ++fruitless;
        }
        // Found to tell, the glow is struck for as long as blows on it go on telling.
        if (sinceTheGlowTold >= 0) sinceTheGlowTold = struck ? 0 : sinceTheGlowTold + 1;
        if (sinceTheGlowTold > kFruitlessTicks) sinceTheGlowTold = -1;
        if (fullHealth > 0) fight.damage = Max(fight.damage, Min(lost / fullHealth, 1.0f));
        // Asked again: a foe that is gone no longer answers.
        const Foe* after = foe ? FoeOfTheHero(*foe) : nullptr;
        if (fight.woke && after && after->IsBeaten()) {
            fight.beaten = true;
            return true;
        }
        if (player) lastHeroHealth = player->health;
    }
    return true;
}

void Stranger::FollowTheFight() {
    if (!foe) foe = Foe::Find();
    // One that is down while its fight goes on in others, as the copies that it burst into, leaves them to
    // fight.
    const Foe* asFoe = foe ? FoeOfTheHero(*foe) : nullptr;
    if (!asFoe || !asFoe->IsDown() || asFoe->IsBeaten()) return;
    const Ref<HXBaseEnemy> next = Foe::Find();
    if (next && next != foe && FoeOfTheHero(*next) && !FoeOfTheHero(*next)->IsDown()) foe = next;
}

std::optional<Rect> Stranger::Look(StrangerFight& fight) {
    const Foe* asFoe = foe ? FoeOfTheHero(*foe) : nullptr;
    if (!asFoe) return std::nullopt;
    const Rect wholly = WhereItIs(*foe);
    if (asFoe->IsActivated() && !asFoe->IsDown()) {
        ++fight.framesAwake;
        if (InView(wholly)) ++fight.framesInView;
    }
    // What of it is in view. Once it has woken, it is followed out of view too, the way it went, and one that
    // is drawn in parts of its own is followed by where it is.
    std::optional<Rect> drawn = InView(DrawnBounds(*foe));
    if (!drawn && asFoe->IsActivated()) drawn = wholly;
    if (fruitless > kFruitlessTicks && sinceTheGlowTold < 0) sinceTheGlowTold = 0;
    if (sinceTheGlowTold >= 0) {
        if (const std::optional<Rect> glow = InView(BoundsOf(*foe, true))) {
            drawn = glow;
        } else {
            sinceTheGlowTold = -1;
        }
    }
    fight.foeSeen |= drawn.has_value();
    return drawn;
}

void Stranger::StepAndListen() {
    soundsPlayed.clear();
    Step();
    if (!soundsPlayed.empty()) soundTicks.push_back(tick);
}

int Stranger::BlowsHeard() const {
    // A blow is heard as it lands, or within a tick of the loss, as a part passes its loss on a tick later
    // and a knock-out sounds as it begins.
    int heard = 0;
    for (const int loss : lossTicks) {
        const auto near = std::lower_bound(soundTicks.begin(), soundTicks.end(), loss - 1);
        if (near != soundTicks.end() && *near <= loss + 1) ++heard;
    }
    return heard;
}

void Stranger::Press(const Rect& drawn) {
    const Vec2 middle = drawn.Centre();
    const Vec2 at = player->position;
    const float dx = middle.x - at.x;
    const KeyCode toward = dx > 0 ? kRight : kLeft;
    const KeyCode away = dx > 0 ? kLeft : kRight;
    const std::vector<Rect> signs = SignsInView();
    const Rect hero = HeroBox();

    // Standing in a red sign, it steps out of it before anything else.
    if (const Rect* sign = SignOver(signs, hero, 0)) {
        LeaveTheSign(*sign, hero);
        return;
    }
    inSign = false;

    // It walks to the middle and stops there, turning to face it; a sign a step ahead it waits out.
    Release(away);
    const bool signAhead = SignOver(signs, hero, dx > 0 ? kSignGap : -kSignGap) != nullptr;
    if ((Abs(dx) > kArrived && !signAhead) || tick % kBlowEvery == 0) {
        Hold(toward);
    } else {
        Release(toward);
    }

    // Struck, it guards a moment.
    if (player->health < lastHeroHealth) guardTicks = kGuardTicks;
    if (guardTicks > 0) {
        --guardTicks;
        Hold(kGuard);
    } else {
        Release(kGuard);
    }

    // A foe that stands over it, it jumps at, but not up into a sign.
    const float nearestX = Clamp(at.x, drawn.min.x, drawn.max.x);
    // A leap goes up and on toward the foe.
    const Rect leap{hero.min - Vec2(dx < 0 ? kLeapAhead : 0, 0),
                    hero.max + Vec2(dx > 0 ? kLeapAhead : 0, kLeapHeight)};
    if (jumpTicks == 0 && player->onGround && middle.y > at.y + kAbove && Abs(dx) < kJumpFrom &&
        !SignOver(signs, leap, 0)) {
        jumpTicks = kJumpTicks;
    }
    PressJump();

    // Whatever of it is within reach, it strikes.
    const bool withinReach =
        Abs(nearestX - at.x) < kReach && drawn.min.y - kReach < at.y && at.y < drawn.max.y + kReach;
    if (withinReach && tick % kBlowEvery == 0) Hold(kAttack);
    if (tick % kBlowEvery == kBlowTap) Release(kAttack);
}

void Stranger::PressJump() {
    if (jumpTicks > 0) {
        --jumpTicks;
        Hold(kJump);
    } else {
        Release(kJump);
    }
}

void Stranger::LeaveTheSign(const Rect& sign, const Rect& hero) {
    const float x = hero.Centre().x;
    if (!inSign) {
        // By its nearer side, but not into the edge of the view.
        leaveRight = sign.max.x - x < x - sign.min.x;
        if (const HXCamera* camera = HXCamera::stageCamera.Get()) {
            if (leaveRight && sign.max.x + kSignGap > camera->right) leaveRight = false;
            if (!leaveRight && sign.min.x - kSignGap < camera->left) leaveRight = true;
        }
    }
    // One that makes no way out is against a wall: it turns and goes back over the danger.
    if (!inSign || Abs(x - leavingFrom) > kWayOut) {
        leavingFrom = x;
        leavingSince = tick;
    } else if (tick - leavingSince > kStuckTicks) {
        leaveRight = !leaveRight;
        leavingFrom = x;
        leavingSince = tick;
        if (player->onGround) jumpTicks = kJumpTicks;
    }
    inSign = true;
    Release(kGuard);
    Release(kAttack);
    Release(leaveRight ? kLeft : kRight);
    Hold(leaveRight ? kRight : kLeft);
    // A sign across the floor is left upward.
    const HXCamera* camera = HXCamera::stageCamera.Get();
    if (camera && sign.Size().x > kWideSign * (camera->right - camera->left) && player->onGround &&
        jumpTicks == 0)
        jumpTicks = kJumpTicks;
    PressJump();
}

Rect Stranger::HeroBox() const {
    const HXHitBox& box = player->hbTouch;
    return {player->position + Vec2(box.left, box.bottom), player->position + Vec2(box.right, box.top)};
}

bool Stranger::Count() {
    const float before = lost;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        const Foe* asFoe = FoeOfTheHero(*enemy);
        if (!asFoe || !asFoe->IsActivated()) continue;
        const auto [seen, first] = lastHealth.try_emplace(enemy.Get(), enemy->health);
        if (!first && enemy->health < seen->second) lost += seen->second - enemy->health;
        seen->second = enemy->health;
    }
    return lost > before;
}

}  // namespace headlong
