#pragma once

#include <cstdint>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class StagePlayer;

/// What a run through a stage carries over when the stage is loaded again. Part of `HXSaveManager`.
struct RunState {
    static inline Ref<StagePlayer> targetPlayer;  ///< The last one that was stored or restored.

    // For the next player, if it starts from a checkpoint.
    static inline float health = -1;  ///< Negative leaves it its own.
    static inline float energy = 0;
    static inline int stageCrystals = 0;
    static inline int stageTotalCrystals = 0;
    static inline int stageCores = 0;
    static inline std::uint8_t lives = 0;
    static inline std::uint8_t shieldID = 0;
    static inline int shieldHealth = 0;
    static inline bool hasSpecialItem = false;
    static inline std::uint8_t milliSeconds = 0;
    static inline std::uint8_t seconds = 0;
    static inline std::uint8_t minutes = 0;

    // The record of the run.
    static inline bool perfectRun = false;
    static inline bool guardlessRun = false;
    static inline std::uint8_t KOs = 0;
    static inline FixedArray<bool, 10> activatedDialogZones;
    static inline FixedArray<bool, 10> stageDoorFlags;

    // For the continue screen.
    static inline std::string previousStage;
    static inline Vec2 previousCheckpointPos;
    static inline std::string previousBoss;  ///< The class of the last boss to hurt the player.

    // These store "Player 1" and the clock: before a restart, after a knock-out, and as they are.
    static void Local_Restart();
    static void Local_KO();
    static void Local_SceneChange();

    /// Hands back what was stored, or starts a new record when there is no checkpoint.
    static void StageStart(Ref<StagePlayer> p);

    static void AddCrystal(StagePlayer& collector);

    /// A run begun afresh opens its doors and plays its dialogue zones again.
    static void ResetStageFlags() {
        stageDoorFlags.Fill(false);
        activatedDialogZones.Fill(false);
    }
};

}  // namespace headlong
