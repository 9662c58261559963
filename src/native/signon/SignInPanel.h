#pragma once

#include "engine/runtime/Signal.h"
#include "native/widgets/OverlayCard.h"

#include <memory>
#include <string>

namespace quor::native {

class OverlayButton;
class OverlayTextField;

/// The device's sign-in panel: a name, a passphrase shown as dots, a line for what went wrong,
/// and Sign in and Cancel. Enter in either field signs in.
class SignInPanel : public OverlayCard {
public:
    explicit SignInPanel(std::string name = {});

    Signal<const std::string&, const std::string&> onSignIn;
    Signal<> onCancel;

    void showError(const std::string& text);
    /// While a sign-in is out the buttons take no taps.
    void setBusy(bool busy);

    const std::shared_ptr<OverlayTextField>& nameField() const { return _name; }
    const std::shared_ptr<OverlayTextField>& passphraseField() const { return _passphrase; }
    const std::shared_ptr<OverlayButton>& signInButton() const { return _signIn; }
    const std::shared_ptr<OverlayButton>& cancelButton() const { return _cancel; }
    const std::string& error() const { return _error->text(); }

protected:
    void onCreate() override;

private:
    void submit();

    std::string _initialName;
    std::shared_ptr<OverlayTextField> _name;
    std::shared_ptr<OverlayTextField> _passphrase;
    std::shared_ptr<OverlayText> _error;
    std::shared_ptr<OverlayButton> _signIn;
    std::shared_ptr<OverlayButton> _cancel;
    bool _busy = false;
};

} // namespace quor::native
