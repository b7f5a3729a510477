/*
 * Runs the pond game as a chain of states: Tick runs the current state function on the input read
 * a tick earlier, then reads input afresh and refreshes the score panel. The title leads to ready
 * and play; a clear or a lost frog leads back to ready, until the spare lives run out. The states
 * share genericTimer as their clock, and a timed state that ends sets it back to zero for the
 * next. Begin takes over music, ambience and pausing, and Quit gives them back.
 */
#include "game/menus/extras/games/fists_of_frog.hpp"

#include <cmath>
#include <string>

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/input/binding_router.hpp"
#include "game/input/controls.hpp"
#include "game/runtime/audio/hx_ambient_sound.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badges.hpp"

namespace headlong {
namespace {

constexpr float kTurnSpeed = 1.5f;  ///< Degrees per tick along the bank, at speed 1.
constexpr float kLeapSpeed = 3.5f;  ///< Pixels per tick across the pond, at speed 1.
constexpr float kFlyReach = 12;     ///< Of a fly or the lily pad.
constexpr int kFlyPoints = 10;
constexpr int kClearPoints = 100;
constexpr float kReadyTicks = 120;
// The ready state counts up from here past kReadyTicks, so a new game waits 170 + 120 = 290 ticks,
// while a new life or level waits 120.
constexpr float kNewGameWait = -170;  ///< Ticks before the frog shows at the start of a game.
constexpr float kClearTicks = 120;
constexpr float kGameOverTicks = 180;
constexpr float kSpeedStep = 0.1f;
constexpr float kTopSpeed = 2;
// From speed 1, five clears at 0.1 each reach 1.5: a third crocodile joins and the speed falls
// back to 1. Five more bring the fourth, after which the speed climbs on to kTopSpeed.
constexpr float kCrocAddedAt = 1.5f;  ///< The speed at which a crocodile joins, and the speed drops back.
constexpr float kCrocSpeedDrop = 0.5f;
constexpr int kMostCrocs = 4;
constexpr int kFrogBadgeLevel = 2;
constexpr Vec2 kResumeCursor{72, -144};
constexpr Vec2 kQuitCursor{72, -168};
constexpr float kPausedDrop = -360;  ///< Where the cabinet hides while the stage itself is paused.
constexpr float kSplashFrameTicks = 10;
constexpr float kPointLife = 100;
constexpr float kPointShownFrom = 40;

// The fall of a frog that a crocodile caught: a spin, a splash, and a wait before the next life.
constexpr float kDeathSpinFrom = 60;
constexpr float kDeathSplashAt = 150;
constexpr float kDeathSunk = 200;
constexpr float kDeathOver = 280;
constexpr float kSpinRate = 6;     ///< Degrees per tick.
constexpr float kSpinLimit = 630;  ///< Degrees.

void Show(Ref<Object> screen, bool shown) {
    if (screen) screen->SetActive(shown);
}

}  // namespace

DESCRIBE_RECORD(FOFCroc) {
    FIELDS(body, angle, radius);
}

DESCRIBE_CLASS(FistsOfFrog, Component) {
    FIELDS(screenTitle, screenDemo, screenHUD, screenGameplay, screenPause);
    FIELDS(pond, player, flies, lilyPad, crocs);
    FIELDS(hudScore, hudHighScore, hudLevel, hudLives, hudReady, hudGameOver, hudCursor);
    FIELDS(spritePlayer, spritePlayerUnarmed, spriteSplash, spritePoints, spriteCrocHead, spriteCrocHeadKO);
    FIELDS(spriteCrocBody, spriteCrocTail, spriteGreenCrocHead, spriteGreenCrocHeadKO, spriteGreenCrocBody);
    FIELDS(spriteGreenCrocTail, spriteFly, spriteLilyPad, pfSplash, pfCrocBody);
    FIELDS(sfxStartGame, sfxCrocKO, sfxCrocSpawn, sfxFly, sfxFrogJump, sfxFrogKO, sfxFrogKO2,
           sfxFrogSuperJump);
    FIELDS(sfxLilyPad);
}

// Reports content that play relies on without checking. Each loop stops at its first fault, so one
// report may stand for several.
void FistsOfFrog::CheckContent(const Node& where) const {
    if (crocs.Count() < kMinCrocs) where.ReportAt("crocs", "needs four crocodiles: up to four play at once");
    for (const FOFCroc& croc : crocs) {
        if (croc.body.Count() < 2) {
            where.ReportAt("crocs", "needs a head and a tail in each crocodile's `body`");
            break;
        }
    }
    for (const auto* frames : {&spritePlayer, &spritePlayerUnarmed, &spriteCrocHead, &spriteGreenCrocHead}) {
        if (frames->Count() != 4) {
            where.ReportAt("spritePlayer", "needs four frames for each frog and crocodile head");
            break;
        }
    }
    if (spritePoints.Count() != 4)
        where.ReportAt("spritePoints", "needs the pop-ups for 100, 200, 400 and 800");
    if (spriteSplash.empty()) where.ReportAt("spriteSplash", "needs the frames of a splash");
    if (flies.empty()) where.ReportAt("flies", "needs at least one fly: a level with none clears at once");
    if (!pfSplash) where.ReportAt("pfSplash", "needs a template for the splashes and points");
    if (!pfCrocBody) {
        where.ReportAt("pfCrocBody", "needs a template for the crocodiles' segments");
    } else if (const Ref<SpriteRenderer> segment = pfCrocBody->Get<SpriteRenderer>(); !segment) {
        where.ReportAt("pfCrocBody", "needs a sprite renderer");
    } else if (segment->sprite) {
        where.ReportAt("pfCrocBody",
                       "must show no sprite, or every crocodile is in the pond before it surfaces");
    }
}

// The authored body entries give only a count: each is replaced by a new segment under the
// gameplay screen. The authored angle and radius are copied to startAngle and startRadius before
// play can change them.
void FistsOfFrog::Begin() {
    for (FOFCroc& croc : crocs) {
        for (Ref<SpriteRenderer>& segment : croc.body)
            segment = Instantiate(pfCrocBody, {.parent = screenGameplay})->Get<SpriteRenderer>();
        croc.startAngle = croc.angle;
        croc.startRadius = croc.radius;
        // A leap goes straight across, so it lands at the negated radius: one from 80 ends at -80.
        croc.jumpTarget = -croc.radius;
        croc.moveDirection = 1;
    }
    VisitAll<HXAmbientSound>([&](HXAmbientSound& ambience) {
        ambience.object->SetActive(false);
        silencedAmbience.push_back(&ambience);
    });
    HXAudio::FadeMusic();
    HXStage::currentStage->SetRequestDisablePausing(this);
    state = &FistsOfFrog::State_Start;
}

void FistsOfFrog::Tick() {
    // While the stage is paused no state runs, so genericTimer stands still and the game resumes
    // where it was.
    if (HXStage::IsPaused()) {
        object->SetLocalPosition(0, kPausedDrop, 0);
    } else {
        object->SetLocalPosition(0, 0, 0);
        state.Run(*this);
    }
    // Read after the state has run, so a press acts on the next tick. The reading is replaced
    // before the following state runs, so the press that opens the pause menu does not also close
    // it.
    ProcessBindingRouter();
    if (pauseTimer > 0) pauseTimer -= HXStage::deltaTime;
    if (hudScore) hudScore->SetText("SCORE\n" + std::to_string(playerScore));
    if (hudHighScore) hudHighScore->SetText("HI SCORE\n" + std::to_string(highScore));
    if (hudLevel) hudLevel->SetText("LEVEL\n" + std::to_string(level + 1));
}

void FistsOfFrog::ProcessBindingRouter() {
    const float threshold = BindingRouter::joystickThreshold();
    const float horizontal = BindingRouter::GetAxisRaw(Controls::axes.horizontal);
    const float vertical = BindingRouter::GetAxisRaw(Controls::axes.vertical);
    input.right = horizontal > threshold;
    input.left = horizontal < -threshold;
    input.up = vertical > threshold;
    input.down = vertical < -threshold;
    input.jumpPress = BindingRouter::GetButtonDown(Controls::buttons.jump);
    input.jumpHold = BindingRouter::GetButton(Controls::buttons.jump);
    input.confirm = input.jumpPress;
    // Escape counts on its press alone: held, it would pause and resume on alternate frames.
    input.pause =
        Input::Key(KeyCode::Escape).pressed || BindingRouter::GetButtonDown(Controls::buttons.pause);
}

bool FistsOfFrog::CollisionCheck(const Object& a, const Object& b, float size) {
    const Vec3 p = a.Position();
    const Vec3 q = b.Position();
    return std::abs(p.x - q.x) <= size && std::abs(p.y - q.y) <= size;
}

// Four frames cover a quarter turn in steps of 22.5 degrees; turning the renderer by 0, 90, 180 or
// 270 gives the other twelve directions.
void FistsOfFrog::SetSpriteRotation(SpriteRenderer& s, const Array<Asset<Sprite>>& frames, float ang) {
    struct Sector {
        float turn;
        int frame;
    };
    // From the right, anticlockwise, in sixteenths of a turn.
    static constexpr Sector kSectors[] = {{90, 0},  {180, 3}, {180, 2}, {180, 1}, {180, 0}, {270, 3},
                                          {270, 2}, {270, 1}, {270, 0}, {0, 3},   {0, 2},   {0, 1},
                                          {0, 0},   {90, 3},  {90, 2},  {90, 1}};
    // Sectors are centred on their directions, hence the added 11.25: 100 gives 111.25 / 22.5 =
    // 4.9, sector 4, which is frame 0 turned by 180. Past 348.75 an angle belongs to sector 0
    // again, so 355 becomes -5 and 6.25 / 22.5 falls there.
    const float a = ang > 348.75f ? ang - 360 : ang;
    const int k = static_cast<int>((a + 11.25f) / 22.5f);
    // The cast cuts towards zero, so -20 would pass as sector 0; testing the sum itself catches
    // that. An angle outside the table keeps the last frame, unturned.
    if (k < 0 || k >= 16 || (a + 11.25f) < 0) {
        s.object->SetLocalAngle(0);
        return;
    }
    s.object->SetLocalAngle(kSectors[k].turn);
    if (frames.HasIndex(kSectors[k].frame)) s.sprite = frames[kSectors[k].frame];
}

Vec2 FistsOfFrog::PondCentre() const {
    return Vec2(pond->object->Position());
}

void FistsOfFrog::LivesDisplay() {
    for (int i = 0; i < hudLives.Count(); ++i)
        hudLives[i]->sprite = i < lives ? spritePlayerUnarmed[0] : Asset<Sprite>();
}

void FistsOfFrog::State_Start() {
    if (input.jumpPress) {
        Show(screenTitle, false);
        Show(screenGameplay, true);
        level = 0;
        lives = 2;
        gameSpeed = 1;
        maxCrocs = 2;
        genericTimer = kNewGameWait;
        // Called directly as well, so that the tick that shows the pond already shows the ready
        // sign and hides the frog.
        State_Ready();
        state = &FistsOfFrog::State_Ready;
        HXAudio::PlayStaticSfx(sfxStartGame);
    } else if (input.pause) {
        OpenPause(screenTitle, 0);
    }
}

void FistsOfFrog::OpenPause(Ref<Object> from, int returnTo) {
    state = &FistsOfFrog::State_Pause;
    Show(from, false);
    Show(screenPause, true);
    pauseOption = 0;
    lastMenu = returnTo;
}

// Shared by a new game, a new life and a new level. It sets the lily pad's sprite each tick, which
// is how the pad returns after State_Death has removed it.
void FistsOfFrog::State_Ready() {
    Show(hudReady, true);
    player->object->SetLocalAngle(0);
    lilyPad->sprite = spriteLilyPad;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kReadyTicks) {
        genericTimer = 0;
        Show(hudReady, false);
        state = &FistsOfFrog::State_Gameplay;
    } else {
        player->sprite = genericTimer >= 0 ? spritePlayerUnarmed[0] : Asset<Sprite>();
    }
    LivesDisplay();
}

