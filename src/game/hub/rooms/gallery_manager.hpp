#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXDoor;
class HXHudMaster;
class HXHubNPC;
class HXPlayer;
class Sprite;
class SpriteRenderer;
class TextMesh;

/// The currency that an exhibit is paid in.
enum class GalleryType : int { CRYSTAL, CORE, TIK, SHADE, GOLD };
DESCRIBE_ENUM(GalleryType, CRYSTAL, CORE, TIK, SHADE, GOLD)

/// One wing of the gallery: its door, what opens it, its exhibits and what a finished wing raises.
struct GalleryRoom {
    Ref<HXDoor> entrance;         ///< Locked while the wing is.
    Ref<HXHubNPC> lockedMessage;  ///< Switched on while the wing is locked; may be none.
    int stageToUnlock = 0;        ///< A stage whose time record opens it; below 1 for none.
    int challengeToUnlock = 0;    ///< A challenge whose record opens it; below 1 for none.
    int secondChallenge =
        0;             ///< A challenge that opens it on its own, whatever the others; below 1 for none.
    Ref<Object> sign;  ///< The wing's name sign, hidden while it is locked; holds the clear sign.
    bool noClearSign = false;
    Array<Ref<Object>> exhibits;  ///< Parallel to the three arrays below.
    Array<int> exhibitID;         ///< Into the save's gallery flags, unique over every wing.
    Array<GalleryType> exhibitType;
    Array<int> exhibitCost;
    Array<Ref<Object>> activateWhenComplete;  ///< The first is what the camera shows as it is raised.
    Array<Ref<HXHubNPC>> npcWhenComplete;  ///< Switched on by one paid exhibit of the wing, and by its end.

    static void Describe(Description<GalleryRoom>& type);

    /// Whether its conditions keep it shut.
    bool Locked() const;
};

/// The gallery's keeper: every exhibit still to be paid for stands as a price sign; a grounded hero who
/// presses up at one donates its price, watches the coins spiral in and the exhibit appear, and the last
/// exhibit of a wing raises that wing's trophy with a shake, a wipe and confetti. Once 138 exhibits stand,
/// the bonus door opens. It is placed once, and never registered: its position is where it stands in the
/// scene, and the signs' touch boxes are kept relative to it.
class GalleryManager final : public HXBaseObject {
public:
    static constexpr int kExhibitCount = 150;   ///< Of the save's gallery flags.
    static constexpr int kBonusExhibits = 138;  ///< That open the bonus door.
    static constexpr int kParticleCount = 100;
    static constexpr float PARTICLE_DISTANCE = 200;  ///< Pixels out, where the donation's coins start.

    HXObjectState state;
    Ref<Object> pfSign;       ///< A template: its text shows the price, its second sprite the coin.
    Ref<Object> pfClearSign;  ///< A template, hung over the sign of a finished wing.
    Ref<Object> currencyUI;
    Ref<TextMesh> hudGoldGems;
    Ref<TextMesh> hudCrystals;
    Ref<TextMesh> hudCores;
    Ref<TextMesh> hudTiks;
    Ref<TextMesh> hudShades;
    Ref<HXHubNPC> currencyMessage;  ///< Says so when the hero cannot pay.
    Array<GalleryRoom> rooms;
    /// The wing that stays shut between the titan's stage and its sequel; -1 for none.
    int dezurOriruEvent = -1;
    Ref<HXHubNPC> dezurOriruMessage;

    Array<Ref<Object>> signs;       ///< By exhibit id: the price signs still standing.
    Array<HXHitBox> hbSign;         ///< By exhibit id, relative to the keeper.
    Array<Ref<Object>> clearSigns;  ///< By wing.

    float genericTimer = 0;   ///< Ticks.
    int selectedExhibit = 0;  ///< The exhibit id being paid for.
    int cr = 0;               ///< The amount that the counter shows while it tallies down.
    int tallyTimer = 0;
    int moneyPool = 0;  ///< What is left after the donation.
    Ref<HXPlayer> targetPlayer;

    Ref<HXDoor> bonusDoor;
    Array<Ref<HXBaseObject>> deactivateOnBonus;
    Array<Ref<HXBaseObject>> activateOnBonus;

    Ref<SpriteRenderer> pfParticle;        ///< A template.
    Array<Asset<Sprite>> particleSprites;  ///< The coins, by `GalleryType`.
    Ref<Object> particleSource;            ///< Where the coins gather.
    Asset<Sprite> confettiSprite;
    Array<Color> confettiColor;
    Array<Ref<SpriteRenderer>> particles;

    Asset<AudioClip> sfxBuildExhibit;
    Asset<AudioClip> sfxExhibitSpawn;
    Asset<AudioClip> sfxBuildRobot;

    static void Describe(Description<GalleryManager>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Main();
    void State_BuildStart();
    void State_Complete();
    void State_BuildRobot();
    void State_RobotComplete();

    /// By exhibit id; an id that no wing holds answers `CRYSTAL`, 0, none and wing 0.
    GalleryType GetSignType(int id) const;
    int GetSignCost(int id) const;
    Ref<Object> GetExhibit(int id) const;
    int GetRoomID(int id) const;

    /// The hero's purse of that currency; none for a type outside the five.
    static int* Currency(GalleryType type);

private:
    struct Place {
        int room = -1;
        int index = -1;
    };
    Place Find(int id) const;

    void SetUpRoom(int room);
    void UpdateCounters();
    void ShowCarriedCoins();
    void OpenBonusDoorOnceFilled();
    /// The lowest exhibit id whose sign the hero stands at, or -1.
    int SignUnderfoot(const HXPlayer& player) const;
    void Donate(HXPlayer& player, int id);
    void TallyDown();
    void GatherParticles(float t);
    void Unveil();
    void RaiseTrophy(const GalleryRoom& room);
    void ReleaseConfetti(const GalleryRoom& room) const;
    /// Back to `State_Main`, the hero let go and pausing allowed again.
    void FreeTheHero();
    Ref<TextMesh> Counter(GalleryType type) const;
};

/// A creature among the exhibits that flits from perch to perch to stay near the visitor, and settles in each
/// perch's pose. While it is in a scene, the visitor cannot run out of lives.
class GTExhibit final : public StageObject<GTExhibit> {
public:
    HXObjectState state;
    Ref<HXHudMaster> stageHud;  ///< Whose hero it watches.
    Array<Ref<Object>> perchPoints;
    Array<std::string> perchPose;  ///< Clip names, by perch.
    float snapSpeed = 20;          ///< How slowly it eases to a perch: the higher, the slower.
    int targetPerch = 0;
    Ref<Animator> animator;
    bool perched = false;

    static void Describe(Description<GTExhibit>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();

private:
    Ref<HXPlayer> Visitor() const;
    int NearestPerch(Vec2 to) const;
};

}  // namespace headlong
