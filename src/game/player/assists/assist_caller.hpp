#pragma once

#include "engine/base/ref.hpp"

namespace headlong {

class HXBaseEnemy;
class HXPlayer;
class Object;

/// A boss against whom the player's companions are called in: a second base of its class, beside whatever
/// base makes it a boss, which describes `minY` and `eyeLaserPos` with its own fields. It spawns each one
/// `kEntryDepth` below its arena and calls her `Activate`.
class AssistCaller {
public:
    static constexpr float kEntryDepth = 128;

    float minY = 0;           ///< The height of the arena's floor.
    Ref<Object> eyeLaserPos;  ///< What Zeriv rams.

    bool waitingForAssist = false;  ///< Cleared by Zeriv's burst and by Rerir's attack.
    bool despawnDog = false;        ///< Sends Dadaz away.

    /// The boss itself, whom the assists strike and face.
    virtual HXBaseEnemy& Body() = 0;
    /// The assists fight on this player's side.
    virtual HXPlayer& AssistedPlayer() const = 0;

protected:
    ~AssistCaller() = default;
};

}  // namespace headlong
