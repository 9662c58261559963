#include "core/logging/LogText.h"

namespace quor::core {

std::string concatenated(std::string_view message, const LogPieces& extra)
{
    std::string text(message);
    for (const auto& piece : extra) {
        text += piece;
    }
    return text;
}

std::string joined(const LogPieces& pieces, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += pieces[i];
    }
    return text;
}

} // namespace quor::core
