#pragma once

#include <initializer_list>
#include <string_view>

namespace headlong {

class Node;
class Object;

/// Zuvuv's states wait for his clips to say that a part of a move is over: without the event in each of these
/// clips, the state would wait for good. Reports each clip of the object's animator that lacks it, or is
/// missing.
void CheckClipsRaise(const Object& rival, const Node& where, std::string_view event,
                     std::initializer_list<std::string_view> clips);

}  // namespace headlong
