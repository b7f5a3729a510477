/*
 * Registers the sparring boss and runs its whole fight as one state.
 */
#include "game/bosses/first/blank_boss.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(BlankBoss, BossBase);

void BlankBoss::State_Intro() {
    InteractWithObjects();
    ShaderUpdate();
}

}  // namespace headlong
