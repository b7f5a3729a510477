/*
 * Steps one state machine per unpaused tick: set up, wait for the hero, then ready, flight,
 * landing and return for each entry in `score`, and at last the total and the closing menu. Gongs
 * feed `Score`, which also restarts the quiet time that must pass before a round ends.
 * `resetTimer` paces both the return to the start and the closing, so it has to be back at 0
 * between them. The later states use the HUD's target player, which `SpawnPlayer` waits for.
 */
#include "game/arena/arena_home_run.hpp"

#include <numeric>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_camera_flash.hpp"
#include "game/arena/item_gong.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/menus/hx_victory_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/zl/zl_baseball_flyer.hpp"

namespace headlong {
namespace {

constexpr Vec2 kOutOfView{1000, 1000};
constexpr float kScoreRowY = -40;
constexpr float kScoreRowLeft = 140, kScoreRowWidth = 360, kScoreRowMiddle = 320;
constexpr float kPastTheMachine = 200;  ///< Pixels: a hero this far beyond it is under way.
constexpr float kRoundEndsAfter = 60;   ///< Ticks of quiet after the landing and the last gong.
constexpr float kWipeAt = 150, kBackAt = 180;
constexpr float kTotalShownAt = 150, kMenuAt = 200;
constexpr float kTotalSlide = 50;  ///< Pixels per frame.
constexpr float kTotalStopsAt = 344;
constexpr float kStandStill = -70;  ///< The idle timer of a hero put back: a short fight stance.
constexpr int kHomeRunBadge = 41, kHomeRunAnyBadge = 34;
constexpr std::string_view kVictoryHeading = "Banner/Heading";
constexpr int kNothingScoredLine = 1;

}  // namespace

DESCRIBE_CLASS(ArenaHomeRun, Component) {
    FIELDS(pfScore, hudRound, hudVictory, hudRecord, hudNewRecord, victoryMenu, challengeGroups,
           baseballFlyer, stageHud, score, cameraFlashRef, debug, rewardTimeCapsule, timeCapsuleID);
}

void ArenaHomeRun::CheckContent(const Node& where) const {
    if (score.empty()) where.ReportAt("score", "a home run needs one `score` entry for each round");
    if (challengeGroups.Count() < kHomeRuns)
        where.ReportAt("challengeGroups", "a home run needs a field for each of its three challenges");
    if (baseballFlyer.Count() < kHomeRuns)
        where.ReportAt("baseballFlyer", "a home run needs a bat machine for each of its three challenges");
    if (!pfScore) where.ReportAt("pfScore", "a home run needs a `pfScore` to show each round's points");
    if (!hudRound) where.ReportAt("hudRound", "a home run needs a round counter `hudRound`");
    if (!cameraFlashRef) where.ReportAt("cameraFlashRef", "a home run needs the crowd, `cameraFlashRef`");
}

// With one field for three home runs, home run 2 uses entry 0. An empty list also gives 0, so
// callers test for that first.
int ArenaHomeRun::ClampedIndex(int count) const {
    return count > 0 ? Clamp(challengeID, 0, count - 1) : 0;
}

void ArenaHomeRun::Begin() {
    debug = false;
    challengeID = Clamp(HXSaveManager::currentArenaChallenge - kFirstRecord, 0, kHomeRuns - 1);
    if (!challengeGroups.empty())
        challengeGroups[ClampedIndex(challengeGroups.Count())]->activationMode = ALWAYS_ACTIVE;
    if (rewardTimeCapsule && timeCapsuleID.HasIndex(challengeID))
        HXStage::currentStage->timeCapsuleID = timeCapsuleID[challengeID];
}

ZLBaseballFlyer* ArenaHomeRun::Flyer() const {
    return baseballFlyer.empty() ? nullptr : baseballFlyer[ClampedIndex(baseballFlyer.Count())].Get();
}

// Three rounds stand 360 / 2 = 180 apart, at 140, 320 and 500. The spacing is cut to whole pixels,
// and a lone round takes the middle, since its spacing would divide by zero.
Vec2 ArenaHomeRun::ScorePlace(int round) const {
    const int rounds = score.Count();
    if (rounds < 2) return {kScoreRowMiddle, kScoreRowY};
    const float spacing = std::trunc(kScoreRowWidth / static_cast<float>(rounds - 1));
    return {round * spacing + kScoreRowLeft, kScoreRowY};
}

void ArenaHomeRun::Score(int points) {
    // Each gong restarts the wait in `Landed`, and the round's number does not change before
    // `NextRound`, so points that come in during that wait still count for this flight.
    victoryTimer = 0;
    score[Clamp(currentRound, 0, score.Count() - 1)] += points;
}

void ArenaHomeRun::Tick() {
    if (HXStage::IsPaused()) return Hide();
    if (stageHud) stageHud->state = HXHudMaster::STATE_MOVE_OUT;
    HXStage::timeEnabled = false;
    switch (state) {
        case STATE_INIT: Init(); break;
        case STATE_SPAWNPLAYER: SpawnPlayer(); break;
        case STATE_READY: Ready(); break;
        case STATE_ACTIVE: Active(); break;
        case STATE_LANDED: Landed(); break;
        case STATE_NEXTROUND: NextRound(); break;
        case STATE_COMPLETE: Complete(); break;
    }
    Place();
    // Relies on the order of the enum: the texts exist once `Init` has run. Only the current round
    // is rewritten, so earlier rounds keep their last figures.
    if (state >= STATE_READY && currentRound < hudScoreText.Count() && hudScoreText[currentRound]) {
        if (const Ref<TextMesh> text = hudScoreText[currentRound]->GetTextMesh())
            text->SetText(std::to_string(score[currentRound]));
    }
}

// Out of the pause menu's way.
void ArenaHomeRun::Hide() {
    for (const Ref<Object>& display : hudScore) {
        if (display) display->SetPosition(kOutOfView);
    }
    if (hudRound) hudRound->SetPosition(kOutOfView);
}

void ArenaHomeRun::Place() {
    for (int i = 0; i < hudScore.Count(); ++i) {
        if (hudScore[i]) hudScore[i]->SetPosition(ScorePlace(i));
    }
    if (hudRound) hudRound->SetPosition(hudRoundBasePosition);
}

void ArenaHomeRun::Init() {
    for (int i = 0; i < score.Count(); ++i) {
        const Ref<Object> display = Instantiate(pfScore, {.at = ScorePlace(i)});
        hudScore.push_back(display);
        hudScoreText.push_back(display->GetInChildren<MenuText>());
    }
    // The field changes from template to copy here, so this state must run only once. The copy's
    // place is kept because `Hide` moves it away.
    hudRound = Instantiate(hudRound);
    hudRoundBasePosition = Vec2(hudRound->Position());
    hudRoundText = hudRound->GetInChildren<MenuText>();
    state = STATE_SPAWNPLAYER;
}

void ArenaHomeRun::SpawnPlayer() {
    if (!stageHud || !stageHud->targetPlayer) return;
    HXPlayer& player = *stageHud->targetPlayer;
    playerStart = player.position;
    // No victory voice in this challenge.
    player.vaClear = HXPlayer::Clips{Asset<AudioClip>()};
    if (player.Is(HXCharacterID::DADAZ) && !player.GetDadazCubeCurrent()) {
        if (const Ref<DadazMasterCube> cube = DadazMasterCube::Spawn(player.position))
            player.AddDadazCube(cube);
    }
    state = STATE_READY;
}

void ArenaHomeRun::Ready() {
    if (hudRoundText && hudRoundText->GetTextMesh() && !hudRoundText->paragraph.empty()) {
        hudRoundText->GetTextMesh()->SetText(
            fmt::format("{}{}/{}", hudRoundText->paragraph[0], currentRound + 1, score.Count()));
    }
    const ZLBaseballFlyer* flyer = Flyer();
    const Ref<HXPlayer>& player = stageHud->targetPlayer;
    if (!flyer || !player) return;
    // Either sign starts the flight; with the machine at x 1000 the hero must be beyond 1200.
    if (flyer->state == &ZLBaseballFlyer::State_Flying ||
        player->position.x > flyer->position.x + kPastTheMachine)
        state = STATE_ACTIVE;
}

void ArenaHomeRun::Active() {
    HXPlayer& player = *stageHud->targetPlayer;
    // A hero who touches down rolling is still under way; the flight ends when he is on the ground
    // and no longer a ball.
    if (!player.onGround || player.state == &HXPlayer::State_Ball) return;
    player.Hold(HXPlayer::HoldFor::Ride);
    player.groundVel = 0;
    player.SetPlayerAnimation("Crouching");
    // `NextRound` takes this request back under the same key. After the last round nothing here
    // does, so it stands through the closing.
    HXStage::currentStage->SetRequestDisablePausing(this);
    state = STATE_LANDED;
}

void ArenaHomeRun::Landed() {
    HXPlayer& player = *stageHud->targetPlayer;
    player.groundVel = 0;
    // Taken on each tick of the wait, so late gongs count towards the best round.
    bestRoundScore = Max(bestRoundScore, score[currentRound]);
    victoryTimer += HXStage::deltaTime;
    // A gong at 50 ticks sets the timer back to 0, so the round ends near tick 110 instead of 60.
    if (victoryTimer < kRoundEndsAfter) return;
    player.Hold(HXPlayer::HoldFor::Victory);
    if (currentRound + 1 < score.Count()) {
        state = STATE_NEXTROUND;
        return;
    }
    HXAudio::StopMusic();
    // Three rounds without a gong are no win to cheer.
    if (std::accumulate(score.begin(), score.end(), 0) > 0) HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
    state = STATE_COMPLETE;
}

void ArenaHomeRun::NextRound() {
    // Comparing the timer before and after the step fires the wipe once, on the tick that crosses
    // 150, even if no tick lands on it exactly.
    const float before = resetTimer;
    resetTimer += HXStage::deltaTime;
    if (before < kWipeAt && resetTimer >= kWipeAt) {
        StartTransition(HXTransitionTypes::LOCAL_WIPE, HXScreenTransition::kWipeSpeed);
        HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    }
    if (resetTimer <= kBackAt) return;
    // `Complete` counts on the same `resetTimer`, so it must not start from this round's value.
    victoryTimer = resetTimer = 0;
    // Has to come before the return to `STATE_READY`: a hero left at his landing place, beyond the
    // machine, would count as under way at once.
    PutThePlayerBack();
    for (ItemGong& gong : ItemGong::Active()) gong.readyToReset = true;
    ++currentRound;
    HXStage::currentStage->ResetRequestDisablePausing(this);
    state = STATE_READY;
}

void ArenaHomeRun::PutThePlayerBack() {
    HXPlayer& player = *stageHud->targetPlayer;
    player.position = playerStart;
    player.velocity = {};
    player.groundVel = 0;
    player.onGround = false;
    player.ReleaseIntoAir();
    player.idleTimer = kStandStill;
    player.manualCamera = false;
    // The jump back to the start is no flight to cheer.
    if (cameraFlashRef) cameraFlashRef->previousDistance = playerStart.x;
}

void ArenaHomeRun::Complete() {
    const float before = resetTimer;
    // The total appears at 150 and slides until 200, when the menu opens. At 200 the timer stops,
    // so `before` is no longer below it on later ticks and the menu is made once.
    if (resetTimer < kMenuAt) resetTimer += HXStage::deltaTime;
    if (before < kTotalShownAt && resetTimer >= kTotalShownAt) ShowTotal();
    if (resetTimer < kTotalShownAt) return;
    if (before < kMenuAt) {
        if (hudVictory) {
            const Vec3 at = hudVictory->object->Position();
            // The step is per tick and not scaled by time; from x 1000 it takes 14 ticks to stop
            // at 344.
            hudVictory->object->SetPosition(Vec3(Max(at.x - kTotalSlide, kTotalStopsAt), at.y, at.z));
        }
        if (resetTimer >= kMenuAt) {
            victoryMenu = Instantiate(victoryMenu);
            HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
            // A game that rang no gong reveals nothing.
            if (totalScore == 0) {
                SayNothingWasScored();
                // Takes back the capsule that `Begin` may have set.
                HXStage::currentStage->timeCapsuleID = -1;
            }
        }
    }
}

// The closing menu's heading has a second line for a game that scored nothing.
void ArenaHomeRun::SayNothingWasScored() const {
    const Ref<Object> heading = victoryMenu->object->FindChild(kVictoryHeading);
    const Ref<MenuText> text = heading ? heading->Get<MenuText>() : nullptr;
    if (text && text->paragraph.Count() > kNothingScoredLine) text->Show(kNothingScoredLine);
}

// A total equal to the record is not a new one.
void ArenaHomeRun::ShowTotal() {
    if (hudRound) Destroy(hudRound);
    // Cleared because `Place` and `Hide` still run after this and test it.
    hudRound = nullptr;
    if (hudVictory) hudVictory->object->SetActive(true);
    totalScore = std::accumulate(score.begin(), score.end(), 0);
    // A reference into the table of records, so the assignment below stores the new one. Home run
    // 1 uses slot 82 for the total and 85 for the best round.
    int& record = HXSaveManager::challengeRecord[RecordSlot()];
    if (totalScore > record) {
        if (hudNewRecord) hudNewRecord->SetActive(true);
        record = totalScore;
    }
    int& bestRound = HXSaveManager::challengeRecord[BestRoundSlot()];
    bestRound = Max(bestRound, bestRoundScore);
    HXSaveManager::BadgeCheck(kHomeRunBadge, totalScore);
    HXSaveManager::BadgeCheck(kHomeRunAnyBadge, 0);
    if (hudVictory) hudVictory->SetText(std::to_string(totalScore));
    // Printed after the update, so a new record shows the new figure.
    if (hudRecord) hudRecord->SetText(std::to_string(record));
}

}  // namespace headlong
