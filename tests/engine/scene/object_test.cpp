/*
 * Checks which component a search up through the parents finds, over one tree whose middle object
 * is switched off.
 */
#include "engine/render/renderer.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using ObjectSearches = EngineTest;

TEST_F(ObjectSearches, InParentsTakesItsOwnFirstThenTheNearestAboveWhetherActiveOrNot) {
    const Ref<Object> top = Place(R"(
        name: top
        SpriteRenderer: {}
        children:
          - name: middle
            active: false
            SpriteRenderer: {}
            children: [{name: bottom, children: [{name: leaf}, {name: own, SpriteRenderer: {}}]}]
    )");
    const Ref<Object> middle = top->Child(0);
    const Ref<Object> bottom = middle->Child(0);
    // Neither leaf nor bottom has a renderer, so the search goes on to middle, which is inactive
    // and still answers before top.
    EXPECT_EQ(bottom->Child(0)->GetInParents<Renderer>().Get(), middle->Get<Renderer>().Get());
    EXPECT_EQ(bottom->Child(1)->GetInParents<Renderer>().Get(), bottom->Child(1)->Get<Renderer>().Get());
    EXPECT_EQ(top->GetInParents<Renderer>().Get(), top->Get<Renderer>().Get());
    // With no renderer on the way up, the result is an empty reference.
    EXPECT_FALSE(Place("{children: [{}]}")->Child(0)->GetInParents<Renderer>());
}

}  // namespace
}  // namespace headlong
