/*
 * Maps the game's numbers for stages, challenges, hubs, music, collectables and characters to
 * fixed texts. The data sits in constant arrays whose position is the number, and the getters are
 * lookups through RowOr, which supplies a fallback for a number without a row. Some tables begin
 * with a blank row so that 0 means nothing, while others start at 0 or at an offset. There is no
 * changing state, and the views returned point at string literals, so callers may keep them.
 */
#include "game/save/name_tables.hpp"

#include <algorithm>

#include "game/save/table.hpp"

namespace headlong {
namespace {

// Rows are filled by position. Swapping species and home here would still compile, but would
// exchange the two numbers of each character.
struct Character {
    int species;
    int home;
    std::string_view name;
};

// Counted like the argument of GetChallengeName, which is the challenge ID minus one, so the first
// home run has ID 81.
constexpr int kFirstHomeRun = 80;
// A plain challenge ID, unlike the constant above, because GetBossHome takes the ID itself.
constexpr int kFirstRematch = 31;

// Save files are indexed like these tables, so their order is fixed.
// clang-format off
constexpr std::string_view kStages[] = {
    "", "Rodova Zeruri", "Sezir Park", "Aerie Museum", "Airship Zerazed", "Thunder Falls", "Rust Graveyard",
    "Shade Arsenal", "Snowfields", "Pylon Highway", "Zaz Edud", "Duzor Ovudi 1", "Duzor Ovudi 2",
    "Auditorium", "Palace Courtyard", "Torrent Gate", "Zizir Ezezuv", "Nuvor Lake", "Sky Bridge",
    "Dizizarov Ivode", "Ancient Forge", "Magma Summit", "Diamond Point", "Gravity Bubble", "Zazivire Rush",
    "Refinery Room", "Clockwork Garden", "Inversion Engine", "Lunar Cannon", "Dizuz", "Warship Core", "",
    "Zazivire Chase",
};

// Row 24 is blank to hold its number, which keeps "Dragon Circuit" at 25, that is, at challenge ID
// 26. Removing the blank would shift it.
constexpr std::string_view kChallenges[] = {
    "Beginner's Gauntlet", "Battlebot Battle Royale", "Hero Battle Royale", "Zuvuv's Challenge",
    "Army of One", "Ring-Out Challenge", "Flip Fire Gauntlet", "Vanishing Maze", "Mondo Condo",
    "Birds of Prey", "Battlebot Revenge", "Mach Speed Melee", "Galactic Rumble", "Stop and Go",
    "Mecha Madness", "Rolling Thunder", "Blast from the Past", "Bubble Battle", "Boss Rush: Division 1",
    "Boss Rush: Division 2", "Target Drums", "Pressure Drums", "Dodgeball", "Juggle Ball", "",
    "Dragon Circuit",
};
constexpr std::string_view kHomeRuns[] = {"Home Run A", "Home Run B", "Home Run C"};

// Row 0 is an empty string, while row 13 holds "0", the same text that GetHubName gives for a
// number outside the table. A caller that tests for a missing name has to allow for both.
constexpr std::string_view kHubs[] = {
    "", "Still Water Temple", "Royal Palace", "Zediduri Palace", "The Rerovazozera", "City Hall",
    "Adventure Square", "Paradise Port", "Meeting Spot", "Rest Area", "Gallery", "Basic Tutorial",
    "Guard Trial", "0", "Mountain Detour",
};

// One row for each challenge ID from 31 to 75, so a place is repeated when several rematches share
// it: IDs 31 to 36 are all "Royal Palace". Merging equal rows would move the places that follow.
constexpr std::string_view kRematchPlaces[] = {
    "Royal Palace", "Royal Palace", "Royal Palace", "Royal Palace", "Royal Palace", "Royal Palace",
    "Rodova Zeruri", "Sezir Park", "Aerie Museum", "Airship Zerazed", "Airship Zerazed", "Pylon Highway",
    "Zaz Edud", "The Rerovazozera", "Thunder Falls", "Rust Graveyard", "Shade Arsenal", "Snowfields",
    "Snowfields", "Duzor Ovudi 1", "Duzor Ovudi 2", "Auditorium", "Auditorium", "Palace Courtyard",
    "Torrent Gate", "Zizir Ezezuv", "Nuvor Lake", "Ancient Forge", "Magma Summit", "Diamond Point",
    "Sky Bridge", "Dizizarov Ivode", "Zazivire Rush", "Refinery Room", "Clockwork Garden",
    "Inversion Engine", "The Rerovazozera", "Dizuz", "Dizuz", "Dizuz", "Dizuz", "Dizuz", "Dizuz",
    "Warship Core", "Lunar Cannon",
};

// Tracks have a numbering of their own that can't be worked out from the stage number: "Rodova
// Zeruri" is stage 1 and track 3, while "Thunder Falls" is stage 5 and track 9.
constexpr std::string_view kMusicTracks[] = {
    "", "Title Screen", "Main Menu", "Rodova Zeruri", "Sezir Park", "Aerie Museum", "Airship Zerazed",
    "Pylon Highway", "Zaz Edud", "Thunder Falls", "Rust Graveyard", "Shade Arsenal", "Duzor Ovudi 1",
    "Duzor Ovudi 2A", "Duzor Ovudi 2B", "Palace Courtyard", "Torrent Gate", "Zizir Ezezuv", "Nuvor Lake",
    "Sky Bridge", "Dizizarov Ivode", "Ancient Forge", "Magma Summit", "Gravity Bubble", "Zazivire Rush",
    "Clockwork Garden", "Inversion Engine", "Lunar Cannon", "Warship Core", "Boss - Robot A",
    "Boss - Robot B", "Boss - Avu", "Boss - Pylon Highway", "Boss - Zaz Edud", "Boss - Arena",
    "Boss - Captain Zuvuv", "Boss - Sivarod A", "Boss - Sivarod B", "Boss - Beast One/Two",
    "Boss - Beast Three", "Boss - ZEV2000", "Boss - Diamond Point", "Boss - Garden", "Boss - Dizuz",
    "Boss - Warship Core", "Stage Clear", "Results - Zeriv", "Results - Vadod", "Results - Dadaz",
    "Results - Rerir", "Bonus Stage", "Speed Gate", "Shopping", "Map - Vorev Or", "Map - Zodor Ez",
    "Map - Zediduri", "Map - Opera", "Map - Rozeri", "Map - Floating Island", "Map - Volcano",
    "Map - Zazivire", "Still Water Temple", "Royal Palace", "Rerovazozera Commercial", "Rerovazozera Lobby",
    "Rerovazozera Course", "Captain Zuvuv's Theme", "Zediduri", "Adventure Square", "Paradise Port",
    "Cutscene - Generic", "Cutscene - Call to Arms", "Cutscene - Big Mood A", "Cutscene - Big Mood B",
    "Zeriv's Theme", "Vadod's Theme", "Dadaz's Theme", "Rerir's Theme", "Zizadir's Theme", "Dizuz's Theme",
    "Audio Log A", "Audio Log B", "Audio Log C", "Basic Tutorial", "Boss - Dizuz (Pinch)",
    "Cutscene - Heroic", "Cutscene - Preparation", "Cutscene - Zazivire", "Gallery", "Sivarod's Theme",
    "City Hall",
};

// There is no blank row in front, so 0 is already a real capsule, "Golden Pouch", and 12 is the
// last.
constexpr std::string_view kTimeCapsules[] = {
    "Golden Pouch", "Pearl Necklace", "Pen and Ink", "Royal Passport", "Throwing Knife",
    "Dragontooth Bracelet", "Siopao Bun", "Homemade Doll", "Ancient Tonic", "Solflower", "Moonflower",
    "Seashell", "Olive Branch",
};

// The explicit size ties the table to the count that GetNPCLength reports. A row too many fails to
// compile, but a row too few compiles and leaves a last character with no name and zeros. A new
// character therefore belongs at the end, along with a higher kNPCCount; one put in alphabetically
// would renumber those after it.
constexpr Character kCharacters[NameTables::kNPCCount] = {
    {0, 0, ""}, {6, 4, "Avu"}, {1, 0, "Aeris"}, {2, 4, "Agila"}, {1, 1, "Ainia"}, {9, 1, "Alicia"},
    {17, 4, "Amelia"}, {6, 4, "Arnold"}, {11, 4, "Vezar"}, {6, 4, "Ate"}, {8, 3, "Babsi"},
    {20, 2, "King Udazor"}, {12, 2, "Ben"}, {3, 2, "Biggs"}, {2, 1, "Bird"}, {16, 2, "Blake"}, {5, 1, "Bo"},
    {20, 3, "Candice"}, {2, 4, "Captain Zuvuv"}, {1, 1, "Vadod"}, {21, 1, "Chloe"}, {8, 4, "Cier"},
    {12, 2, "Claire"}, {10, 0, "Cloud"}, {1, 4, "Zizadir"}, {11, 1, "Radozare"}, {1, 4, "Cyrus"},
    {3, 3, "Daniel"}, {15, 4, "Digo"}, {3, 1, "Doug"}, {1, 4, "Dragon"}, {2, 1, "Duck"}, {10, 1, "Du Zhi"},
    {10, 1, "Erin"}, {9, 3, "Fawkes"}, {8, 4, "Fawnstar"}, {3, 3, "Feng"}, {5, 2, "Florence"},
    {24, 4, "Florin"}, {15, 2, "Gabby"}, {4, 1, "General Gudor"}, {13, 3, "Gordo"}, {4, 1, "Guang"},
    {8, 4, "Guy"}, {4, 3, "Han"}, {2, 2, "Igor"}, {9, 1, "Jade"}, {4, 2, "Jeffrey"}, {20, 1, "Jess"},
    {14, 4, "Judie"}, {7, 3, "Judy"}, {20, 1, "Julie"}, {2, 1, "Juniper"}, {2, 4, "Kanaryo"},
    {1, 2, "Katherine"}, {5, 2, "Kevin"}, {7, 1, "Kiara"}, {1, 2, "Kiki"}, {4, 3, "King Vezu"},
    {1, 0, "Leo"}, {10, 1, "Leone"}, {16, 2, "Leslie"}, {20, 2, "Liang"}, {11, 1, "Zeriv"},
    {13, 4, "Lilibeth"}, {9, 1, "Liling"}, {1, 2, "Lindsay"}, {1, 4, "Lisa"}, {6, 4, "Lola"},
    {11, 1, "Mavezir"}, {8, 4, "Maria"}, {12, 2, "Maria Nivo"}, {5, 2, "Mayor Zaz"}, {10, 1, "Mei"},
    {11, 4, "Dizuz"}, {7, 1, "Dadaz"}, {1, 4, "Miko"}, {3, 3, "Mindy"}, {5, 2, "Ming"},
    {22, 1, "Mr Stumpy"}, {8, 3, "Mun"}, {1, 3, "Muro"}, {5, 2, "Naomi"}, {4, 1, "Rerir"}, {4, 3, "Numo"},
    {8, 4, "Pan"}, {14, 4, "Pedro"}, {2, 2, "Pengu"}, {6, 4, "Pinsan"}, {3, 1, "Plano"}, {1, 2, "Pommy"},
    {4, 2, "Rebecca"}, {1, 4, "Ronaldo"}, {7, 2, "Root Beer"}, {7, 2, "Ruth"}, {2, 4, "Sailor Asul"},
    {2, 4, "Sailor Berd"}, {2, 4, "Sailor Dan"}, {2, 4, "Sailor Haba"}, {7, 1, "Sammy"}, {7, 3, "Scamper"},
    {18, 0, "Sivarod"}, {4, 2, "Sodaz"}, {17, 4, "Sunny"}, {2, 4, "Tariktik"}, {6, 4, "Tatay"},
    {6, 4, "Tatlong Sisters"}, {3, 3, "Timmy"}, {6, 4, "Tiyuhin"}, {1, 2, "Toby Stripes"},
    {4, 1, "Dr Tuvor"}, {9, 0, "Verse"}, {9, 1, "Wallace"}, {5, 2, "West"}, {1, 1, "Winston"},
    {5, 2, "Ying"}, {10, 1, "Yuni"}, {7, 4, "Ciri"}, {1, 4, "Kukri"}, {25, 2, "Libbie"},
};
// clang-format on

constexpr std::string_view kCollectables[] = {
    "Collecting enough crystals during a stage rewards you with an extra stock. Outside of stages, they can "
    "be fused into Gold Gems.",
    "Highly valuable gems that can be used to create and buy items.",
    "These are collected at the end of each stage. Take them to the Rerovazozera in Zodor Ez to unlock boss "
    "rematches.",
    "The power source of robotic enemies. Some citizens can convert them into Gold Gems.",
    "Dark spirits from Rozeri that hijack robots. Some citizens will trade them for Gold Gems.",
    "Alien parasites from outer space. Some citizens will trade them for Gold Gems.",
    "Rozerin flowers that are used in alchemy. Some citizens will trade them for Gold Gems.",
    "A sealed capsule containing a rare artifact from the past. There's a computer chip in the base for some "
    "reason...",
};

}  // namespace

// Number 31 is a blank row in the middle of the table, so an empty name doesn't mean that the
// stages have ended: 32 is "Zazivire Chase".
std::string_view NameTables::GetStageName(int stage) {
    return RowOr(kStages, stage);
}
std::string_view NameTables::GetHubName(int hub) {
    return RowOr(kHubs, hub, "0");
}
// ID 31 reads row 0 and ID 75 the last row. Lower IDs give a negative index, which is left to
// RowOr's fallback.
std::string_view NameTables::GetBossHome(int challenge) {
    return RowOr(kRematchPlaces, challenge - kFirstRematch);
}
std::string_view NameTables::GetMusicTrackName(int id) {
    return RowOr(kMusicTracks, id);
}
// The table has rows 0 to 7, several of them split over adjacent literals that the compiler joins.
// A comma lost between two rows would join them as well and shift the later ones.
std::string_view NameTables::GetCollectableDescription(int item) {
    return RowOr(kCollectables, item);
}
std::string_view NameTables::GetTimeCapsuleName(int item) {
    return RowOr(kTimeCapsules, item);
}
// The view refers to the literal, not to the row, so it would outlive even a temporary fallback
// row.
std::string_view NameTables::GetNPCName(int id) {
    return RowOr(kCharacters, id).name;
}
int NameTables::GetNPCSpecies(int id) {
    return RowOr(kCharacters, id).species;
}
int NameTables::GetNPCHome(int id) {
    return RowOr(kCharacters, id).home;
}

// Two tables share one range of numbers: 0 to 25 read the challenges and 80 to 82 the home runs,
// so 81 is "Home Run B". The numbers between them have no row and give an empty name.
std::string_view NameTables::GetChallengeName(int challenge) {
    return challenge < kFirstHomeRun ? RowOr(kChallenges, challenge)
                                     : RowOr(kHomeRuns, challenge - kFirstHomeRun);
}

// Searches the names from the front for an exact match, so "Maria" gives 70 and "Maria Nivo" gives
// 71. An unknown name gives 0, the same as an empty one, which matches the blank row 0; a caller
// can't tell the two apart.
int NameTables::GetNPCNumber(std::string_view name) {
    const Character* found = std::ranges::find(kCharacters, name, &Character::name);
    return found == std::end(kCharacters) ? 0 : static_cast<int>(found - kCharacters);
}

}  // namespace headlong
