/*
 * Checks the stage camera from the player's movement to the picture in the window. The fixture
 * loads a stage with the camera resting on a player; tests then move that player, change fields or
 * place objects, step a frame or more, and compare the view, the boundaries and the layer cameras
 * with worked positions. The view is the logical area of 640 by 360 at zoom 1, while shake and
 * hotspot movement shift just the layer cameras. Hotspots are zones that take over boundaries,
 * look or zoom while the player is inside, so their tests build on the same fixture.
 */
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/time.hpp"
#include "game/runtime/camera/cutscene_zoom.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_fit.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"
#include "support/test_probe.hpp"

namespace headlong {
namespace {

constexpr float kClose = 0.001f;

/// The camera is at rest, centred on a player at (2000, -600).
class StageCamera : public StageTest {
protected:
    // Puts the given fields into the HXCamera entry of the kit, then waits until the stage has
    // registered its objects. Both references are fetched anew, since a test may load again after
    // SetUp and must not go on using the earlier stage's objects.
    void LoadCamera(std::string_view fields = "") {
        LoadObjects(fmt::format(R"(
            - {{template: Stage Kit, edit: {{Stage Camera: {{HXCamera: {{xpos: 2000, ypos: -600, {}}}}}}}}}
            - name: Player 1
              at: [2000, -600]
              TestPlayer: {{activationMode: ALWAYS_ACTIVE, topSpeed: 8, halfWidth: 10, halfHeight: 20}})",
                                fields));
        HXCamera::SetCameraTarget("Player 1");
        StepUntil([] { return HXStage::objectsRegistered; });
        camera = HXCamera::stageCamera;
        player = FindFirst<TestPlayer>();
    }

    void SetUp() override { LoadCamera(); }

    // Places the player directly and runs one frame, so the camera sees a jump in position and not
    // a velocity.
    void MoveTo(float x, float y = -600) {
        player->position = {x, y};
        Step();
    }

    Vec2 ViewCentre() const { return (camera->View().min + camera->View().max) / 2.0f; }
    ParallaxLayer& MainPlane() const { return *camera->GetParallaxLayer(StageLayerIDs::FG_PLANE); }

