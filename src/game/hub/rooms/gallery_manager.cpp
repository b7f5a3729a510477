/*
 * Keeps a gallery where saved flags decide which exhibits stand and a donation at a price sign
 * sets one more. `Begin` builds signs, touch boxes and a coin pool; `Tick` then runs one state at
 * a time: waiting, gathering coins, popping up the exhibit and, once its wing is full, raising the
 * trophy. Those states share `genericTimer`, first as a radius and then as a clock, so each one
 * that uses it is entered with it freshly set. From `Donate` until `FreeTheHero` the hero is held
 * and pausing is off. `GTExhibit` works apart from this and glides between perches after its
 * visitor.
 */
#include "game/hub/rooms/gallery_manager.hpp"

#include <array>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/player_data.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// The price sign's touch box about the sign, and where its prompt and its coins gather above it.
constexpr float kSignHalfWidth = 64, kSignTop = 16, kSignBottom = -32;
constexpr Vec3 kPromptAbove{0, 96, 0};
constexpr Vec3 kCoinsGatherAbove{0, 64, 0};
constexpr Vec3 kClearSignAbove{0, 68, 0};
constexpr Vec3 kOutOfSight{0, 8000, 0};  ///< Where the voice of a short purse talks from.

constexpr float kGatherSpeed = 3;      ///< Pixels of the coins' radius per tick.
constexpr int kCrystalsPerCoin = 3;    ///< Crystals come in threes; the other currencies one coin each.
constexpr float kCoinFadeIn = 0.025f;  ///< Alpha per pixel gathered.
constexpr float kCoinSwirl = 0.01f;    ///< Degrees per square pixel gathered.
constexpr int kTallySteps = 20;        ///< The counter covers a twentieth of what is left each tick.
constexpr int kTallyClick = 5;         ///< Of the amount counted between two clicks of the tally.

// The unveiled exhibit's wobble.
constexpr float kWobbleTicks = 30;
constexpr float kWobbleTurn = 40;  ///< Degrees per tick.

// The trophy's raising, in ticks from the last exhibit's wobble.
constexpr float kRumbleStart = 50;
constexpr float kWipeStart = 150;
constexpr float kTrophyShown = 192;
constexpr float kShake = 10;  ///< Ticks of shake kept up while it rumbles.
constexpr float kWipeSpeed = 32;
constexpr float kSmokeEvery = 3, kSmokeWithin = 1.5f;  ///< Ticks.
constexpr float kSmokeSpreadX = 120, kSmokeSpreadY = 100;
constexpr int kConfettiPieces = 64;
constexpr float kConfettiSpeed = 2;       ///< Pixels per tick of the first piece.
constexpr float kCelebrationTicks = 120;  ///< Before the hero is let go.

// The perching exhibit.
constexpr float kPerchedWithin = 6;       ///< Pixels from its perch.
// With a `snapSpeed` of 20, a creature 200 pixels away divides by 200 * 0.05 + 20 = 30, and one
// 100 pixels away by 25.
constexpr float kEaseByDistance = 0.05f;  ///< Of the distance, added to its ease's divisor.
constexpr float kFacingMargin = 20;       ///< Pixels past the visitor before it turns.

// The stage that opens the titan's wing, and the one whose clear lets it stay open.
constexpr int kTitanStage = 24, kTitanSequel = 27;

std::string Amount(int value) {
    return std::to_string(value);
}

void SetActivation(const Array<Ref<HXHubNPC>>& characters, HXActivationMode mode) {
    for (const Ref<HXHubNPC>& character : characters) {
        if (character) character->activationMode = mode;
    }
}

}  // namespace

DESCRIBE_RECORD(GalleryRoom) {
    FIELDS(entrance, lockedMessage, stageToUnlock, challengeToUnlock, secondChallenge, sign, noClearSign,
           exhibits, exhibitID, exhibitType, exhibitCost, activateWhenComplete, npcWhenComplete);
}

