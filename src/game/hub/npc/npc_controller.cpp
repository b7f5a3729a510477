/*
 * Runs a speech box as a state machine: Tick calls the current state, and Dialog, ShowOptions and
 * CloseDialog switch it from outside. A new line waits in two strings while the box widens, then
 * goes to the name and line meshes. Options appear as rows under the box, and confirming one
 * leaves its index in `selectedOption` and the box in State_WaitForCommand until a caller acts.
 * Opening asks the stage to disable pausing, and closing gives that request back. Begin must run
 * first, since it creates the box, arrow, tail and bubble that the other methods use.
 */
#include "game/hub/npc/npc_controller.hpp"

#include <algorithm>
#include <sstream>

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(NPCController, Component) {
    FIELDS(dialogFont, lineWidth, stageHud, pfDialogBox, pfText, pfButton, pfButtonPrompt, pfArrow);
    FIELDS(pfTalkBubble, pfDialogOption, cursor, shopText, tutorialMode);
}

namespace {

// Camera hotspots that give way to talk ask one question; the hub box adds itself to whoever answered it.
bool (*otherTalkRunning)() = nullptr;

// Installed as the camera hotspots' question in Begin. It answers for the box first and then
// passes the question to the function that held the slot before, which may be null.
bool AnyoneTalking() {
    const bool hubTalk = NPCController::stage && !NPCController::stage->IsIdle();
    return hubTalk || (otherTalkRunning && otherTalkRunning());
}

const OnStartup forgetTheBox([] {
    NPCController::stage = nullptr;
    otherTalkRunning = nullptr;
});

constexpr Vec3 kArrowRest{264, -64, 0};
constexpr Vec3 kArrowUp{264, -62, 0};
constexpr Vec3 kArrowDown{264, -68, 0};
constexpr Vec3 kCursorFromRow{-96, -10, 0};
constexpr Vec3 kParked{0, 800, 0};

void RefreshMenuInput() {
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
}

}  // namespace

void NPCController::Begin() {
    stage = this;
    // The slot may already hold AnyoneTalking from an earlier box. Saving it as `otherTalkRunning`
    // then would make the function call itself without end, and would lose the real predecessor.
    if (HXCameraHotspot::isDialogueRunning != &AnyoneTalking) {
        otherTalkRunning = HXCameraHotspot::isDialogueRunning;
        HXCameraHotspot::isDialogueRunning = &AnyoneTalking;
    }
    openTimer = 0;
    state = &NPCController::State_Default;
    if (const Ref<Object> player = FindObject(StagePlayer::kFirstPlayerName))
        targetPlayer = player->Get<HXPlayer>();

    dialogBox = Instantiate(pfDialogBox);
    dialogBox->SetLocalScale(0, 1, 1);
    // Both meshes are fetched here so that their cached references are filled early: IsReading and
    // SkipToEnd test `richTextMesh` directly and do nothing while it is empty.
    GetTextMesh();
    GetRichTextMesh();
    arrow = Instantiate(pfArrow, {.parent = dialogBox});
    arrow->SetLocalPosition(kArrowRest);
    arrow->SetLayer(dialogBox->Layer());
    if (tutorialMode) {
        if (const Ref<Object> tailChild = dialogBox->FindChild("Tail")) {
            if (const Ref<SpriteRenderer> sprite = tailChild->Get<SpriteRenderer>())
                sprite->SetEnabled(false);
        }
        arrow->SetActive(false);
    }
    talkBubble = Instantiate(pfTalkBubble, {.parent = object});
    talkBubble->SetPosition(kParked);
    if (dialogFont) dialogFont->SetFilter(Filter::Point);

    const Array<Ref<SpriteRenderer>> sprites = dialogBox->GetAllInChildren<SpriteRenderer>(Inactive::Include);
    // The tail is found by position, so the box prefab needs at least two sprites, and reordering
    // them would make another one the tail. Inactive children count too.
    tail = sprites[1]->object;
    tail->SetActive(false);

    // The field changes meaning here, from the template to the copy made from it. The copy starts
    // off to the side, where it also returns after a choice.
    cursor = Instantiate(cursor, {.position = Vec3(kCursorAwayX, 0, 0)});
    cursor->object->SetLayer(dialogBox->Layer());
}

