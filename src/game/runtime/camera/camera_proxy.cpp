/*
 * Makes an object whose pose and body both start at `at`, so they agree before the body's first
 * step.
 */
#include "game/runtime/camera/camera_proxy.hpp"

#include "engine/scene/world.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

Ref<HXBaseObject> MakeCameraProxy(Vec2 at) {
    const Ref<Object> proxy = CreateObject("Camera Proxy");
    proxy->SetPosition(at);
    const Ref<HXBaseObject> body = proxy->Add<HXBaseObject>();
    body->position = at;
    return body;
}

}  // namespace headlong