// Stage and challenge are both required when both are set. A wing with neither is open, and
// `secondChallenge` alone cannot lock it, since that one only lifts a lock.
bool GalleryRoom::Locked() const {
    bool locked = (stageToUnlock >= 1 && Save::timeRecord[stageToUnlock] <= 0) ||
                  (challengeToUnlock >= 1 && Save::challengeRecord[challengeToUnlock] < 1);
    if (secondChallenge >= 1) locked = locked && Save::challengeRecord[secondChallenge] < 1;
    return locked;
}

DESCRIBE_CLASS(GalleryManager, HXBaseObject) {
    FIELDS(pfSign, pfClearSign, currencyUI, hudGoldGems, hudCrystals, hudCores, hudTiks, hudShades,
           currencyMessage, rooms, dezurOriruEvent, dezurOriruMessage, bonusDoor, deactivateOnBonus,
           activateOnBonus, pfParticle, particleSprites, particleSource, confettiSprite, confettiColor,
           sfxBuildExhibit, sfxExhibitSpawn, sfxBuildRobot);
}

// The rest of the code indexes these arrays and follows these references without checking again,
// so a new assumption there wants its check here.
void GalleryManager::CheckContent(const Node& where) const {
    if (!pfSign) {
        where.ReportAt("pfSign", "needs the price sign that stands in a locked exhibit's place");
    } else {
        if (!pfSign->GetInChildren<TextMesh>(Inactive::Include))
            where.ReportAt("pfSign", "the price sign needs a text to show the price");
        // `SetUpRoom` takes the sprite at index 1, so a sign with one sprite would be read past
        // its end. Inactive children count, as they do there.
        if (pfSign->GetAllInChildren<SpriteRenderer>(Inactive::Include).Count() < 2)
            where.ReportAt("pfSign", "the price sign needs two sprites, the second for the coin it takes");
    }
    if (!pfParticle) where.ReportAt("pfParticle", "needs the coin that a donation gathers");
    if (!particleSource) where.ReportAt("particleSource", "needs the point where a donation's coins gather");
    // Indexed by the number of the `GalleryType`, CRYSTAL 0 to GOLD 4, so the order matters as
    // much as the count.
    if (particleSprites.Count() < 5)
        where.ReportAt("particleSprites", "needs a coin for each currency: crystal, core, tik, shade, gold");
    if (rooms.empty()) where.ReportAt("rooms", "holds no wing");
    if (rooms.HasIndex(dezurOriruEvent) && !dezurOriruMessage)
        where.ReportAt("dezurOriruMessage", "the wing that the story shuts needs someone to say so");

    const Node* list = where.Find("rooms");
    if (!list) return;
    const auto items = list->Items();
    // Shared by all wings, because an id picks one save flag, one sign and one touch box for the
    // whole gallery. Two exhibits with the same id would be unlocked by a single payment.
    std::array<bool, kExhibitCount> taken{};
    // Entry i of the content list is paired with wing i, so that a report points at the wing at
    // fault; the shorter of the two ends the loop.
    for (int i = 0; i < rooms.Count() && i < static_cast<int>(items.size()); ++i) {
        const GalleryRoom& room = rooms[i];
        const Node& at = items[i];
        if (!room.entrance) at.ReportAt("entrance", "a wing needs its door");
        if (!room.sign) at.ReportAt("sign", "a wing needs its name sign");
        if (room.sign && !pfClearSign)
            where.ReportAt("pfClearSign", "needs the clear sign of a finished wing");
        // `RaiseTrophy` and `ReleaseConfetti` use the first entry without looking whether it is
        // there.
        if (room.activateWhenComplete.empty() || !room.activateWhenComplete[0])
            at.ReportAt("activateWhenComplete",
                        "a wing needs what it raises once finished, the first for the camera");
        if (room.stageToUnlock >= PlayerData::MAX_STAGES)
            at.ReportAt("stageToUnlock", "names no stage of the save");
        if (room.challengeToUnlock >= PlayerData::MAX_CHALLENGES ||
            room.secondChallenge >= PlayerData::MAX_CHALLENGES)
            at.ReportAt(room.challengeToUnlock >= PlayerData::MAX_CHALLENGES ? "challengeToUnlock"
                                                                             : "secondChallenge",
                        "names no challenge of the save");
        const int count = room.exhibits.Count();
        if (room.exhibitID.Count() != count || room.exhibitType.Count() != count ||
            room.exhibitCost.Count() != count)
            at.ReportAt("exhibitID", "needs an id, a currency and a cost for each exhibit");
        for (int j = 0; j < count; ++j) {
            if (!room.exhibits[j]) at.ReportAt("exhibits", "an exhibit is missing");
        }
        for (const int id : room.exhibitID) {
            // The range is tested first because the id then indexes `taken`.
            if (id < 0 || id >= kExhibitCount) {
                at.ReportAt("exhibitID", "an exhibit id lies from 0 to 149");
            } else if (taken[id]) {
                at.ReportAt("exhibitID", "an exhibit id is used twice: " + Amount(id));
            } else {
                taken[id] = true;
            }
        }
        for (const GalleryType type : room.exhibitType) {
            const int value = static_cast<int>(type);
            if (value < 0 || value > static_cast<int>(GalleryType::GOLD))
                at.ReportAt("exhibitType", "a currency is one of CRYSTAL, CORE, TIK, SHADE and GOLD");
        }
        for (const int cost : room.exhibitCost) {
            if (cost < 0) at.ReportAt("exhibitCost", "a price cannot be below 0");
        }
    }
}

