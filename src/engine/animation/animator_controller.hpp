#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/asset.hpp"

namespace headlong {

class Node;
class ValueType;
struct MethodInfo;

/// The keys of one field in one clip. Times are in ticks, ascending.
struct Track {
    int property = 0;  ///< Index into the controller's `properties`.
    bool blends = false;
    std::vector<float> times;
    std::vector<const Node*> sources;  ///< Empty for a track of sprites, whose values are ready-made.

    /// The keyed values as the field's own type. Classes that share a controller may differ in that.
    const std::vector<std::shared_ptr<void>>& ValuesAs(const ValueType& type) const;

    mutable std::vector<std::pair<const ValueType*, std::vector<std::shared_ptr<void>>>> valuesByType;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    const Node* source = nullptr;  ///< `[time, method, arguments...]`.

    /// Its arguments as that method's parameters take them.
    const std::vector<std::shared_ptr<void>>& ArgumentsFor(const MethodInfo& receiver) const;

    mutable std::list<std::pair<const MethodInfo*, std::vector<std::shared_ptr<void>>>> argumentsByMethod;
};

struct Transition {
    enum class Test { IsSet, IsClear, Above, Below };
    struct Condition {
        int parameter;
        Test test;
        float threshold = 0;
    };

    int target = 0;
    bool atEnd = false;
    std::vector<Condition> conditions;
};

/// A state and its clip.
struct AnimatorState {
    std::string name;
    float length = 1;  ///< Ticks.
    bool loops = false;
    float speed = 1;
    int speedParameter = -1;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;  ///< By time.
    std::vector<Transition> transitions;

    bool Keys(int property) const;
};

struct AnimatorParameter {
    std::string name;
    float initial = 0;
    bool isTrigger = false;
};

/// A set of named states, which content defines in an `animators:` section; see docs/content.md.
struct AnimatorController {
    static constexpr float kTicksPerSecond = 60;

    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorParameter> parameters;
    /// What its clips key, such as "hbAttack.enabled" or "Arm:object.angle".
    std::vector<std::string> properties;

    /// -1 when there is none.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
};

}  // namespace headlong
