/*
 * Sets up stages for tests from YAML text or real scenes, and drives their pause menus by key
 * presses. Both loaders return only after the objects are registered, so a test can look them up
 * at once.
 */
#include "support/stage_test.hpp"

#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/projectiles/projectile_basic.hpp"

namespace headlong {

void StageTest::LoadStage(std::string_view objects) {
    const size_t firstItem = objects.find('-');
    // The kit's line must share the list's indentation to parse as one list. For "\n  - a" the
    // dash is at 3 and its line starts at 1, giving 2; with no newline, `rfind` gives npos, which
    // wraps to 0.
    const size_t lineStart = objects.substr(0, firstItem).rfind('\n') + 1;
    const size_t indent = firstItem == std::string_view::npos ? 0 : firstItem - lineStart;
    LoadObjects(fmt::format("{:{}}- {{template: Stage Kit}}\n{}", "", indent, objects));
    StepUntil([] { return HXStage::objectsRegistered; });
}

void StageTest::Enter(std::string_view scene) {
    Load(scene);
    StepUntil([] { return HXStage::objectsRegistered; });
}

void StageTest::LoadPausedStage() {
    LoadStage(kHeroOnFloor);
    Step(60);
    Press(KeyCode::Return);
}

void StageTest::SkipFromTheCutscenePause() {
    constexpr int kMenuSlidesIn = 40;
    Tap(KeyCode::Return);
    Step(kMenuSlidesIn);
    Tap(KeyCode::DownArrow);
    Step(2);
    Tap(KeyCode::Return);
}

void StageTest::SpoilPooledShots(int count) {
    std::vector<Ref<ProjectileBasic>> spoilt;
    // All are taken before any is given back, or the pool could hand out the same copy again.
    for (int i = 0; i < count; ++i) {
        const Ref<ProjectileBasic> shot = ProjectileBasic::Spawn(Vec2(0, -200));
        ASSERT_TRUE(shot);
        shot->attackPower = 99;
        shot->destroyOnHit = false;
        shot->ignoreTerrain = true;
        spoilt.push_back(shot);
    }
    for (const Ref<ProjectileBasic>& shot : spoilt) HXStage::DestroyStageObject(shot.Get());
}

std::string StageTest::Shown(const Ref<MenuText>& text) {
    return std::string(text->GetTextMesh()->Text());
}

}  // namespace headlong