void GalleryManager::Begin() {
    // Has to come before the wings are set up: their touch boxes are stored as offsets from this
    // position.
    position = Vec2(object->Position());
    signs.assign(kExhibitCount, nullptr);
    hbSign.assign(kExhibitCount, HXHitBox{});
    clearSigns.assign(rooms.Count(), nullptr);
    for (int i = 0; i < rooms.Count(); ++i) SetUpRoom(i);

    particles.clear();
    // The pool is made once and reused by each donation. The coins are children of
    // `particleSource`, so their local positions are offsets from the gathering point.
    for (int i = 0; i < kParticleCount; ++i) {
        const Ref<SpriteRenderer> particle = Instantiate(pfParticle, {.parent = particleSource});
        particle->object->SetActive(false);
        particles.push_back(particle);
    }
    ShowCarriedCoins();
    state = &GalleryManager::State_Main;
}

// The purse lists the crystals, and each other coin once the heroes carry some: a row of nothing would only
// puzzle a visitor who has never picked one up. The rows shown close up under one another.
void GalleryManager::ShowCarriedCoins() {
    const std::pair<Ref<TextMesh>, int> coins[] = {{hudCores, Save::totalCores},
                                                   {hudGoldGems, Save::totalGoldGems},
                                                   {hudTiks, Save::totalTiks},
                                                   {hudShades, Save::totalShades}};
    for (const auto& [counter, carried] : coins) {
        if (counter && carried > 0) counter->object->Parent()->SetActive(true);
    }
    if (!currencyUI || currencyUI->ChildCount() < 2) return;
    const Vec3 first = currencyUI->Child(0)->LocalPosition();
    // The spacing comes from the first two rows, shown or not. With rows at 0, -20 and -40 and the
    // middle one hidden, the third moves up to -20.
    const float step = currencyUI->Child(1)->LocalPosition().y - first.y;
    float y = first.y;
    for (Object* row : currencyUI->Children()) {
        if (!row->IsActive()) continue;
        const Vec3 at = row->LocalPosition();
        row->SetLocalPosition(at.x, y, at.z);
        y += step;
    }
}

