#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class MenuClassic;
class MenuShop;

/// What the stage panel needs of the world map's dialogue box, which derives from it.
class MapDialogBox : public Component {
public:
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
};

/// What the stage panel needs of a hub's shopkeeper, which derives from it: its wares, name and picture.
class MapShopkeeper : public Component {
public:
    virtual void StockShop(MenuShop& shop) const = 0;
};

/// What the classic map needs of its shop hub, which derives from it: the map gives it the stock it sells.
class ClassicMapShop : public Component {
public:
    Ref<MenuClassic> parentMenu;
};

}  // namespace headlong

namespace headlong {

class MenuWorldMap;

/// What the world map needs of its pause menu, which derives from it: the map it opened from.
class MapPauseMenu : public Component {
public:
    Ref<MenuWorldMap> worldMap;
};

/// What the world map needs of a missions menu, which derives from it.
class MapMissionMenu : public Component {
public:
    /// It is sliding, moving its cursor or starting a mission: pausing waits.
    virtual bool Busy() const = 0;
    /// It answers cancel itself, as a mission's question does: cancel then pauses nothing.
    virtual bool TakesCancel() const { return false; }
};

}  // namespace headlong
