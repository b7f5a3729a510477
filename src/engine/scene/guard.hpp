#pragma once

#include <cstdint>
#include <exception>
#include <functional>

namespace headlong {

class Component;

void ReportFaultIn(const Component& component, const std::exception& fault);

/// The step of a component that is running now. Between steps its serial is 0 and it is of no component.
/// Requests that must not be overwritten by the same step tell steps apart by it.
struct RunningStep {
    std::uint64_t serial = 0;
    const Component* of = nullptr;
};
const RunningStep& CurrentStep();

/// Marks a new step for as long as it lives; a step run inside another hands back to the outer one.
class StepScope {
public:
    explicit StepScope(const Component& component);
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    RunningStep outer;
};

/// Runs a step of a component: a method, or a function that takes it. A fault ends that step, is reported
/// with the component's path and class, and goes no further.
template <class T, class Step>
void RunGuarded(T& component, Step&& step) {
    const StepScope scope(component);
    try {
        std::invoke(step, component);
    } catch (const std::exception& fault) {
        ReportFaultIn(component, fault);
    }
}

}  // namespace headlong