// Leaves paid exhibits as the scene has them and swaps each unpaid one for a sign. A wing without
// exhibits counts as complete, because only an unpaid exhibit clears `complete`.
void GalleryManager::SetUpRoom(int i) {
    GalleryRoom& room = rooms[i];
    if (room.sign) {
        // As a child of the name sign it is hidden along with it when the wing is locked further
        // down.
        clearSigns[i] = Instantiate(pfClearSign, {.parent = room.sign});
        clearSigns[i]->SetLocalPosition(kClearSignAbove);
    }
    bool complete = true;
    for (int j = 0; j < room.exhibits.Count(); ++j) {
        const int id = room.exhibitID[j];
        if (Save::galleryUnlock[id]) {
            // One paid exhibit is enough to switch the wing's characters on, even while others are
            // still unpaid.
            SetActivation(room.npcWhenComplete, XY_RANGE);
            continue;
        }
        room.exhibits[j]->SetActive(false);
        const Vec3 at = room.exhibits[j]->Position();
        const Ref<Object> sign = Instantiate(pfSign, {.position = at});
        signs[id] = sign;
        // The text and the coin sprite are found by their order in the template, so rearranging
        // its children can change what the sign shows.
        sign->GetInChildren<TextMesh>(Inactive::Include)->SetText(Amount(room.exhibitCost[j]));
        sign->GetAllInChildren<SpriteRenderer>(Inactive::Include)[1]->sprite =
            particleSprites[static_cast<int>(room.exhibitType[j])];
        const Vec2 p = Vec2(at) - position;
        // Y grows upwards here, so the top is the larger value. An exhibit 200 right of the keeper
        // and 50 above it gets a box from 136 to 264 across and from 18 to 66 up.
        hbSign[id] = {p.x - kSignHalfWidth, p.y + kSignTop, p.x + kSignHalfWidth, p.y + kSignBottom, true};
        // Repeated for each unpaid exhibit with the same result: a single one missing keeps all of
        // the wing's trophies hidden.
        for (const Ref<Object>& raised : room.activateWhenComplete) raised->SetActive(false);
        complete = false;
    }
    if (clearSigns[i]) clearSigns[i]->SetActive(complete && !room.noClearSign);

    if (room.Locked()) {
        room.entrance->locked = true;
        if (room.sign) room.sign->SetActive(false);
        if (room.lockedMessage) room.lockedMessage->activationMode = XY_RANGE;
    } else if (i == dezurOriruEvent && Save::timeRecord[kTitanStage] > 0 &&
               Save::timeRecord[kTitanSequel] < 1) {
        room.entrance->locked = true;
        if (dezurOriruMessage) dezurOriruMessage->activationMode = XY_RANGE;
    }
}

void GalleryManager::Tick() {
    // The states rely on the stage and its player, so they wait until the stage has registered its
    // objects.
    if (HXStage::objectsRegistered && state) state.Run(*this);
    if (currencyUI) currencyUI->SetActive(!HXStage::IsPaused());
}

// Returns the address of the save's own total, so that `Donate` takes the price straight out of
// the save.
int* GalleryManager::Currency(GalleryType type) {
    switch (type) {
        case GalleryType::CRYSTAL: return &Save::totalCrystals;
        case GalleryType::CORE: return &Save::totalCores;
        case GalleryType::TIK: return &Save::totalTiks;
        case GalleryType::SHADE: return &Save::totalShades;
        case GalleryType::GOLD: return &Save::totalGoldGems;
    }
    // Reached when the number held in `type` is none of the five, which `Donate` then treats as a
    // purse that cannot pay.
    return nullptr;
}

Ref<TextMesh> GalleryManager::Counter(GalleryType type) const {
    switch (type) {
        case GalleryType::CRYSTAL: return hudCrystals;
        case GalleryType::CORE: return hudCores;
        case GalleryType::TIK: return hudTiks;
        case GalleryType::SHADE: return hudShades;
        case GalleryType::GOLD: return hudGoldGems;
    }
    return nullptr;
}

// Turns an exhibit id into a wing and a position in that wing's parallel arrays. The ids are in no
// set order, hence the search; a miss leaves both at -1.
GalleryManager::Place GalleryManager::Find(int id) const {
    for (int room = 0; room < rooms.Count(); ++room) {
        const Array<int>& ids = rooms[room].exhibitID;
        for (int index = 0; index < ids.Count(); ++index) {
            if (ids[index] == id) return {room, index};
        }
    }
    return {};
}

GalleryType GalleryManager::GetSignType(int id) const {
    const Place found = Find(id);
    return found.room < 0 ? GalleryType::CRYSTAL : rooms[found.room].exhibitType[found.index];
}

int GalleryManager::GetSignCost(int id) const {
    const Place found = Find(id);
    return found.room < 0 ? 0 : rooms[found.room].exhibitCost[found.index];
}

Ref<Object> GalleryManager::GetExhibit(int id) const {
    const Place found = Find(id);
    return found.room < 0 ? nullptr : rooms[found.room].exhibits[found.index];
}

