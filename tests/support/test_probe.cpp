/*
 * Notes each hook's name before running the test's callback, so a callback finds its own hook
 * already in `hooks`.
 */
#include "support/test_probe.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(TestProbe, HXBaseObject);

void TestProbe::ObjectCreated() {
    StageObject::ObjectCreated();
    hooks += "created ";
    if (whenCreated) whenCreated();
}

void TestProbe::OnDeactivation() {
    hooks += "off ";
    if (whenDeactivated) whenDeactivated();
}

}  // namespace headlong
