#pragma once

#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quor::common::fixtures {

/// Puts the device in a test's hands and back to a default phone afterwards.
class DeviceFixture : public ::testing::Test {
protected:
    static constexpr double DESIGN_WIDTH = 320;
    static constexpr double DESIGN_HEIGHT = 480;

    void TearDown() override
    {
        core::AppUtil::reset();
        core::DeviceUtil::start("AND 0,0");
    }

    /// A system by its three-letter id ("AND", "IOS", "WIN"...) at an interface scale.
    static void device(std::string_view os, double scale, bool debugger = false)
    {
        core::DeviceUtil::start(std::string(os) + " 0,0", debugger);
        const int width = static_cast<int>(DESIGN_WIDTH * scale);
        const int height = static_cast<int>(DESIGN_HEIGHT * scale);
        core::AppUtil::init({width, height, width, height}, DESIGN_WIDTH, DESIGN_HEIGHT);
    }
};

} // namespace quor::common::fixtures
