#pragma once

#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

/// An enemy that does nothing by itself, for testing what attacks do to one. Call `DamageCheck` on it.
class TestEnemy final : public StageObject<TestEnemy, HXBaseEnemy> {
public:
    std::optional<DamageSlot> immuneTo;
    bool isHidden = false;
    int flinches = 0;

    TestEnemy();

    bool CanBeTargeted() const override { return !isHidden; }
    void Action_Flinch() { ++flinches; }

protected:
    std::optional<DamageResult> ReplaceDamageCheck(DamageSlot slot, HXBaseObject& /*attacker*/) override {
        return slot == immuneTo ? std::optional(NO_DAMAGE) : std::nullopt;
    }
};

}  // namespace headlong
