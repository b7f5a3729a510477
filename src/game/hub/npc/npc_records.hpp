#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class HXHubNPC;

/// Which hero a line of a hub conversation is for. VADOD serves Vadod on foot and on the bike.
enum class HXDialogCharacterID { ALL, ZERIV, VADOD, DADAZ, RERIR };
DESCRIBE_ENUM(HXDialogCharacterID, ALL, ZERIV, VADOD, DADAZ, RERIR)

// A flag reference, in the fields that name one: 0 is no condition, v above 0 is story flag v, and -v is the
// run's stage-door flag v.

/// An answer offered after a line, or a row of a topic menu.
struct NPCDialogOption {
    std::string text;
    int eventFlag = 0;  ///< A flag reference: in a topic menu it is listed only while this is set.
    /// -1 ends the conversation, -2 and below open shop (-2 - value), otherwise the line to go on with (0 for
    /// the next one when no dialogue is named).
    int nextLine = 0;
    int dialogID = -1;  ///< The dialogue to switch to, or negative to stay in this one.
    int doorFlag = 0;   ///< Set, from 1 up, when the option ends the conversation.
    bool hideObject =
        false;  ///< The character leaves for the rest of the scene when it ends the conversation.

    static void Describe(Description<NPCDialogOption>& type);
};

struct NPCDialogLine {
    std::string text;  ///< Rich text.
    HXDialogCharacterID character = HXDialogCharacterID::ALL;
    Asset<AudioClip> sound;
    std::string pose;               ///< A state of the character's animator, or none.
    bool playerIsSpeaking = false;  ///< The hero says it.
    Ref<HXHubNPC> otherSpeaker;     ///< Another character says it.
    /// Without options: -1 ends, 0 goes on (and ends after the last line), above 0 goes to that line, and -2
    /// and below open shop (-2 - value).
    int jumpToLine = 0;
    bool showTopics = false;  ///< The character's topic menu follows.
    Array<NPCDialogOption> options;

    static void Describe(Description<NPCDialogLine>& type);
};

/// One conversation of a hub character.
struct NPCDialog {
    std::string description;     ///< For the author.
    int priority = 0;            ///< Higher first; a negative one is reached only through options and topics.
    int enableAtStoryFlag = 0;   ///< A flag reference: available only while it is set.
    int disableAtStoryFlag = 0;  ///< A flag reference: unavailable once it is set.
    Array<NPCDialogLine> lines;

    static void Describe(Description<NPCDialog>& type);
};

/// A row of a character's topic menu.
struct NPCDialogTopic {
    std::string description;  ///< Its caption.
    int enableAtStoryFlag = 0;
    int disableAtStoryFlag = 0;
    int dialogID = 0;  ///< The dialogue it opens; a negative one acts as an option's `nextLine`.

    static void Describe(Description<NPCDialogTopic>& type);
};

}  // namespace headlong
