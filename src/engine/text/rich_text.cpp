#include "engine/text/rich_text.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/time.hpp"

namespace headlong {

DESCRIBE_CLASS(RichText, TextMesh) {
    FIELDS(typesOut, lettersPerSecond, useUnscaledTime);
}

void RichText::LateTick() {
    if (typesOut)
        TypeUpTo(typed + lettersPerSecond * (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime));
}

void RichText::SetText(std::string_view newText) {
    TextMesh::SetText(newText);
    typed = 0;
}

void RichText::SkipToEnd() {
    TypeUpTo(static_cast<float>(TextMesh::ShownLetters()));
}

int RichText::ShownLetters() const {
    return typesOut ? Clamp(ToInt(typed), 0, TextMesh::ShownLetters()) : TextMesh::ShownLetters();
}

void RichText::TypeUpTo(float letters) {
    if (!IsTyping()) return;
    const int before = ShownLetters();
    typed = letters;
    const bool hasFinished = !IsTyping();

    // Gathered first, since a listener may set another text.
    std::vector<std::string> events;
    for (int i = before; i < ShownLetters(); ++i) {
        if (!Layout().letters[i].event.empty()) events.push_back(Layout().letters[i].event);
    }
    for (const std::string& event : events) reachedEvent.Fire(event);
    if (hasFinished) finishedTyping.Fire();
}

}  // namespace headlong
