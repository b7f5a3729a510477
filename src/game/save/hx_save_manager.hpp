#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_music_track.hpp"
#include "game/save/items.hpp"
#include "game/save/menu_state.hpp"
#include "game/save/name_tables.hpp"
#include "game/save/progress.hpp"
#include "game/save/run_state.hpp"
#include "game/save/settings.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {

/// The front door to everything that outlives a scene. Each job is one of its bases, with a header of its
/// own. Every scene has one: the first stays for good, and later ones reread the settings and go.
class HXSaveManager final : public Component,
                            public Badges,
                            public Items,
                            public MenuState,
                            public NameTables,
                            public Progress,
                            public RunState,
                            public Settings,
                            public SlotData {
public:
    static constexpr int kBeginOrder = BeginOrder::kSaveManager;

    static inline Ref<HXSaveManager> currentSave;

    std::string nextScene;  ///< What "Loading" is to load.

    void Create() override;
};

}  // namespace headlong
