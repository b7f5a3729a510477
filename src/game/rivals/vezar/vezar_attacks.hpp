#pragma once

#include "game/player/moves/attack_rows.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {

/// How hard Vezar's blows strike whoever of another faction touches his `hbAttack`, as the rival and as the
/// ally alike.
namespace VezarAttacks {
inline constexpr AttackValues kGroundPound{4, 5, 5, {0, -12}, HXAudio::SFX_HIT_HEAVY};
inline constexpr AttackValues kJab{4, 3, 5, {6, 0}, HXAudio::SFX_HIT_HEAVY};
inline constexpr AttackValues kDashPunch{8, 5, 15, {12, 0}, HXAudio::SFX_HIT_HEAVY};
inline constexpr AttackValues kHookPunch{2, 3, 3, {0, 0}, HXAudio::SFX_HIT_DEEP};
}  // namespace VezarAttacks

}  // namespace headlong
