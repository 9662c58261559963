#pragma once

#include "core/logging/Log.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Json.h"
#include "solitaire/model/PlayerLogin.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire::test {

inline constexpr const char* ME = "FB_me";
inline constexpr const char* THEM = "FB_them";

inline serial::Value json(const std::string& text)
{
    return serial::Json::parse(text);
}

/// Signs the player in as ME for one test, and catches the log lines.
class SignedIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A player state made on first read is stamped with the wall clock: keep it still, so
        // that the list's order does not depend on how fast the test runs.
        Clock::setManual(true);
        _login = std::make_shared<PlayerLogin::Fixed>();
        _login->id = ME;
        _login->loggedIn = true;
        PlayerLogin::install(_login);
        core::Log::addTarget([this](const std::string& line) { _lines.push_back(line); });
    }
    void TearDown() override
    {
        core::Log::removeTarget();
        PlayerLogin::install(nullptr);
        Clock::setManual(false);
    }

    bool logged(const std::string& part) const
    {
        for (const auto& line : _lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<PlayerLogin::Fixed> _login;
    std::vector<std::string> _lines;
};

} // namespace quor::solitaire::test
