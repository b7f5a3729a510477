#pragma once

#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {

/// One line of dialogue, as the dialogue test plays it.
struct DialogTestLine {
    int speaker = 0;  ///< Indexes the portraits and the box's names.
    std::string_view speakerName;
    std::string_view text;
    Asset<Sprite> portrait;
    Asset<AudioClip> voice;
    float lengthOffset = 0;
};

/// What the dialogue test reads of a scene's dialogue data. The component that holds the data implements
/// it. Cutscenes and lines count from 0.
class DialogTestSource {
public:
    virtual int CutsceneCount() const = 0;
    virtual int LineCount(int cutscene) const = 0;
    virtual std::string_view SceneTitle(int cutscene) const = 0;
    virtual DialogTestLine TestLine(int cutscene, int line) const = 0;

protected:
    ~DialogTestSource() = default;
};

/// What the dialogue test plays a line in. The dialogue box implements it.
class DialogTestBox {
public:
    /// Empty for a speaker it has no name for.
    virtual std::string_view SpeakerName(int speaker) const = 0;
    /// Shows the line at once.
    virtual void Open(std::string_view name, std::string_view text, const Asset<Sprite>& portrait,
                      const Asset<AudioClip>& voice, float lengthOffset) = 0;
    virtual void Close() = 0;

protected:
    ~DialogTestBox() = default;
};

}  // namespace headlong
