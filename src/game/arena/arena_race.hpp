#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/hx_stage_wrapper.hpp"

namespace headlong {

class AudioClip;
class HXHudDigit;
class ItemGoalLine;
class MenuText;
class PlayerBoss;
class Sprite;
class SpriteRenderer;

/// A race of several laps round a looping track against rival racers: a traffic-light countdown starts the
/// music, a counter and a header that slides across at each new lap keep the count, and a bar shows where
/// each racer is. The goal opens on the last lap; a rival who finishes first wins, and the goal then
/// defeats the hero. Winning without attacking or guarding earns a badge.
class ArenaRace final : public LapRace {
public:
    static constexpr int kGoodSportBadge = 61;
    static constexpr float kHeaderTicks = 100;  ///< In each of showing and leaving.
    static constexpr float kHeaderEase = 10;    ///< Ticks per share of the gap.

    enum HeaderState { HEADER_PARKED, HEADER_SHOWING, HEADER_LEAVING };

    Ref<ItemGoalLine> goal;
    Array<Asset<Sprite>> rivalIcons;  ///< One for each rival.
    int numberOfLaps = 1;
    float lapLength = 0;
    Asset<Sprite> distanceMeterSprite;
    Ref<HXStageWrapper> wrapperStart;  ///< With `wrapperFinish`, bounds one lap in x.
    Ref<HXStageWrapper> wrapperFinish;
    float lightDuration = 180;  ///< Unscaled ticks of the countdown.
    Array<Ref<SpriteRenderer>> trafficLights;
    Array<Asset<Sprite>> lightSprites;  ///< The phases, in order.
    Ref<Object> pfHudDistance;
    Ref<HXHudDigit> pfHudDistanceMarker;
    Ref<Object> pfHudRivalMarker;
    Ref<Object> pfHudLap;
    Ref<Object> pfHudHeader;
    Ref<Object> pfHudHeaderShadow;
    Array<Asset<AudioClip>> sfxCountdown;  ///< One for each change of the lights.
    Asset<AudioClip> bgmRace;

    Array<Ref<PlayerBoss>> bossRef;
    int previousLap = 0;
    int biggestLap = 1;  ///< The furthest lap reached.
    bool goodSportBadge = true;
    float lightTimer = 0;
    int lastLight = 0;
    Ref<Object> hudDistance;
    Ref<HXHudDigit> hudDistanceMarker;
    Array<Ref<Object>> hudRivalMarker;
    Ref<Object> hudLap;
    Ref<MenuText> hudLapText;
    Ref<MenuText> hudHeader;
    Ref<MenuText> hudHeaderShadow;
    HeaderState headerState = HEADER_PARKED;
    float headerTimer = 0;

    static void Describe(Description<ArenaRace>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void NextLap() override;

    /// From 0 at the start of lap 1 to 1 at the end of the last, for a racer at `x` on lap `lap`.
    float Progress(int lap, float x) const;
    /// The phase that the lights show at `lightTimer`.
    int LightPhase() const;

private:
    void ShowHud(bool shown) const;
    void CountDown();
    void PlaceMarkers();
    void ShowLap() const;
    void OpenTheGoal() const;
    void SlideHeader();
    void ShowHeaderText() const;
    void JudgeSportsmanship();

    Ref<Object> headerObject;  ///< The copy of `pfHudHeader`, which slides.
};

}  // namespace headlong
