#pragma once

#include "game/enemies/troopers/foot_trooper.hpp"

namespace headlong {

/// A foot soldier with a broad sword, swung in two slashes by turns. Its blade bites any enemy of another
/// side too.
class SwordTrooper final : public RegularEnemy<SwordTrooper, FootTrooper> {
public:
    static constexpr EnemyOptions kEnemy = FootTrooper::kEnemy;

    Array<Asset<AudioClip>> sfxSwordSlashOverhead;
    Array<Asset<AudioClip>> sfxSwordSlashSide;
    int nextAttack = 1;  ///< Which slash comes next, 1 or 2.

    static void Describe(Description<SwordTrooper>& type);
    void CheckContent(const Node& where) const override;

    void Action_SwordSlashOverhead();
    void Action_SwordSlashSide();

protected:
    void StartAttack() override;
    float DelayOnLanding() const override { return attackDelay; }
};

}  // namespace headlong
