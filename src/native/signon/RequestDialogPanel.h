#pragma once

#include "engine/runtime/Signal.h"
#include "native/signon/SignOnExtension.h"
#include "native/widgets/OverlayCard.h"

#include <string>
#include <vector>

namespace quor::native {

/// The request dialog: the title, the message and the friends it goes to, with Send and Cancel.
/// A long list shows its first MaxNames names and how many more there are.
class RequestDialogPanel : public OverlayCard {
public:
    static constexpr std::size_t MaxNames = 6;

    RequestDialogPanel(const std::string& title, std::string message, std::vector<SignOnFriend> recipients);

    Signal<> onSend;
    Signal<> onCancel;

    const std::vector<std::string>& lines() const { return _lines; }

protected:
    void onCreate() override;

private:
    std::string _message;
    std::vector<SignOnFriend> _recipients;
    std::vector<std::string> _lines;
};

} // namespace quor::native
