#pragma once

#include <map>
#include <string>

#include "engine/content/node.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/image.hpp"

namespace headlong {

/// Palette names that a variant draws in other colours.
using Recolouring = std::map<std::string, Color, std::less<>>;

std::string SvgColor(Color color);

/// Replaces each `$name` by that colour, darkened by `shade` from 0 to 1. Fails, naming `where`, for one
/// that the palette lacks.
std::string WithColors(std::string_view svg, const Recolouring& recolouring, const Node& where,
                       float shade = 0);

/// Replaces each `{a..b}`, `{a~b}` and `{a|b|c}` by its value in one frame of `count`.
std::string ForFrame(std::string_view svg, int frame, int count, const Node& where);

/// SVG elements and how they become pixels.
struct Drawing {
    std::string elements;
    std::string underlay;  ///< Elements that lie behind the others and get no outline.
    Vec2 size;
    Vec2 origin;        ///< Where (0, 0) lies, from the top left. y points down.
    float density = 1;  ///< Pixels of the image to one of the view.
    float outline = 0;  ///< Width of the line drawn round the whole silhouette.
    Color outlineColor;

    Image Paint() const;
};

}  // namespace headlong
