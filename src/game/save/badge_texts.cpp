/*
 * Gives each badge its name and description and sorts it into a category and a visibility. A
 * badge's id is its row in the text table, and the two lists of ids below the table refer to the
 * same rows. Moving or inserting a row therefore shifts the texts of every later badge and makes
 * the lists point at the wrong ones. The four lookups at the end keep no state and can be called
 * in any order.
 */
#include <algorithm>

#include "game/save/badges.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

// Both views point at string literals, so a text handed out by the lookups stays valid for as long
// as the program runs.
struct BadgeText {
    std::string_view name;
    std::string_view description;
};

// Rows count from 0, so "Perfection" is 4 and "Impressive" is 64. The size comes from kBadgeCount:
// a row too many does not compile, but a row too few does, and leaves the last badge with empty
// texts. Numbers in the descriptions, such as the nine Brave Stones or the 88 music tracks, are
// plain text; the values that are tested stand in badge_conditions.cpp, so the two have to be
// changed together.
constexpr BadgeText kTexts[BadgeIds::kBadgeCount] = {
    {"Dragon Power", "Clear the game as Zeriv."},
    {"Call of the Wildcat", "Clear the game as Vadod."},
    {"Spirit of the Hound", "Clear the game as Dadaz."},
    {"Slightly Defrosted", "Clear the game as Rerir."},
    {"Perfection", "Achieve a rank of S in every stage."},
    {"Purist", "Clear all stages without using any items."},
    {"Kilo-Gem", "Earn 1000 crystals or more from one stage."},
    {"Challenger", "Clear a stage while wearing a Brave Stone."},
    {"Speed Hunter", "Collect 300 crystals in a stage and still beat its Time Limit."},
    {"Gate Master", "Earn 75 crystals or more from one speed gate."},
    {"Tasty Rainbow", "Carry five kinds of potion in one bottle."},
    {"Wu Xing", "Own five charms."},
    {"Geologist", "Own nine Brave Stones."},
    {"Sparring Buddy", "Win a sparring match against each of your friends."},
    {"Chain Reaction", "Wear No Petals and Crystals To Petals together."},
    {"Late Game Guts", "Clear a late stage with two Brave Stones and no potions."},
    {"Treasure Hunter", "Own 30 items."},
    {"Gem Exchange", "Fuse crystals into a Gold Gem."},
    {"Core Exchange", "Trade cores for a Gold Gem."},
    {"Art Restoration", "Restore an exhibit in the gallery."},
    {"Absolutely Nothing", "Clear the Battlebot Battle Royale challenge without any controller input."},
    {"Morning Workout", "Clear Target Drums, Pressure Drums and Dodgeball."},
    {"Guardless Run", "Clear a stage without guarding."},
    {"Perfect Run", "Clear a stage without being hurt."},
    {"Dragon Boost Finish", "Finish a boss with Zeriv's Dragon Boost."},
    {"Dragon Powerhouse", "Deal 40 damage in one flurry as Zeriv."},
    {"Jump Disc Finish", "Finish a boss with Vadod's Jump Disc."},
    {"Flying Cat", "Deal 40 damage as Vadod without touching the ground."},
    {"Super Shield Burst Finish", "Finish a boss with Dadaz's Super Shield Burst."},
    {"Pacifist Pooch", "Defeat a boss as Dadaz with nothing but its own shots."},
    {"Frost Art Finish", "Finish a boss with one of Rerir's Frost Arts."},
    {"Focused Warrior", "Deal 50 damage during one Focus as Rerir."},
    {"Photographer", "Take a photo."},
    {"Group Photo", "Take a photo of a whole group."},
    {"Best Baseball Batter", "Clear all Home Run maps with 10000 points or more."},
    {"Meet Your Colleagues", "Meet everyone who works at the palace."},
    {"People Person", "Meet 40 characters."},
    {"Celebrity Person", "Meet 80 characters."},
    {"Pond Hopper", "Find a new way across the pond."},
    {"Album Aficionado", "Collect 88 music tracks."},
    {"Memories of the Past", "Find all 13 time capsules."},
    {"Rerovazozera Baseball Batter", "Score more than 10000 points on a Home Run map."},
    {"Rerovazozera Boss Breaker", "Win every boss rematch."},
    {"Rerovazozera Champion", "Clear every Rerovazozera challenge."},
    {"Rerovazozera Legend", "Achieve a rank of S in every Rerovazozera challenge."},
    {"Patron of the Arts", "Restore every exhibit in the gallery."},
    {"Back Before Breakfast",
     "Complete the game with a total best stage time of less than 4 hours. (Excludes Rerovazozera "
     "challenges)"},
    {"Dragon Runner", "Beat any stage's par time as Zeriv."},
    {"Dragon Speedrunner", "Beat any stage as Zeriv in less than half of the par time."},
    {"Dragon Master", "Beat the par times in all stages as Zeriv."},
    {"Wildcat Runner", "Beat any stage's par time as Vadod."},
    {"Wildcat Speedrunner", "Beat any stage as Vadod in less than half of the par time."},
    {"Wildcat Master", "Beat the par times in all stages as Vadod."},
    {"Hound Runner", "Beat any stage's par time as Dadaz."},
    {"Hound Speedrunner", "Beat any stage as Dadaz in less than half of the par time."},
    {"Hound Master", "Beat the par times in all stages as Dadaz."},
    {"Frost Knight Runner", "Beat any stage's par time as Rerir."},
    {"Frost Knight Speedrunner", "Beat any stage as Rerir in less than half of the par time."},
    {"Frost Knight Master", "Beat the par times in all stages as Rerir."},
    {"Your Own Worst Enemy", "Win a fight against yourself."},
    {"True Love", "Find every time capsule and clear the Warship Core."},
    {"Good Sport", "Be a good sport when it counts."},
    {"Globe Completionist", "See all that Duzor Ovudi has to offer."},
    {"Classic Mode Unlocked!", "Clearing Adventure mode with any character allows you to play Classic mode."},
    {"Impressive", "Do something that even Dizuz has to admire."},
};

/// Those that take a whole game to earn.
constexpr int kMilestones[] = {0,  1,  2,  3,  4,  5,  13, 16, 34, 37, 39, 40,
                               42, 43, 44, 45, 46, 49, 52, 55, 58, 60, 63};
// Has to stay in ascending order, as does the list above, because both are searched by halving; an
// id out of order may not be found. An id may stand in both lists: 63 does, and so gets 0 for its
// category and for its visibility.
constexpr int kSecrets[] = {14, 15, 62, 63, 64};

}  // namespace

std::string_view Badges::GetBadgeName(int id) {
    // The id is not checked here; one outside the table is left to RowOr, as it is for the
    // description.
    return RowOr(kTexts, id).name;
}
std::string_view Badges::GetBadgeDescription(int id) {
    return RowOr(kTexts, id).description;
}
int Badges::GetBadgeCategory(int id) {
    // Listed ids give 0 and all others 1, including numbers that belong to no badge. Id 13 is in
    // the list and gives 0, while 14 is not and gives 1. A new badge thus falls into category 1
    // until it is added to the list.
    return std::ranges::binary_search(kMilestones, id) ? 0 : 1;
}
int Badges::GetBadgeVisibility(int id) {
    // Here 0 marks the secret badges and 1 the rest, so a new badge is not secret unless it is
    // listed.
    return std::ranges::binary_search(kSecrets, id) ? 0 : 1;
}

}  // namespace headlong
