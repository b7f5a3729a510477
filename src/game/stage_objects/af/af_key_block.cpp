#include "game/stage_objects/af/af_key_block.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"

namespace headlong {

DESCRIBE_CLASS(AFKeyBlock, HXBaseEnemy) {
    FIELDS(sprites, animationLength, locked, reverse, uRange, sfxBlock, sfxOpen, sfxClose);
}

void AFKeyBlock::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    if (sprites.Count() < 1) where.ReportAt("sprites", "a key block needs its `sprites`, from shut to open");
    if (animationLength <= 0)
        where.ReportAt("animationLength", "a key block's `animationLength` must be above 0");
    if (!object->Get<BoxCollider>())
        where.Report("a key block needs a box collider, which is what shuts the way");
}

void AFKeyBlock::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    collider = object->Get<BoxCollider>();
    if (collider) {
        const Vec2 s = collider->Size();
        const Vec2 o = collider->Offset();
        hbSolid = {-s.x / 2 - kSpaceMargin + o.x, s.y / 2 + kSpaceMargin + o.y, s.x / 2 + kSpaceMargin + o.x,
                   -s.y / 2 - kSpaceMargin + o.y, true};
    } else {
        hbSolid = HXHitBox::Around(24, 24);
    }
    noLifesteal = true;
    isHarmless = true;
    cannotBeFrozen = true;
    StageObject::Begin();
    object->SetActive(false);
}

// The new `locked` shows from the next frame.
void AFKeyBlock::Tick() {
    // A blocked blow leaves the block untouchable for a while, which only runs out if counted down here.
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (spriteRenderer && sprites.HasIndex(currentFrame)) spriteRenderer->sprite = sprites[currentFrame];
    if (Solid())
        Shut();
    else
        Open();
    Relock();
    UnlockForAFish();
}

void AFKeyBlock::StepTowards(int frame) {
    animTimer += HXStage::deltaTime;
    if (animTimer < animationLength) return;
    animTimer -= animationLength;
    currentFrame = frame;
}

// The collider comes back only once the closing pictures have run down to the shut one.
void AFKeyBlock::Shut() {
    if (currentFrame == 0) {
        if (collider) collider->SetEnabled(true);
        hbBlock.enabled = true;
    } else {
        StepTowards(currentFrame - 1);
    }
    if (reverse && soundState) HXAudio::PlayStaticSfx(sfxClose);
    soundState = false;
    InteractWithObjects();
}

void AFKeyBlock::Open() {
    if (currentFrame < sprites.Count() - 1) StepTowards(currentFrame + 1);
    if (collider) collider->SetEnabled(false);
    hbBlock.enabled = false;
    if (!reverse && !soundState) HXAudio::PlayStaticSfx(sfxOpen);
    soundState = true;
}

void AFKeyBlock::InteractWithObjects() {
    if (DamageCheck() == BLOCKED) HXAudio::PlaySfx(sfxBlock);
}

// Nobody is shut inside it: a hero in its space keeps it open.
void AFKeyBlock::Relock() {
    if (locked) return;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbSolid, player, player.hbTouch)) return;
    }
    locked = true;
}

void AFKeyBlock::UnlockForAFish() {
    for (const AFKeyFish& fish : AFKeyFish::Active()) {
        const HXPlayer* carrier = fish.parentObject.Get();
        if (!carrier) continue;
        const Vec2 d = carrier->position - position;
        if (d.x > -uRange && d.x < uRange && d.y > -uRange && d.y < uRange) {
            locked = false;
            return;
        }
    }
}

}  // namespace headlong
