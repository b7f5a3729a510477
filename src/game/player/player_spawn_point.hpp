#pragma once

#include <string>
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class AudioClip;
class HXBaseObject;
class HXPlayer;

/// Makes the chosen hero, hands it its items, and makes it the stage's player.
class PlayerSpawnPoint final : public Component {
public:
    std::string playerName = "Player 1";
    Ref<HXBaseObject> powerup;  ///< The template of the box that `POWERUP_START` puts beside it.
    Vec2 powerupOffset{80, -16};
    Ref<Object> powerupParent;
    Array<Asset<AudioClip>> characterMusic;  ///< By character.
    bool forceEmptyInventory = false;
    int challengeID = 0;             ///< The arena challenge that it is for; 0 for any.
    bool defaultSpawnPoint = false;  ///< It also serves outside challenges.
    bool enableDebug = false;        ///< An author's trial: the arena takes `character` as the one played.
    HXCharacterID character = HXCharacterID::ZERIV;

    Ref<HXPlayer> player;
    Ref<HXBaseObject> powerupInstance;

    static void Describe(Description<PlayerSpawnPoint>& type);

    void Begin() override;
    void Tick() override;

private:
    bool ServesThisChallenge() const;
    void Equip();

    bool playerObjectValidated = true;
    bool powerupObjectValidated = true;
};

}  // namespace headlong
