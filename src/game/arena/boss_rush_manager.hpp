#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

class ArenaSpawner;
class AudioClip;
class HXDoor;
class HXLighting;
class HXParticleEmitter;
class HXPlayer;
class PlayerSpawnPoint;
class ShieldDispenserController;
class Sprite;
class SpriteRenderer;
class TextMesh;

/// One fight of a boss rush: the arena that the lobby's door leads to.
struct BossRushEncounter {
    Ref<PlayerSpawnPoint> spawn;  ///< Where the arena begins: the door lets the hero out here.
    Ref<ArenaSpawner> arena;
    Asset<Sprite> preview;  ///< The foe, on the lobby's sign.
    std::string bossName;
    /// A template that holds the arena and its spawn point where its own fight stands, built only when its
    /// turn comes and gone once it is won, so that a long rush holds one fight at a time: the fights may
    /// overlap one another, but not the lobby. Empty when both are placed in the scene.
    std::string fight;
    /// The scene's lighting, which this fight is seen under: dark in the lobby and in every other fight.
    Ref<HXLighting> lighting;

    static void Describe(Description<BossRushEncounter>& type);
};

/// A boss rush: a lobby whose door leads to one fight after another. Each won fight wipes the hero back to
/// the lobby, where the door now leads on; the lobby dims before some. After the division's last fight the
/// sign shows the winner and "WINNER!!", confetti falls and the victory spawner's results end the run.
class BossRushManager final : public Component {
public:
    /// The fight's boss is down; behind the wipe the hero stands in the lobby again.
    static constexpr float kBackInTheLobby = 42;
    static constexpr float kLobbyReach = 1000;  ///< The lobby dims only for a hero this close to it.
    static constexpr int kFinalDivision = 20;   ///< Its win tells the story so.
    static constexpr int kRushFlag = 51;
    static constexpr int kRushWon = 5;

    Ref<PlayerSpawnPoint> defaultSpawn;  ///< The lobby's.
    Array<BossRushEncounter> bosses;
    int startEncounterId = 0;  ///< This division's first fight.
    int endEncounterId = 0;    ///< And its last.
    Color bgTargetColor;       ///< Of the lobby, dimmed fully.
    float bgDimSpeed = 0.02f;  ///< Per tick.
    float bgDimDelayMax = 60;  ///< Ticks from a won fight until the lobby dims or brightens.
    Array<Ref<SpriteRenderer>> bgBits;
    Array<int> dimmedEncounters;  ///< The lobby is dim before these.
    Ref<HXDoor> doorEntry;
    Ref<HXDoor> doorExit;  ///< Moved to the current fight.
    Ref<ArenaSpawner> victorySpawner;
    Ref<HXParticleEmitter> confettiSpawner;
    Ref<ShieldDispenserController> dispenserController;
    PlaneLayerIDs frontLayer = PlaneLayerIDs::FG_PLANE_A;  ///< The hero's, back in the lobby.
    Vec2 playerPortraitOffset;                             ///< Where the winner's portrait takes the sign.
    Array<Asset<Sprite>> playerPortraits;                  ///< Zeriv, Vadod, Dadaz, Rerir.
    Ref<SpriteRenderer> sprite;                            ///< The sign's picture.
    Ref<TextMesh> text;                                    ///< The sign's words.
    Asset<AudioClip> bgmHub;

    int encounterId = 0;
    bool divisionComplete = false;
    float bgDimDelay = 0;  ///< Ticks.
    float bgDimAmount = 0;
    bool isDimmed = false;
    bool activateFlag = false;  ///< The current fight has been entered.

    static void Describe(Description<BossRushManager>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void WhenDestroyed() override;

    void SetDoorPosition();
    /// A fight is won: the door leads on to the next.
    void AdvanceBossRush();
    bool CheckDimmed(int id) const;
    bool CheckDimmed() const { return CheckDimmed(encounterId); }
    /// None while the lobby is dimmed, unless `ignoreDimmingFlag`.
    Asset<AudioClip> GetBgmHub(bool ignoreDimmingFlag = false) const;
    int GetEncounterId() const { return encounterId; }
    /// Behind the wipe after `arena`'s fight: clears the fight away and puts the hero back in the lobby.
    void ReturnFromTheFight(ArenaSpawner& arena);

private:
    static void FightWon(ArenaSpawner& arena);
    void PrepareArena(ArenaSpawner& arena);
    void BuildFight(int id);
    void Enter();
    void Dim();
    void ShowTheWinner();
    void PutTheSignAway();
    void PlayLobbyMusic() const;
    void LightTheFight(int id, bool on) const;
    Asset<Sprite> Portrait() const;
    static void TakeOffTheMech(ArenaSpawner& arena, HXPlayer& hero);
    static void TakeOffTheShip(ArenaSpawner& arena, HXPlayer& hero);

    Array<Ref<Object>> builtFights;  ///< By encounter, those built from templates.
};

}  // namespace headlong
