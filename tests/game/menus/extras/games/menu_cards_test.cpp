/*
 * Checks the card game's deal, its rule for playable cards, a full turn, its content check and its
 * layout. Some tests build a table from a line of stage text or write card ids straight into the
 * slots, while others play the table with keys. Ids run from 1 to 45, nine to a suit, and 0 stands
 * for an empty slot or, among the sprites, the card back.
 */
#include "game/menus/extras/games/menu_cards.hpp"

#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/menus/extras/games/mini_game_host.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// Table returns its result without storing it, so a test must assign `cards` itself before it
// calls GiveHand or In, which both read through it.
class MenuCardsTest : public StageTest {
protected:
    /// The card table with `players` hands, on its own.
    Ref<MenuCards> Table(int players) {
        std::string hands;
        // Each hand sits 30 lower than the one before. Two players give "{position: [40, 0]},
        // {position: [40, -30]}".
        for (int p = 0; p < players; ++p)
            hands += fmt::format("{}{{position: [40, {}]}}", p ? ", " : "", -30 * p);
        LoadStage(fmt::format("- {{template: Card Game, MenuCards: {{players: [{}]}}}}", hands));
        Step(2);
        return FindFirst<MenuCards>();
    }
    static int Dealt(const MenuCards& cards) {
        int dealt = 0;
        // This counts slots, not cards: a played card leaves a 0 behind and its slot still counts.
        // The sum equals the cards dealt only before the first play.
        for (const CardStack& hand : cards.players) dealt += hand.cardID.Count();
        return dealt;
    }
    /// Gives the first player these cards, face up, from its first slot on.
    void GiveHand(std::initializer_list<int> ids) {
        int slot = 0;
        // Only the leading slots are overwritten and the rest keep their dealt cards. The ids are
        // not checked against the other hands or the pile, and there must be no more of them than
        // the hand has slots.
        for (const int id : ids) cards->players[0].cardID[slot++] = id;
        cards->ShowHand(0);
    }
    bool In(void (MenuCards::*s)()) const { return cards->state == HXObjectState(s); }

    Ref<MenuCards> cards;
};

TEST_F(MenuCardsTest, TheMiddleEarthCardStartsThePileOnlyWhenTheDeckDoesNotShareOut) {
    struct Deal {
        int players;
        int handSize;
        bool pileStarted;
    };
    // With 45 cards, 2 players get 22 each with 1 left over, 4 get 11 with 1 left and 6 get 7 with
    // 3 left, so the pile starts. 3 and 5 players share out evenly and leave it empty.
    for (const Deal deal :
         {Deal{2, 22, true}, Deal{3, 15, false}, Deal{4, 11, true}, Deal{5, 9, false}, Deal{6, 7, true}}) {
        SCOPED_TRACE(deal.players);
        const Ref<MenuCards> table = Table(deal.players);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->players[0].cardID.Count(), deal.handSize);
        EXPECT_EQ(Dealt(*table), deal.handSize * deal.players);
        EXPECT_EQ(table->elementStacks[MenuCards::STACK_EARTH].cardID[0], deal.pileStarted ? 14 : 0);
        // No card is dealt twice, and the pile's card is in no hand.
        std::vector<int> seen(46, 0);
        // Ids index the tally directly, hence 46 entries for 1 to 45 and the unused 0.
        for (const CardStack& hand : table->players)
            for (const int id : hand.cardID) ++seen[id];
        // A card dealt twice would not count as seen once. With 44 cards dealt, one double would
        // leave 42 single ids and fail the comparison.
        EXPECT_EQ(std::ranges::count(seen, 1), Dealt(*table));
        if (deal.pileStarted) {
            EXPECT_EQ(seen[14], 0);
        }
        // Only the first player's cards show their faces.
        EXPECT_EQ(table->players[0].cardObj[0]->sprite, table->cardSprites[table->players[0].cardID[0]]);
        EXPECT_EQ(table->players[1].cardObj[0]->sprite, table->cardSprites[0]);
    }
}

