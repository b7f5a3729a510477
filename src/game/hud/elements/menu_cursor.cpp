#include "game/hud/elements/menu_cursor.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"

namespace headlong {
namespace {

// Menus count the cursor in rendered frames, whatever the frame rate.
constexpr float kFrameStep = 1;

}  // namespace

DESCRIBE_CLASS(MenuCursor, Component) {
    FIELDS(optionSelected, timer);
}

void MenuCursor::Begin() {
    animator = object->Get<Animator>();
    animator->Play("Cursor", 0);
}

void MenuCursor::Refresh(float frames) {
    optionSelected = true;
    timer = frames;
    animator->Play("Cursor_Select", 0);
}

void MenuCursor::Tick() {
    if (optionSelected && timer <= 0) {
        timer = kSelectFrames;
        animator->Play("Cursor_Select", 0);
        return;
    }
    if (timer <= 0) return;

    // The flashing slows down as the selection ends.
    animator->speed = 0.25f + 0.04f * timer;
    timer -= kFrameStep;
    if (timer <= 0) {
        optionSelected = false;
        animator->Play("Cursor", 0);
        animator->speed = 1;
    }
}

}  // namespace headlong
