#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// Keeps, for the editing of a scene, which of its parts were switched on. It does nothing in play.
class EditInIsolation final : public Component {
public:
    Array<bool> _wasEnabled;

    static void Describe(Description<EditInIsolation>& type);
};

}  // namespace headlong