    Ref<HXCamera> camera;
    Ref<TestPlayer> player;
};

TEST_F(StageCamera, MovesOnlyAsFarAsThePlayerLeavesTheDeadZone) {
    MoveTo(2024, -648);
    EXPECT_EQ(ViewCentre(), Vec2(2000, -600));
    // The dead zone reaches 24 sideways and 48 up or down. A player 30 right and 50 below moves
    // the view by the excess, 6 and 2.
    MoveTo(2030, -650);
    EXPECT_EQ(ViewCentre(), Vec2(2006, -602));
    MoveTo(1900, -500);
    EXPECT_EQ(ViewCentre(), Vec2(1924, -548));
    EXPECT_EQ(Vec2(MainPlane().cam->object->Position()), ViewCentre());
}

TEST_F(StageCamera, FollowsAnAuthoredPlayerAsAPlayer) {
    LoadObjects(R"(
        - {template: Stage Kit, edit: {Stage Camera: {HXCamera: {target: Hero}}}}
        - {name: Hero, TestPlayer: {}})");
    EXPECT_EQ(HXCamera::stageCamera->targetPlayer, FindFirst<TestPlayer>());
}

TEST_F(StageCamera, LooksAheadAtTopSpeedAndKeepsLookingThroughAFastJump) {
    player->onGround = true;
    player->groundVel = -8;
    Step(10);
    // The look grows by 3 units a frame: ten frames give 30.
    EXPECT_NEAR(camera->lookX, -30, kClose);
    player->groundAngle = 60;
    Step(90);
    // On a slope of 60 degrees the look follows the ground: 64 * cos 60 = 32 sideways and 32 * sin
    // 60 = 27.71 vertically, both negative as the player runs backwards.
    EXPECT_NEAR(ViewCentre().x, 2000 - 32, 0.01f);
    EXPECT_NEAR(ViewCentre().y, -600 - 27.71f, 0.01f);

    player->onGround = false;
    player->velocity.x = -4;
    Step(90);
    EXPECT_NEAR(camera->lookX, -32, kClose);
    EXPECT_EQ(camera->lookY, 0);
    // At this speed the jump no longer holds the look. It returns by 3 a frame, so 32 units take
    // 11 frames.
    player->velocity.x = -3;
    Step(11);
    EXPECT_EQ(camera->lookX, 0);
}

TEST_F(StageCamera, AddedSlackTurnsAJumpOfThePlayerIntoAPan) {
    // The jump of 300 leaves the dead zone by 300 - 24 = 276. Slack of that size cancels the whole
    // move in the first frame and is then worked off over the next ones.
    camera->AddSlack(276, 0);
    MoveTo(2300);
    EXPECT_EQ(ViewCentre().x, 2000);
    Step();
    EXPECT_NEAR(ViewCentre().x, 2030.5f, kClose);
    Step(60);
    EXPECT_NEAR(ViewCentre().x, 2276, kClose);
}

TEST_F(StageCamera, PansToAnotherTargetAndCentresOnIt) {
    HXCamera::SetCameraTarget("Nobody");
    EXPECT_EQ(camera->targetPlayer, player);

    HXCamera::SetCameraTarget(Place("{at: [1700, -540], TestProbe: {}}"));
    Step();
    EXPECT_EQ(ViewCentre(), Vec2(2000, -600));
    Step();
    // The target lies 300 left and 60 up, and the step of 10 and 2 keeps that ratio, so the pan
    // runs straight towards it. There is no dead zone at the end, unlike with a player.
    EXPECT_NEAR(Distance(ViewCentre(), {1990, -598}), 0, kClose);
    Step(200);
    EXPECT_EQ(ViewCentre(), Vec2(1700, -540));
}

TEST_F(StageCamera, KeepsTheViewAndThePlayerInsideTheBoundaries) {
    player->velocity = {-5, 5};
    player->groundVel = -5;
    MoveTo(-30, -90);
    EXPECT_EQ(Vec2(camera->left, camera->top), Vec2(0, 0));
    // At the sides the player's whole width stays inside: 0 + 10 here, 8000 - 10 at the far end.
    // Only the motion into the wall is stopped.
    EXPECT_EQ(player->position, Vec2(10, -90));
    EXPECT_EQ(Vec2(player->object->Position()), player->position);
    EXPECT_EQ(player->velocity, Vec2(0, 5));
    EXPECT_EQ(player->groundVel, 0);

    // Thrown above the top, the player stays under the gauges: the view rises, unless the top is a wall.
    MoveTo(10, 90);
    EXPECT_FLOAT_EQ(camera->top, 90 + 20 + 64);
    EXPECT_FLOAT_EQ(camera->top - camera->bottom, 360);
    camera->enforceBoundaryT = camera->enforceBoundaryB = true;
    Step();
    // Top and bottom hold the player just beyond the edge, by half its height: 0 + 20 here and
    // -1200 - 20 = -1220 below.
    EXPECT_EQ(player->position.y, 20);
    EXPECT_EQ(player->velocity.y, 0);
    MoveTo(9000, -2000);
    EXPECT_EQ(Vec2(camera->right, camera->bottom), Vec2(8000, -1200));
    EXPECT_EQ(player->position, Vec2(7990, -1220));
}

TEST_F(StageCamera, BoundariesEaseInEvenInSlowMotionAndWidenEverFaster) {
    const SpeedRequest slow = HXStage::SetRequestGameSpeedChange(player, 0.25f, 999);
    camera->newXboundaryR = 7000;
    Step();
    // The boundary has 1000 to go and covers 100 in its first frame, although the game runs at a
    // quarter of its speed.
    EXPECT_NEAR(camera->xBoundaryR, 7900, kClose);
    HXStage::ResetRequestGameSpeedChange(slow);
    StepUntil([&] { return camera->xBoundaryR == 7000; });

    camera->SetBoundaries(true);
    player->velocity = {3, 4};
    Step(3);
    // The velocity of 3 and 4 is a speed of 5, and the widening exceeds it by one more each frame:
    // 6, 7, 8.
    EXPECT_NEAR(camera->xBoundaryR, 7000 + 6 + 7 + 8, kClose);
    camera->SetBoundaries(false);
    Step();
    EXPECT_EQ(camera->xBoundaryR, 8000);
}

TEST_F(StageCamera, TheWholeStageIsTheMainPlaneOrElseTheAuthoredBoundaries) {
    // A main plane with a size wins over authored boundaries, as in the last case with 3000
    // against 2500. Sizes are positive and y points up, so a height of 700 puts the bottom at
    // -700.
    const std::pair<std::string_view, Vec2> cases[] = {
        {"xBoundaryR: 20000, yBoundaryB: -900", {20000, -900}},
        {"parallaxLayers: [{xSize: 3000, ySize: 700}]", {3000, -700}},
        {"xBoundaryR: 2500, parallaxLayers: [{xSize: 3000, ySize: 700}]", {3000, -700}},
    };
    for (const auto& [fields, corner] : cases) {
        LoadCamera(fields);
        camera->SetBoundaries(false);
        Step();
        EXPECT_EQ(Vec2(camera->xBoundaryR, camera->yBoundaryB), corner) << fields;
    }
}

TEST_F(StageCamera, ZoomsInToFitNarrowBoundariesAndOnlyThen) {
    LoadCamera("xBoundaryL: 1800, xBoundaryR: 2200");
    // The boundaries are 400 apart and the view is 640 wide: 400 / 640 = 0.625.
    EXPECT_EQ(camera->zoom, 0.625f);
    EXPECT_EQ(camera->View().max - camera->View().min, Vec2(400, 225));

    // Here the view's two edges are rounded to different steps.
    LoadCamera("xBoundaryR: 40000");
    // The right edge lies above 32768, where floats are 1/256 apart, and the left edge below it,
    // where they are 1/512 apart. The measured width therefore wavers slightly, which must not
    // count as a narrow stage.
    for (float x = 32500; x < 32502; x += 0.1f) {
        MoveTo(x);
        ASSERT_EQ(camera->zoom, 1) << x;
    }
}

TEST_F(StageCamera, ShakeMovesThePictureButNotTheViewAndDiesDown) {
    HXCamera::Shake(50);
    // A weaker shake must not cut the running one short.
    HXCamera::Shake(10);
    float furthest = 0;
    for (float left = 49; left >= 0; --left) {
        Step();
        // Strength falls by one a frame. The offset on each axis is at most half of what is left,
        // and never above 15.
        EXPECT_LE(Max(Abs(camera->shakeX), Abs(camera->shakeY)), Min(left, 30) / 2);
        EXPECT_EQ(ViewCentre(), Vec2(2000, -600));
        furthest = Max(furthest, Abs(MainPlane().cam->object->Position().x - 2000));
    }
    EXPECT_GT(furthest, 8);

    Settings::screenShakeModifier = 0;
    HXCamera::Shake(20);
    Step();
    EXPECT_EQ(Vec2(camera->shakeX, camera->shakeY), Vec2());
    EXPECT_NEAR(camera->screenShake, 19, kClose);
}

TEST_F(StageCamera, TheStrongestZoomRequestLastsOneFrameAndTheZoomEasesBack) {
    camera->RequestZoom(1.2f);
    camera->RequestZoom(0.8f, HXCamera::ZoomPriority_High);
    // An equal priority does not displace the 0.8, and the 1.2 loses on priority.
    camera->RequestZoom(0.9f, HXCamera::ZoomPriority_High);
    Step();
    EXPECT_EQ(camera->zoom, 0.8f);
    EXPECT_NEAR(MainPlane().cam->orthographicSize, 144, kClose);
    EXPECT_EQ(camera->GetParallaxLayer(StageLayerIDs::BG_LAYER_3)->cam->orthographicSize, 180);
    Step();
    // Without a new request the zoom heads back to 1, here by 0.015 in the frame; from 2 the first
    // step is 0.025.
    EXPECT_NEAR(camera->zoom, 0.815f, kClose);
    Step(30);
    EXPECT_EQ(camera->zoom, 1);

    camera->RequestZoom(2);
    Step(2);
    EXPECT_NEAR(camera->zoom, 1.975f, kClose);
}

TEST_F(StageCamera, ACutsceneZoomsAtItsOwnPaceAndSlowsTheGameEachTimeItIsOn) {
    const Ref<Object> zoom =
        Place("{template: Cutscene Zoom, CutsceneZoom: {setGameSpeed: true, newSpeed: 0.5}}");
    Step(3);
    EXPECT_FALSE(zoom->IsActive());
    // The second round shows that switching off leaves the object ready to zoom and slow the game
    // again.
    for (int round = 0; round < 2; ++round) {
        zoom->SetActive(true);
        Step(20);
        EXPECT_NEAR(camera->zoom, 0.8f, kClose);
        EXPECT_EQ(Time::timeScale, 0.5f);
        zoom->SetActive(false);
        Step(60);
        EXPECT_EQ(Time::timeScale, 1);
    }
}

TEST_F(StageCamera, LayersFollowByTheirFactorsWrapAndStayPutWhenPushed) {
    LoadCamera(R"(heightOffset: 40, parallaxLayers: [
                    {xSize: 4000, ySize: 1200, xFactor: 1, yFactor: 1, layerDepth: 2},
                    {layerMask: BG_LAYER_0, layerDepth: 5, xSize: 512, ySize: 100, wrapX: true, wrapY: true,
                     xFactor: 0.5, yFactor: 0.5, xFactorAlt: 0.25},
                    {layerMask: BG_LAYER_1, layerDepth: 5}])");
    const ParallaxLayer& hills = camera->parallaxLayers[1];
    // Of the two layers at the same depth just one clears. If the second cleared as well, it would
    // wipe what the first had drawn.
    EXPECT_EQ(hills.cam->clearMode, ClearMode::SolidColor);
    EXPECT_EQ(camera->parallaxLayers[2].cam->clearMode, ClearMode::Nothing);
    EXPECT_LT(hills.cam->depth, MainPlane().cam->depth);

