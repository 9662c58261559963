#pragma once

#include <functional>
#include <string>

namespace quor::solitaire {

/// The string table as the models read it. The application installs the loaded table at
/// start-up; until then, and in tests that install none, a text is its own id.
class ModelText {
public:
    using Lookup = std::function<std::string(const std::string& id)>;

    static std::string get(const std::string& id);
    /// An empty lookup goes back to ids.
    static void install(Lookup lookup);
};

} // namespace quor::solitaire
