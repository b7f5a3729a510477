#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/debug/dialog_test_seam.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_story_flag_change.hpp"

namespace headlong {

class PlayerDialog;

/// Who speaks a line. The value is also the paragraph of the dialogue box's name text that names them.
enum class DialogCharacter {
    NONE,
    AVU,
    ANNOUNCER,
    VEZAR,
    VADOD,
    RADOZARE,
    CORY,
    VEZU,
    GUDOR,
    ZUVUV,
    ZERIV,
    MAVEZIR,
    DIZUZ,
    DADAZ,
    RERIR,
    NPC_NEWS,
    NPC_PARK,
    VADAV,
    SIVAROD,
    SODAZ,
    DOVEDU,
    ZAZ,
    RAVOZ,   ///< Pilot of the water beast.
    DUVIZE,  ///< Pilot of the hover beast.
    ZODRA,   ///< Pilot of the fire beast.
    UDAZOR,  ///< King of the Royal Palace.
    ORIZEL,  ///< The archivist whose voice the time capsules keep.
};
DESCRIBE_ENUM(DialogCharacter, NONE, AVU, ANNOUNCER, VEZAR, VADOD, RADOZARE, CORY, VEZU, GUDOR, ZUVUV, ZERIV,
              MAVEZIR, DIZUZ, DADAZ, RERIR, NPC_NEWS, NPC_PARK, VADAV, SIVAROD, SODAZ, DOVEDU, ZAZ, RAVOZ,
              DUVIZE, ZODRA, UDAZOR, ORIZEL)

/// Kept with each line for the authors; the box takes its layout from the portrait.
enum class DialogBoxType { NO_PORTRAIT, PORTRAIT, TEXT_ONLY };
DESCRIBE_ENUM(DialogBoxType, NO_PORTRAIT, PORTRAIT, TEXT_ONLY)

/// The hero slots of a line's audience: Vadod on foot and on the bike share one.
enum DialogSlot : int { D_ZERIV, D_VADOD, D_DADAZ, D_RERIR, kDialogSlotCount };

/// Which slot a hero listens in, or -1 for none.
int DialogSlotOf(HXCharacterID character);

/// One spoken or written line.
struct DialogLine {
    std::string text;  ///< Rich text: its tags go to the text renderer as they are.
    DialogCharacter character = DialogCharacter::NONE;
    DialogBoxType dialogBox = DialogBoxType::NO_PORTRAIT;
    Asset<Sprite> portraitSprite;  ///< With one, the box shows its portrait layout.
    Asset<AudioClip> audio;
    float lengthOffset = 0;  ///< Seconds added to the voice's length; the whole time without a voice.

    static void Describe(Description<DialogLine>& type);

    /// How long it stays up, in ticks.
    float Ticks() const;
};

/// One conversation, or a group of lines.
struct Cutscene {
    std::string sceneTitle;
    Array<DialogLine> dialogLines;

    static void Describe(Description<Cutscene>& type);
};

/// One step of a conversation: a line, and the heroes who hear it.
struct DialogCall {
    int ID = 0;  ///< Of the line, in the conversation that its player uses.
    Array<bool> characters = Array<bool>(kDialogSlotCount, false);

    static void Describe(Description<DialogCall>& type);

    /// Whether it plays for the hero being played. One with no flag set never plays.
    bool PlaysForCurrentCharacter() const;
};

/// A line waiting in a dialogue box, its speaker already named.
struct DialogQueue {
    bool active = false;
    std::string name;
    std::string text;
    Asset<Sprite> portrait;
    Asset<AudioClip> audio;
    float lengthOffset = 0;

    static void Describe(Description<DialogQueue>& type);
};

/// Every line of a scene, authored into it. Nothing is loaded from elsewhere.
class HXDialog final : public Component, public DialogTestSource {
public:
    Array<Cutscene> cutscenes;  ///< By scene index.

    static void Describe(Description<HXDialog>& type);

    const DialogLine& Line(int scene, int line) const { return cutscenes[scene].dialogLines[line]; }

    // For the dialogue test.
    int CutsceneCount() const override { return cutscenes.Count(); }
    int LineCount(int cutscene) const override { return cutscenes[cutscene].dialogLines.Count(); }
    std::string_view SceneTitle(int cutscene) const override { return cutscenes[cutscene].sceneTitle; }
    DialogTestLine TestLine(int cutscene, int line) const override;
};

enum class DialogDelivery { Queue, Open };

/// Hands a line to a box, named from the box's own name paragraphs.
void ShowLine(PlayerDialog& box, const DialogLine& line, DialogDelivery delivery);

}  // namespace headlong
