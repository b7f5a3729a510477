/*
 * Keeps the shield and the cubes that belong to one owner, and ties each to it through
 * parentObject. Cubes enter and leave through AddDadazCube and RemoveDadazCube, which both end in
 * ReindexDadazCubes, so that cubeSpawnID matches the place in the list. Energy is read from and
 * spent on the front cube.
 */
#include "game/player/moves/move_owner.hpp"

#include <utility>
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"

namespace headlong {

MoveOwner* MoveOwner::Of(const Ref<HXBaseObject>& object) {
    return dynamic_cast<MoveOwner*>(object.Get());
}

MoveOwner::Kind MoveOwner::KindOf(const Ref<HXBaseObject>& object) {
    const MoveOwner* owner = Of(object);
    return owner ? owner->OwnerKind() : Kind::Other;
}

void MoveOwner::SetDadazShieldCurrent(Ref<DadazShield> dadazShield) {
    // The new shield is in its slot before the old one is told to go. Setting the same shield
    // again destroys nothing, and an empty reference just clears the slot and retires the last
    // shield.
    const Ref<DadazShield> last = std::exchange(dadazShieldCurrent, dadazShield);
    if (dadazShield) dadazShield->parentObject = &self;
    if (last && last != dadazShield && last->object->IsActive()) last->RequestDestroy();
}

Ref<DadazMasterCube> MoveOwner::GetDadazCubeCurrent() const {
    return dadazCubes.empty() ? Ref<DadazMasterCube>() : dadazCubes.front();
}

float MoveOwner::GetDadazCubeCurrentEnergy() const {
    const Ref<DadazMasterCube> cube = GetDadazCubeCurrent();
    // Zero can mean an empty list as well as a spent cube.
    return cube ? cube->GetEnergy() : 0;
}

void MoveOwner::ChangeDadazCubeCurrentEnergy(float deltaEnergy) {
    const Ref<DadazMasterCube> cube = GetDadazCubeCurrent();
    if (cube && std::isfinite(deltaEnergy)) cube->ChangeEnergy(deltaEnergy);
}

bool MoveOwner::AddDadazCube(Ref<DadazMasterCube> cube) {
    if (!cube || dadazCubes.Count() >= INT32_Dadaz_MaxCubesCount || dadazCubes.Contains(cube)) return false;
    // Must come before the reindexing, which drops any cube whose parent is not this owner.
    cube->parentObject = &self;
    dadazCubes.push_back(cube);
    ReindexDadazCubes();
    return true;
}

// The reference is taken by value because RemoveDadazCubeAt passes an element of the very list
// that is erased from here.
bool MoveOwner::RemoveDadazCube(Ref<DadazMasterCube> cube) {
    if (!cube || std::erase(dadazCubes, cube) == 0) return false;
    if (cube->parentObject.Get() == &self) cube->parentObject = nullptr;
    cube->RequestDestroy();
    ReindexDadazCubes();
    return true;
}

bool MoveOwner::RemoveDadazCubeAt(int cubeIndex) {
    return dadazCubes.HasIndex(cubeIndex) && RemoveDadazCube(dadazCubes[cubeIndex]);
}

void MoveOwner::RemoveDadazCubes() {
    // Runs from the back since each removal shortens and renumbers the list. If reindexing drops
    // further cubes, the index check in RemoveDadazCubeAt skips places that are gone.
    for (int i = dadazCubes.Count() - 1; i >= 0; --i) RemoveDadazCubeAt(i);
}

void MoveOwner::ReindexDadazCubes() {
    std::erase_if(dadazCubes, [&](const Ref<DadazMasterCube>& cube) {
        return !cube || !cube->object->IsActive() || cube->parentObject.Get() != &self;
    });
    for (int i = 0; i < dadazCubes.Count(); ++i) dadazCubes[i]->cubeSpawnID = i;
}

}  // namespace headlong
