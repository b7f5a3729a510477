#pragma once

#include <cstdint>
#include <string>

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class Renderer;
class SpriteRenderer;

/// Where the story goes next: the three missions lie on cards that turn on a carousel. A chosen card slides
/// aside while its briefing slides in and asks to start or go back. It cannot be closed, only paused from;
/// a mission once started raises its story flag and wipes into its scene.
class MenuMission final : public MapMissionMenu {
public:
    static constexpr int kMissions = 3;       ///< The selection wraps at three, whatever the number of cards.
    static constexpr float kFirstDelay = 40;  ///< Ticks before a menu that has just appeared takes input.
    static constexpr float kInputDelay = 15;
    static constexpr float kGoTicks = 40;
    static constexpr float kTransitionTicks = 30;
    static constexpr float kWipeSpeed = 48;
    static constexpr float kRingDrop = 200;
    static constexpr float kArrowKick = 32;
    static constexpr float kArrowReturn = 2;  ///< Units per tick.
    static constexpr float kCardAlphaPerDepth = 0.05f;
    static constexpr float kCardDepthScale = 10;
    static constexpr float kCardDepthBase = 5;
    static constexpr Vec2 kCardsAt{320, -168};
    static constexpr Vec2 kChosenAt{160, -160};
    static constexpr float kCardsAwayY = -584;
    static constexpr float kPanelAwayX = 704;
    static constexpr float kPanelOpenX = 320;
    static constexpr float kHighlightCycle = 120;  ///< Degrees per tick: white to blue and back in 3 ticks.
    static constexpr float kFlashTicks = 30;
    static constexpr int OPTION_START = 0;
    static constexpr int OPTION_BACK = 1;
    static constexpr int kLockedMission = 2;

    HXObjectState state;
    int mission = 0;
    Array<Ref<SpriteRenderer>> missionSprites;  ///< The cards; their number is N.
    Array<Ref<Object>> clearStamps;
    Array<int> missionStoryFlag;   ///< Raised to at least 1 as the mission starts.
    Array<int> missionEndingFlag;  ///< Set once it is cleared.
    Array<std::string> missionScene;
    bool vadodLock = false;  ///< Vadod must clear the first mission before the third.
    bool firstAppearance = true;
    Array<Ref<Object>> ring;  ///< Decorations that rise into place.
    Vec2 cardStartPosition;
    Vec2 cardDepth;  ///< Radii of the carousel.
    Array<Vec2> cardStart;
    Array<float> cardRotation;  ///< Degrees.
    Array<Ref<Renderer>> ringRenderer;
    Array<Vec3> ringOrigin;
    Ref<Object> rightArrow;
    Ref<Object> leftArrow;
    Vec3 rightArrowOrigin;
    Vec3 leftArrowOrigin;
    float genericTimer = 0;
    Ref<Object> infoPanel;
    Ref<Object> lockSprite;
    Array<Ref<Object>> showIfLocked;
    Array<Ref<Object>> hideIfLocked;
    Ref<MenuCursor> cursor;
    Ref<Object> highlight;
    Array<Ref<Object>> confirmationLabels;  ///< Start, back.
    int selectedOption = OPTION_START;
    bool vadodLockActive = false;

    static void Describe(Description<MenuMission>& type);

    void Begin() override;
    void Tick() override;
    bool Busy() const override;
    bool TakesCancel() const override;

    void State_SelectMission();
    void State_MissionConfirm();
    void State_Go();
    void State_Transition();
    void State_Move();
    void State_Flash();
    void Action_ShowInfoPanel();

    bool Cleared(int i) const;

private:
    int CardCount() const { return missionSprites.Count(); }
    float Step() const;
    void TurnCards();
    void SpringArrows();
    void Turn(int by);
    void ChooseMission();
    void ReturnToSelection(float timer);
    void StartMission();
    void ShowArrows(bool shown);
    void PointAt(int option);
    void SetRingMaterial(int material);

    std::int64_t cancelledInFrame = -1;  ///< When cancel last backed out of a question.
};

}  // namespace headlong
