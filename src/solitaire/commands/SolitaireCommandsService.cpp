/*
 * Lets one instance exist per process: the constructor checks and sets the flag behind made(), so
 * a second construction throws, whether it comes directly or through instance().
 */
#include "solitaire/commands/SolitaireCommandsService.h"

#include <memory>
#include <stdexcept>

namespace quor::solitaire {

namespace {
bool& made()
{
    static bool once = false;
    return once;
}
} // namespace

SolitaireCommandsService::SolitaireCommandsService()
{
    if (made()) {
        throw std::runtime_error("singleton error");
    }
    made() = true;
}

SolitaireCommandsService& SolitaireCommandsService::instance()
{
    static const auto facade = std::make_unique<SolitaireCommandsService>();
    return *facade;
}

} // namespace quor::solitaire
