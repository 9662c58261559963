#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quor::solitaire {

/// The strip under a popup's body that shows the player's coin total, grouped by thousands, and
/// follows every change of the wallet while it is on the stage.
class CoinTray : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.popup::CoinTray";

    std::shared_ptr<common::QuorAtlasImage> bg;
    std::shared_ptr<common::QuorLabel> coinBankLabel;
    std::shared_ptr<common::QuorLabel> coinBankTotalLabel;
    std::shared_ptr<common::QuorAtlasImage> coinBankIcon;

    QUOR_FIELDS(CoinTray, (common::QuorComponent), (bg, coinBankLabel, coinBankTotalLabel, coinBankIcon))

    static void registerClass();

    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void onDispose() override;

private:
    void showTotal();

    Connection _walletChange;
};

} // namespace quor::solitaire
