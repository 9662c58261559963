#pragma once

#include "core/service/IQuorvaneVibration.h"

namespace quor::core {

/// Vibration on a device that has none: nothing happens.
class QuorvaneVibrationDummy : public IQuorvaneVibration {
public:
    void vibrate(double, const std::optional<std::vector<double>>&, std::int32_t) override { }
};

} // namespace quor::core