void NPCController::WhenDestroyed() {
    // A box that goes after a newer one has taken the slot must not clear the newer one's entry.
    if (stage == this) stage = nullptr;
}

void NPCController::Tick() {
    state.Run(*this);
}

Ref<TextMesh> NPCController::GetTextMesh() {
    if (!textMesh) textMesh = dialogBox->GetAllInChildren<MenuText>(Inactive::Include)[0]->GetTextMesh();
    return textMesh;
}

Ref<RichText> NPCController::GetRichTextMesh() {
    if (!richTextMesh) {
        const Ref<MenuText> lineText = dialogBox->GetAllInChildren<MenuText>(Inactive::Include)[1];
        richTextMesh = lineText->GetTextMesh().As<RichText>();
    }
    return richTextMesh;
}

bool NPCController::IsReading() const {
    return richTextMesh && richTextMesh->IsTyping();
}

void NPCController::SkipToEnd() {
    if (richTextMesh) richTextMesh->SkipToEnd();
}

void NPCController::PutTextOnMeshes() {
    GetRichTextMesh()->disableAnimation = HXSaveManager::textAnimation == 0;
    GetTextMesh()->SetText(nameToDisplay);
    richTextMesh->SetText(textToDisplay);
}

void NPCController::SlideHud(int hudState) {
    if (stageHud) stageHud->state = hudState;
}

// In State_Dialog the text is replaced at once. From any other state the box goes through
// State_Open, which writes the stored strings to the meshes once it is wide enough.
void NPCController::Dialog(const std::string& text, const std::string& name) {
    textToDisplay = text;
    nameToDisplay = name;
    if (state != &NPCController::State_Dialog) {
        state = &NPCController::State_Open;
        if (!tutorialMode) tail->SetActive(true);
        HXStage::currentStage->SetRequestDisablePausing(this);
    } else {
        PutTextOnMeshes();
    }
    // ShowOptions does not reset the index, so each new line does it here. A leftover index could
    // lie beyond a shorter list.
    selectedOption = 0;
    if (!tutorialMode) SlideHud(HXHudMaster::STATE_MOVE_OUT);
}

void NPCController::CloseDialog() {
    textToDisplay.clear();
    nameToDisplay.clear();
    GetTextMesh()->SetText("");
    GetRichTextMesh()->SetText("");
    tail->SetActive(false);
    talkBubble->SetPosition(kParked);
    // From these two states the box shrinks first, and State_Close returns the pausing request
    // when it ends. From the others no shrinking follows, so the request is returned here.
    if (state == &NPCController::State_Dialog || state == &NPCController::State_WaitForCommand) {
        state = &NPCController::State_Close;
    } else {
        HXStage::currentStage->ResetRequestDisablePausing(this);
    }
    // While a shop is open the box collapses in one step and the HUD is not called back. The HUD
    // also stays out when the player is in State_Victory.
    if (state == &NPCController::State_WaitForMenu) {
        SetBoxWidth(0);
    } else if (!(targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Victory))) {
        SlideHud(HXHudMaster::STATE_MOVE_IN);
    }
}

// Rows are stacked upwards from the last option: with three options they sit at y 88, 64 and 40
// (24 * 3 + 16 down to 24 * 1 + 16). They start far left and slide in during State_OptionSelect.
void NPCController::ShowOptions(const Array<NPCDialogOption>& options) {
    currentOptions.clear();
    const int count = options.Count();
    for (int i = 0; i < count; ++i) {
        const Ref<MenuText> row = Instantiate(pfDialogOption, {.parent = dialogBox});
        row->object->SetLocalPosition(kOptionStartX, kOptionRowHeight * (count - i) + kOptionRowLift, 0);
        row->GetTextMesh()->SetText(options[i].text);
        currentOptions.push_back(row);
    }
    state = &NPCController::State_OptionSelect;
}

void NPCController::SetTailPosition(float xpos) {
    const float zoom = HXCamera::stageCamera ? HXCamera::stageCamera->GetZoom() : 1;
    const Vec3 at = tail->Position();
    // The limits apply before the zoom: at zoom 2 an `xpos` of 700 is clamped to 600 and placed at
    // 300.
    tail->SetPosition(std::clamp(xpos, kTailMinX, kTailMaxX) / zoom, at.y, at.z);
}

