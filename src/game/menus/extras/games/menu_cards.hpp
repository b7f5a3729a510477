#pragma once

#include <array>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class SpriteRenderer;

/// A row of cards on the table: a hand, or the pile of one element.
struct CardStack {
    Array<int> cardID;                   ///< The card in each slot, 0 for none.
    Array<Ref<SpriteRenderer>> cardObj;  ///< The card shown in each slot, made when first needed.
    Vec2 position;                       ///< Of slot 0, below the table.
    Vec2 spacing{24, 0};                 ///< From one slot to the next.
    float rotation = 0;                  ///< Degrees; the cards of a hand lie turned so.

    static void Describe(Description<CardStack>& type);

    Vec2 SlotPosition(int slot) const { return position + spacing * static_cast<float>(slot); }
};

/// The elements card table, for players who share one screen and take turns. Forty-five cards, five
/// elements of nine ranks; a turn plays up to three cards from the hand onto the five piles. Earth always
/// goes on the centre pile, whose top rank also lets that rank onto its own element's pile; the others
/// grow outward rank by rank from what lies there. An earth card takes back a card of its rank from the
/// table. Only the player whose turn it is sees their hand. It keeps no score and never ends.
class MenuCards final : public Component {
public:
    static constexpr int STACK_WOOD = 0;
    static constexpr int STACK_EARTH = 1;
    static constexpr int STACK_WATER = 2;
    static constexpr int STACK_FIRE = 3;
    static constexpr int STACK_METAL = 4;
    static constexpr int ID_WOOD = 1;
    static constexpr int ID_EARTH = 10;
    static constexpr int ID_WATER = 19;
    static constexpr int ID_FIRE = 28;
    static constexpr int ID_METAL = 37;
    static constexpr int kRanks = 9;
    static constexpr int kStacks = 5;
    static constexpr int kMiddleEarth = 14;  ///< Starts the centre pile when the deck does not share out.
    static constexpr int kBoardMatches = 4;  ///< One of a rank per other element.

    Ref<Object> cursor;
    Array<CardStack> players;          ///< A hand each; as many players as hands.
    Array<CardStack> elementStacks;    ///< By `STACK_WOOD` and the rest.
    Ref<Object> pfCard;                ///< A card, with a sprite renderer.
    Array<Asset<Sprite>> cardSprites;  ///< By card id; the first is the back.
    int deckSize = 45;
    int playsPerTurn = 3;

    std::array<Ref<SpriteRenderer>, kBoardMatches> boardCards;
    std::array<int, kBoardMatches> boardCardElement{};
    std::array<int, kBoardMatches> boardCardSlot{};
    std::array<Vec2, kBoardMatches> boardCardPosition{};

    HXObjectState state;
    Array<int> deck;
    int currentTurn = 0;
    int currentPlay = 0;
    int selectedCard = 0;
    int centerStackSize = 0;  ///< The slot of the centre pile's top card.
    int selectedBoardCard = 0;
    int matches = 0;

    static void Describe(Description<MenuCards>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Turns the player's cards face up, and everyone else's down.
    void ShowHand(int playerID);
    /// Whether card `c` may be played now.
    bool IsValidCard(int c) const;
    /// Lays card `id` in a slot of a pile, from the hand's chosen slot.
    void PlayCard(int stack, int slot, int id);

    void State_CardSelect();
    void State_DrawCard();
    void State_NextTurn();

    static int Rank(int id) { return id % kRanks; }
    static int StackOf(int id) { return (id - 1) / kRanks; }
    static int SlotOf(int id) { return (id - 1) % kRanks; }

private:
    CardStack& Hand() { return players[currentTurn]; }
    Ref<SpriteRenderer> MakeCard(Vec2 at, float rotation);
    void Deal();
    void LayOutHand();
    void PlaySelected();
    void CollectMatches(int earthCard);
    void TakeMatch();
    void TintStacks(int rank, bool byRank);
};

}  // namespace headlong
