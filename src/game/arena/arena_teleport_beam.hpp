#pragma once

#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SpriteRenderer;

/// The column of light that drops an arena's next foe in: it falls a thousand pixels to just under where the
/// foe will stand, flares as it lands, and drifts up and away.
class ArenaTeleportBeam final : public StageObject<ArenaTeleportBeam> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr int STATE_FALLING = 0;
    static constexpr int STATE_LANDED = 1;

    Array<Asset<Sprite>> sprites;  ///< Falling, then landed.
    Asset<AudioClip> sfxSpawn;     ///< As it lands.
    float endY = 0;
    int state = STATE_FALLING;

    static void Describe(Description<ArenaTeleportBeam>& type);
    void CheckContent(const Node& where) const override;

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
