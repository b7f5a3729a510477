#pragma once

namespace headlong {

/// For the menus of the new-game chain (game mode, character, difficulty) and the file select beneath
/// them. The menu that saves the new game tells each of them, so that the chain closes and the file
/// select shows the slot as it now is.
class NewGameChainMember {
public:
    /// `saved` is false when the slot could not be written, which the file select shows on the slot.
    virtual void NewGameSaved(bool saved) = 0;

protected:
    ~NewGameChainMember() = default;
};

/// Tells every member in the scene, inactive ones too.
void CloseNewGameChain(bool saved);

}  // namespace headlong
