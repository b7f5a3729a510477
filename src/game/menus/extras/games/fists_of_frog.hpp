#pragma once

#include <array>
#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXAmbientSound;
class SpriteRenderer;
class TextMesh;

/// A crocodile of the pond: a head, a body and a tail that trail one another round a circle, and now and
/// then leap straight across to swim back the other way.
struct FOFCroc {
    Array<Ref<SpriteRenderer>> body;  ///< From the head to the tail; made at start-up, one per entry.
    float angle = 0;                  ///< Degrees round the pond.
    float radius = 0;  ///< Pixels from the middle; a negative one sits opposite and swims the other way.
    float appearanceTimer = 0;  ///< Ticks of surfacing; from 30 it is in the game.
    float jumpTimer = 0;        ///< Ticks since its last leap, at the game's speed.
    float deathTimer = 0;       ///< Above 0 while it sinks after a knock-out.
    int state = 0;
    float jumpTarget = 0;  ///< The radius at which a leap lands.
    Vec3 velocity{0};
    float startAngle = 0;
    float startRadius = 0;
    int moveDirection = 1;

    static void Describe(Description<FOFCroc>& type);
};

/// Which way the stick leans and what was pressed, as the pond game reads them.
struct FOFPlayerInput {
    bool up = false, down = false, left = false, right = false;
    bool jumpPress = false, jumpHold = false;
    bool confirm = false;
    bool pause = false;
};

/// The pond cabinet: a frog hops round the bank of a round pond and leaps straight across it, snapping up
/// the flies it meets. The lily pad arms it, and an armed leap knocks out the crocodiles it crosses, which
/// otherwise end the frog at a touch. Clearing the flies brings a faster level; levels 6 and 11 add a
/// crocodile. It has its own title, pause menu, lives and high score, takes the music while it runs, and
/// quits from its pause menu, taking itself away.
class FistsOfFrog final : public Component {
public:
    using FOFObjectState = HXObjectState;

    static constexpr float INNER_CIRCLE = 48.0f;
    static constexpr float OUTER_CIRCLE = 96.0f;  ///< The bank that the frog sits on.
    static constexpr int PLAYER_STATE_NORMAL = 0;
    static constexpr int PLAYER_STATE_JUMP = 1;
    static constexpr int CROC_STATE_NORMAL = 0;
    static constexpr int CROC_STATE_JUMP = 1;
    static constexpr int kMinCrocs = 4;  ///< Up to four play at once.
    static constexpr int kSplashSlots = 8;
    static constexpr int kPointSlots = 4;

    // Screens.
    Ref<Object> screenTitle;
    Ref<Object> screenDemo;
    Ref<Object> screenHUD;
    Ref<Object> screenGameplay;  ///< Splashes, points and crocodiles are made under it.
    Ref<Object> screenPause;

    // The pond.
    Ref<SpriteRenderer> pond;  ///< The middle of every circle.
    Ref<SpriteRenderer> player;
    Array<Ref<SpriteRenderer>> flies;  ///< A fly is there while it shows a sprite.
    Ref<SpriteRenderer> lilyPad;
    Array<FOFCroc> crocs;

    // The score panel.
    Ref<TextMesh> hudScore;
    Ref<TextMesh> hudHighScore;
    Ref<TextMesh> hudLevel;
    Array<Ref<SpriteRenderer>> hudLives;  ///< One per spare life shown.
    Ref<Object> hudReady;
    Ref<Object> hudGameOver;
    Ref<Object> hudCursor;

    // Pictures: four frames for a direction, turned by quarters.
    Array<Asset<Sprite>> spritePlayer;  ///< Armed; its first is also the life icon.
    Array<Asset<Sprite>> spritePlayerUnarmed;
    Array<Asset<Sprite>> spriteSplash;  ///< A splash's frames, 10 ticks each.
    Array<Asset<Sprite>> spritePoints;  ///< For 100, 200, 400 and 800.
    Array<Asset<Sprite>> spriteCrocHead;
    Asset<Sprite> spriteCrocHeadKO;
    Asset<Sprite> spriteCrocBody;
    Asset<Sprite> spriteCrocTail;
    Array<Asset<Sprite>> spriteGreenCrocHead;  ///< While the frog is armed.
    Asset<Sprite> spriteGreenCrocHeadKO;
    Asset<Sprite> spriteGreenCrocBody;
    Asset<Sprite> spriteGreenCrocTail;
    Asset<Sprite> spriteFly;
    Asset<Sprite> spriteLilyPad;

