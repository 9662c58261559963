/*
 * Shows the localized title and the player's coin total, and rewrites the total whenever the
 * wallet signals a change. The wallet connection lasts from initialize() to onDispose().
 */
#include "solitaire/view/popup/CoinTray.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/utils/StringUtil.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire {

namespace {
constexpr const char* kTitleKey = "coin_bank";
}

void CoinTray::registerClass()
{
    common::ComponentRegistry::add<CoinTray>(NAME);
}

void CoinTray::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("bg").skinnable("coinBankLabel").skinnable("coinBankTotalLabel").skinnable("coinBankIcon");
}

void CoinTray::initialize()
{
    common::QuorComponent::initialize();
    if (coinBankLabel) {
        coinBankLabel->setText(common::Localization::getString(kTitleKey));
    }
    if (const auto& wallet = SolitaireModel::currency()) {
        _walletChange = wallet->onChange.add(*this, [this](CurrencyModel&) { showTotal(); });
    }
    // The signal reports later changes, so the starting total has to be written here.
    showTotal();
}

void CoinTray::showTotal()
{
    const auto& wallet = SolitaireModel::currency();
    // Both the label and the wallet may be absent; the tray then keeps whatever text it has.
    if (!coinBankTotalLabel || !wallet) {
        return;
    }
    coinBankTotalLabel->setText(core::StringUtil::toMoney(wallet->getNumCoins()));
}

void CoinTray::onDispose()
{
    // Cut before the base class tears down, so that a wallet change can't reach a tray that is
    // being disposed.
    _walletChange.disconnect();
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
