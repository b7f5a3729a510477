#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;

/// Opens the menu that the scene was loaded for, by `HXSaveManager::menuToLoad`, with its music, and fades
/// the scene in unless the menu brings its own opening.
class MenuSpawner final : public Component {
public:
    static constexpr float kFadeSpeed = 0.05f;

    Array<Ref<Object>> menuList;  ///< Templates, by the value of `menuToLoad`; an entry may be empty.
    Array<Asset<AudioClip>> menuMusicList;  ///< Started with the entry of the same index; may be empty.
    int defaultMenu = 0;                    ///< The entry opened for a value that has none.

    static void Describe(Description<MenuSpawner>& type);

    void Begin() override;

    /// The entry for a value of `menuToLoad`: its own, or the default one.
    int EntryFor(int value) const;
    Ref<Object> openedMenu;  ///< The copy made at the start.
};

}  // namespace headlong