int GalleryManager::GetRoomID(int id) const {
    // A miss gives -1, which is raised to 0 so that callers can index `rooms` with the result,
    // provided there is a wing at all.
    return Max(Find(id).room, 0);
}

void GalleryManager::State_Main() {
    // Writing the totals on each tick here also settles a tally that was still running when the
    // coins landed.
    UpdateCounters();
    OpenBonusDoorOnceFilled();

    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (!player || !player->onGround || player->IsKOdOrRecovering()) return;
    // While the message about a short purse is talking, pressing up must not start another
    // donation.
    if (currencyMessage && currencyMessage->state == &HXHubNPC::State_Talk) return;
    const int id = SignUnderfoot(*player);
    if (id < 0) return;
    // The prompt is renewed on each tick that the hero stands at a sign.
    player->buttonPromptAction = "Donate";
    player->buttonPromptLocation = signs[id]->Position() + kPromptAbove;
    player->buttonPromptTimer = 0;
    if (player->input.upPress) Donate(*player, id);
}

void GalleryManager::UpdateCounters() {
    if (hudGoldGems) hudGoldGems->SetText(Amount(Save::totalGoldGems));
    if (hudCrystals) hudCrystals->SetText(Amount(Save::totalCrystals));
    if (hudCores) hudCores->SetText(Amount(Save::totalCores));
    if (hudTiks) hudTiks->SetText(Amount(Save::totalTiks));
    if (hudShades) hudShades->SetText(Amount(Save::totalShades));
}

void GalleryManager::OpenBonusDoorOnceFilled() {
    // The locked door doubles as the mark that this has not been done yet. As the count comes from
    // the save, a gallery entered with 138 or more flags set opens it on the first tick of
    // `State_Main`.
    if (!bonusDoor || !bonusDoor->locked) return;
    int unlocked = 0;
    for (const bool shown : Save::galleryUnlock) unlocked += shown ? 1 : 0;
    if (unlocked < kBonusExhibits) return;
    bonusDoor->locked = false;
    for (const Ref<HXBaseObject>& placed : deactivateOnBonus) placed->activationMode = NEVER_ACTIVE;
    for (const Ref<HXBaseObject>& placed : activateOnBonus) placed->activationMode = XY_RANGE;
}

int GalleryManager::SignUnderfoot(const HXPlayer& player) const {
    // Where two boxes overlap the lower id wins, so one press pays for one exhibit.
    for (int id = 0; id < hbSign.Count(); ++id) {
        if (hbSign[id].enabled && HXCollision::CheckOOBB(*this, hbSign[id], player, player.hbTouch))
            return id;
    }
    return -1;
}

// Either refuses and leaves the purse alone, or pays at once and starts the show. A purse equal to
// the price is enough.
void GalleryManager::Donate(HXPlayer& player, int id) {
    const GalleryType type = GetSignType(id);
    int* purse = Currency(type);
    const int cost = GetSignCost(id);
    targetPlayer = &player;
    if (!purse || *purse < cost) {
        if (currencyMessage) {
            // The speaker is moved above the sign in question, both in its own position and in the
            // scene, so that the two agree.
            const Vec3 at = signs[id]->Position() + kOutOfSight;
            currencyMessage->position = Vec2(at);
            currencyMessage->object->SetPosition(at);
            currencyMessage->Talk(player, true);
        }
        return;
    }
    // Set before the purse is lowered: with 50 held and a price of 30, the counter starts from
    // `cr` 50 and runs down to `moneyPool` 20, while the save already holds 20.
    cr = *purse;
    moneyPool = *purse - cost;
    *purse -= cost;
    // The total is lowered now and the exhibit's flag set as its coins land: pausing to quit between
    // the two would lose the donation, so pausing waits until the hero is let go.
    HXStage::currentStage->SetRequestDisablePausing(this);
    // Undone by `Release` in `FreeTheHero`; a new way out of the donation has to pass through
    // there too.
    player.Hold(HXPlayer::HoldFor::Ride);
    player.SetPlayerAnimation("ChatBack");
    player.groundVel = 0;
    player.velocity.x = 0;
    selectedExhibit = id;
    for (const Ref<SpriteRenderer>& particle : particles)
        particle->sprite = particleSprites[static_cast<int>(type)];
    particleSource->SetPosition(signs[id]->Position() + kCoinsGatherAbove);
    // During the gathering this is the coins' radius in pixels and not a time. It falls from 200
    // by 3 a tick, so they land after about 67 ticks.
    genericTimer = PARTICLE_DISTANCE;
    state = &GalleryManager::State_BuildStart;
    HXAudio::PlaySfx(sfxBuildExhibit);
}

