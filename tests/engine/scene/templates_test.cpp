/*
 * Checks how content text becomes objects: templates and their overrides, rows and groups, copies
 * made at run time, listeners that call a method by name, and the report for each mistake. Gadget
 * carries the kinds of fields that the tests write in content, and the fixture defines the shared
 * templates before each test. Many checks turn on references: those within a tree must follow the
 * copy, while those leading out of it keep their target.
 */
#include <chrono>

#include "engine/content/description.hpp"
#include "engine/content/listener.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/scene/tree_builder.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

enum class Mood { Calm, Angry };
DESCRIBE_ENUM(Mood, Calm, Angry)

struct Socket {
    float reach = 1;
    Ref<Object> plug;

    static void Describe(Description<Socket>& type);
};

DESCRIBE_RECORD(Socket) {
    FIELDS(reach, plug);
}

class Gadget : public Component {
public:
    float speed = 0;
    std::uint8_t lives = 0;
    Mood mood = Mood::Calm;
    Color tint;
    Socket socket;
    Array<Ref<Gadget>> friends;
    Asset<Color> paint;
    SceneName exit;
    Listener onPress;
    bool growsArm = false;
    // Left out of FIELDS, so a copy starts it at 0 whatever the original holds.
    int scratch = 0;

    static void Describe(Description<Gadget>& type);

    void Begin() override {
        // Replaces whatever plug held and adds a child, which a pool copy must not carry over or
        // it would end up with two arms.
        if (growsArm) socket.plug = CreateObject("Arm", object);
    }
    void CheckContent(const Node& where) const override {
        if (speed < 0) where.Report("speed is negative");
    }
    // The length of why shows that the text argument arrived too: Boost(4, "ab") adds 6.
    void Boost(float amount, const std::string& why) { speed += amount + static_cast<float>(why.size()); }
};

DESCRIBE_CLASS(Gadget, Component) {
    FIELDS(speed, lives, mood, tint, socket, friends, paint, exit, onPress, growsArm);
    EVENTS(Boost);
}

class Templates : public EngineTest {
protected:
    Templates() {
        // TestHen and TestEgg refer to each other, so building either must cope with a circle. In
        // friends, ".." stands for the parent object.
        Define(R"(
templates:
  TestRobot:
    layer: 8
    at: [0, 0, 3]
    Gadget: {speed: 2, mood: Angry, tint: "#ff000080", socket: {reach: 5, plug: Hand}}
    children: [{name: Hand, at: [10, 0], Gadget: {friends: [..]}}, {name: Lamp, layer: 28}]
  TestFastRobot: {template: TestRobot, group: TestCrew, Gadget: {speed: 9}, without: [Lamp]}
  TestHen: {group: TestCrew, Gadget: {friends: [{template: TestEgg}]}}
  TestEgg: {Gadget: {friends: [{template: TestHen}]}})");
    }
};

