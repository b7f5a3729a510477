/*
 * Runs a card table for several hands as a small state machine: Begin builds, shuffles and deals
 * the deck, and Tick runs the current state, which hands over by assigning `state`. A card is just
 * its id, from which its pile, slot and rank are worked out; 0 marks an empty slot. Playing a card
 * moves its id from the hand to a pile. An earth card that meets its rank on other piles leads
 * through State_DrawCard, where TakeMatch fills the hand slot just emptied, so selectedCard must
 * not change in between.
 */
#include "game/menus/extras/games/menu_cards.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLift = 16;  ///< How far the chosen card rises from its row.
constexpr Color kPlayable = kWhite;
constexpr Color kBlocked{0.5f, 0.5f, 0.5f, 1};

Vec2 Local(const SpriteRenderer& card) {
    return Vec2(card.object->LocalPosition());
}

/// Right and left step through `count` places, round from either end.
void MoveSelection(const HXMenuInput& input, int& selection, int count) {
    if (!input.right && !input.left) return;
    selection = WrapIndex(selection + (input.right ? 1 : -1), count);
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

}  // namespace

DESCRIBE_RECORD(CardStack) {
    FIELDS(cardID, position, spacing, rotation);
}

DESCRIBE_CLASS(MenuCards, Component) {
    FIELDS(cursor, players, elementStacks, pfCard, cardSprites, deckSize, playsPerTurn);
}

void MenuCards::CheckContent(const Node& where) const {
    if (players.empty()) where.ReportAt("players", "needs a hand for each player");
    if (cardSprites.Count() != deckSize + 1)
        where.ReportAt("cardSprites", "needs the back and a face for each card: 46 for the 45 of the deck");
    if (elementStacks.Count() != kStacks) {
        where.ReportAt("elementStacks", "needs the five piles: wood, earth, water, fire and metal");
        // The loop below indexes elementStacks by every element, so a wrong count has to end the
        // check here.
        return;
    }
    for (int s = 0; s < kStacks; ++s) {
        const int slots = elementStacks[s].cardID.Count();
        if (s == STACK_EARTH && slots < kRanks + 1)
            where.ReportAt("elementStacks",
                           "needs ten slots on the earth pile: its first card and the nine played on it");
        if (s != STACK_EARTH && slots < kRanks)
            where.ReportAt("elementStacks", "needs nine slots on each pile but earth's, one per rank");
    }
    if (!pfCard || !pfCard->Get<SpriteRenderer>())
        where.ReportAt("pfCard", "needs a card with a sprite renderer");
    if (!cursor) where.ReportAt("cursor", "needs the cursor that points at the chosen card");
}

void MenuCards::Begin() {
    for (CardStack& pile : elementStacks) pile.cardObj.assign(pile.cardID.Count(), nullptr);
    deck.clear();
    for (int id = 1; id <= deckSize; ++id) deck.push_back(id);
    const int playerCount = players.Count();
    // For two players 45 cards leave one over, so one goes on the table and 44 make two hands of
    // 22. Three players share all 45 and the centre starts empty.
    if (deckSize % playerCount > 0) {
        CardStack& earth = elementStacks[STACK_EARTH];
        earth.cardID[0] = kMiddleEarth;
        earth.cardObj[0] = MakeCard(earth.SlotPosition(0), earth.rotation);
        earth.cardObj[0]->sprite = cardSprites[kMiddleEarth];
        // Must come before the shuffle, while card id still sits at index id - 1. The last card,
        // 45, fills the gap at index 13, and the shortened deck no longer holds 14.
        deck[kMiddleEarth - 1] = deck[deckSize - 1];
        deckSize -= 1;
    }
    for (int i = 0; i < deckSize; ++i) std::swap(deck[i], deck[Random::Int(0, deckSize)]);
    Deal();
    ShowHand(0);
    state = &MenuCards::State_CardSelect;
}

void MenuCards::Tick() {
    if (MenuStep()) state.Run(*this);
}

// Leaves the picture to the caller; the cards of a new hand get theirs from ShowHand.
Ref<SpriteRenderer> MenuCards::MakeCard(Vec2 at, float rotation) {
    const Ref<SpriteRenderer> card = Instantiate(pfCard, {.parent = object})->Get<SpriteRenderer>();
    card->object->SetLocalPosition(at);
    card->object->SetLocalAngle(rotation);
    return card;
}

