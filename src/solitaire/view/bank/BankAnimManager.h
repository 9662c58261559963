#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace quor::solitaire {

class BankView;
class CoinsView;

/// Owns the wallet counters (coins, each gem kind and lives) and feeds them every change of the
/// wallet; screens pin a counter on screen by reference count. One instance per process; the gem
/// counters are made with it, the coin counter on first need. Gem counters react after a delay of
/// their own, drawn once, so that kinds changed together start apart.
class BankAnimManager {
public:
    static constexpr double kGems_MinTime = 0.25;
    static constexpr double kGems_DeltaTime = 0.5;
    static constexpr double kShowGemSeconds = 1.5;
    static constexpr int kGemSlots = 6;

    static void initialize();
    static BankAnimManager& instance();
    /// Drops the instance and its counters, for a new run of the interface.
    static void reset();

    void setGemValue(int gemId, std::int32_t amount);
    void setCoinsValue(std::int32_t amount);
    void setGemAlwaysVisible(int gemId, bool visible, int refcount = 1);
    void setCoinsAlwaysVisible(bool visible, int refcount = 1);
    /// Points at a gem: one less at once, the old amount again a moment later.
    void showGem(int gemId);

    int coinsVisibleRefCount() const { return _coinsVisibleRefCount; }
    int gemsVisibleRefCount(int gemId) const;
    const std::shared_ptr<CoinsView>& coinView() const { return _coins; }
    std::shared_ptr<BankView> gemView(int gemId) const;
    double gemDelay(int gemId) const;

    BankAnimManager(const BankAnimManager&) = delete;
    BankAnimManager& operator=(const BankAnimManager&) = delete;
    ~BankAnimManager();

private:
    BankAnimManager();

    CoinsView& coins();
    void onCoinsChanged(std::int32_t oldAmount, std::int32_t change);
    void onGemChanged(int gemId, std::int32_t oldAmount, std::int32_t change);
    static bool validGem(int gemId);

    std::shared_ptr<CoinsView> _coins;
    std::array<std::shared_ptr<BankView>, kGemSlots> _gems{};
    std::array<double, kGemSlots> _gemDelays{};
    int _coinsVisibleRefCount = 0;
    std::array<int, kGemSlots> _gemsVisibleRefCount{};
};

} // namespace quor::solitaire