void FistsOfFrog::State_Gameplay() {
    if (input.pause) OpenPause(screenGameplay, 1);
    MoveFrog();
    // Must come before the fly and lily pad tests, which read the position of the frog's object
    // and not its angle and radius.
    DrawFrog();
    bool cleared = false;
    EatFlies(cleared);
    if (cleared) {
        playerScore += kClearPoints;
        state = &FistsOfFrog::State_Clear;
        return;
    }
    TendLilyPad();
    CrocUpdate();
    SplashUpdate();
    LivesDisplay();
    highScore = Max(highScore, playerScore);
}

void FistsOfFrog::RotationalInput() {
    const float step = kTurnSpeed * gameSpeed * HXStage::deltaTime;
    if (input.right) playerAngle += step;
    if (input.left) playerAngle -= step;
    playerAngle = WrapAngle(playerAngle);
}

// On the bank the frog turns and may take off, and starts to move on the next tick. A leap cannot
// be steered: only the radius changes, from 96 through 0 to -96, which at speed 1 takes 192 / 3.5,
// about 55 ticks.
void FistsOfFrog::MoveFrog() {
    if (Frozen()) return;
    if (playerState == PLAYER_STATE_NORMAL) {
        RotationalInput();
        if (input.jumpPress) {
            HXAudio::PlayStaticSfx(playerIsArmed ? sfxFrogSuperJump : sfxFrogJump);
            playerState = PLAYER_STATE_JUMP;
        }
        return;
    }
    playerRadius = Max(playerRadius - kLeapSpeed * gameSpeed * HXStage::deltaTime, -OUTER_CIRCLE);
    if (playerRadius <= -OUTER_CIRCLE) {
        // Writes the same point as a place on the bank: angle 270 at radius -96 becomes angle 450
        // at radius 96, the top of the pond. RotationalInput wraps the angle when it next runs;
        // until then SetSpriteRotation takes off the extra turn.
        playerRadius = OUTER_CIRCLE;
        playerAngle += 180;
        playerState = PLAYER_STATE_NORMAL;
        scoreCombo = 0;
        playerIsArmed = false;
    }
}