    // The view's top left is at (1680, -420).
    Settings::bgEffects = 0;
    Step();
    // With this setting at 0 xFactorAlt applies: 1680 * 0.25 = 420.
    EXPECT_EQ(hills.xpos, 420);
    Settings::bgEffects = 2;
    Step();
    // Sideways 1680 * 0.5 = 840, less one width of 512. Vertically -420 * 0.5 = -210, plus two
    // heights of 100, less half the heightOffset of 40.
    const Vec2 wrapped(840 - 512, -210 + 200 - 20);
    EXPECT_EQ(Vec2(hills.xpos, hills.ypos), wrapped);

    camera->xpos -= 1000;
    // Tells the layers that the world moved with the camera. Without it the hills would shift by
    // 1000 * 0.5 = 500, which is no multiple of their width and would show.
    camera->PushLayers({-1000, 0});
    MoveTo(1000);
    EXPECT_EQ(Vec2(hills.xpos, hills.ypos), wrapped);
}

TEST_F(StageCamera, TheDisplaySettingsResizeAndFilterItsOwnCopyOfThePicture) {
    const Asset<RenderTexture> picture = MainPlane().cam->targetTexture;
    camera->ResizeRenderTextures(1.5f);
    // A scale this small is refused, so the size from the call before stays.
    camera->ResizeRenderTextures(0.001f);
    EXPECT_EQ(Vec2(picture->Width(), picture->Height()), Vec2(960, 540));
    // The model that the picture was copied from keeps its own size.
    EXPECT_EQ(camera->renderTarget.model->Width(), 640);
    camera->UpdateScreenFilter(1);
    EXPECT_EQ(picture->filter, Filter::Bilinear);
    camera->UpdateScreenFilter(0);
    EXPECT_EQ(picture->filter, Filter::Point);
}

