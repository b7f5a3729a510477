#include "game/bosses/ruved_ezurave/ruved_ezurave.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_text.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/bf/bf_vertical_drop.hpp"

namespace headlong {

void RuvedEzurave::Show(const Ref<Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

namespace {

constexpr float kIntroSpeed = 0.1f;
constexpr float kIntroSlowTicks = 36;
constexpr float kOutroSpeed = 0.1f;
constexpr float kOutroSlowTicks = 24;
constexpr float kDoorAway = 9999;
constexpr float kFlinchInvincibility = 60;
constexpr float kBlowFlash = 2;
constexpr float kPetalY = -14;
constexpr float kPetalJitter = 2;
constexpr float kPetalFill = 0.1f;  ///< Petals a tick that the shown health moves.
constexpr int kShieldEmptyFrame = 5;
constexpr float kMeterWidth = 74;  ///< Pixels of the energy meter, full.
constexpr float kMeterFlashTicks = 4;
constexpr float kChairEase = 30;
constexpr float kChairMiddle = 320;
constexpr float kChairTurnBand = 10;  ///< Pixels either side of the middle past which it turns round.
constexpr float kChairLeft = 160;
constexpr float kChairRight = 480;
constexpr float kChairRest = 60;  ///< Ticks in the idle chair before it looks the other way.
constexpr float kChairLag = 3;    ///< Ticks in a chair state before its clip may end it.
constexpr float kViewBand = 50;   ///< Pixels either side of the view's middle.
constexpr float kChairSlide = 6;  ///< Pixels per tick that the loose chair slides off at.
constexpr float kChairFriction = 0.25f;
constexpr float kPilotSlowClip = 10;

constexpr Color kIntroRust{0.2f, 0.1f, 0, 1};
constexpr Color kIntroTeal{0, 0.7f, 0.7f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

void Paint(const Ref<SpriteRenderer>& renderer, Color color) {
    if (renderer) renderer->color = color;
}

/// Of the screen's picture that a fade covers at most: the console's screen fades as a screen does, its
/// picture and static still showing through, never as a blank panel.
constexpr float kFadeCover = 0.5f;

void PaintFade(const Ref<SpriteRenderer>& fade, Color color) {
    Paint(fade, {color.r, color.g, color.b, color.a * kFadeCover});
}

// A game-speed request held in a field is withdrawn once, and the field forgets it.
void Withdraw(SpeedRequest& request) {
    if (request) HXStage::ResetRequestGameSpeedChange(request);
    request.reset();
}

}  // namespace

DESCRIBE_CLASS(RuvedEzurave, BossBase) {
    FIELDS(shieldSprite, shieldWear, gemSprite, jaws, bossDoor, lighting, darknessFade, console,
           consoleLights, consoleStatic, dizuz, dizuzChair, textTimer, textCrystals, textLives, stageHud,
           cameraHotspot, pfHudLifePetal, pfHudShield, energyMeter, energyMeterMask, sfxShieldRaise, sfxBlock,
           vaLaugh, vaWince);
    FIELDS(pfCannonball, hbCannonball, cannonballImpactTime, waypointsNumber, pfWaypoint, pfWaypointUnlit,
           waypointsUnlitToLitRatio, maxLitWaypoints, endPoint, parallax, crosshair, pfCrosshairLine,
           crosshairCorner, crosshairA, crosshairB, sfxCannonball, sfxCannonballHit, sfxReflect,
           sfxLaserCharge, sfxWarning, sfxLaserFire, sfxLockOn);
    EVENTS(Action_DropChair, Action_Turn);
}

DESCRIBE_CLASS(RuvedEzuraveVoice, Component) {
    FIELDS(parent);
    EVENTS(PlaySound, Action_PlayVoice, Action_DropChair);
}

// The crosshair is held inside the four corners, and the shells and the beam are drawn from their templates:
// without them the fight would index past its arrays or draw nothing.
void RuvedEzurave::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (object->IsTemplate()) return;
    if (crosshairCorner.Count() != 4)
        where.ReportAt("crosshairCorner", "the console's window needs its four corners");
    if (!pfCannonball) where.ReportAt("pfCannonball", "its barrage needs a shell template");
    if (!pfWaypoint || !pfWaypointUnlit) where.Report("its beam needs `pfWaypoint` and `pfWaypointUnlit`");
    if (waypointsNumber < 1) where.ReportAt("waypointsNumber", "its beam needs at least one sprite");
    if (!pfCrosshairLine) where.ReportAt("pfCrosshairLine", "its crosshair needs a line template");
    if (cannonballImpactTime <= 0)
        where.ReportAt("cannonballImpactTime", "a shell's flight must last above 0");
    if (!childWeakpoint) where.ReportAt("childWeakpoint", "its shield is a `BossWeakpoint` child");
    if (!console || !dizuz || !crosshair || !crosshairA || !crosshairB)
        where.Report("it needs its `console`, `dizuz`, `crosshair`, `crosshairA` and `crosshairB`");
    if (!jaws) where.ReportAt("jaws", "its beam opens the lift section named as its `jaws`");
    if (childWeakpoint && childWeakpoint->object->Parent() != object)
        where.ReportAt("childWeakpoint", "its shield is a child of its own object");
    // A hero held for the fight stands still, and an idle lift counts down only while the hero moves, so jaws
    // that shut only past where the hero is held would never shut.
    if (jaws && jaws->stopX > object->Position().x - kLockRange)
        where.ReportAt("jaws",
                       fmt::format("its jaws' `stopX` must lie at or left of {}, where the hero is held",
                                   object->Position().x - kLockRange));
    CheckPilot(where);
}

// The chair's clips are its six states, and their events reach the boss through the relay on the pilot.
void RuvedEzurave::CheckPilot(const Node& where) const {
    if (!dizuz) return;
    const Ref<Animator> clips = dizuz->object->Get<Animator>();
    if (!clips || !clips->Controller())
        return where.ReportAt("dizuz", "the pilot needs the animator of its chair");
    for (const std::string_view state : {"TurnHalf", "Turn", "Laugh", "Wince", "Idle", "Defeat"}) {
        const auto& states = clips->Controller()->states;
        if (std::ranges::none_of(states, [&](const AnimatorState& s) { return s.name == state; }))
            where.ReportAt("dizuz", fmt::format("the pilot's animator needs a \"{}\" state", state));
    }
    const Ref<RuvedEzuraveVoice> relay = dizuz->object->Get<RuvedEzuraveVoice>();
    if (!relay || relay->parent.Get() != this)
        where.ReportAt("dizuz", "the pilot needs a `RuvedEzuraveVoice` whose `parent` is this boss");
}

void RuvedEzurave::SetUp() {
    // A fight built from a template once the scene is under way cannot name the scene's display or lighting.
    if (!stageHud) stageHud = HXHudMaster::OfScene();
    if (!lighting) lighting = HXLighting::current;
    SetUpAttackParts();
    if (energyMeterMask) energyMeterMaskStartX = energyMeterMask->LocalPosition().x;
    healthToFlinch = health - flinch.step;
    flinch.next = healthToFlinch;
    if (childWeakpoint) shieldWhole = childWeakpoint->health;
    if (bossDoor) {
        bossDoorStart = bossDoor->Position();
        bossDoor->SetPosition(bossDoorStart + Vec3(0, kDoorAway, 0));
    }
    animator = dizuz ? dizuz->object->Get<Animator>() : Ref<Animator>();
    targetChairX = kChairMiddle;
    voiceChannel = AudioCheck::CreateSource("RuvedEzuraveAudioSource", object);
    voiceChannel->volume = Settings::volumeVoices;
}

void RuvedEzurave::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    if (targetPlayer) ShowReadOutTexts();
    FlyCannonballs();
    AnimateChair();
    if (voiceChannel) voiceChannel->volume = Settings::volumeVoices;
}

void RuvedEzurave::ShowReadOutTexts() {
    const int crystals = targetPlayer->totalCrystals;
    if (textCrystals)
        textCrystals->SetText(crystals < 1000 ? fmt::format("{:03}", crystals)
                                              : fmt::format("{:04}", crystals));
    if (textLives) textLives->SetText(fmt::format("{}", targetPlayer->lives));
    if (textTimer && HXStage::timeEnabled) textTimer->SetText(HXStage::StageTimeToString());
}

void RuvedEzurave::LateTick() {
    if (HXStage::IsPaused()) return;
    object->SetPosition(Vec3(position, object->Position().z));
    DrawBeam();
    DrawCannonballs();
}

bool RuvedEzurave::IsKnockedOut() const {
    return state == &BossBase::State_Death || state == &RuvedEzurave::State_Death2;
}

// The hero is held for the fight from 200 before it, and waits there while the jaws are still shutting.
bool RuvedEzurave::ReadyToFight() const {
    return targetPlayer->position.x > position.x - kLockRange && (!jaws || jaws->IsClosed());
}

void RuvedEzurave::WhileWaiting() {
    if (!targetPlayer) return;
    targetPlayer->LockInput(targetPlayer->position.x > position.x - kLockRange);
}

void RuvedEzurave::EnterFight() {
    if (stageHud) stageHud->state = HXHudMaster::STATE_MOVE_OUT;
    if (bossDoor) bossDoor->SetPosition(bossDoorStart);
    Show(darknessFade, true);
    Show(consoleStatic, true);
    gscrSlowdownDuringIntro = HXStage::SetRequestGameSpeedChange(
        this, kIntroSpeed, kIntroSlowTicks, GameSpeedChangeRequest::GameSpeedChangePriority_High);
    genericTimer = 0;
    state = &RuvedEzurave::State_Intro;
}

// The console powers up over the arena: its static over a wash through teal to white, the console flushing
// red and white, its lights, then the pilot turning in the chair, and the read-outs once the hero is set in
// place.
void RuvedEzurave::State_Intro() {
    const float old = genericTimer;
    genericTimer += HXStage::deltaTime / (old >= 0.6f && old < 1.0f ? 600 : 60);
    const float t = genericTimer;
    if (old < 0.1f) {
        PaintFade(darknessFade, Lerp(kIntroRust, kIntroTeal, 10 * t));
    } else if (old < 0.4f) {
        PaintFade(darknessFade, Lerp(kIntroTeal, kWhite, 10 * (t - 0.1f)));
        if (t >= 0.4f) {
            Show(darknessFade, true);
            Show(console, true);
            // Its screen warms up as static on black until it shows the arena, never as a blank panel.
            PaintFade(darknessFade, kBlack);
            Show(consoleStatic, true);
            Paint(console, kBlack);
            if (targetPlayer) targetPlayer->energy = 100;
        }
    } else if (old < 0.45f) {
        Paint(console, Lerp(kBlack, kRed, 20 * (t - 0.4f)));
    } else if (old < 0.5f) {
        Paint(console, Lerp(kRed, kWhite, 20 * (t - 0.45f)));
    } else if (old < 0.6f) {
        Paint(consoleLights, Lerp(kBlack, kWhite, 10 * (t - 0.5f)));
        if (t >= 0.6f) {
            Withdraw(gscrSlowdownDuringIntro);
            targetChairX = kChairLeft;
            chairState = 1;
            PlayPilot("TurnHalf");
        }
    } else if (old < 1.0f) {
        if (t >= 1.0f) {
            ShowReadOuts(true);
            InitializeHud();
            Show(gemSprite, true);
            ShowShield(true);
            Show(consoleStatic, true);
            if (targetPlayer) {
                targetPlayer->position.x = position.x;
                targetPlayer->LockInput(false);
            }
        }
    } else if (old < 1.5f) {
        PaintFade(darknessFade, kBlack);
    } else {
        FinishIntro();
    }
    ShaderUpdate();
}

void RuvedEzurave::FinishIntro() {
    if (const Ref<HXBossHud> bar = object->Get<HXBossHud>()) bar->MoveIn();
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    Show(consoleStatic, false);
    Show(darknessFade, false);
    health = startHealth;
    if (cameraHotspot) cameraHotspot->object->SetActive(true);
    state = &RuvedEzurave::State_ChooseAttack;
}

// The shield's picture is on the shield itself, so that a blow on it flashes it; hiding it leaves the shield
// awake.
void RuvedEzurave::ShowShield(bool shown) {
    if (shieldSprite) shieldSprite->SetEnabled(shown);
}

// The core's bar does not move while the shield takes the blows, so the shield shows its own wear.
void RuvedEzurave::ShowShieldWear() {
    if (!shieldSprite || !childWeakpoint || shieldWear.empty() || shieldWhole <= 0) return;
    const float worn = 1 - std::clamp(childWeakpoint->health / shieldWhole, 0.0f, 1.0f);
    const int last = shieldWear.Count() - 1;
    shieldSprite->sprite = shieldWear[std::min(static_cast<int>(std::ceil(worn * last)), last)];
}

void RuvedEzurave::ShowReadOuts(bool shown) {
    Show(textCrystals, shown);
    Show(textLives, shown);
    Show(textTimer, shown);
    Show(energyMeter, shown);
}

// One petal holds one petal of health in ten steps, as the stage HUD's do; a hero with the extra petal
// charm has one more.
void RuvedEzurave::InitializeHud() {
    if (!targetPlayer || !console) return;
    int n = static_cast<int>(std::ceil(targetPlayer->healthMax));
    if (targetPlayer->objectID == 0 && targetPlayer->IsPowerupActive(HXPowerup::MAX_LIFE_UP)) ++n;
    const float nf = static_cast<float>(n);
    maxPetals = n;
    hudLifePetals.clear();
    isHudPetalFlashing.assign(n, false);
    for (int i = 0; i < n; ++i) {
        const Vec3 at{131 - 5 * nf + static_cast<float>(i) * (36 - 2 * nf), kPetalY, 0};
        const Ref<Object> petal =
            Instantiate(pfHudLifePetal, {.position = at, .parent = console->object, .keep = Keep::WorldPose});
        hudLifePetals.push_back(petal ? petal->Get<HXHudDigit>() : Ref<HXHudDigit>());
    }
    maxShields = 2 * n;
    hudShields.clear();
    for (int j = 0; j < maxShields; ++j) {
        const float jf = static_cast<float>(j);
        const Vec3 at{131 - 5 * nf + jf * (16 - nf), kPetalY, -1 - 0.1f * jf};
        const Ref<Object> shield =
            Instantiate(pfHudShield, {.position = at, .parent = console->object, .keep = Keep::WorldPose});
        hudShields.push_back(shield ? shield->Get<HXHudDigit>() : Ref<HXHudDigit>());
    }
    hudHealth = 0;
    hudShieldHealth = 0;
}

void RuvedEzurave::ShaderUpdate() {
    BossBase::ShaderUpdate();
    ShowConsoleReadOuts();
}

// The console reads the hero's health and energy until it dies down, through the blasts of its shell too.
void RuvedEzurave::WhileDying() {
    ShowConsoleReadOuts();
}

void RuvedEzurave::ShowConsoleReadOuts() {
    ShowShieldWear();
    if (!targetPlayer) return;
    if (!hudLifePetals.empty()) {
        ShowPetals();
        ShowShields();
    }
    ShowEnergy();
}

void RuvedEzurave::ShowPetals() {
    const float health = targetPlayer->health;
    const float step = kPetalFill * HXStage::deltaTime;
    hudHealth = hudHealth < health ? std::min(hudHealth + step, health) : std::max(hudHealth - step, health);
    const bool moving = hudHealth != health;
    for (int i = 0; i < hudLifePetals.Count(); ++i) {
        HXHudDigit* petal = hudLifePetals[i].Get();
        if (!petal) continue;
        petal->SetDigitValue(std::min(static_cast<int>(hudHealth * 10) - 10 * i, 10));
        const Ref<SpriteRenderer> look = petal->GetRenderer();
        const Vec3 at = petal->object->LocalPosition();
        if (moving) {
            if (!isHudPetalFlashing[i] && look)
                look->material = HXResources::material[HXResources::MATERIAL_FLASH_UI];
            isHudPetalFlashing[i] = true;
            petal->object->SetLocalPosition(
                Vec3(at.x, kPetalY + Random::Float(-kPetalJitter, kPetalJitter), at.z));
        } else if (isHudPetalFlashing[i]) {
            if (look) look->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
            isHudPetalFlashing[i] = false;
        } else {
            petal->object->SetLocalPosition(Vec3(at.x, kPetalY, at.z));
        }
    }
}

void RuvedEzurave::ShowShields() {
    hudShieldHealth = targetPlayer->shieldHealth;
    hudShieldID = targetPlayer->shieldID;
    for (int j = 0; j < hudShields.Count(); ++j) {
        if (hudShields[j])
            hudShields[j]->SetDigitValue(j < hudShieldHealth ? hudShieldID : kShieldEmptyFrame);
    }
}

// The meter flashes once as it fills, and again only after it has dropped below full.
void RuvedEzurave::ShowEnergy() {
    const float energy = targetPlayer->energy;
    if (energyMeterMask) {
        const Vec3 at = energyMeterMask->LocalPosition();
        energyMeterMask->SetLocalPosition(
            Vec3(energyMeterMaskStartX + energy * kMeterWidth / 100, at.y, at.z));
    }
    if (energy < 100) {
        energyMeterFull = false;
    } else if (!energyMeterFull) {
        energyMeterFull = true;
        energyMeterFlash = kMeterFlashTicks;
    }
    if (energyMeterFlash <= 0 || !energyMeter) return;
    energyMeterFlash -= HXStage::deltaTime;
    energyMeter->material = HXResources::material[energyMeterFlash > 0 ? HXResources::MATERIAL_FLASH
                                                                       : HXResources::MATERIAL_STENCIL];
}

void RuvedEzurave::PlayPilot(const char* clip) {
    if (animator) animator->Play(clip);
}

// The pilot swivels to keep the core in sight, winces at a flinch and laughs at a fallen hero.
void RuvedEzurave::AnimateChair() {
    if (chairState < 1 || chairState > 4 || !dizuz) return;
    Object& seat = *dizuz->object;
    const float k = kChairEase * HXStage::frameScale;
    Vec3 at = seat.LocalPosition();
    at.x = (targetChairX + (k - 1) * at.x) / k;
    seat.SetLocalPosition(at);
    const float clipTime = animator ? animator->NormalizedTime() : 1;
    const float facing = seat.LocalScale().x;
    switch (chairState) {
        case 1:
            chairTimer += HXStage::deltaTime;
            if (chairTimer > kChairLag && clipTime >= 1) {
                Action_PlayVoice(vaLaugh);
                PlayPilot("Laugh");
                chairTimer = 0;
                chairState = 4;
            }
            break;
        case 2: {
            if ((at.x < kChairMiddle - kChairTurnBand && facing < 0) ||
                (at.x > kChairMiddle + kChairTurnBand && facing > 0)) {
                PlayPilot("Turn");
                chairTimer = 0;
                chairState = 3;
                break;
            }
            if (chairTimer < kChairRest) {
                chairTimer += HXStage::deltaTime;
            } else if (const HXCamera* view = HXCamera::stageCamera.Get()) {
                if (position.x < view->left + view->xCenter - kViewBand) {
                    targetChairX = kChairRight;
                    chairTimer = 0;
                } else if (position.x > view->right - view->xCenter + kViewBand) {
                    targetChairX = kChairLeft;
                    chairTimer = 0;
                }
            }
            if (!targetPlayer) break;
            if (chairDeathReaction) {
                if (!targetPlayer->IsKOd(false)) chairDeathReaction = false;
            } else if (targetPlayer->IsKOd(false)) {
                chairDeathReaction = true;
                chairTimer = 0;
                Action_PlayVoice(vaLaugh);
                PlayPilot("Laugh");
                chairState = 4;
            }
            break;
        }
        case 3:
            chairTimer += HXStage::deltaTime;
            if (chairTimer > kChairLag && clipTime >= 0.5f) {
                Action_Turn();
                chairTimer = 0;
                chairState = 4;
            }
            break;
        case 4:
            chairTimer += HXStage::deltaTime;
            if (chairTimer > kChairLag && clipTime >= 1) {
                PlayPilot("Idle");
                chairState = 2;
            }
            break;
    }
}

// Flinch, blink, the body's blows while the shield is down, then the knock-out.
void RuvedEzurave::InteractWithObjects() {
    FlinchAndRaiseShield();
    flash.Blink(invincibility);
    TakeBodyBlows();
    KnockOut();
}

void RuvedEzurave::FlinchAndRaiseShield() {
    if (!bossActivated || health > healthToFlinch) return;
    invincibility = kFlinchInvincibility;
    healthToFlinch -= flinch.step;
    flinch.next = healthToFlinch;
    BossWeakpoint* shield = childWeakpoint.Get();
    if (shield) shield->invincibility = kFlinchInvincibility;
    HXAudio::PlaySfx(HXAudio::SFX_HIT_BOSS);
    if (health > 0) {
        ShowShield(true);
        hbWeakpoint.enabled = false;
        if (shield) {
            shield->KO = false;
            shield->health = kShieldHealth;
            shieldWhole = kShieldHealth;
            shield->hbWeakpoint.enabled = true;
        }
        HXAudio::PlaySfx(sfxShieldRaise);
    }
    if (chairState == 2) {
        chairTimer = 0;
        Action_PlayVoice(vaWince);
        PlayPilot("Wince");
        chairState = 4;
    }
}

// While the shield stands nothing reaches the core; a blow that the core turns away clinks as armour does.
void RuvedEzurave::TakeBodyBlows() {
    if (childWeakpoint && childWeakpoint->health > 0) return;
    ShowShield(false);
    hbWeakpoint.enabled = true;
    switch (DamageCheck()) {
        case BLOCKED: HXAudio::PlaySfx(sfxBlock ? sfxBlock : HXAudio::GetSfx(HXAudio::SFX_BLOCK)); break;
        case KILLED:
            flash.time = kBlowFlash;
            HXAudio::PlaySfx(sfxKO);
            break;
        case DAMAGED: flash.time = kBlowFlash; break;
        default: break;
    }
}

void RuvedEzurave::OnKnockOut() {
    explodeTimer = 0;
    SetCrosshairShown(false);
    Show(crosshairA, false);
    Show(crosshairB, false);
}

void RuvedEzurave::OnClimax() {
    // The base stills the boss's animator as it breaks apart; here that is the pilot, who goes on.
    if (animator) animator->SetEnabled(true);
}

// Its shell is gone: the console dies down and the pilot's own defeat follows.
void RuvedEzurave::LeaveReward() {
    genericTimer = 0;
    Show(consoleStatic, true);
    ShowReadOuts(false);
    Show(gemSprite, false);
    for (const Ref<HXHudDigit>& petal : hudLifePetals) {
        if (petal) Destroy(petal->object);
    }
    for (const Ref<HXHudDigit>& shield : hudShields) {
        if (shield) Destroy(shield->object);
    }
    hudLifePetals.clear();
    hudShields.clear();
    if (targetPlayer) targetPlayer->LockInput(true);
    state = &RuvedEzurave::State_Death2;
}

void RuvedEzurave::State_Death2() {
    const float old = genericTimer;
    const float dt = HXStage::deltaTime;
    if (old < 0.5f) {
        if (energyMeter && console) energyMeter->color = console->color;
        genericTimer += dt / 120;
        if (genericTimer >= 0.5f) {
            genericTimer = 0.5f;
            if (lighting) lighting->SwitchLightingOff();
            Show(darknessFade, true);
            PaintFade(darknessFade, kWhite);
            Paint(consoleLights, kBlack);
            chairTimer = 0;
            PlayPilot("Defeat");
            chairState = 0;
            velocity.x = kChairSlide;
        }
        return;
    }
    if (old < 1.0f) {
        genericTimer += dt / 480;
        if (dizuzChair && dizuzChair->object->IsActive()) {
            Object& chair = *dizuzChair->object;
            chair.Translate(Vec2(velocity.x * -chair.LocalScale().x * dt, 0));
            velocity.x = std::max(velocity.x - kChairFriction * dt, 0.0f);
        }
        if (genericTimer >= 1.0f) {
            genericTimer = 1.0f;
            gscrSlowdownDuringOutro = HXStage::SetRequestGameSpeedChange(
                this, kOutroSpeed, kOutroSlowTicks, GameSpeedChangeRequest::GameSpeedChangePriority_High);
            if (animator) animator->speed = kPilotSlowClip;
        }
        return;
    }
    genericTimer += dt / 60;
    const float t = genericTimer;
    if (old < 1.1f) return;
    if (old < 1.15f) {
        Paint(console, Lerp(kWhite, kBlue, 20 * (t - 1.1f)));
        if (console) Paint(dizuzChair, console->color);
    } else if (old < 1.2f) {
        Paint(console, Lerp(kBlue, kBlack, 20 * (t - 1.15f)));
        if (console) Paint(dizuzChair, console->color);
    } else if (old < 1.4f) {
        const float u = old < 1.3f ? 10 * (t - 1.2f) : 10 * (t - 1.3f);
        Paint(dizuz, old < 1.3f ? Lerp(kWhite, kBlue, u) : Lerp(kBlue, kBlack, u));
        const float grow = std::clamp(5 * (t - 1.2f), 0.0f, 1.0f);
        if (dizuz) dizuz->object->SetLocalScale(Vec3(1 + grow, 1 + grow, 1));
        if (old >= 1.3f && t >= 1.4f) LeaveTheCard();
    } else if (old < 2.4f) {
        PaintFade(darknessFade, Lerp(kWhite, kBlack, t - 1.4f));
    } else {
        Show(consoleStatic, false);
        Show(darknessFade, false);
        if (cameraHotspot) cameraHotspot->object->SetActive(false);
        if (jaws && jaws->IsClosed()) jaws->Open();
        if (targetPlayer) targetPlayer->LockInput(false);
        HXStage::DestroyStageObject(this);
    }
}

void RuvedEzurave::LeaveTheCard() {
    if (leavesStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position)) card->targetPosition = start;
    }
    Withdraw(gscrSlowdownDuringOutro);
    Show(console, false);
    Show(consoleLights, false);
    if (jaws && jaws->IsClosed() && lighting) lighting->SwitchLightingOn();
    if (stageHud) stageHud->state = HXHudMaster::STATE_MOVE_IN;
}

void RuvedEzurave::Action_DropChair() {
    if (!dizuzChair || !dizuz) return;
    Object& chair = *dizuzChair->object;
    chair.SetActive(true);
    chair.SetLocalPosition(dizuz->object->LocalPosition());
    chair.SetLocalScale(dizuz->object->LocalScale());
}

void RuvedEzurave::Action_Turn() {
    if (!dizuz) return;
    Vec3 scale = dizuz->object->LocalScale();
    scale.x = -scale.x;
    dizuz->object->SetLocalScale(scale);
}

void RuvedEzuraveVoice::PlaySound(Asset<AudioClip> clip) {
    if (parent) parent->PlaySound(clip);
}

void RuvedEzuraveVoice::Action_PlayVoice(Asset<AudioClip> voiceClip) {
    if (parent) parent->Action_PlayVoice(voiceClip);
}

void RuvedEzuraveVoice::Action_DropChair() {
    if (parent) parent->Action_DropChair();
}

}  // namespace headlong