    Ref<Object> pfSplash;  ///< Splashes and point pop-ups.
    Ref<Object>
        pfCrocBody;  ///< A segment; it must show nothing, or crocodiles are there before they surface.

    // All on the one channel, so that each cuts off the last.
    Asset<AudioClip> sfxStartGame;
    Asset<AudioClip> sfxCrocKO;
    Asset<AudioClip> sfxCrocSpawn;
    Asset<AudioClip> sfxFly;
    Asset<AudioClip> sfxFrogJump;
    Asset<AudioClip> sfxFrogKO;
    Asset<AudioClip> sfxFrogKO2;
    Asset<AudioClip> sfxFrogSuperJump;
    Asset<AudioClip> sfxLilyPad;

    FOFObjectState state;
    FOFPlayerInput input;
    float genericTimer = 0;  ///< Ticks.
    std::array<Ref<SpriteRenderer>, kSplashSlots> splashes;
    std::array<float, kSplashSlots> splashTimer{};
    int currentSplash = 0;
    std::array<Ref<SpriteRenderer>, kPointSlots> points;
    std::array<float, kPointSlots> pointTimer{};
    int currentPoint = 0;
    int nextCroc = 0;
    int activeCroc = 0;  ///< The one surfacing, or -1.
    float crocTimer = 0;
    float gameSpeed = 1;
    float pauseTimer = 0;     ///< Ticks that everything stands still for after a knock-out.
    float playerAngle = 270;  ///< Degrees; 270 is the bottom of the bank.
    float playerRadius = 96;
    int playerState = PLAYER_STATE_NORMAL;
    int fliesToLilyPad = 10;
    bool playerIsArmed = false;
    int playerScore = 0;
    int highScore = 2000;         ///< Of this cabinet's life only: never kept.
    std::uint8_t scoreCombo = 0;  ///< Knock-outs in this leap.
    std::uint8_t maxChain = 0;    ///< The longest chain paid for in this level.
    std::uint8_t lives = 2;       ///< Spare ones.
    int level = 0;                ///< Shown one higher.
    int maxCrocs = 2;
    int pauseOption = 0;  ///< 0 resume, 1 quit.
    int lastMenu = 0;     ///< Where resuming returns: 0 the title, 1 the game.

    static void Describe(Description<FistsOfFrog>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void ProcessBindingRouter();
    void GetInputFromPlayer1() { ProcessBindingRouter(); }
    /// Whether b lies within `size` of a on both axes, the edge included.
    static bool CollisionCheck(const Object& a, const Object& b, float size);
    /// Shows a direction by one of four frames and a quarter turn of the renderer.
    static void SetSpriteRotation(SpriteRenderer& s, const Array<Asset<Sprite>>& frames, float ang);
    void Splash(Vec2 position);
    void ShowPoints(Vec2 position, int value);
    void SplashUpdate();
    void LivesDisplay();
    void RotationalInput();
    void CrocUpdate();
    /// Every crocodile back to where it was authored, under water.
    void ResetCrocs();

    void State_Start();
    void State_Ready();
    void State_Gameplay();
    void State_Death();
    void State_Clear();
    void State_GameOver();
    void State_Pause();

private:
    Vec2 PondCentre() const;
    void MoveFrog();
    void DrawFrog();
    void EatFlies(bool& cleared);
    void TendLilyPad();
    void ResetFrog();
    void RefillFlies();
    void ClearSplashes();
    void OpenPause(Ref<Object> from, int returnTo);
    void Quit();
    void UpdateCroc(FOFCroc& croc, int index);
    void UpdateSegment(FOFCroc& croc, int j);
    void SinkSegment(FOFCroc& croc, int j);
    void TouchSegment(FOFCroc& croc, int j);
    bool Frozen() const { return pauseTimer > 0; }

    Array<Ref<HXAmbientSound>> silencedAmbience;
};

}  // namespace headlong
