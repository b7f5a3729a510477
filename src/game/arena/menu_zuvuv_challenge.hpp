#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class MenuArena;
class PlayerDialogZone;

/// The arena's first screen until its opening challenges are won: a column of their slots under the roar of
/// the crowd, which scrolls to the next slot not yet won and, with no press needed, starts it after a pause.
/// Before the last one its host has a word, until that challenge is won. With every slot won, the arena's
/// menu takes its place.
class MenuZuvuvChallenge final : public Component {
public:
    static constexpr int DIALOG_CHALLENGE_ID = 4;
    static constexpr float kScrollAfter = 40;  ///< Ticks before the column moves to the next slot.
    static constexpr float kStartAt = 180;     ///< Ticks before the challenge starts.
    static constexpr float kWaitForVoicesFrom = 150;
    static constexpr float kCrowdRise = 0.014f;  ///< Of the sound volume, per tick.
    static constexpr float kCrowdFall = 0.004f;
    static constexpr float kColumnRate = 20;  ///< The column's ease, slower than the menus'.

    HXObjectState state;
    Array<Ref<Object>> challengeSlots;   ///< In a column, the first at the top.
    Array<int> slotID;                   ///< The challenge whose record marks the slot as won.
    Array<std::string> challengeScene;   ///< Any name: one that is no scene leads to the error menu.
    Array<int> challengeSpawnID;         ///< Written to `currentArenaChallenge`.
    int currentChallenge = -1;           ///< The last slot won, then the slot that is started.
    Ref<Object> arenaMenu;               ///< A template of the arena's menu.
    Ref<PlayerDialogZone> playerDialog;  ///< Before the last slot.
    Asset<AudioClip> sfxCrowd;
    Ref<AudioSource> audioChannel;
    Vec2 menuPosition;
    float genericTimer = 0;  ///< Ticks.

    static void Describe(Description<MenuZuvuvChallenge>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Challenge();
    void State_Transition();
    void UpdateMenuPosition();

    int LastSlot() const { return challengeSlots.Count() - 1; }

private:
    float SlotY(int slot) const;
    void StartCrowd();
    void SetCrowdVolume(float volume);
    float CrowdVolume() const;

    bool started = false;
};

}  // namespace headlong
