#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXChildSprite;
class Sprite;

/// A heavy plug that hangs over its socket. Heroes standing on it weigh it down; once it meets the socket it
/// lights, throws sparks and stays powered. It never rises again. One that `sinksOnceRidden` is a ride down a
/// shaft rather than a weight to hold: once a hero has stood on it, it goes on into its socket by itself, so
/// that a hero who jumps about on it, or steps off it before it is in, still finds what it powers.
class GOPowerPlug final : public StageObject<GOPowerPlug> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSocketDepth = 36;  ///< Pixels: the plug's lowest y over its socket's.
    static constexpr float kTopSpeed = 12;     ///< Pixels per tick, downward.

    Ref<Object> socket;
    Ref<HXChildSprite> light;  ///< The lamp on the plug, which turns once powered.
    Asset<Sprite> powerOnSprite;
    int playerWeight = 0;  ///< Heroes standing on it this tick.
    Asset<AudioClip> sfxPowerOn;
    Ref<Collider> colliderPlatform;
    bool sinksOnceRidden = false;
    bool ridden = false;  ///< A hero has stood on it.
    bool powerOn = false;

    static void Describe(Description<GOPowerPlug>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// Puts it powered into its socket without a sound, sparks or shake, as a restart finds it.
    void ForceOn();

    float Bottom() const;

private:
    void ShowPowered();
    void PowerOn();
};

}  // namespace headlong
