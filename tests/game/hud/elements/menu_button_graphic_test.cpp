/*
 * Checks the icon that shows which key a command is bound to: its frame, its label, its colour and
 * its drawing order. PlaceButton creates one, sets its fields and runs a tick, after which the
 * icon and text children reflect them.
 */
#include "game/hud/elements/menu_button_graphic.hpp"

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/input/controls.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class ButtonIconTest : public StageTest {
protected:
    ButtonIconTest() { LoadStage(); }

    Ref<MenuButtonGraphic> PlaceButton(WhichInput input) {
        const auto button = Place<MenuButtonGraphic>("{template: Button Icon, at: [100, -100]}");
        // The fields are set before the tick, because the children take their scale and order from
        // them when it runs.
        button->input = input;
        button->sortingOrder = 7;
        button->targetScale = 0.5f;
        Step();
        return button;
    }
    static std::string Label(const MenuButtonGraphic& button) { return button.buttonText->textMesh->Text(); }
};

TEST_F(ButtonIconTest, ItShowsTheBindingAndFollowsARebindingInTheSameFrame) {
    const auto button = PlaceButton(WhichInput::JUMP);
    EXPECT_EQ(button->buttonIcon->object->Parent().Get(), button->object);
    EXPECT_EQ(button->buttonIcon->object->LocalScale(), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(button->buttonIcon->object->Get<SpriteRenderer>()->sortingOrder, 7);
    // The label is drawn one above the icon's 7, so the icon cannot cover it.
    EXPECT_EQ(button->buttonText->textMesh->sortingOrder, 8);
    EXPECT_EQ(button->buttonIcon->digitValue, 0);
    EXPECT_EQ(Label(*button), "Z");

    // Bindings are static, so the old one is kept and put back below. The checks in between are
    // EXPECTs, which do not leave the test early.
    const SharedInput previous = Controls::buttons.jump->primaryInput();
    Controls::buttons.jump->SetItem(0, Controls::customInputFromString("Left Shift"));
    Step();
    EXPECT_EQ(button->buttonIcon->digitValue, 10);
    EXPECT_EQ(Label(*button), "Left Shift");
    Controls::buttons.jump->SetItem(0, previous);

    const auto arrow = PlaceButton(WhichInput::UP);
    EXPECT_EQ(arrow->buttonIcon->digitValue, 1);
}

TEST_F(ButtonIconTest, ItsColourTintsTheIcon) {
    const auto button = PlaceButton(WhichInput::ATTACK);
    button->color = Color{1, 0.5f, 0, 1};
    Step();
    EXPECT_EQ(button->buttonIcon->object->Get<Renderer>()->color, button->color);
}

TEST_F(ButtonIconTest, NoCommandShowsTheUnboundIconWithoutALabel) {
    const auto button = PlaceButton(WhichInput::NONE);
    EXPECT_FALSE(button->GetKeyMapping());
    EXPECT_EQ(button->buttonIcon->digitValue, 12);
    // Without a binding the label is a single space, not an empty string.
    EXPECT_EQ(Label(*button), " ");
}

}  // namespace
}  // namespace headlong
