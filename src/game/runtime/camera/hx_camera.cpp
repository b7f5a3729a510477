#include "game/runtime/camera/hx_camera.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(HXCamera, Component);

}  // namespace headlong
