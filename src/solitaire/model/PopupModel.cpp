/*
 * Stores the popup's contents and hands out callbacks with a bounds check, so a label without a
 * callback yields an empty one.
 */
#include "solitaire/model/PopupModel.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

PopupModel::PopupModel(std::optional<std::string> header, std::optional<std::string> message,
    std::vector<std::string> buttonLabels, std::vector<Callback> callbacks, double delay)
    : header(std::move(header)),
      message(std::move(message)),
      buttonLabels(std::move(buttonLabels)),
      callbacks(std::move(callbacks)),
      delay(delay)
{
    // The members are meant here: the parameters of the same names have already been moved from.
    if (this->buttonLabels.size() != this->callbacks.size()) {
        core::Log::error("PopupModel: bad button count");
    }
}

PopupModel::Callback PopupModel::callbackAt(std::size_t index) const
{
    return index < callbacks.size() ? callbacks[index] : Callback{};
}

} // namespace quor::solitaire
