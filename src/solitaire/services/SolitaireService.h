#pragma once

#include "core/service/Authentication.h"
#include "core/service/QuorvaneGames.h"
#include "core/service/QuorvaneService.h"
#include "core/service/QuorvaneServiceVerbosity.h"

#include <memory>
#include <string>

namespace quor::solitaire {

/// Holds the game's one login record and the settings every REST client of the game is made
/// with. The base URL starts on production each launch; only a tester switches it.
class SolitaireService {
public:
    static constexpr const char* GAME_ID = core::QuorvaneGames::SOLITAIRE;
    /// Errors only.
    static constexpr int VERBOSITY_ERRORS = core::QuorvaneServiceVerbosity::ERRORS;

    /// The login record over the store "solitaire", loaded on first use.
    static core::Authentication& authentication();
    /// Forgets the record, so that the next use loads it from the stores again.
    static void resetAuthentication();

    /// The production and staging addresses come from the deployment settings; setting them
    /// puts the base URL back on production.
    static void setServiceUrls(std::string production, std::string staging);
    static const std::string& SERVICE_URL_PROD();
    static const std::string& SERVICE_URL_STAGING();
    static const std::string& SERVICE_URL();

    /// A fresh REST client for one call, over the settings as they stand now: a client made
    /// before a switch keeps the base URL it was made with.
    static std::shared_ptr<core::QuorvaneService> request();

    static void swapToStagingBackAndForth();
    static bool isStaging();

    static int verbose;
    /// Every client answers all requests on the device.
    static bool offlineMode;
};

} // namespace quor::solitaire
