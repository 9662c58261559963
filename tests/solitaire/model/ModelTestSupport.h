#pragma once

#include "core/logging/Log.h"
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
