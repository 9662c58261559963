#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor::core {

/// A native alert of the device. No build of the game has one; callers find the slot empty.
class IQuorvaneNativeDialog {
public:
    using Texts = std::vector<std::string>;

    virtual ~IQuorvaneNativeDialog() = default;

    virtual void showAlertDialog(const std::string& title, const std::string& message,
        const std::string& closeLabel = "Close", const std::optional<Texts>& first = std::nullopt,
        const std::optional<Texts>& second = std::nullopt)
        = 0;
    virtual void showMultipleChoiceDialog(const std::string& title, const std::string& message,
        const Texts& buttonLabels, const std::optional<Texts>& extra = std::nullopt)
        = 0;
};

} // namespace quor::core