void FistsOfFrog::DrawFrog() {
    SetSpriteRotation(*player, playerIsArmed ? spritePlayer : spritePlayerUnarmed, playerAngle);
    player->object->SetPosition(PondCentre() + Vec2(CosDeg(playerAngle), SinDeg(playerAngle)) * playerRadius);
}

// A fly is counted before it is eaten, so the tick that takes the last one still finds 1 present
// and the level clears on the next.
void FistsOfFrog::EatFlies(bool& cleared) {
    int present = 0;
    for (const Ref<SpriteRenderer>& fly : flies) {
        if (!fly->sprite) continue;
        ++present;
        if (!CollisionCheck(*player->object, *fly->object, kFlyReach)) continue;
        fly->sprite = {};
        playerScore += kFlyPoints;
        // The clips share a channel, so without this test a fly would cut off the sound of an
        // armed leap.
        if (!(HXAudio::GetCurrentStaticSfx() == sfxFrogSuperJump)) HXAudio::PlayStaticSfx(sfxFly);
    }
    cleared = present == 0;
}

// An armed leap leaves the pad where it began: playerState changes a tick before the frog moves,
// so the pad drops at the take-off point. It can be picked up only from the bank, not in mid-leap.
void FistsOfFrog::TendLilyPad() {
    if (playerState == PLAYER_STATE_JUMP) {
        if (playerIsArmed && !lilyPad->sprite) {
            lilyPad->object->SetPosition(Vec2(player->object->Position()));
            lilyPad->sprite = spriteLilyPad;
        }
    } else if (lilyPad->sprite && CollisionCheck(*player->object, *lilyPad->object, kFlyReach)) {
        lilyPad->sprite = {};
        playerIsArmed = true;
        HXAudio::PlayStaticSfx(sfxLilyPad);
    }
}

