/*
 * Runs a fixed pod whose clip rate decides whether it fires: State_Default stops the clip away
 * from the view, and Action_Shoot, registered as an event, launches one ball per call. The
 * described startAngle doubles as the running phase of the sweep.
 */
#include "game/enemies/troopers/troopish.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/enemies/troopers/acid_ball.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"

namespace headlong {
namespace {

// Beyond the view by this much, or more above it, it holds its fire.
constexpr float kNearMargin = 32;
constexpr float kNearMarginAbove = 64;

bool NearTheView(Vec2 at) {
    const Rect view = HXCamera::stageCamera->View();
    return at.x >= view.min.x - kNearMargin && at.x <= view.max.x + kNearMargin &&
           at.y >= view.min.y - kNearMargin && at.y <= view.max.y + kNearMarginAbove;
}

}  // namespace

DESCRIBE_CLASS(Troopish, EnemyBase) {
    FIELDS(startAngle, angleIncrease, shotVelocityX, shotVelocityY, sfxShoot);
    EVENTS(Action_Shoot);
}

void Troopish::State_Default() {
    animator->speed = NearTheView(position) ? kShootingRate : 0;
    InteractWithObjects();
}

void Troopish::Action_Shoot() {
    const float up = angle + 90;
    const Vec2 at = position + kMuzzle * Vec2(CosDeg(up), SinDeg(up));
    // The sine swings the aim about the pod's up. With angle 0 and the default 30 and 60,
    // successive aims are 120, 150, 120, 60, 30 and 60 degrees, then repeat.
    const float aim = up + kSweep * SinDeg(startAngle);
    if (const Ref<AcidBall> ball = AcidBall::Spawn(at)) {
        ball->velocity = {shotVelocityX * CosDeg(aim), shotVelocityY * SinDeg(aim)};
        ball->splitOnImpact = true;
        ball->parentObject = this;
        ball->faction = faction;
    }
    // The phase moves on even if no ball was spawned, and one subtraction suffices for increases
    // up to 360.
    startAngle += angleIncrease;
    if (startAngle >= 360) startAngle -= 360;
    HXAudio::PlaySfx(sfxShoot);
}

}  // namespace headlong
