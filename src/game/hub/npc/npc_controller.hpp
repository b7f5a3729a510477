#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"
#include "game/hub/npc/npc_records.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class Font;
class HXHubNPC;
class HXHudDigit;
class HXHudMaster;
class HXPlayer;
class MenuCursor;
class MenuText;
class RichText;
class TextMesh;

/// The speech box of a hub: it grows open under the speaker's name, types out a line, bobs an arrow when the
/// line is whole, points its tail at the speaker, lists answers with a cursor, waits while a shop is open
/// and shrinks shut. The hub characters drive it; everyone else only asks whether it is idle.
class NPCController final : public Component {
public:
    static constexpr float kOpenTicks = 15;
    static constexpr float kArrowUpTicks = 40;
    static constexpr float kArrowDownTicks = 20;
    static constexpr float kTailMinX = 40;
    static constexpr float kTailMaxX = 600;
    static constexpr float kOptionRowHeight = 24;
    static constexpr float kOptionRowLift = 16;
    static constexpr float kOptionRestX = -144;
    static constexpr float kOptionStartX = -640;
    static constexpr float kCursorAwayX = -999;

    /// The box of the running hub; empty elsewhere.
    static inline Ref<NPCController> stage;

    HXObjectState state;
    Asset<Font> dialogFont;  ///< Drawn with point filtering when given.
    int lineWidth = 58;      ///< Characters, for whoever wraps text for the box.
    Ref<HXHudMaster> stageHud;
    /// Its first two `MenuText`s hold the name (plain text) and the line (rich text); its second sprite is
    /// the tail, and a child "Tail" is what the tutorial box hides.
    Ref<Object> pfDialogBox;
    Ref<MenuText> pfText;
    Ref<HXHudDigit> pfButton;
    Ref<Object> pfButtonPrompt;
    Ref<Object> pfArrow;
    Ref<Object> pfTalkBubble;
    Ref<MenuText> pfDialogOption;
    Ref<MenuCursor> cursor;  ///< A template until it begins.
    std::string shopText;
    bool tutorialMode = false;  ///< No tail, no arrow, and the HUD stays.

    Ref<Object> dialogBox;
    Ref<Object> arrow;
    Ref<Object> talkBubble;
    Ref<TextMesh> textMesh;
    Ref<RichText> richTextMesh;
    float openTimer = 0;  ///< Ticks.
    Ref<HXHubNPC> targetNPC;
    std::string textToDisplay;
    std::string nameToDisplay;
    float arrowTimer = 0;  ///< Ticks.
    Ref<Object> tail;
    Array<Ref<MenuText>> currentOptions;
    int selectedOption = 0;  ///< 0 is the top row.
    Ref<Object> targetMenu;  ///< The shop that it waits for.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<NPCController>& type);

    void Begin() override;
    void Tick() override;
    void WhenDestroyed() override;

    /// Shows a line under a name, opening the box first if it is not showing one.
    void Dialog(const std::string& text, const std::string& name);
    void CloseDialog();
    /// One row for each option, the first at the top.
    void ShowOptions(const Array<NPCDialogOption>& options);
    /// `xpos` is from the left of the view.
    void SetTailPosition(float xpos);
    bool IsReading() const;
    void SkipToEnd();
    Ref<TextMesh> GetTextMesh();
    Ref<RichText> GetRichTextMesh();
    bool IsIdle() const { return state == &NPCController::State_Default; }

    /// Breaks at spaces so that no line is longer than `lineLength` characters, where the words allow.
    static std::string WordWrap(const std::string& input, int lineLength);

    void State_Default() {}
    void State_Open();
    void State_Dialog();
    void State_OptionSelect();
    void State_WaitForCommand() {}
    void State_WaitForMenu();
    void State_Close();

private:
    void PutTextOnMeshes();
    void SetArrowShown(bool shown);
    void BobArrow();
    void SetBoxWidth(float scaleX);
    void EaseBoxWidth(float target);
    void SlideHud(int hudState);
};

}  // namespace headlong