void MenuCards::Deal() {
    const int handSize = deckSize / players.Count();
    for (int p = 0; p < players.Count(); ++p) {
        CardStack& hand = players[p];
        hand.cardID.clear();
        hand.cardObj.clear();
        for (int k = 0; k < handSize; ++k) {
            hand.cardID.push_back(deck[p * handSize + k]);
            hand.cardObj.push_back(MakeCard(hand.SlotPosition(k), hand.rotation));
        }
    }
}

void MenuCards::ShowHand(int playerID) {
    for (int p = 0; p < players.Count(); ++p) {
        const CardStack& hand = players[p];
        for (int k = 0; k < hand.cardObj.Count(); ++k) {
            SpriteRenderer& card = *hand.cardObj[k];
            const int id = hand.cardID[k];
            if (id == 0) {
                card.sprite = {};
            } else {
                card.sprite = p == playerID ? cardSprites[id] : cardSprites[0];
            }
            // LayOutHand tints only the hand in play, so white here clears the grey it may have
            // left on the others.
            if (p != playerID) card.color = kWhite;
        }
    }
}

bool MenuCards::IsValidCard(int c) const {
    if (c < 1) return false;
    if (c >= ID_EARTH && c < ID_WATER) return true;
    const CardStack& earth = elementStacks[STACK_EARTH];
    // Ranks are remainders of 9, so 14 on top of the centre lets 5, 23, 32 and 41 through.
    if (Rank(c) == Rank(earth.cardID[centerStackSize])) return true;
    // Only the card's own pile is searched: 30 needs 29 or 31 there. Without the test for e >= 1,
    // card 1 would match an empty slot, since 1 - 1 is 0.
    for (const int e : elementStacks[StackOf(c)].cardID)
        if (e >= 1 && (e == c + 1 || e == c - 1)) return true;
    return false;
}

// Does not test the play; State_CardSelect has asked IsValidCard before. The hand slot is set to 0
// rather than removed, which keeps cardID and cardObj in step and selectedCard on the gap.
void MenuCards::PlayCard(int stack, int slot, int id) {
    CardStack& pile = elementStacks[stack];
    pile.cardID[slot] = id;
    // A slot emptied by TakeMatch still has its object, which is used again.
    if (!pile.cardObj[slot]) pile.cardObj[slot] = MakeCard(pile.SlotPosition(slot), pile.rotation);
    pile.cardObj[slot]->sprite = cardSprites[id];
    CardStack& hand = Hand();
    hand.cardID[selectedCard] = 0;
    hand.cardObj[selectedCard]->sprite = {};
}

void MenuCards::LayOutHand() {
    const CardStack& hand = Hand();
    const float r = hand.rotation;
    const float k = Easing::PerFrameRate();
    for (int i = 0; i < hand.cardObj.Count(); ++i) {
        SpriteRenderer& card = *hand.cardObj[i];
        if (i == selectedCard) {
            // The lift follows the card's own upward direction: (0, 16) at rotation 0, (-16, 0) at
            // 90.
            card.object->SetLocalPosition(hand.SlotPosition(i) + Vec2(-SinDeg(r), CosDeg(r)) * kLift);
            cursor->SetPosition(Vec2(card.object->Position()) + Vec2(0, Abs(CosDeg(r)) * kLift));
        } else {
            EaseLocal(*card.object, hand.SlotPosition(i), k);
        }
        card.color = IsValidCard(hand.cardID[i]) ? kPlayable : kBlocked;
    }
}

void MenuCards::State_CardSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    LayOutHand();
    // Tested before any new play, so an earth card played last in a turn still gets its draw in
    // State_DrawCard before the turn passes.
    if (currentPlay >= playsPerTurn || input.cancel) {
        state = &MenuCards::State_NextTurn;
        return;
    }
    MoveSelection(input, selectedCard, Hand().cardID.Count());
    if (input.confirm && IsValidCard(Hand().cardID[selectedCard])) PlaySelected();
}

