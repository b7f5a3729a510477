#pragma once

#include <optional>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/base/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BeanStalkSeed;
class Object;

enum class BeanStalkElementType { Node, Segment };
DESCRIBE_ENUM(BeanStalkElementType, Node, Segment)

/// One part of a bean stalk: a stem piece that stretches upward, or a node that pops open as a ledge, with
/// the stage objects it carries and the parts that grow from it.
class BeanStalkElement final : public Component {
public:
    Array<Ref<Object>> childElementObjects;
    BeanStalkElementType beanStalkElementType = BeanStalkElementType::Node;
    float segmentLength = 48;  ///< Pixels of a grown stem piece.
    float growthFactor = 0;    ///< A node's scale, or a stem piece's height in pictures.
    bool isGrowing = false;
    bool isInitiated = false;
    bool hxBaseObjectsAssociatedValidated = false;
    std::optional<Array<Ref<BeanStalkElement>>> childElements;
    Array<Ref<HXBaseObject>> hxBaseObjectsAssociated;

    static void Describe(Description<BeanStalkElement>& type);

    int GetChildStalkElementsLength() const { return childElements ? childElements->Count() : -1; }
    Ref<BeanStalkElement> GetChildStalkElementAt(int index) const;
    /// Gathers the parts below it. A part already gathered is not taken again, so that two parts that name
    /// each other cannot make the stalk endless.
    void InitiateChildElementHierarchy();
    bool ValidateAssociatedHXBaseObjects();
    void SetActivationOfSegmentAndAssociatedHXBaseObjects(bool active);
};

/// A bean stalk that grows out of the forge's floor, part by part, when a hero comes near or once its seed
/// is planted; a stalk whose seed's lock gives up its fish is blown apart and may grow again.
class BeanStalk final : public StageObject<BeanStalk> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSeedReach = 32;  ///< Pixels across within which a seed with no lock is planted.
    static constexpr float kSeedDepth = 64;  ///< Pixels up or down.
    static constexpr float kCallbackHold = 120;
    static constexpr float kCancelShake = 20;
    static constexpr float kNextPartAt = 0.95f;  ///< Of a stem piece's growth.

    Ref<Object> baseSegmentObject;
    float segmentHeight = 0;  ///< Pixels of a stem piece's picture at scale 1.
    float growSpeed = 1;      ///< Scale units per tick.
    Ref<BeanStalkElement> baseSegment;
    bool segmentsReceived = false;
    bool segmentsValidated = false;
    bool shrunkAtStart = false;
    bool growing = false;
    bool proximityTriggered = true;
    float proximity = 64;
    Ref<BeanStalkSeed> seed;
    Asset<AudioClip> sfxGrow;
    Asset<AudioClip> sfxCancel;

    static void Describe(Description<BeanStalk>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
    void OnActivation() override;
    void OnDeactivation() override;

    void StartGrowing();

private:
    void CreateStalkHierarchy();
    void ValidateStalkHierarchy();
    void SetActivationForNonValidStalkSegments(bool active);
    void TendTheSeed();
    void Destroy();
    void ShrinkPlatforms(bool explode);
    void GrowPlatforms();
    void GrowPart(BeanStalkElement& part);
};

}  // namespace headlong