TEST_F(Templates, APlacementOverridesItsTemplateFieldByField) {
    // Three levels meet here: mood comes from TestRobot, speed 9 from TestFastRobot, and reach 7
    // from the placement, whose dotted key leaves the socket's plug as it was.
    const Ref<Gadget> robot = Place<Gadget>(R"(
        {template: TestFastRobot, at: [100, -50], layer: 9, Gadget: {socket.reach: 7},
         edit: {Hand: {Gadget: {lives: 3}}}})");
    EXPECT_EQ(robot->speed, 9);
    EXPECT_EQ(robot->mood, Mood::Angry);
    EXPECT_EQ(robot->tint, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(robot->socket.reach, 7);
    EXPECT_EQ(robot->object->ChildCount(), 1);

    const Ref<Object> hand = robot->socket.plug;
    // The placement gives x and y alone, so z = 3 stays from TestRobot; Hand adds its 10 to x.
    EXPECT_EQ(hand->Position(), Vec3(110, -50, 3));
    EXPECT_EQ(hand->Layer(), 9);
    EXPECT_EQ(hand->Get<Gadget>()->lives, 3);
    EXPECT_TRUE(hand->Get<Gadget>()->friends[0] == robot);
}

TEST_F(Templates, OneLinePlacesARowOrAGroup) {
    LoadObjects(
        "[{template: TestRobot, at: [5, 0], repeat: {count: 3, step: [10, 0]}}, {everyIn: TestCrew}]");
    std::vector<std::string> placed;
    for (const Object* root : SceneRoots())
        placed.push_back(fmt::format("{} {}", root->name, root->Position().x));
    // The row lies at x = 5 + 10 * i for i from 0 to 2, followed by the two templates of TestCrew
    // at x = 0.
    EXPECT_THAT(placed,
                ElementsAre("TestRobot 5", "TestRobot 15", "TestRobot 25", "TestFastRobot 0", "TestHen 0"));
    EXPECT_TRUE(SceneRoots()[2]->Get<Gadget>()->socket.plug->Parent() == SceneRoots()[2]);
}

TEST_F(Templates, AreInNoSceneAndMayReferToEachOther) {
    const Ref<Gadget> hen = FindTemplate<Gadget>("TestHen");
    EXPECT_TRUE(hen->friends[0]->friends[0] == hen);
    Step();
    EXPECT_FALSE(hen->HasBegun());
    EXPECT_FALSE(FindObject("TestHen", Inactive::Include));
    // The egg lies outside the copied hen, so the copy goes on pointing at the template.
    EXPECT_TRUE(Instantiate(hen)->friends[0]->object->IsTemplate());
}

TEST_F(Templates, ACopyTakesDescribedFieldsAndRemapsOnlyReferencesIntoItself) {
    LoadObjects("[{name: Boss, Gadget: }, {template: TestRobot, Gadget: {friends: [Boss, Hand]}}]");
    const Ref<Gadget> original = FindObject<Gadget>("TestRobot");
    original->speed = 4;
    original->scratch = 1;

    const Ref<Gadget> copy = Instantiate(original, {.at = Vec2(7, 8), .parent = FindObject("Boss")});
    EXPECT_EQ(copy->speed, 4);
    EXPECT_EQ(copy->scratch, 0);
    EXPECT_EQ(copy->object->Position(), Vec3(7, 8, 3));
    // Boss lies outside the copied tree and stays the same object; Hand lies inside, so both
    // references to it turn to the copy's own child.
    EXPECT_TRUE(copy->friends[0] == original->friends[0]);
    EXPECT_TRUE(copy->friends[1]->object == copy->object->Child(0));
    EXPECT_TRUE(copy->socket.plug == copy->object->Child(0));
    EXPECT_TRUE(FindObject("Hand") == original->socket.plug);
}

// A template copied once can be let go of: its objects are freed, the copy keeps all it took, references
// into the copy still lead within it, and the template is built afresh when it is next asked for.
TEST_F(Templates, AForgottenTemplateFreesItsObjectsAndLeavesItsCopyWhole) {
    const Ref<Gadget> robot = FindTemplate<Gadget>("TestRobot");
    const Ref<Object> hand = robot->socket.plug;
    const Ref<Gadget> copy = Instantiate(robot);
    TreeBuilder::Forget("TestRobot");
    // Both references are empty at once, without waiting for the end of a frame.
    EXPECT_FALSE(robot);
    EXPECT_FALSE(hand);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->speed, 2);
    EXPECT_TRUE(copy->socket.plug == copy->object->Child(0));
    EXPECT_TRUE(copy->object->Child(0)->Get<Gadget>()->friends[0] == copy);
    Step();
    EXPECT_TRUE(copy);

    const Ref<Gadget> again = FindTemplate<Gadget>("TestRobot");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->mood, Mood::Angry);
    EXPECT_TRUE(again->socket.plug->Parent() == again->object);
    TreeBuilder::Forget("NoSuchTemplate");
}

TEST_F(Templates, APoolCopyLeavesOutWhatItsOwnBeginMakesAgain) {
    const Ref<Gadget> original = Place<Gadget>("{template: TestRobot, Gadget: {growsArm: true}}");
    Step();
    const Ref<Gadget> copy = Instantiate(original, {.leaveOutMadeInBegin = true});
    // The original's plug led to the Arm that Begin made, which the copy lacks. Once the copy
    // begins it makes its own, and both have Hand, Lamp and one Arm.
    EXPECT_FALSE(copy->socket.plug);
    Step();
    EXPECT_EQ(copy->object->ChildCount(), original->object->ChildCount());
}

TEST_F(Templates, AListenerCallsTheMethodThatContentNames) {
    const Ref<Gadget> robot =
        Place<Gadget>("{template: TestRobot, Gadget: {onPress: {target: Hand, call: Boost, args: [4, ab]}}}");
    // The listener's target lies within the tree and so moves to the copy's Hand: 0 + 4 + 2
    // letters = 6 there, and nothing on the original's.
    const Ref<Gadget> copy = Instantiate(robot);
    copy->onPress.Call();
    EXPECT_EQ(copy->socket.plug->Get<Gadget>()->speed, 6);
    EXPECT_EQ(robot->socket.plug->Get<Gadget>()->speed, 0);
}