// Moves `cr` towards `moneyPool` without passing it, quickly at first and then slowly. From 500 to
// 100 the first step is 400 / 20 = 20 and the next 380 / 20 = 19; with fewer than 40 left it goes
// one by one.
void GalleryManager::TallyDown() {
    if (cr < moneyPool) cr = moneyPool;
    if (cr <= moneyPool) return;
    const int step = Max((cr - moneyPool) / kTallySteps, 1);
    cr = Max(cr - step, moneyPool);
    tallyTimer += step;
    // The timer adds up amounts, not ticks. Steps of 6 or more click on each tick, steps of 1 on
    // every sixth.
    if (tallyTimer > kTallyClick) {
        tallyTimer = 0;
        HXAudio::PlaySfx(HXAudio::SFX_TALLY);
    }
}

void GalleryManager::State_BuildStart() {
    const GalleryType type = GetSignType(selectedExhibit);
    TallyDown();
    if (const Ref<TextMesh> counter = Counter(type)) counter->SetText(Amount(cr));

    float& t = genericTimer;
    t -= kGatherSpeed * HXStage::deltaTime;
    // Runs before `Unveil` because the call with a radius of 0 or less is what hides the coins.
    GatherParticles(t);
    if (t <= 0) Unveil();
    if (targetPlayer) {
        targetPlayer->groundVel = 0;
        targetPlayer->velocity.x = 0;
    }
}

void GalleryManager::GatherParticles(float t) {
    const int cost = GetSignCost(selectedExhibit);
    const bool crystals = GetSignType(selectedExhibit) == GalleryType::CRYSTAL;
    // A price of 30 crystals shows 10 coins and one of 30 cores shows 30, up to the 100 in the
    // pool. One or two crystals show none.
    const int shown = Min(crystals ? cost / kCrystalsPerCoin : cost, kParticleCount);
    const float gathered = PARTICLE_DISTANCE - t;
    for (int i = 0; i < particles.Count(); ++i) {
        SpriteRenderer& particle = *particles[i];
        // An unlit coin is skipped below, so `shown` is at least 1 where the angle divides by it.
        const bool lit = t > 0 && i < shown;
        particle.object->SetActive(lit);
        if (!lit) continue;
        // Reaches full alpha after 40 pixels of the 200.
        particle.color = Color(1, 1, 1, gathered * kCoinFadeIn);
        // Spreads the coins evenly, 36 degrees apart for ten, and turns the ring faster as it
        // shrinks: 100 degrees halfway in and 400 at the end.
        const float a =
            360.0f / static_cast<float>(shown) * static_cast<float>(i) + gathered * gathered * kCoinSwirl;
        particle.object->SetLocalPosition(SinDeg(a) * t, CosDeg(a) * t, 0);
    }
}

void GalleryManager::Unveil() {
    WhiteBurst::Spawn(Vec2(particleSource->Position()));
    // From here on the timer counts up in ticks, as the wobble expects.
    genericTimer = 0;
    Save::galleryUnlock[selectedExhibit] = true;
    state = &GalleryManager::State_Complete;
    HXAudio::PlaySfx(sfxExhibitSpawn);
    if (signs[selectedExhibit]) Destroy(signs[selectedExhibit]);
    signs[selectedExhibit] = nullptr;
    // `State_Main` reads the position of whichever sign `SignUnderfoot` returns, so the box must
    // go off together with the sign.
    hbSign[selectedExhibit].enabled = false;
}

