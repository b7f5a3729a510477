#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;
class HXCheckpoint;

/// A telescoping column of stacked drums on the deck. Its switches set how far it reaches; it slides there,
/// lifting or lowering whoever stands on its top, and lands with a slam.
class ASColumn final : public StageObject<ASColumn> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kPieceStep = 32;    ///< Pixels between pieces, collapsed.
    static constexpr float kPieceReach = 128;  ///< Pixels between pieces, fully drawn out.
    static constexpr float kBase = 80;         ///< The bottom piece's height over the column's foot.

    Ref<Object> pfColumnPiece;  ///< A template.
    int numberOfPieces = 4;
    float yOffset = 0;    ///< Pixels drawn out; authored, where it starts.
    float moveSpeed = 4;  ///< Pixels per tick.
    Array<Ref<Object>> parts;
    float targetOffset = 0;
    Ref<HXCheckpoint> checkpoint;
    float checkpointOffset = 0;  ///< Where it starts when the stage starts again at `checkpoint`.
    Asset<AudioClip> sfxMove;    ///< Looped while it moves.
    Asset<AudioClip> sfxSlam;

    static void Describe(Description<ASColumn>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void UpdateAudio();

private:
    void Move();
    void Lay();
    void Carry(float dy);

    Ref<Collider> colliderPlatform;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
