#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXHudMaster;
class HXPlayer;
class Node;
class SpriteRenderer;
class Zazivire;

/// The walk into the last arena: at three lines the ground rumbles and the music stops, then it rumbles
/// again under a low drone, then the cover over the sky fades and the way in opens, while the light turns
/// red. On a retry of the fight already under way it skips all that: the hero stands in the arena with a
/// fresh stage's lives, and the boss rises at once.
class BF5BossIntro final : public Component {
public:
    static constexpr int kFramesToWait = 3;  ///< After the objects are registered.
    static constexpr float kFirstShake = 20;
    static constexpr float kSecondShake = 40;
    static constexpr int kRetryLives = 2;
    static constexpr int kPotionUnitsPerStock = 4;

    Ref<HXHudMaster> hud;
    Ref<Object> playerSpawnPos;  ///< Where a retry puts the hero, in the arena.
    Ref<Zazivire> boss;
    float shake1 = 0;    ///< X lines, in order, of the first rumble,
    float shake2 = 0;    ///< the second,
    float unhideBG = 0;  ///< and of the cover's fade.
    Asset<AudioClip> sfxShake;
    Asset<AudioClip> bgmRumble;
    Ref<SpriteRenderer> hidebg;
    Color hideCol;
    Ref<Object> entrance;  ///< Switched on once the cover has gone.

    HXObjectState state;
    Ref<HXPlayer> targetPlayer;
    float timer = 0;
    float lightingTimer = 0;
    bool changeLight = false;
    int frameCount = kFramesToWait;

    static void Describe(Description<BF5BossIntro>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_1();
    void State_2();
    void State_3();
    void State_4();
    void State_Done() {}

private:
    void QuickRetry();
    void GiveBackLives(HXPlayer& player) const;
    void ChangeLight();
};

}  // namespace headlong