// The position set here must agree with angle 270 and radius 96, the bottom of the bank. The pad
// goes opposite, so one leap straight across reaches it.
void FistsOfFrog::ResetFrog() {
    player->object->SetPosition(PondCentre() + Vec2(0, -OUTER_CIRCLE));
    lilyPad->object->SetPosition(PondCentre() + Vec2(0, OUTER_CIRCLE));
    playerAngle = 270;
    playerRadius = OUTER_CIRCLE;
    playerState = PLAYER_STATE_NORMAL;
    playerIsArmed = false;
}

// Counts on genericTimer starting at zero, as State_Ready leaves it: a still pause to 60, a spin
// to 150, the splash, then a wait.
void FistsOfFrog::State_Death() {
    const float dt = HXStage::deltaTime;
    if (genericTimer < kDeathSpinFrom) {
        genericTimer += dt;
        if (genericTimer >= kDeathSpinFrom) HXAudio::PlayStaticSfx(sfxFrogKO);
    } else {
        genericTimer += dt;
        ResetCrocs();
        nextCroc = activeCroc = 0;
        lilyPad->sprite = {};
        player->object->SetLocalAngle(0);
        // The spin runs from 6 * 60 = 360 degrees to the limit of 630 at tick 105, three quarters
        // of a turn, then holds until the splash.
        if (genericTimer < kDeathSplashAt) {
            SetSpriteRotation(*player, spritePlayerUnarmed,
                              WrapAngle(Min(kSpinRate * genericTimer, kSpinLimit)));
        } else if (genericTimer < kDeathSunk) {
            // Jumping the clock to 200 makes this branch run once; the wait that follows lasts
            // until the clock passes 280.
            genericTimer = kDeathSunk;
            Splash(Vec2(player->object->Position()));
            player->sprite = {};
            HXAudio::PlayStaticSfx(sfxFrogKO2);
        } else if (genericTimer > kDeathOver) {
            ResetFrog();
            genericTimer = 0;
            // Two spare lives make three frogs. The test comes first because lives is unsigned and
            // would wrap from 0 to 255.
            if (lives > 0) {
                --lives;
                state = &FistsOfFrog::State_Ready;
            } else {
                state = &FistsOfFrog::State_GameOver;
            }
        }
    }
    SplashUpdate();
    highScore = Max(highScore, playerScore);
}

