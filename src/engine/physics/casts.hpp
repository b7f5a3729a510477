#pragma once

#include <cstdint>
#include <span>

#include "engine/physics/cast_hit.hpp"

/// Casts against the colliders on the layers of a mask. Each fills `hits` with the nearest hits, one for a
/// collider, nearest first, clears the rest and returns their number; without `hits` it returns the nearest.
/// A cast of length zero is a test for overlap. Directions need not be unit vectors.
namespace headlong::Physics {

int LineCast(Vec2 from, Vec2 to, std::uint32_t layers, std::span<CastHit> hits);
int RayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layers, std::span<CastHit> hits);
int CircleCast(Vec2 centre, float radius, Vec2 direction, float distance, std::uint32_t layers,
               std::span<CastHit> hits);
int BoxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance, std::uint32_t layers,
            std::span<CastHit> hits);

CastHit LineCast(Vec2 from, Vec2 to, std::uint32_t layers);
CastHit RayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layers);
CastHit CircleCast(Vec2 centre, float radius, Vec2 direction, float distance, std::uint32_t layers);
CastHit BoxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance, std::uint32_t layers);

}  // namespace headlong::Physics
