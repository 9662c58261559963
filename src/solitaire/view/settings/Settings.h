#pragma once

#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/widgets/TabGroup.h"
#include "engine/runtime/Signal.h"
#include "solitaire/view/settings/Account.h"
#include "solitaire/view/settings/Credits.h"
#include "solitaire/view/settings/Options.h"

#include <memory>
#include <string>

namespace quor::solitaire {

/// The screen "settings": the player's options, the account and the credits under one tab bar.
/// The view root makes one for each showing; the tabs live and die with it. Back, by the button or
/// the back key, dispatches onBack and nothing else.
class Settings : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.settings::Settings";

    std::shared_ptr<common::TabGroup> tabs;
    std::shared_ptr<Options> options;
    std::shared_ptr<Account> account;
    std::shared_ptr<Credits> credits;
    std::shared_ptr<common::QuorButton> backButton;
    std::string optionsLabel = "OPTIONS";
    std::string accountLabel = "ACCOUNT";
    std::string creditsLabel = "CREDITS";

    QUOR_FIELDS(Settings, (common::QuorComponent),
        (tabs, options, account, credits, backButton, optionsLabel, accountLabel, creditsLabel))

    Signal<std::shared_ptr<Settings>> onBack;

    Settings();

    static void registerClass();
    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void onDispose() override;

private:
    void back();
};

} // namespace quor::solitaire
