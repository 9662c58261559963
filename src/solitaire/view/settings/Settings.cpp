/*
 * Puts the three settings tabs into one tab group and turns both ways of going back, the button
 * and the back key, into a single signal. The key handler is pushed in initialize and popped in
 * onDispose, and the two must stay paired on the same button.
 */
#include "solitaire/view/settings/Settings.h"

#include "common/ui/ComponentRegistry.h"
#include "core/logging/Log.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/settings/Account.h"
#include "solitaire/view/settings/Credits.h"
#include "solitaire/view/settings/Options.h"

namespace quor::solitaire {

Settings::Settings()
{
    core::Log::analytic("ui-settings", "__constructor");
}

void Settings::registerClass()
{
    // Registers the tab classes too, so one call covers the whole screen.
    common::ComponentRegistry::add<Settings>(NAME);
    Options::registerClass();
    Account::registerClass();
    Credits::registerClass();
}

void Settings::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("tabs").skinnable("options").skinnable("account").skinnable("credits").skinnable("backButton");
    marks.exposed("optionsLabel").exposed("accountLabel").exposed("creditsLabel");
}

void Settings::initialize()
{
    common::QuorComponent::initialize();
    if (tabs) {
        tabs->addTab(optionsLabel, options);
        tabs->addTab(accountLabel, account);
        tabs->addTab(creditsLabel, credits);
        // Index 0 is the options tab, because it is added first.
        tabs->setSelectedTab(0);
    }
    if (backButton) {
        backButton->onRelease.add(*this, bind([this] { back(); }));
        CommandHandleKeyboard::pushBackButton(
            backButton, bind([this](const CommandHandleKeyboard::Button&) { back(); }));
    }
}

void Settings::onDispose()
{
    if (backButton) {
        CommandHandleKeyboard::popBackButton(backButton);
    }
    common::QuorComponent::onDispose();
}

void Settings::back()
{
    // Hands this screen to the listeners as a shared pointer, so the object must be owned by a
    // shared_ptr; otherwise shared_from_this throws.
    onBack.dispatch(std::static_pointer_cast<Settings>(shared_from_this()));
}

} // namespace quor::solitaire