TEST_F(MenuCardsTest, ACardGoesOnItsRowBesideItsNeighbourOrOnThePileTopsRank) {
    // Three hands take all 45 cards, so the pile begins empty and the test decides what lies on
    // it.
    cards = Table(3);
    CardStack& water = cards->elementStacks[MenuCards::STACK_WATER];
    CardStack& earth = cards->elementStacks[MenuCards::STACK_EARTH];
    // Ranks compare as the id modulo 9: 27 gives 0, the same as the empty pile, while 21 gives 3.
    EXPECT_TRUE(cards->IsValidCard(27)) << "the ninth of a rank compares as the empty pile's 0";
    EXPECT_FALSE(cards->IsValidCard(21));
    EXPECT_TRUE(cards->IsValidCard(12)) << "earth always goes";
    EXPECT_FALSE(cards->IsValidCard(0));
    // Water starts at 19, so card 22 belongs in slot 22 - 19 = 3. Card 21 belongs in slot 2, which
    // makes slots 1 and 3 its neighbours.
    water.cardID[3] = 22;
    EXPECT_TRUE(cards->IsValidCard(21)) << "beside the water 4";
    EXPECT_FALSE(cards->IsValidCard(30)) << "the fire 3 needs a fire neighbour";
    // The upper neighbour is cleared first, so that the lower one alone has to admit the card.
    water.cardID[3] = 0;
    water.cardID[1] = 20;
    EXPECT_TRUE(cards->IsValidCard(21)) << "beside the water 2";
    // With both neighbours gone only the pile can admit a card. 12, 21 and 30 all give 3 modulo 9,
    // while 27 gives 0 and no longer fits.
    water.cardID[1] = 0;
    earth.cardID[0] = 12;  // an earth 3 on top
    EXPECT_TRUE(cards->IsValidCard(21));
    EXPECT_TRUE(cards->IsValidCard(30));
    EXPECT_FALSE(cards->IsValidCard(27));
}

TEST_F(MenuCardsTest, AnEarthCardTakesBackAMatchFromTheTableAndTheThirdPlayPassesTheTurn) {
    Enter("CardGame");
    cards = FindFirst<MenuCards>();
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->elementStacks[MenuCards::STACK_EARTH].cardID[0], 14);
    // The order matters: 5 matches the rank of the pile's 14, 6 can then go beside it, and 15 is
    // an earth card, which always goes.
    GiveHand({5, 6, 15});  // the wood 5 on the pile's rank, the wood 6 beside it, the earth 6

    Press(KeyCode::Z);
    EXPECT_EQ(cards->elementStacks[MenuCards::STACK_WOOD].cardID[4], 5);
    EXPECT_EQ(cards->players[0].cardID[0], 0);
    EXPECT_FALSE(cards->players[0].cardObj[0]->sprite) << "it leaves a gap in the hand";
    // The selection stays on the slot just played, so this press meets the gap and must not use up
    // one of the three plays.
    Press(KeyCode::Z);
    EXPECT_EQ(cards->currentPlay, 1) << "the gap plays nothing";
    Press(KeyCode::RightArrow);
    Press(KeyCode::Z);
    EXPECT_EQ(cards->elementStacks[MenuCards::STACK_WOOD].cardID[5], 6);
    Press(KeyCode::RightArrow);
    Press(KeyCode::Z);
    EXPECT_EQ(cards->elementStacks[MenuCards::STACK_EARTH].cardID[1], 15);
    // The pile holds 14 in slot 0 and 15 in slot 1, yet the size reads 1, which is the index of
    // the top card.
    EXPECT_EQ(cards->centerStackSize, 1);
    ASSERT_TRUE(In(&MenuCards::State_DrawCard));
    EXPECT_EQ(cards->matches, 1) << "the wood 6 is the one card of rank 6 on the table";
    // The tints are read a step after the draw state begins: the wood 5, which is no match, is
    // dimmed to half and the wood 6 stays white.
    Step();
    EXPECT_EQ(cards->elementStacks[MenuCards::STACK_WOOD].cardObj[4]->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(cards->elementStacks[MenuCards::STACK_WOOD].cardObj[5]->color, kWhite);

    Press(KeyCode::Z);
    EXPECT_EQ(cards->players[0].cardID[2], 6) << "taken into the earth card's place";
    EXPECT_EQ(cards->players[0].cardObj[2]->sprite, cards->cardSprites[6]);
    EXPECT_EQ(cards->elementStacks[MenuCards::STACK_WOOD].cardID[5], 0);
    EXPECT_FALSE(cards->elementStacks[MenuCards::STACK_WOOD].cardObj[5]->sprite);
    // Card 7 would need wood slot 5 or 7 filled, or a rank of 7 on the pile. Slot 5 was just
    // emptied and the pile shows a 6.
    EXPECT_FALSE(cards->IsValidCard(7)) << "the emptied slot no longer holds up its neighbour";
    // The turn passes a step after the card is taken, and the first hand then turns its face down.
    Step();
    EXPECT_EQ(cards->currentTurn, 1) << "three plays end the turn";
    EXPECT_EQ(cards->players[0].cardObj[2]->sprite, cards->cardSprites[0]);

    Press(KeyCode::Escape);
    EXPECT_EQ(cards->currentTurn, 0) << "cancel passes at once";

    Press(KeyCode::C);
    Step(2);
    EXPECT_FALSE(FindFirst<MiniGameHost>()) << "the special button leaves the table";
}