std::string NPCController::WordWrap(const std::string& input, int lineLength) {
    std::string result;
    std::string line;
    std::istringstream words(input);
    for (std::string word; std::getline(words, word, ' ');) {
        // The space put before each word counts towards the limit. With a limit of 10, "hello big
        // world" holds " hello big" at exactly 10, and "world" would make 16, so it starts a new
        // line. A single word over the limit is not split.
        if (static_cast<int>(line.size() + 1 + word.size()) > lineLength) {
            result += line;
            result += '\n';
            line.clear();
        }
        line += ' ';
        line += word;
    }
    result += line;
    if (!result.empty() && result.front() == ' ') result.erase(0, 1);
    return result;
}

void NPCController::SetBoxWidth(float scaleX) {
    dialogBox->SetLocalScale(scaleX, 1, 1);
}

void NPCController::EaseBoxWidth(float target) {
    SetBoxWidth(EaseToward(dialogBox->LocalScale().x, target, Easing::PerFrameRate()));
}

void NPCController::SetArrowShown(bool shown) {
    const float size = shown ? 1.0f : 0.0f;
    arrow->SetLocalScale(size, size, size);
}

void NPCController::State_Open() {
    openTimer += HXStage::deltaTime;
    EaseBoxWidth(1);
    SetArrowShown(false);
    // Time ends the opening, not the width, so the exact scale is set afterwards. The timer is
    // shared with State_Close and must be back at 0 before either starts.
    if (openTimer < kOpenTicks) return;
    openTimer = 0;
    dialogBox->SetLocalScale(1, 1, 1);
    PutTextOnMeshes();
    state = &NPCController::State_Dialog;
    RefreshMenuInput();
}

void NPCController::BobArrow() {
    arrowTimer += HXStage::deltaTime;
    // The longer limit has to be tested first, as 40 also passes the test for 20. The arrow drops
    // to y -68 from tick 20, rises to -62 at tick 40, and the count starts again.
    if (arrowTimer >= kArrowUpTicks) {
        arrow->SetLocalPosition(kArrowUp);
        arrowTimer = 0;
    } else if (arrowTimer >= kArrowDownTicks) {
        arrow->SetLocalPosition(kArrowDown);
    }
}

void NPCController::State_Dialog() {
    if (IsReading()) {
        SetArrowShown(false);
    } else {
        SetArrowShown(true);
        BobArrow();
    }
    RefreshMenuInput();
}

void NPCController::State_OptionSelect() {
    if (currentOptions.empty()) {
        RefreshMenuInput();
        state = &NPCController::State_Dialog;
        return;
    }
    SetArrowShown(false);
    const float k = Easing::PerFrameRate();
    for (const Ref<MenuText>& row : currentOptions) {
        const Vec3 at = row->object->LocalPosition();
        row->object->SetLocalPosition(EaseToward(at.x, kOptionRestX, k), at.y, at.z);
    }
    // Placed before the input is read, so a move made in this tick shows on the next one.
    cursor->object->SetPosition(currentOptions[selectedOption]->object->Position() + kCursorFromRow);

    RefreshMenuInput();
    const HXMenuInput& input = HXStage::menuInput;
    const int last = currentOptions.Count() - 1;
    if (input.up && selectedOption > 0) {
        --selectedOption;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.down && selectedOption < last) {
        ++selectedOption;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel && selectedOption < last) {
        selectedOption = last;
    } else if (input.confirm) {
        // The rows go, but `selectedOption` keeps the chosen index for whoever handles
        // State_WaitForCommand.
        for (const Ref<MenuText>& row : currentOptions) Destroy(row->object);
        currentOptions.clear();
        cursor->object->SetPosition(kCursorAwayX, 0, 0);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        state = &NPCController::State_WaitForCommand;
    }
}

void NPCController::State_Close() {
    openTimer += HXStage::deltaTime;
    EaseBoxWidth(0);
    SetArrowShown(false);
    if (openTimer < kOpenTicks) return;
    openTimer = 0;
    SetBoxWidth(0);
    state = &NPCController::State_Default;
    // Held until the box is shut, so the request covers the whole closing animation.
    HXStage::currentStage->ResetRequestDisablePausing(this);
}

void NPCController::State_WaitForMenu() {
    if (!targetMenu) state = &NPCController::State_Default;
}

}  // namespace headlong
