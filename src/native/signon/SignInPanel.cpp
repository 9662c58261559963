#include "native/signon/SignInPanel.h"

#include "native/widgets/OverlayButton.h"
#include "native/widgets/OverlayTextField.h"
#include "native/widgets/PanelLook.h"

namespace quor::native {

namespace {
constexpr double Width = 280;
constexpr double BodyHeight = 210;
constexpr double ErrorHeight = 32;
} // namespace

SignInPanel::SignInPanel(std::string name) : OverlayCard("Sign in", Width, BodyHeight), _initialName(std::move(name))
{
}

void SignInPanel::onCreate()
{
    OverlayCard::onCreate();
    const double inner = bodyWidth() - 2 * look::Padding;
    double top = look::Padding;

    auto intro = create<OverlayText>("Your name and passphrase on this server", look::SmallSize, look::Ink);
    intro->setAlign(TextAlign::Center);
    intro->setSize(inner, 0);
    intro->setPosition(look::Padding, top);
    body()->addChild(intro);
    top += intro->height() + look::Gap;

    _name = create<OverlayTextField>(inner, "Name", false);
    _name->setText(_initialName);
    _name->setPosition(look::Padding, top);
    body()->addChild(_name);
    top += look::FieldHeight + look::Gap;

    _passphrase = create<OverlayTextField>(inner, "Passphrase", true);
    _passphrase->setPosition(look::Padding, top);
    body()->addChild(_passphrase);
    top += look::FieldHeight + look::Gap / 2;

    _error = create<OverlayText>("", look::SmallSize, look::Error);
    _error->setAlign(TextAlign::Center);
    _error->setWrap(true);
    _error->setSize(inner, ErrorHeight);
    _error->setPosition(look::Padding, top);
    body()->addChild(_error);
    top += ErrorHeight + look::Gap / 2;

    const double half = (inner - look::Gap) / 2;
    _signIn = create<OverlayButton>("Sign in", look::Accept, half);
    _signIn->setPosition(look::Padding, top);
    body()->addChild(_signIn);
    _cancel = create<OverlayButton>("Cancel", look::Refuse, half);
    _cancel->setPosition(look::Padding + half + look::Gap, top);
    body()->addChild(_cancel);

    _signIn->onTap.add(*this, bind([this] { submit(); }));
    _cancel->onTap.add(*this, bind([this] {
        if (!_busy)
            onCancel.dispatch();
    }));
    _name->onSubmit.add(*this, bind([this] { _passphrase->focus(); }));
    _passphrase->onSubmit.add(*this, bind([this] { submit(); }));
    (_initialName.empty() ? _name : _passphrase)->focus();
}

void SignInPanel::submit()
{
    if (_busy)
        return;
    if (_name->text().empty() || _passphrase->text().empty()) {
        showError("Type your name and your passphrase.");
        return;
    }
    onSignIn.dispatch(_name->text(), _passphrase->text());
}

void SignInPanel::showError(const std::string& text)
{
    _error->setText(text);
    if (!text.empty()) {
        _passphrase->setText("");
        _passphrase->focus();
    }
}

void SignInPanel::setBusy(bool busy)
{
    _busy = busy;
    _signIn->setAlpha(busy ? look::DimAlpha * 2 : 1);
}

} // namespace quor::native
