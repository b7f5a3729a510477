/*
 * Makes a separate text object at the label's position and rewrites its text each tick from one
 * clock, `endTimer`. Two counts taken from that clock, letters shown and letters settled, decide
 * whether a place holds its true letter, a random one or a space.
 */
#include "game/hud/notices/item_label.hpp"

#include "engine/base/utf8.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

/// Each character of the text on its own.
Array<std::string> Letters(std::string_view text) {
    Array<std::string> letters;
    while (!text.empty()) {
        std::string letter;
        // TakeCodePoint shortens `text`, which ends the loop; going by code points keeps a letter
        // of several bytes whole.
        AppendUtf8(letter, TakeCodePoint(text));
        letters.push_back(std::move(letter));
    }
    return letters;
}

}  // namespace

DESCRIBE_CLASS(ItemLabel, ItemNameLabel) {
    FIELDS(itemTextPrefab, itemName, letterSpawnTime, randomText);
}

void ItemLabel::Begin() {
    itemTextObj = Instantiate(itemTextPrefab, {.position = object->Position()});
    textMesh = itemTextObj->GetInChildren<TextMesh>();
}

void ItemLabel::Tick() {
    if (endTimer > kLifeTicks || destroy) {
        ItemLabelExpired.Fire(*this);
        Destroy(itemTextObj);
        Destroy(object);
        return;
    }
    endTimer += HXStage::deltaTime;
    const int length = CodePointCount(itemName);
    if (currentLetter < length) currentLetter = Min(FloorToInt(endTimer), length);
    // With a spawn time of 30 and a name of three letters, a clock of 2.5 shows two random letters
    // and a space, 31.2 has the first letter settled, and 33 gives the plain name.
    const int settled = Clamp(FloorToInt(endTimer - letterSpawnTime), 0, length);
    textMesh->SetText(settled == length ? itemName : Scrambled(settled));
}

std::string ItemLabel::Scrambled(int settled) const {
    const Array<std::string> name = Letters(itemName);
    const Array<std::string> pool = Letters(randomText);
    std::string text;
    for (int i = 0; i < name.Count(); ++i) {
        if (i < settled) {
            text += name[i];
        } else if (i < currentLetter) {
            // Drawn afresh on each call, so an unsettled letter keeps changing.
            text += pool.empty() ? " " : pool[Random::Int(0, pool.Count())];
        } else {
            // Places not yet reached are filled, so the text has as many characters as the name
            // throughout.
            text += ' ';
        }
    }
    return text;
}

}  // namespace headlong
