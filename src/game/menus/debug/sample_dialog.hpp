#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/debug/dialog_test_seam.hpp"

namespace headlong {

class MenuText;
class SpriteRenderer;

/// One line of a written-out conversation.
struct SampleDialogLine {
    int speaker = 0;
    std::string speakerName;
    std::string text;
    Asset<AudioClip> voice;
    float lengthOffset = 0;

    static void Describe(Description<SampleDialogLine>& type);
};

/// One conversation of the sample.
struct SampleDialogScene {
    std::string sceneTitle;
    Array<SampleDialogLine> lines;

    static void Describe(Description<SampleDialogScene>& type);
};

/// A few conversations written straight into a scene, for the dialogue test to browse where a scene has no
/// story dialogue of its own.
class SampleDialog final : public Component, public DialogTestSource {
public:
    Array<SampleDialogScene> cutscenes;

    static void Describe(Description<SampleDialog>& type);

    int CutsceneCount() const override { return cutscenes.Count(); }
    int LineCount(int cutscene) const override { return cutscenes[cutscene].lines.Count(); }
    std::string_view SceneTitle(int cutscene) const override { return cutscenes[cutscene].sceneTitle; }
    DialogTestLine Line(int cutscene, int line) const override;
};

/// A plain speech box: a portrait, the speaker's name and the line, with the voice played once.
class SampleDialogBox final : public Component, public DialogTestBox {
public:
    Ref<MenuText> pfName;  ///< One paragraph per speaker.
    Ref<MenuText> nameText;
    Ref<MenuText> lineText;
    Ref<SpriteRenderer> portrait;
    Ref<Object> panel;  ///< Shown while a line is open.

    bool isOpen = false;
    std::string shownName;
    std::string shownText;

    static void Describe(Description<SampleDialogBox>& type);

    void Begin() override;

    std::string_view SpeakerName(int speaker) const override;
    void Open(std::string_view name, std::string_view text, const Asset<Sprite>& portraitSprite,
              const Asset<AudioClip>& voice, float lengthOffset) override;
    void Close() override;
};

}  // namespace headlong