TEST_F(StageCamera, ThePictureIsFittedToTheWindowByTheLetterboxingSetting) {
    // Mode 0 trims the quad to the window's shape: 360 * 1024 / 768 = 480 wide. Mode 1 keeps the
    // full picture and enlarges the camera's half height until it fits: 640 * 768 / 1024 / 2 =
    // 240. The unknown mode 7 gives the same result as mode 1.
    const struct {
        int width, height, mode;
        Vec2 quad;
        float size;
    } cases[] = {
        {1024, 768, 0, {480, 360}, 180},  {2560, 1080, 0, {640, 270}, 135}, {1024, 768, 1, {640, 360}, 240},
        {2560, 1080, 1, {640, 360}, 180}, {1920, 1200, 2, {640, 360}, 240}, {1920, 1080, 2, {640, 360}, 180},
        {400, 400, 2, {640, 360}, 320},   {1024, 768, 7, {640, 360}, 240},
    };
    const Object& screenCamera = *FindFirst<HXCameraFit>()->object;
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} by {} in mode {}", each.width, each.height, each.mode));
        Display::NoteSize(each.width, each.height);
        Settings::screenLetterboxing = each.mode;
        Step();
        EXPECT_NEAR(Distance(Vec2(screenCamera.Parent()->LocalScale()), each.quad), 0, kClose);
        EXPECT_NEAR(screenCamera.Get<Camera>()->orthographicSize, each.size, kClose);
    }
}

