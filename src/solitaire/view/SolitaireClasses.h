#pragma once

namespace quor::solitaire {

/// Makes every class that the game's layout records can name known to the component registry:
/// the common widgets and the game's own components. The application calls it once at start.
void registerSolitaireClasses();

} // namespace quor::solitaire