void FistsOfFrog::RefillFlies() {
    for (const Ref<SpriteRenderer>& fly : flies) fly->sprite = spriteFly;
}

// Splashes do not age in the clear and ready states, which do not call SplashUpdate, so any left
// over would hang in the pond.
void FistsOfFrog::ClearSplashes() {
    for (int i = 0; i < kSplashSlots; ++i) {
        splashTimer[i] = 0;
        if (splashes[i]) Destroy(splashes[i]->object);
        splashes[i] = nullptr;
    }
}

void FistsOfFrog::State_Clear() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kClearTicks) {
        // State_Gameplay returns before its own update when it adds the clear points, so they
        // reach the high score here.
        highScore = Max(highScore, playerScore);
        return;
    }
    ResetCrocs();
    nextCroc = activeCroc = 0;
    maxChain = 0;
    ++level;
    gameSpeed = Min(gameSpeed + kSpeedStep, kTopSpeed);
    if (level >= kFrogBadgeLevel) Badges::BadgeCheck(Badges::BADGE_FROG);
    if (gameSpeed >= kCrocAddedAt && maxCrocs < kMostCrocs) {
        gameSpeed -= kCrocSpeedDrop;
        maxCrocs += 1;
    }
    RefillFlies();
    ClearSplashes();
    ResetFrog();
    player->sprite = spritePlayerUnarmed[0];
    lilyPad->sprite = spriteLilyPad;
    genericTimer = 0;
    state = &FistsOfFrog::State_Ready;
}

void FistsOfFrog::State_GameOver() {
    Show(hudGameOver, true);
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kGameOverTicks) {
        ResetCrocs();
        nextCroc = activeCroc = 0;
        maxChain = 0;
        gameSpeed = Min(gameSpeed + kSpeedStep, kTopSpeed);
        RefillFlies();
        genericTimer = 0;
        Show(hudGameOver, false);
        Show(screenGameplay, false);
        Show(screenTitle, true);
        // State_Death has already raised highScore to this score, so clearing it loses no record.
        playerScore = 0;
        state = &FistsOfFrog::State_Start;
    }
    LivesDisplay();
}

