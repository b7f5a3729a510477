#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/text/text_mesh.hpp"

namespace headlong {

/// The strip that tells the player that the game could not be saved, and so that what has been played since
/// would be lost with the program. Every scene has one, which shows for a while after any save has failed,
/// whatever made it: the map, the classic board, the results or a pause menu; a new game's slot on the file
/// select shows the same strip on its card instead. A photo, the settings or the bindings that could not be
/// written are told on the same strip, in their own words.
class SaveFailureNotice final : public Component {
public:
    float duration = 360;  ///< Ticks of real time, so that a paused game shows it too.
    Ref<Object> strip;     ///< What is shown.
    Ref<TextMesh> text;    ///< Says what was lost; as authored for the game.
    std::string photoText;
    std::string settingsText;

    static void Describe(Description<SaveFailureNotice>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    bool Shows() const;

private:
    float timeLeft = 0;
    std::string gameText;
};

}  // namespace headlong
