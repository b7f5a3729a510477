#pragma once

#include <string_view>

#include "engine/scene/component.hpp"

namespace headlong {

class AudioSource;

/// Has the audio source of its object pause with the stage.
class AudioCheck final : public Component {
public:
    static constexpr bool kAddedByCode = true;  ///< `CreateSource` puts one beside each source that it makes.

    Ref<AudioSource> audioChannel;

    /// A new child of `parent` with a source that pauses with the stage.
    static Ref<AudioSource> CreateSource(std::string_view name, Ref<Object> parent);

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
