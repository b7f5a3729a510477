#pragma once

#include "engine/audio/tone.hpp"

namespace headlong {

/// The tones of a made-up voice, from `{say: hi ya, pitch: [260, 340], length: 0.4, volume: 0.5}`.
/// The syllables share the length equally, and the pitch glides across them all.
Array<Tone> ReadSpeech(const Node& definition);

}  // namespace headlong
