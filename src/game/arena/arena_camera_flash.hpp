#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXDialog;
class PlayerDialog;

/// The arena's crowd: camera flashes pop among the stands as fast as the crowd is excited, and its roar
/// swells and fades with it. The hero's travel across the ring, a hurt, a knock-out and the win raise it; the
/// spawner raises it at each round. The announcer calls out a knock-out.
class ArenaCameraFlash final : public Component {
public:
    static constexpr int kFlashSlots = 64;
    static constexpr float kLeastExcitement = 10;
    static constexpr float kMostExcitement = 300;

    Array<Ref<Object>> layerReference;  ///< One for each row of the stands: the flashes take its layer.
    Array<float> offset;                ///< Each row's middle, in y.
    Array<float> height;                ///< Half each row's height.
    Ref<Object> pfFlash;                ///< A template.
    Ref<PlayerDialog> dialogBox;
    Ref<HXDialog> dialogSystem;
    Array<int> voicePlayerKO;  ///< Lines of the scene's first conversation.
    Array<int> voiceBossKO;
    Array<int> voiceIdle;
    Array<int> voicePerfectRun;
    Asset<AudioClip> sfxCrowd;  ///< Looped.
    float soundHeight = 2400;   ///< With the view's top this far below 0 the crowd falls silent.

    Ref<AudioSource> audioChannel;
    Array<Ref<Object>> flashes = Array<Ref<Object>>(kFlashSlots);
    int currentFlash = 0;
    Array<float> flashTimer = Array<float>(3);
    float crowdExcitementLevel = kLeastExcitement;
    float crowdVolume = 0;
    float distanceCheckTimer = 0;  ///< Ticks.
    float previousDistance = 0;    ///< The hero's x at the last look.
    bool victory = false;
    bool flagPlayerKO = false;

    static void Describe(Description<ArenaCameraFlash>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void LateTick() override;

    void AnnouncerUpdate();
    void Dialog(int scene, int line);

private:
    void PopFlashes();
    void ShrinkFlashes();
    void FollowTheHero();
    void SetVolume();
    void KeepTheStripClear();
};

}  // namespace headlong
