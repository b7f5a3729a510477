#pragma once

#include <exception>
#include <functional>

namespace headlong {

class Component;

void ReportFaultIn(const Component& component, const std::exception& fault);

/// Runs a step of a component: a method, or a function that takes it. A fault ends that step, is reported
/// with the component's path and class, and goes no further.
template <class T, class Step>
void RunGuarded(T& component, Step&& step) {
    try {
        std::invoke(step, component);
    } catch (const std::exception& fault) {
        ReportFaultIn(component, fault);
    }
}

}  // namespace headlong
