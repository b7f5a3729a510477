/*
 * Keeps a fixed set of fireball copies in parallel arrays, one index to a slot, so that a fight
 * spawns no new ones. Make fills the slots with hidden copies, and Launch shows the first hidden
 * one it finds. Turn and TurnAll just rewrite states; the owner's move callback acts on them at
 * its next Update. Update then calls Strike with the position from before that move.
 */
#include "game/bosses/base/fireball_pool.hpp"

#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

void FireballPool::Make(const Ref<Object>& pfBeastFireball, const Object& owner) {
    for (int i = 0; i < kSize; ++i) {
        fireballState[i] = 0;
        fireballMovement[i] = 0;
        hbFireball[i].enabled = false;
        // Without a template the slot stays null, and Launch, InPlay and so both Turn methods pass
        // it over.
        beastFireball[i] = pfBeastFireball ? Instantiate(pfBeastFireball) : nullptr;
        if (!beastFireball[i]) continue;
        beastFireball[i]->SetLayer(owner.Layer());
        beastFireball[i]->SetActive(false);
    }
}

std::optional<int> FireballPool::Launch(Vec2 at, Vec2 velocity) {
    for (int i = 0; i < kSize; ++i) {
        if (!beastFireball[i] || beastFireball[i]->IsActive()) continue;
        // Placed before it is shown, so that it does not appear where its last flight ended.
        Place(i, at);
        fireballStart[i] = velocity;
        fireballState[i] = 0;
        beastFireball[i]->SetActive(true);
        return i;
    }
    return std::nullopt;
}

void FireballPool::Place(int i, Vec2 at) {
    beastFireball[i]->SetPosition(at);
}

bool FireballPool::Turn(std::uint8_t from, std::uint8_t to) {
    bool any = false;
    for (int i = 0; i < kSize; ++i) {
        if (!InPlay(i) || fireballState[i] != from) continue;
        fireballState[i] = to;
        any = true;
    }
    return any;
}

bool FireballPool::TurnAll(std::uint8_t to) {
    bool any = false;
    for (int i = 0; i < kSize; ++i) {
        if (!InPlay(i)) continue;
        fireballState[i] = to;
        any = true;
    }
    return any;
}

// The box lives in the owner's frame, which the hit test mirrors with the owner's art; scaling the offset
// by the same sign undoes that, so that the box stays on the fireball.
void FireballPool::Strike(HXBaseEnemy& owner, const HXHitBox& hbFireballTemplate, std::string_view bossName,
                          int i, Vec2 p) {
    const float dx = (p.x - owner.position.x) * owner.scale.x;
    const float dy = p.y - owner.position.y;
    HXHitBox& box = hbFireball[i];
    // Copied afresh from the template on each step, or the offsets below would add up from frame
    // to frame. With the owner at x 1000 and scale -1, a ball at 900 gives dx = 100, which the
    // mirroring turns back into 900.
    box = hbFireballTemplate;
    box.left += dx;
    box.right += dx;
    box.top += dy;
    box.bottom += dy;
    box.enabled = true;
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(owner, box, player, player.hbTouch))
            continue;
        PendingHurt{.damage = 1, .rule = PendingHurt::RAISE}.On(player, HurtSource::Box(owner, box));
        player.Action_HitSpark(owner);
        HXSaveManager::previousBoss = bossName;
    }
}

}  // namespace headlong
