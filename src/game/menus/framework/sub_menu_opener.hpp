#pragma once

#include "engine/scene/object.hpp"

namespace headlong {

/// A menu that opens another in its place and waits while its `targetMenu` is set. The menu that it
/// opened may clear it to hand control back before it has finished leaving.
class SubMenuOpener {
public:
    Ref<Object> targetMenu;

protected:
    ~SubMenuOpener() = default;
};

}  // namespace headlong
