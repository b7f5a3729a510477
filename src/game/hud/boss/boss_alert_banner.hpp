#pragma once

#include <string_view>

#include "engine/base/event.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class SpriteRenderer;

/// How one half of the boss alert banner plays: it waits for `Go`, plays its clip, slides off to the right
/// in its last ticks and goes back to its pool.
struct BannerTiming {
    std::string_view clip;
    float slidesAfter;   ///< Ticks.
    float expiresAfter;  ///< Ticks.
};

/// What the bar and the text of the boss alert banner share. Both are drawn in the HUD's space.
class BossAlertBanner : public HXBaseObject {
public:
    static constexpr float kSlideSpeed = 50;  ///< Pixels per tick.

    float genericTimer = 0;  ///< Ticks since `Go`.
    bool activated = false;
    bool destroy = false;  ///< An early end has been asked for.
    Ref<Animator> animator;
    Ref<SpriteRenderer> spriteRenderer;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Starts it, once.
    void Go();
    /// It ends on its next step.
    void RequestDestroy() { destroy = true; }

protected:
    virtual BannerTiming Timing() const = 0;
    /// Announces the end, just before it goes back to its pool.
    virtual void AnnounceExpiry() = 0;
};

/// The stripe of the boss alert banner.
class BossAlertBar final : public StageObject<BossAlertBar, BossAlertBanner> {
public:
    static constexpr int kPoolSize = 1;

    Event<BossAlertBar&> BossAlertBarExpired;

    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }

private:
    BannerTiming Timing() const override {
        return {.clip = "BossAlertBar", .slidesAfter = 100, .expiresAfter = 113};
    }
    void AnnounceExpiry() override { BossAlertBarExpired.Fire(*this); }
};

/// The words of the boss alert banner.
class BossAlertText final : public StageObject<BossAlertText, BossAlertBanner> {
public:
    static constexpr int kPoolSize = 1;

    Event<BossAlertText&> BossAlertTextExpired;

    void ResetStaticVars() override { classID = -1; }

private:
    BannerTiming Timing() const override {
        return {.clip = "BossAlertText", .slidesAfter = 85, .expiresAfter = 100};
    }
    void AnnounceExpiry() override { BossAlertTextExpired.Fire(*this); }
};

}  // namespace headlong
