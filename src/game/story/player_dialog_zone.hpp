#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/hud/dialog_zone.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/trigger_rect.hpp"

namespace headlong {

class CutsceneDialog;
class HXDialog;
class PlayerDialog;

/// A stretch of stage where a short conversation plays once a run, while play goes on: when the hero comes
/// into it, its lines go one by one into the dialogue box, or a scrolling log opens instead.
class PlayerDialogZone final : public DialogZone {
public:
    static constexpr int kLateOrder = 10;  ///< After the objects have moved.
    static constexpr float kArmedWithoutPlayer = 9999;

    Vec2 range;      ///< Half the size.
    int zoneID = 0;  ///< Its seen flag in the run, 0 to 9.
    Ref<PlayerDialog> dialogBox;
    Ref<HXDialog> dialogSystem;
    Ref<CutsceneDialog> menuCutscene;  ///< A template: the log opens in place of the box.
    bool playInClassicMode = false;
    Array<DialogCall> dialogSequence;
    bool checkForShips = false;  ///< A flying segment's ship sets it off too.
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    bool playerInRange = false;  ///< It has fired.
    int currentLine = 0;         ///< Of `dialogSequence`: the call handled last.

    static void Describe(Description<PlayerDialogZone>& type);

    void Begin() override;
    void LateTick() override;

    void SetRange(float rangeX, float rangeY) override { SetRange(Vec2(rangeX, rangeY)); }
    void SetRange(Vec2 r);
    void Reset();
    void StartDialog();
    void Dialog(int scene, int line);

private:
    void PlaceEdges();
    bool PlayerInside() const;
    bool ShipInside() const;
};

}  // namespace headlong