void MenuCards::PlaySelected() {
    const int id = Hand().cardID[selectedCard];
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    if (StackOf(id) == STACK_EARTH) {
        // Raised before the card is laid, so the first earth card played goes to slot 1; slot 0 is
        // for the one Begin may put down.
        centerStackSize += 1;
        PlayCard(STACK_EARTH, centerStackSize, id);
        CollectMatches(id);
        if (matches > 0) {
            selectedBoardCard = 0;
            state = &MenuCards::State_DrawCard;
        }
    } else {
        PlayCard(StackOf(id), SlotOf(id), id);
    }
    currentPlay += 1;
}

// Each card exists once and lies in the slot of its rank, so a pile gives at most one match, four
// in all. Resting positions are kept because State_DrawCard moves the cards.
void MenuCards::CollectMatches(int earthCard) {
    matches = 0;
    for (int s = 0; s < kStacks; ++s) {
        if (s == STACK_EARTH) continue;
        const CardStack& pile = elementStacks[s];
        for (int slot = 0; slot < pile.cardID.Count(); ++slot) {
            const int id = pile.cardID[slot];
            if (id < 1 || Rank(id) != Rank(earthCard) || matches >= kBoardMatches) continue;
            boardCards[matches] = pile.cardObj[slot];
            boardCardElement[matches] = s;
            boardCardSlot[matches] = slot;
            boardCardPosition[matches] = Local(*pile.cardObj[slot]);
            ++matches;
        }
    }
}

// With byRank false the rank is ignored and every pile, earth's too, is lit again.
void MenuCards::TintStacks(int rank, bool byRank) {
    for (int s = 0; s < kStacks; ++s) {
        if (byRank && s == STACK_EARTH) continue;
        const CardStack& pile = elementStacks[s];
        for (int slot = 0; slot < pile.cardObj.Count(); ++slot) {
            if (!pile.cardObj[slot]) continue;
            const bool lit = !byRank || Rank(pile.cardID[slot]) == rank;
            pile.cardObj[slot]->color = lit ? kPlayable : kBlocked;
        }
    }
}

// PlaySelected enters this only with at least one match, which gives MoveSelection a row to wrap
// round. Cancel is not read, so one card has to be taken.
void MenuCards::State_DrawCard() {
    const HXMenuInput& input = HXStage::menuInput;
    const CardStack& earth = elementStacks[STACK_EARTH];
    TintStacks(Rank(earth.cardID[centerStackSize]), true);
    const float k = Easing::PerFrameRate();
    for (int m = 0; m < matches; ++m) {
        Object& card = *boardCards[m]->object;
        if (m == selectedBoardCard) {
            card.SetLocalPosition(boardCardPosition[m] + Vec2(0, kLift));
            cursor->SetPosition(Vec2(card.Position()) + Vec2(0, kLift));
        } else {
            EaseLocal(card, boardCardPosition[m], k);
        }
    }
    MoveSelection(input, selectedBoardCard, matches);
    if (input.confirm) TakeMatch();
}

void MenuCards::TakeMatch() {
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    // Nothing eases these cards once the state changes, so they go straight back to their places.
    for (int m = 0; m < matches; ++m) boardCards[m]->object->SetLocalPosition(boardCardPosition[m]);
    CardStack& pile = elementStacks[boardCardElement[selectedBoardCard]];
    const int slot = boardCardSlot[selectedBoardCard];
    // If earth 14 was played from hand slot 3 and 23 is chosen, hand slot 3 now holds 23 and slot
    // 4 of the water pile becomes 0.
    Hand().cardID[selectedCard] = pile.cardID[slot];
    pile.cardID[slot] = 0;
    pile.cardObj[slot]->sprite = {};
    boardCards = {};
    boardCardElement = {};
    boardCardSlot = {};
    boardCardPosition = {};
    matches = 0;
    selectedBoardCard = 0;
    TintStacks(0, false);
    // PlayCard cleared the sprite of the refilled hand slot; this gives it the new card's face.
    ShowHand(currentTurn);
    state = &MenuCards::State_CardSelect;
}

void MenuCards::State_NextTurn() {
    currentPlay = 0;
    selectedCard = 0;
    currentTurn = (currentTurn + 1) % players.Count();
    // Needs the new currentTurn: it turns the last player's hand face down and the next one's up.
    ShowHand(currentTurn);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    state = &MenuCards::State_CardSelect;
}

}  // namespace headlong
