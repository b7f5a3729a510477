#pragma once

#include <string_view>

namespace headlong {

class Object;

/// What the content check of a class driven by its clips asks of them: whether the clip `clip` of the
/// object's animator keys `property`, or calls `method` as an event. False without an animator or a clip.
bool HasClip(const Object& object, std::string_view clip);
bool ClipKeys(const Object& object, std::string_view clip, std::string_view property);
bool ClipCalls(const Object& object, std::string_view clip, std::string_view method);

}  // namespace headlong
