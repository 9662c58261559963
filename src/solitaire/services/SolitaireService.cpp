/*
 * Holds the service addresses and the shared login record in function-local statics, created on
 * first use, and builds each REST client from their present values. Switching the address or
 * resetting the record therefore shows in the next request.
 */
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

namespace {

struct Urls {
    std::string production;
    std::string staging;
    std::string current;
};

Urls& urls()
{
    static Urls held;
    return held;
}

std::shared_ptr<core::Authentication>& authenticationSlot()
{
    static std::shared_ptr<core::Authentication> held;
    return held;
}

} // namespace

int SolitaireService::verbose = SolitaireService::VERBOSITY_ERRORS;
bool SolitaireService::offlineMode = false;

core::Authentication& SolitaireService::authentication()
{
    auto& slot = authenticationSlot();
    if (!slot) {
        slot = std::make_shared<core::Authentication>(GAME_ID);
    }
    return *slot;
}

std::shared_ptr<core::QuorvaneService> SolitaireService::request()
{
    // Called for its effect: it fills the slot, so the client below is never given a null record.
    authentication();
    return create<core::QuorvaneService>(GAME_ID, SERVICE_URL(), authenticationSlot(), verbose, offlineMode);
}

void SolitaireService::resetAuthentication()
{
    // Drops only this class's share of the record. A reference from authentication() must not be
    // kept across this call.
    authenticationSlot().reset();
}

void SolitaireService::setServiceUrls(std::string production, std::string staging)
{
    urls().production = std::move(production);
    urls().staging = std::move(staging);
    // Copied after the move above has filled production.
    urls().current = urls().production;
}

const std::string& SolitaireService::SERVICE_URL_PROD()
{
    return urls().production;
}

const std::string& SolitaireService::SERVICE_URL_STAGING()
{
    return urls().staging;
}

const std::string& SolitaireService::SERVICE_URL()
{
    return urls().current;
}

void SolitaireService::swapToStagingBackAndForth()
{
    urls().current = isStaging() ? urls().production : urls().staging;
}

bool SolitaireService::isStaging()
{
    // With equal addresses this stays false, and a swap leaves the base URL unchanged.
    return urls().current == urls().staging && urls().staging != urls().production;
}

} // namespace quor::solitaire
