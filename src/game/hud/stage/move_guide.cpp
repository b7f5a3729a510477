/*
 * Works out what each of the hero's four buttons would do at this moment and writes the names into
 * the move guide. GuideUpdate asks NamesFor, which reads the player into a Situation and passes it
 * to the function for that hero. Zeriv, Vadod and Rerir start from default names and let later
 * tests overwrite earlier ones, so the order of their statements decides which name wins; Dadaz
 * picks each name through a chain of cases. A name set on the player itself replaces the computed
 * one.
 */
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {
namespace {

using P = HXPlayer;

/// What each of the four buttons would do now.
struct MoveNames {
    // Views of string literals, so the struct can be returned and copied without owning any text.
    std::string_view jump, attack, special, guard;
};

// Marks a button without a move. GuideUpdate compares against it and leaves that line blank, so
// the dash itself is not written to the guide.
constexpr std::string_view kNothing = "-";
constexpr float kFullEnergy = 100;
constexpr float kDadazMeleeSpeed = 4;

/// What the tests of every hero share.
struct Situation {
    // Must stay the first member: the initializers below read it, and they run in the order of
    // declaration. Their values are fixed when NamesFor builds the struct, while the methods ask
    // the player again on each call.
    const HXPlayer& p;
    bool inAir = !p.onGround;
    bool standing = p.onGround && p.groundVel == 0;
    bool up = p.input.up;
    bool down = p.input.down;
    bool fullEnergy = p.energy >= kFullEnergy;

    bool InBall() const { return p.IsIn(&P::State_Ball, &P::State_Ball_Physics, &P::State_Ball_Vulnerable); }
    bool OnLadder() const { return p.IsIn(&P::State_LadderClimb); }
    bool MoveLocked() const { return OnLadder() || p.IsIn(&P::State_GrindRail) || InBall(); }
    bool DownOnly() const { return down && !up; }
    bool UpOnly() const { return up && !down; }
    bool Curled() const { return p.currentAnimation == "Pounce" || p.currentAnimation == "Rolling"; }
};

MoveNames Zeriv(const Situation& s) {
    const HXPlayer& p = s.p;
    MoveNames names{"Jump", "Hair Whip", "<c=energy>Special</c>", "Guard"};
    if (s.inAir && !s.OnLadder()) names.jump = p.jumpAbilityFlag ? kNothing : "Dragon Cyclone";
    if (!s.MoveLocked()) {
        if (s.DownOnly()) {
            // In the air down gives Dive Kick. On the ground a groundVel of 0 keeps Hair Whip and
            // any other gives Dragon Cyclone. Up and down held together enter neither branch.
            names.attack = s.inAir ? "Dive Kick" : s.standing ? "Hair Whip" : "Dragon Cyclone";
        } else if (s.UpOnly() && !p.IsIn(&P::State_Zeriv_Cyclone)) {
            names.attack = p.jumpAbilityFlag ? "Hair Whip" : "Rising Slash";
        }
        if (s.fullEnergy) names.special = "<c=energy>Dragon Boost</c>";
    }
    // Outside the MoveLocked test, so that too little energy overrides the default on a ladder or
    // rail as well. At 99 the line is blank unless the boost's second part is running; at 100 on a
    // ladder the plain Special stays.
    if (!s.fullEnergy)
        names.special = p.IsIn(&P::State_Zeriv_DragonBoostPt2) ? "<w>Boost Breaker</w>" : kNothing;
    if (p.IsIn(&P::State_Guard)) names.guard = "<w>Blink Dash</w>";
    return names;
}

/// Vadod, and on her motorbike.
MoveNames Vadod(const Situation& s, bool onBike) {
    const HXPlayer& p = s.p;
    MoveNames names{"Jump", "Punch", onBike ? "<c=energy>Special</c>" : kNothing,
                    onBike ? "Nitro Boost" : "Guard"};
    if (s.inAir && !s.OnLadder() && !p.IsIn(&P::State_Vadod_Wall)) {
        names.jump = p.jumpAbilityFlag ? kNothing : onBike ? "Backflip" : "Pounce";
    }
    // Leaves out the grind rail, which MoveLocked includes: on a rail the attack and guard keep
    // their names, while off the bike the special goes blank.
    const bool isFree = !s.OnLadder() && !s.InBall();
    if (isFree) {
        if (onBike && s.down) {
            names.attack = s.up ? "Punch" : "Frontflip";
        } else if (!onBike && s.DownOnly()) {
            names.attack = p.IsIn(&P::State_Crouching) || s.standing ? "Punch" : "Low Kick";
        }
        // Between the down and up tests on purpose: curled with down held still shows Wild Claw,
        // but up alone replaces it with High Kick, or Backflip on the bike.
        if (s.Curled()) names.attack = "<w>Wild Claw</w>";
        if (s.UpOnly()) names.attack = onBike ? "Backflip" : "High Kick";
    }

    if (onBike) {
        // With full energy on a ladder or in a ball neither test applies, and the default Special
        // stays.
        if (isFree && s.fullEnergy)
            names.special = p.IsIn(&P::State_Vadod_Wall) ? kNothing : "<c=energy>Bike Throw</c>";
        if (!s.fullEnergy) names.special = p.canWarp ? "<w>Jump Disc Warp</w>" : kNothing;
        return names;
    }
    if (!s.MoveLocked()) {
        if (!p.IsIn(&P::State_Vadod_Wall) && s.fullEnergy) names.special = "<c=energy>Jump Disc</c>";
        // After the Jump Disc test, so a possible warp wins even at full energy. On the bike the
        // warp is named only below full energy.
        if (p.canWarp) names.special = "<w>Jump Disc Warp</w>";
    }
    if (!isFree) names.guard = kNothing;
    // Last, so that it also replaces the guard just blanked for a ladder or ball.
    if (p.canWarp && p.hasSpecialItem) names.guard = "<w>Motorcycle</w>";
    return names;
}

// The names start out as empty views, so each chain has to end in a branch that assigns its name.
MoveNames Dadaz(const Situation& s) {
    const HXPlayer& p = s.p;
    const bool inShield = p.IsIn(&P::State_Dadaz_Shield, &P::State_Dadaz_ShieldRelease);
    const bool inSuperShield = p.IsIn(&P::State_Dadaz_SuperShield, &P::State_Dadaz_SuperShieldRelease);
    const bool hasCube = p.GetDadazCubeCurrentEnergy() > 0;
    MoveNames names;

    if (inShield || inSuperShield) {
        names.jump = p.onGround ? "Jump" : kNothing;
    } else {
        // A ladder counts like the ground here; elsewhere in the air any energy above 0 offers
        // Float.
        names.jump = p.onGround || s.OnLadder() ? "Jump" : p.energy > 0 ? "Float" : kNothing;
    }

    if (p.IsIn(&P::State_Crouching, &P::State_Dadaz_Dig)) {
        names.attack = "Dig";
    } else if (inShield) {
        names.attack = hasCube ? "<c=energy>AutoBlaster</c>" : "AutoBurst";
    } else if (p.IsIn(&P::State_Dadaz_SuperShield)) {
        names.attack = "<c=energy>Super Burst</c>";
    } else if (p.IsIn(&P::State_Dadaz_SuperShieldRelease) || hasCube) {
        // Super shield release without cube energy is the one case here that leaves the attack
        // blank.
        names.attack = hasCube ? "<c=energy>Super Burst</c>" : kNothing;
    } else {
        // The speed counts without its direction: a groundVel of -3 gives Melee, while 4, -4 or
        // being in the air gives Vortex.
        names.attack = p.onGround && Abs(p.groundVel) < kDadazMeleeSpeed ? "Melee" : "Vortex";
    }

    if (inShield) {
        names.special = hasCube ? "<c=energy>Cube Blaster</c>" : "Shield Burst";
    } else if (p.IsIn(&P::State_Dadaz_SuperShield)) {
        names.special = "<c=energy>Super Burst</c>";
    } else if (p.IsIn(&P::State_Dadaz_SuperShieldRelease) || s.MoveLocked()) {
        names.special = kNothing;
    } else {
        names.special = hasCube ? "<c=energy>Cube Blaster</c>" : "Shield Burst";
    }

    // Only the shields themselves block the guard; their release states do not.
    const bool guardBlocked =
        p.IsIn(&P::State_Dadaz_Shield, &P::State_Dadaz_SuperShield) || s.OnLadder() || s.InBall();
    names.guard = guardBlocked ? kNothing : "Phantom Cube";
    return names;
}

MoveNames Rerir(const Situation& s) {
    const HXPlayer& p = s.p;
    MoveNames names{"Jump", "Attack", kNothing, "Guard"};
    const bool inSecondHalf = p.IsIn(&P::State_Rerir_AttackNeutralPt2);
    if (s.inAir && !s.OnLadder()) names.jump = p.jumpAbilityFlag || inSecondHalf ? kNothing : "Double Jump";

    if (p.IsIn(&P::State_Rerir_AttackNeutral)) {
        // Down is tested before up, and both before the sides, so down with right is Hammer Drive.
        names.attack = s.down                          ? "Hammer Drive"
                       : s.up                          ? "Baton Drive"
                       : p.input.left || p.input.right ? "Spear Drive"
                                                       : "Sniper Drive";
    } else if (inSecondHalf) {
        names.attack = "Sniper Drive";
    } else if (s.down) {
        // The state alone is not enough: until the loop animation plays, down still gives Hammer
        // Drive. Without an animator the hero counts as not crouched.
        const bool isCrouched =
            p.IsIn(&P::State_Crouching) && p.animator && p.animator->IsPlaying("Crouching_Loop");
        names.attack = isCrouched ? "Sniper Drive" : "Hammer Drive";
    } else if (s.up) {
        names.attack = "Baton Drive";
    }

    // A negative recovery rate keeps the special on offer although the energy is below 100.
    const bool canSpecial = !s.MoveLocked() && (s.fullEnergy || p.energyRecoverRateCurrent < 0);
    if (canSpecial) {
        names.special = s.down ? "<c=energy>Spike Trap</c>"
                        : s.up ? "<c=energy>Tundra Ray</c>"
                               : "<c=energy>Ice Lasso</c>";
    }
    if (s.OnLadder() || s.InBall()) {
        names.guard = kNothing;
    } else if (s.fullEnergy) {
        names.guard = "<c=energy>Focus</c>";
    }
    return names;
}

MoveNames NamesFor(const HXPlayer& player) {
    if (player.IsKOd()) return {kNothing, kNothing, kNothing, kNothing};
    const Situation situation{.p = player};
    switch (player.characterID) {
        case HXCharacterID::ZERIV: return Zeriv(situation);
        case HXCharacterID::VADOD: return Vadod(situation, false);
        case HXCharacterID::DIZIRADAV: return Vadod(situation, true);
        case HXCharacterID::DADAZ: return Dadaz(situation);
        case HXCharacterID::RERIR: return Rerir(situation);
    }
    // Reached for an id that has no case above.
    return {"Jump", "Attack", "<c=energy>Special</c>", "Guard"};
}

// The result may point into `override`, so that string must outlive it.
std::string_view Either(const std::string& override, std::string_view name) {
    return override.empty() ? name : std::string_view(override);
}

}  // namespace

void HXHudMaster::GuideUpdate(Ref<HXPlayer> player) {
    if (!player || !hudGuide) return;
    const MoveNames names = NamesFor(*player);
    // Kept between frames, so that composing the lines reuses its storage.
    std::string& text = guideText;
    text.clear();
    const std::string_view lines[] = {
        Either(player->displayMoveJump, names.jump), Either(player->displayMoveAttack, names.attack),
        Either(player->displayMoveSpecial, names.special), Either(player->displayMoveGuard, names.guard)};
    // Each button adds exactly one line break, blank or not, so a name keeps its row. Jump,
    // nothing, nothing, Guard becomes Jump, two empty lines, Guard, and a last line holding one
    // space.
    for (std::size_t k = 0; k < std::size(lines); ++k) {
        guideIdle[k] = lines[k] == kNothing;
        if (!guideIdle[k]) text += lines[k];
        text += '\n';
    }
    text += ' ';
    // The text is composed on every call but handed over only when it differs.
    if (text != hudGuide->Text()) hudGuide->SetText(text);
}

}  // namespace headlong
