#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/player_test.hpp"

namespace headlong {

class HXBaseEnemy;

/// How a newcomer's fight went.
/// A fight that the newcomer takes on: a scene and the hero it plays.
struct FightToTry {
    std::string scene;
    HXCharacterID hero;
};

void PrintTo(const FightToTry& fight, std::ostream* out);

struct StrangerFight {
    bool foeSeen = false;  ///< A foe of the hero was seen, or followed.
    bool woke = false;     ///< Its fight began.
    bool beaten = false;
    float damage = 0;      ///< What its foes lost, as a share of its bar, 0 to 1; 1 once it is beaten.
    int frames = 0;        ///< Fought, to its fall or to the end.
    int framesInView = 0;  ///< Of those after it woke, in which some of it was in view.
    int framesAwake = 0;
    int blowsLanded = 0;  ///< Frames in which its foes lost health,
    int blowsHeard = 0;   ///< and of those, the frames in which a sound started.
    int tries = 0;        ///< Begun: the second begins after a game over.
    int knockOuts = 0;    ///< Over all its tries.
};

/// A newcomer to a fight, who knows nothing of the foe's class: it walks to the middle of what is drawn of
/// the foe (its sprites, not its weak points), strikes whatever is within reach, jumps at a foe that
/// stands over it and guards when hit, with real keys. A red sign that flashes in the world it heeds as
/// anyone does: it steps out of one it stands in by its nearer side (jumping out of one across the floor),
/// waits at one a step ahead, and jumps into none over it. Where for some seconds nothing it does tells and
/// nothing hurts it, it goes for what glows on the foe instead (a faint glow asks for nothing), and keeps to
/// it for as long as its blows there go on telling. It plays with the life and lives the game gives the hero:
/// knocked out, it mashes the strike key to get up while it has lives, and the scene starts again after a
/// knock-out it cannot get up from. A try is the fight from the scene's start to its game over; after one, it
/// enters the scene again for its second and last try, as a player who chooses to go on.
class Stranger : public PlayerTest {
protected:
    static constexpr int kTwoMinutes = 2 * 60 * 60;
    static constexpr int kTries = 2;

    /// Fights the foe of `scene` as `hero` for at most `frames` a try.
    StrangerFight FightIn(std::string_view scene, HXCharacterID hero, int frames = kTwoMinutes);

private:
    /// Plays one try from the scene's start; false once the game is over.
    bool Try(std::string_view scene, int frames, StrangerFight& fight);
    /// Forgets the foe and its health, for a scene that has started again.
    void BeginAttempt();
    /// Keeps to the foe being fought, or finds one.
    void FollowTheFight();
    /// Where it sees the foe, or, once it has woken and left the view, where it knows it is; counts the
    /// frames that show it.
    std::optional<Rect> Look(StrangerFight& fight);
    void StepAndListen();
    int BlowsHeard() const;
    /// Walks toward the drawn foe, and strikes, jumps and guards as a newcomer would.
    void Press(const Rect& drawn);
    void PressJump();
    /// Steps out of `sign` by its nearer side, as a person does from a red box that flashes under them.
    void LeaveTheSign(const Rect& sign, const Rect& hero);
    /// What the hero's touch covers in the world.
    Rect HeroBox() const;
    /// Takes what the foes of the hero have lost since the last frame; true when they lost any.
    bool Count();

    Ref<HXBaseEnemy> foe;  ///< The one being fought.
    std::map<const HXBaseEnemy*, float> lastHealth;
    float fullHealth = 0;
    float lost = 0;
    int tick = 0;
    int jumpTicks = 0;
    int guardTicks = 0;
    bool inSign = false;  ///< As of the last frame, and which way it leaves.
    bool leaveRight = false;
    float leavingFrom = 0;  ///< Where it last made way out of a sign,
    int leavingSince = 0;   ///< and when.
    int fruitless = 0;      ///< Ticks since it or its foe was last hurt.
    /// While it goes for what glows, the ticks since a blow last told; negative while it does not.
    int sinceTheGlowTold = -1;
    float lastHeroHealth = 0;
    bool down = false;            ///< Knocked out, as of the last frame.
    int livesWhenDown = -1;       ///< As it was last knocked out; with none, the game is over.
    std::vector<int> soundTicks;  ///< In which a sound started.
    std::vector<int> lossTicks;   ///< In which its foes lost health.
};

/// What a foe's sprites cover in the world, its glows and sparks aside; none while nothing of it is drawn.
std::optional<Rect> DrawnBounds(const HXBaseEnemy& foe);

}  // namespace headlong
