// The hero's companions, who jump into the last fight: each of the other three at her point of the cycle,
// and Dizuz against the holograms.
#include "game/bosses/zazivire/zazivire.hpp"
#include "game/player/assists/assist_dadaz.hpp"
#include "game/player/assists/assist_dizuz.hpp"
#include "game/player/assists/assist_rerir.hpp"
#include "game/player/assists/assist_vadod.hpp"
#include "game/player/assists/assist_zeriv.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// The fight's attack states ask TryAssist whether a companion may come, and then call her Assist_
// method, which spawns her through CallIn and hands her this boss by Activate. BuildRoster must
// have run first, since an empty roster turns every request down. Dizuz is outside that gate:
// CastHologram calls him directly.
constexpr float kVadodOffCentre = 250;
constexpr float kRerirBehind = 100;

// Gives null when T is not registered, so callers test the result before they use it. The entry
// point lies kEntryDepth under the arena's lower edge.
template <class T>
Ref<T> CallIn(float x, AssistCaller& boss) {
    if (!T::IsRegistered()) return nullptr;
    const Ref<T> assist = T::Spawn(x, boss.minY - AssistCaller::kEntryDepth);
    return assist;
}

template <class T>
void RemoveAll() {
    if (!T::IsRegistered()) return;
    for (T& assist : T::Active()) HXStage::DestroyStageObject(&assist);
}

}  // namespace

// Never the hero's own kind, and never Dizuz.
void Zazivire::BuildRoster() {
    assistRoster.clear();
    // Matches no index, so a hero without a case below shows no picture and, with the roster left
    // empty, gets no companion.
    int picture = -1;
    switch (HXSaveManager::character) {
        case HXCharacterID::ZERIV:
            assistRoster = {Assist::Dadaz, Assist::Vadod, Assist::Rerir};
            picture = 0;
            break;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV:
            assistRoster = {Assist::Dadaz, Assist::Rerir, Assist::Zeriv};
            picture = 1;
            break;
        case HXCharacterID::DADAZ:
            assistRoster = {Assist::Vadod, Assist::Rerir, Assist::Zeriv};
            picture = 2;
            break;
        case HXCharacterID::RERIR:
            assistRoster = {Assist::Dadaz, Assist::Zeriv, Assist::Vadod};
            picture = 3;
            break;
        default: break;
    }
    const std::span<Object* const> pictures = players->Children();
    // The children of players must stand in the order of the numbers above: 0 for Zeriv, 1 for
    // Vadod or Diziradav, 2 for Dadaz, 3 for Rerir.
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) pictures[i]->SetActive(i == picture);
}

// Only answers and spawns nothing. EndDash raises assistActive once a dash series is complete.
bool Zazivire::TryAssist(Assist who) const {
    if (!assistActive || !targetPlayer || targetPlayer->IsKOd()) return false;
    return std::ranges::find(assistRoster, who) != assistRoster.end();
}

void Zazivire::AdvanceAssist() {
    if (++assistId >= static_cast<int>(assistRoster.size())) assistId = 0;
}

// On the laser's line below the eye, so that her boost runs up it; the laser waits for her only once she
// is there.
void Zazivire::Assist_Zeriv() {
    const Vec2 eye = Eye();
    // The beam falls at 45 degrees, so the drop from the eye to her entry height is also her
    // distance aside: 400 down means 400 across.
    const float h = eye.y - minY + kEntryDepth;
    const float x = direction == FACING_RIGHT ? eye.x + h : eye.x - h;
    const Ref<AssistZeriv> zeriv = CallIn<AssistZeriv>(x, *this);
    if (!zeriv) return;
    // Set only once she exists, because State_AngelLaserDiagonal does not move on while it is
    // true.
    waitingForAssist = true;
    zeriv->Activate(*this);
}

void Zazivire::Assist_Vadod() {
    if (const Ref<AssistVadod> vadod = CallIn<AssistVadod>(Lerp(minX, maxX, 0.5f) + kVadodOffCentre, *this))
        vadod->Activate(*this);
}

void Zazivire::Assist_Dadaz() {
    if (const Ref<AssistDadaz> dadaz = CallIn<AssistDadaz>(targetPlayer->position.x, *this))
        dadaz->Activate(*this);
}

// Behind the boss, facing as it does.
void Zazivire::Assist_Rerir() {
    const float x = position.x + (direction == FACING_LEFT ? kRerirBehind : -kRerirBehind);
    const Ref<AssistRerir> rerir = CallIn<AssistRerir>(x, *this);
    if (!rerir) return;
    rerir->direction = direction;
    rerir->Activate(*this);
}

void Zazivire::Assist_Dizuz() {
    // A fifth of the way from the hero to the boss: with her at 100 and it at 600, he enters at
    // 200.
    const float x = (4 * targetPlayer->position.x + position.x) / 5;
    if (const Ref<AssistDizuz> dizuz = CallIn<AssistDizuz>(x, *this)) dizuz->Activate(*this);
}

void Zazivire::SendAssistsAway() {
    if (AssistVadod::IsRegistered()) {
        for (AssistVadod& vadod : AssistVadod::Active()) {
            // The disc is reached through its owner, so it goes before her.
            if (vadod.vadodJumpDisc) HXStage::DestroyStageObject(vadod.vadodJumpDisc);
            HXStage::DestroyStageObject(&vadod);
        }
    }
    RemoveAll<AssistZeriv>();
    RemoveAll<AssistDadaz>();
    RemoveAll<AssistRerir>();
    waitingForAssist = false;
}

}  // namespace headlong