TEST_F(StageCamera, TheMirrorLensMirrorsThePictureOnceAndForGood) {
    player->powerups = {HXPowerup::MIRROR_LENS};
    HXCamera::SetCameraTarget("Player 1");
    // Setting the target applies the lens, so a second call must not flip the picture back. The
    // new window size then makes the fit write the scale again, which has to keep the sign.
    HXCamera::SetCameraTarget("Player 1");
    Display::NoteSize(1024, 768);
    Step();
    EXPECT_LT(FindObject(HXCamera::kPictureName)->LocalScale().x, 0);
    EXPECT_TRUE(camera->uiCam->mirrored);
}

class Hotspots : public StageCamera {
protected:
    /// From 2600 to 3400, and from -300 down to -900.
    Ref<HXCameraHotspot> PlaceZone(std::string_view fields = "") {
        return Place<HXCameraHotspot>(fmt::format(
            "{{template: Camera Hotspot, at: [3000, -600], HXCameraHotspot: {{range: [400, 300], {}}}}}",
            fields));
    }
};

TEST_F(Hotspots, TakeTheBoundariesBetweenEntryAndExitAndLetThemGlideBack) {
    // The zone's left edge is 2600. Entry needs more than 2600 + 32 = 2632, while leaving needs
    // less than 2600 - 16 = 2584, so a player standing at the edge does not switch the zone on and
    // off. The left boundary settles at 2600 - 50 = 2550.
    const Ref<HXCameraHotspot> zone =
        PlaceZone("entryOffsetLeft: 32, exitOffset: 16, extraEdgeRangeLeft: 50");
    MoveTo(2632);
    EXPECT_FALSE(camera->currentHotspot);
    MoveTo(2633);
    EXPECT_EQ(camera->currentHotspot, zone);
    EXPECT_LT(camera->xBoundaryL, 2550);
    Step(120);
    EXPECT_EQ(camera->left, 2550);
    EXPECT_EQ(Vec2(camera->xBoundaryR, camera->yBoundaryB), Vec2(3400, -900));

    MoveTo(2584);
    EXPECT_EQ(camera->currentHotspot, zone);
    EXPECT_FALSE(camera->enforceBoundaryL);
    MoveTo(2583);
    EXPECT_FALSE(camera->currentHotspot);
    EXPECT_TRUE(camera->enforceBoundaryL);
    EXPECT_NEAR(camera->xBoundaryL, 2549, kClose);
    StepUntil([&] { return camera->xBoundaryL == 0; });
}

TEST_F(Hotspots, SnapBackAfterATeleportAndFollowANewRange) {
    const Ref<HXCameraHotspot> zone = PlaceZone("instantChange: true, top: false");
    MoveTo(3000);
    EXPECT_EQ(Vec2(camera->xBoundaryL, camera->yBoundaryT), Vec2(2600, 0));
    zone->SetRange(500, 300);
    Step();
    EXPECT_EQ(camera->xBoundaryL, 2500);
    MoveTo(3650);
    EXPECT_EQ(camera->xBoundaryL, 0);
}

TEST_F(Hotspots, TheFirstOfTheStrongestRulesAndEverythingIsGivenBackWhenItGoes) {
    const Ref<HXCameraHotspot> first = PlaceZone("priority: 5");
    const Ref<HXCameraHotspot> second =
        PlaceZone("priority: 5, changeBoundaries: true, xSize: 5000, ySize: 950, cameraMovement: [10, 0]");
    MoveTo(3000);
    EXPECT_EQ(camera->currentHotspot, first);
    const Ref<HXCameraHotspot> stronger = PlaceZone("priority: 6");
    Step();
    EXPECT_EQ(camera->currentHotspot, stronger);

    // One is disabled as a component and the other through its object; both must drop out and
    // leave the rule to the second zone.
    stronger->SetEnabled(false);
    first->object->SetActive(false);
    Step();
    EXPECT_EQ(Vec2(MainPlane().xSize, MainPlane().ySize), Vec2(5000, -950));
    // The zone's cameraMovement shifts the layer camera, which sits on whole units, and not the
    // view.
    EXPECT_EQ(MainPlane().cam->object->Position().x, Floor(ViewCentre().x) + 10);

    Destroy(second->object);
    Step(2);
    EXPECT_EQ(Vec2(camera->newXboundaryR, camera->newYboundaryB), Vec2(8000, -1200));
    EXPECT_EQ(camera->movementX, 0);
}

