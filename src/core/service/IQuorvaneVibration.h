#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quor::core {

class IQuorvaneVibration {
public:
    static constexpr double DEFAULT_DURATION_MS = 1000;
    static constexpr std::int32_t NO_REPEAT = -1;

    virtual ~IQuorvaneVibration() = default;

    virtual void vibrate(double duration = DEFAULT_DURATION_MS,
        const std::optional<std::vector<double>>& pattern = std::nullopt, std::int32_t repeat = NO_REPEAT)
        = 0;
};

} // namespace quor::core
