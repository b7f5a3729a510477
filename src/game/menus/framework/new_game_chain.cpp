/*
 * Gathers the members first and calls them afterwards, so that a member may change the scene's
 * objects without disturbing the visit.
 */
#include "game/menus/framework/new_game_chain.hpp"

#include "engine/scene/world.hpp"

namespace headlong {

void CloseNewGameChain(bool saved) {
    Array<NewGameChainMember*> members;
    VisitAll<NewGameChainMember>([&](NewGameChainMember& member) { members.push_back(&member); },
                                 Inactive::Include);
    for (NewGameChainMember* member : members) member->NewGameSaved(saved);
}

}  // namespace headlong
