#pragma once

#include <optional>
#include <string>

namespace quor::native {

/// The system clipboard, as text.
class Clipboard {
public:
    /// The text on the clipboard; none when it holds no text.
    static std::optional<std::string> text();
    /// Puts text on it; the reason when that failed.
    static std::optional<std::string> setText(const std::string& text);
    /// Empties it; the reason when that failed.
    static std::optional<std::string> clear();
};

} // namespace quor::native