TEST_F(MenuCardsTest, TheContentCheckWantsTenSlotsOnTheEarthPileAndEveryCardsPicture) {
    // None of the stacks has the ten slots the earth pile needs, the third is also short of nine,
    // and two pictures stand against the 46 wanted, one back and 45 faces. Contains lets other
    // mistakes be reported beside these.
    const auto mistakes = MistakesIn(R"(
templates:
  Short Table:
    template: Card Game
    MenuCards:
      elementStacks:
        - {cardID: [0, 0, 0, 0, 0, 0, 0, 0, 0]}
        - {cardID: [0, 0, 0, 0, 0, 0, 0, 0, 0]}
        - {cardID: [0, 0, 0, 0, 0, 0, 0, 0]}
        - {cardID: [0, 0, 0, 0, 0, 0, 0, 0, 0]}
        - {cardID: [0, 0, 0, 0, 0, 0, 0, 0, 0]}
      cardSprites: [Card Back, Card Wood 1]
)");
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("ten slots on the earth pile")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("nine slots on each pile")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("46 for the 45")));
}

// At the real table each hand in its turn shows its chosen card, lifted, and the cursor over it whole on the
// screen: the top hand's as well as the bottom's.
TEST_F(MenuCardsTest, EachHandsChosenCardAndTheCursorStayOnTheScreen) {
    LoadStage("- {template: Card Game}");
    Step(2);
    cards = FindFirst<MenuCards>();
    ASSERT_TRUE(cards);
    // Heights run downward from 0, so the 640 by 360 view ends at -360.
    const Rect screen{{0, -360}, {640, 0}};
    // The whole rectangle has to lie inside, edges included. A mere overlap test would accept a
    // card that is half cut off.
    const auto onScreen = [&](const Rect& drawn) {
        return drawn.min.x >= screen.min.x && drawn.max.x <= screen.max.x && drawn.min.y >= screen.min.y &&
               drawn.max.y <= screen.max.y;
    };
    for (const int turn : {0, 1}) {
        SCOPED_TRACE(turn);
        Step(20);
        ASSERT_EQ(cards->currentTurn, turn);
        EXPECT_TRUE(onScreen(cards->players[turn].cardObj[cards->selectedCard]->Bounds()))
            << "the chosen card";
        EXPECT_TRUE(onScreen(cards->cursor->Get<SpriteRenderer>()->Bounds())) << "the cursor";
        // Cancel passes the turn, which brings up the other hand for the next round of the loop.
        Press(KeyCode::Escape);
        Step(2);
    }
}

}  // namespace
}  // namespace headlong
