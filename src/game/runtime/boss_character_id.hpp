#pragma once

#include "engine/base/enum.hpp"

namespace headlong {

/// Whom an assist or a rival shows. The first five have the values of `HXCharacterID`.
enum class BossCharacterID {
    ZERIV,
    VADOD,
    DIZIRADAV,
    DADAZ,
    RERIR,
    VEZAR,
    ZIZADIR,
    GUDOR,
    ZUVUV,
    DIZUZ,
    SIVAROD,
    SODAZ
};
DESCRIBE_ENUM(BossCharacterID, ZERIV, VADOD, DIZIRADAV, DADAZ, RERIR, VEZAR, ZIZADIR, GUDOR, ZUVUV, DIZUZ,
              SIVAROD, SODAZ)

}  // namespace headlong