// Springs the exhibit up from no height, then either frees the hero or goes on to the trophy.
void GalleryManager::State_Complete() {
    float& t = genericTimer;
    t += HXStage::deltaTime;
    const Ref<Object> exhibit = GetExhibit(selectedExhibit);
    if (exhibit) {
        exhibit->SetActive(true);
        // The swing fades fast for 6 ticks and then slowly, and is gone at tick 20. At tick 6 it
        // is 1 - 0.6 - 0.12 = 0.28 and the cosine of 240 degrees is -0.5, so the exhibit stands
        // 1.14 high.
        const float dying = 1 - Min(t / 10, 0.6f) - Min(t / 50, 0.4f);
        exhibit->SetLocalScale(1, 1 - CosDeg(kWobbleTurn * t) * dying, 1);
    }
    if (t <= kWobbleTicks) return;
    if (exhibit) exhibit->SetLocalScale(1, 1, 1);

    const GalleryRoom& room = rooms[GetRoomID(selectedExhibit)];
    for (const int id : room.exhibitID) {
        // One unpaid exhibit in the wing ends the show here, with the camera still on the hero.
        if (!Save::galleryUnlock[id]) return FreeTheHero();
    }
    t = 0;
    RaiseTrophy(room);
}

void GalleryManager::RaiseTrophy(const GalleryRoom& room) {
    const Ref<Object>& trophy = room.activateWhenComplete[0];
    // Active but scaled to nothing: the camera has a target while the trophy stays unseen until
    // `State_BuildRobot` restores its scale.
    trophy->SetLocalScale(0, 0, 0);
    trophy->SetActive(true);
    HXCamera::SetCameraTarget(trophy);
    state = &GalleryManager::State_BuildRobot;
}

// Three stretches on one clock: a quiet wait to 50, shaking to 150, then the wipe until the
// trophies appear at 192. Each of the first two fires its cue on the tick that crosses its end,
// and the next tick falls into the following stretch, so a cue plays once.
void GalleryManager::State_BuildRobot() {
    const GalleryRoom& room = rooms[GetRoomID(selectedExhibit)];
    float& t = genericTimer;
    const float dt = HXStage::deltaTime;
    if (t < kRumbleStart) {
        t += dt;
        if (t >= kRumbleStart) HXAudio::PlaySfx(sfxBuildRobot);
    } else if (t < kWipeStart) {
        t += dt;
        HXCamera::Shake(kShake);
        if (t >= kWipeStart) StartTransition(HXTransitionTypes::LOCAL_WIPE, kWipeSpeed);
    } else {
        t += dt;
        if (t >= kTrophyShown) {
            // Done 42 ticks after the wipe begins; moving either time changes what the wipe
            // coincides with.
            for (const Ref<Object>& raised : room.activateWhenComplete) {
                raised->SetActive(true);
                raised->SetLocalScale(1, 1, 1);
            }
            SetActivation(room.npcWhenComplete, XY_RANGE);
            ReleaseConfetti(room);
            // Starts the clock of the celebration, and also keeps the smoke below from puffing on
            // this tick.
            t = 0;
            HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
            state = &GalleryManager::State_RobotComplete;
        }
    }
    // Smokes in the second half of each 3-tick cycle, one puff per raised object.
    if (t >= kRumbleStart && Wrap(t, kSmokeEvery) > kSmokeWithin) {
        for (const Ref<Object>& raised : room.activateWhenComplete) {
            const Vec2 spread{Random::Float(-kSmokeSpreadX, kSmokeSpreadX),
                              Random::Float(-kSmokeSpreadY, kSmokeSpreadY)};
            SmokeBlast::Spawn(Vec2(raised->Position()) + spread);
        }
    }
}

void GalleryManager::ReleaseConfetti(const GalleryRoom& room) const {
    ConfettiBurst(Vec2(room.activateWhenComplete[0]->Position()), kConfettiPieces, confettiSprite,
                  {.baseSpeed = kConfettiSpeed, .colors = confettiColor});
}

void GalleryManager::State_RobotComplete() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kCelebrationTicks) return;
    Badges::BadgeCheck(Badges::BADGE_GALLERY);
    Badges::BadgeCheck(Badges::BADGE_MUSEUM);
    // The camera and the hero are let go first, so that a wing without a sign cannot keep them.
    const int room = GetRoomID(selectedExhibit);
    // Has to run while the state is still `State_RobotComplete`, by which it knows that the camera
    // needs to go back to the hero.
    FreeTheHero();
    if (clearSigns.HasIndex(room) && clearSigns[room] && !rooms[room].noClearSign)
        clearSigns[room]->SetActive(true);
}