void FistsOfFrog::State_Pause() {
    if (input.up) {
        pauseOption = 0;
        hudCursor->SetLocalPosition(kResumeCursor);
    } else if (input.down) {
        pauseOption = 1;
        hudCursor->SetLocalPosition(kQuitCursor);
    }
    // The pause button acts as confirm does: with the cursor on quit, it quits too.
    if (!(input.confirm || input.pause)) return;
    if (pauseOption == 1) {
        Quit();
        return;
    }
    Show(screenPause, false);
    if (lastMenu == 1) {
        Show(screenGameplay, true);
        state = &FistsOfFrog::State_Gameplay;
    } else {
        Show(screenTitle, true);
        state = &FistsOfFrog::State_Start;
    }
}

// Gives back what Begin took, then empties the state so that no state function is left to run.
void FistsOfFrog::Quit() {
    HXAudio::RestoreStageMusic(0);
    Destroy(object);
    for (const Ref<HXAmbientSound>& ambience : silencedAmbience)
        if (ambience) ambience->object->SetActive(true);
    silencedAmbience.clear();
    if (HXStage::currentStage) HXStage::currentStage->ResetRequestDisablePausing(this);
    state = nullptr;
}

// Slots are used in turn: a ninth splash comes back to the first slot and destroys any splash
// still there.
void FistsOfFrog::Splash(Vec2 position) {
    if (splashes[currentSplash]) Destroy(splashes[currentSplash]->object);
    splashes[currentSplash] =
        Instantiate(pfSplash, {.at = position, .angle = 0, .parent = screenGameplay})->Get<SpriteRenderer>();
    splashTimer[currentSplash] = 0;
    currentSplash = (currentSplash + 1) % kSplashSlots;
}

// The pop-up is made disabled; SplashUpdate shows it once 40 ticks have passed and destroys it at
// 100. A value other than 100, 200, 400 or 800 gives frame -1, and the template's own sprite
// stays.
void FistsOfFrog::ShowPoints(Vec2 position, int value) {
    if (points[currentPoint]) Destroy(points[currentPoint]->object);
    const Ref<SpriteRenderer> popup =
        Instantiate(pfSplash, {.at = position, .angle = 0, .parent = screenGameplay})->Get<SpriteRenderer>();
    const int frame = value == 100 ? 0 : value == 200 ? 1 : value == 400 ? 2 : value == 800 ? 3 : -1;
    if (spritePoints.HasIndex(frame)) popup->sprite = spritePoints[frame];
    popup->SetEnabled(false);
    points[currentPoint] = popup;
    pointTimer[currentPoint] = 0;
    currentPoint = (currentPoint + 1) % kPointSlots;
}

void FistsOfFrog::SplashUpdate() {
    const float dt = HXStage::deltaTime;
    const int frames = spriteSplash.Count();
    const float life = frames * kSplashFrameTicks;
    for (int i = 0; i < kSplashSlots; ++i) {
        if (!splashes[i] || splashTimer[i] >= life) continue;
        splashTimer[i] += dt;
        // With 5 frames a splash lives 50 ticks; at 50 the division asks for frame 5, so the index
        // is held at 4.
        splashes[i]->sprite =
            spriteSplash[Min(static_cast<int>(splashTimer[i] / kSplashFrameTicks), frames - 1)];
        if (splashTimer[i] >= life) {
            Destroy(splashes[i]->object);
            splashes[i] = nullptr;
        }
    }
    for (int i = 0; i < kPointSlots; ++i) {
        if (!points[i] || pointTimer[i] >= kPointLife) continue;
        pointTimer[i] += dt;
        if (pointTimer[i] >= kPointLife) {
            Destroy(points[i]->object);
            points[i] = nullptr;
        } else if (pointTimer[i] > kPointShownFrom) {
            points[i]->SetEnabled(true);
        }
    }
}

}  // namespace headlong