TEST_F(Hotspots, GiveWayToAnIgnoreRequestOfAtLeastTheirPriority) {
    const Ref<HXCameraHotspot> zone = PlaceZone("priority: 10");
    // A duration must be positive and finite, or no request is made.
    for (const float duration : {0.0f, -1.0f, kInfinity}) {
        EXPECT_FALSE(camera->SetRequestIgnoreCameraHotspots(player, 99, duration));
    }
    camera->SetRequestIgnoreCameraHotspots(player, 9);
    MoveTo(3000);
    EXPECT_EQ(camera->currentHotspot, zone);
    EXPECT_FALSE(camera->currentHotspotsIgnoreRequest);

    const HotspotsIgnoreRequest timed = camera->SetRequestIgnoreCameraHotspots(player, 10, 30);
    Step();
    EXPECT_EQ(camera->currentHotspotsIgnoreRequest, timed);
    // One of the 30 frames has already passed in the step above.
    EXPECT_EQ(StepUntil([&] { return camera->currentHotspot == zone; }), 29);

    camera->SetRequestIgnoreCameraHotspots(player, 10);
    // With false, a request of exactly this priority survives the reset. It ends when the player
    // who made it is disabled.
    camera->ResetAllRequestsCameraHotspotsIgnore(10, false);
    Step();
    EXPECT_FALSE(camera->currentHotspot);
    player->SetEnabled(false);
    Step();
    EXPECT_EQ(camera->currentHotspot, zone);
}

TEST_F(Hotspots, MayGiveWayToAConversation) {
    PlaceZone("deactivateOnNPCTalk: true");
    MoveTo(3000);
    // The hook is static and outlives the test, so the previous function is kept and put back
    // below. The unary plus turns the lambda into a plain function pointer.
    const auto previous = std::exchange(
        HXCameraHotspot::isDialogueRunning, +[] { return true; });
    Step();
    EXPECT_FALSE(camera->currentHotspot);
    HXCameraHotspot::isDialogueRunning = previous;
    Step();
    EXPECT_TRUE(camera->currentHotspot);
}

TEST_F(Hotspots, TurnTheViewTowardsATargetThatIsNearEnough) {
    const Ref<HXCameraHotspot> zone = PlaceZone("followTargetX: true, hasFollowMaxStepX: false");
    zone->cameraTarget = Place("at: [3600, -500]");
    for (const float look : {5.9f, 27.7f, 104.6f, 200.0f}) {
        MoveTo(3000);
        EXPECT_NEAR(camera->lookX, look, 0.05f);
    }
    EXPECT_EQ(camera->lookY, 0);

    zone->hasFollowMaxStepX = true;
    zone->followMaxStepX = 20;
    // The look may now change by at most 20 a frame, so it goes from 200 to 220.
    MoveTo(2700);
    EXPECT_NEAR(camera->lookX, 220, kClose);
    Step(5);
    EXPECT_NEAR(camera->lookX, 248.9f, 0.05f);
    // Still inside the zone, but 999 from the target, which is too far to turn towards; the
    // player's camera is released.
    MoveTo(2601);
    EXPECT_FALSE(player->manualCamera);
}

TEST_F(Hotspots, MayZoomOutOverAWeakerRequest) {
    // At zoom 1.5 the view is 640 * 1.5 = 960 wide, more than the zone's 800. Its side boundaries
    // are left out, as they would force the zoom in again.
    PlaceZone("zoomOut: true, left: false, right: false");
    for (int frame = 0; frame < 90; ++frame) {
        // Requests last one frame, so this one is renewed in each.
        camera->RequestZoom(0.5f, HXCamera::ZoomPriority_High);
        MoveTo(3000);
    }
    EXPECT_EQ(camera->zoom, 1.5f);
}

}  // namespace
}  // namespace headlong