void GalleryManager::FreeTheHero() {
    if (targetPlayer) {
        // Only the trophy takes the camera away, so a plain donation leaves it alone. The test
        // comes before the state is overwritten below.
        if (state == &GalleryManager::State_RobotComplete) HXCamera::SetCameraTarget(targetPlayer->object);
        targetPlayer->Release();
    }
    // Withdraws the request that `Donate` made under the same `this`.
    HXStage::currentStage->ResetRequestDisablePausing(this);
    state = &GalleryManager::State_Main;
}

DESCRIBE_CLASS(GTExhibit, HXBaseObject) {
    FIELDS(stageHud, perchPoints, perchPose, snapSpeed);
}

void GTExhibit::CheckContent(const Node& where) const {
    // `State_Default` goes to perch 0 on its first tick, before it has looked for a nearer one.
    if (perchPoints.empty()) where.ReportAt("perchPoints", "needs at least one perch to settle on");
    if (perchPose.Count() != perchPoints.Count())
        where.ReportAt("perchPose", "needs a pose for each of `perchPoints`");
}

void GTExhibit::Begin() {
    animator = object->Get<Animator>();
    state = &GTExhibit::State_Default;
    StageObject::Begin();
    // Leaves the creature switched off, so it shows only once other code activates its object.
    object->SetActive(false);
}

void GTExhibit::Tick() {
    if (HXStage::objectsRegistered && state) state.Run(*this);
    // Follows the state so that a turn shows on the same tick. It replaces whatever scale was set
    // on the object from elsewhere.
    object->SetLocalScale(direction == FACING_RIGHT ? 1.0f : -1.0f, 1, 1);
    const Ref<HXPlayer> visitor = Visitor();
    if (visitor && visitor->lives == 0) visitor->lives = 1;
}

Ref<HXPlayer> GTExhibit::Visitor() const {
    return stageHud ? stageHud->targetPlayer : nullptr;
}

void GTExhibit::State_Default() {
    const Vec2 perch = Vec2(perchPoints[targetPerch]->Position());
    const float d = Distance(position, perch);
    // `perched` makes the landing pose start once. Within 6 pixels the creature is put exactly on
    // the perch, and the easing below then leaves it there.
    if (d > kPerchedWithin) {
        animator->Play("Fly");
        perched = false;
    } else {
        position = perch;
        if (!perched) {
            animator->Play(perchPose[targetPerch]);
            perched = true;
        }
    }
    const float k = (d * kEaseByDistance + snapSpeed) * HXStage::frameScale;
    // Covers one k-th of the way: with a `snapSpeed` of 20 and a frame scale of 1, 200 pixels away
    // gives k = 30 and a move of about 6.7 pixels.
    position = (position * (k - 1) + perch) / k;

    const Ref<HXPlayer> visitor = Visitor();
    if (!visitor) return;
    // Within 20 pixels either side neither test holds and the old direction stays, so it does not
    // flip back and forth beside the visitor.
    if (position.x > visitor->position.x + kFacingMargin) direction = FACING_LEFT;
    if (position.x < visitor->position.x - kFacingMargin) direction = FACING_RIGHT;
    // On a perch with this pose it curls up and uncurls along with the visitor; other perches keep
    // the pose played on landing.
    if (perched && perchPose[targetPerch] == "Pose1")
        animator->Play(visitor->state == &HXPlayer::State_Ball ? "Pose1" : "Default");
    // Takes effect on the next tick, when a new perch more than 6 pixels off sets it flying.
    targetPerch = NearestPerch(visitor->position);
}

// On a tie the lower index wins. Perch 0 is also the answer when none lies closer than 99999
// pixels.
int GTExhibit::NearestPerch(Vec2 to) const {
    int nearest = 0;
    float best = 99999;
    for (int i = 0; i < perchPoints.Count(); ++i) {
        const float d = Distance(Vec2(perchPoints[i]->Position()), to);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace headlong