TEST_F(Templates, EachMistakeIsReportedWithFileLineAndName) {
    // Defining the loop reports nothing by itself, or the first case below would find two reports;
    // the mistake shows when the template is placed.
    Define("templates: {TestLoop: {children: [{template: TestLoop}]}}");
    const std::pair<const char*, const char*> kCases[] = {
        {"{Gizmo: }", "test:2: unknown class 'Gizmo'"},
        {"{template: Nothing}", "test:2: unknown template 'Nothing'"},
        {"{template: TestLoop}", "'TestLoop' contains itself"},
        {"{place: [1, 2]}", "test:2: unknown key 'place'"},
        {"{layer: 32}", "test:2: layers run from 0 to 31"},
        {"Gadget:\n  sped: 1", "test:3: unknown field 'sped'"},
        {"Gadget: {speed: fast}", "test:2: expected a number, not 'fast' (in 'speed')"},
        {"Gadget: {speed: -1}", "test:2: speed is negative"},
        {"Gadget: {lives: 256}", "test:2: 256 is out of range"},
        {"Gadget: {mood: Sad}", "test:2: unknown value 'Sad'; expected one of: Calm, Angry"},
        {"Gadget: {paint: Nothing}", "test:2: unknown Color 'Nothing'"},
        {"Gadget: {exit: Nowhere}", "test:2: unknown scene 'Nowhere'"},
        {"Gadget: {friends: [Nobody]}", "test:2: unknown object 'Nobody'"},
        {"{Gadget: {friends: [Bare]}, children: [{name: Bare}]}", "test:2: 'Bare' has no Gadget"},
        {"Gadget: {onPress: {target: ., call: Fly}}", "test:2: unknown event 'Fly'"},
        {"Gadget: {onPress: {target: ., call: Boost, args: [x]}}", "test:2: expected a number"},
    };
    for (const auto& [yaml, message] : kCases) {
        Place(yaml);
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr(message))) << yaml;
    }

    // One mistake each, in the order expected below: a repeated key, a list left open, a misspelt
    // section and a template that the fixture has defined already.
    Define("templates: {a: 1, a: 2}");
    Define("templates: [");
    Define("tamplates: {}");
    Define("templates: {TestHen: }");
    EXPECT_THAT(TakeFaults(),
                ElementsAre(HasSubstr("given twice"), HasSubstr("test:2:"), HasSubstr("unknown section"),
                            HasSubstr("already defined at test:")));
}

TEST_F(Templates, TemplatesNestedTooDeepAreAMistakeAtTheirLineAndCheckingAChainTakesNoLongerThanItsLength) {
    constexpr int kLength = 3'000;
    std::string chains = "templates:\n  TestChild0: {}\n  TestHeir0: {}\n";
    for (int i = 1; i <= kLength; ++i) {
        chains += fmt::format("  TestChild{}: {{children: [{{template: TestChild{}}}]}}\n", i, i - 1);
        chains += fmt::format("  TestHeir{}: {{template: TestHeir{}}}\n", i, i - 1);
    }
    Define(chains);
    // From 63 down to 0 is 64 templates, the greatest depth allowed.
    Place("{template: TestChild63}");
    Place("{template: TestHeir63}");
    EXPECT_THAT(TakeFaults(), IsEmpty());
    Place(fmt::format("{{template: TestChild{}}}", kLength));
    Place(fmt::format("{{template: TestHeir{}}}", kLength));
    // Counting down from 3000, the 64th template is 2937, so 2936 is the first too deep. The
    // report stands at the line that names it, that of TestChild2937: 2 * 2937 + 2 = 2 * 2936 + 4.
    const int deepest = kLength - 64;
    EXPECT_THAT(
        TakeFaults(),
        ElementsAre(HasSubstr(fmt::format("test:{}: the template 'TestChild{}' lies more than 64 templates "
                                          "deep",
                                          2 * deepest + 4, deepest)),
                    HasSubstr(fmt::format("test:{}: the template 'TestHeir{}' lies more than 64",
                                          2 * deepest + 5, deepest))));

    const auto started = std::chrono::steady_clock::now();
    // Numbers 64 to 3000 are too deep in either chain, 2,937 each, 5,874 in all.
    EXPECT_EQ(MistakesIn("").size(), 2 * (kLength - 63));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace headlong
