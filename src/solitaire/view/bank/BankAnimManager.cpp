/*
 * Carries wallet changes from CurrencyBlob to the counters on screen. The constructor makes the
 * gem counters and registers two callbacks, which look the manager up in slot() at each change and
 * pass the amounts on; coins are handled at once, gems after their own delay. The counters decide
 * for themselves when to show and hide, while this class keeps the reference counts that pin them.
 * reset() must unhook the wallet as well as drop the instance.
 */
#include "solitaire/view/bank/BankAnimManager.h"

#include "core/utils/DelayedCall.h"
#include "engine/runtime/Random.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/view/bank/BankView.h"

namespace quor::solitaire {

namespace {
std::unique_ptr<BankAnimManager>& slot()
{
    static std::unique_ptr<BankAnimManager> manager;
    return manager;
}

// Unlike instance(), this makes no manager, so a wallet change that comes when there is none is
// ignored instead of creating one.
BankAnimManager* existing()
{
    return slot().get();
}

std::shared_ptr<BankView> makeGemView(int gemId)
{
    switch (gemId) {
    case CurrencyBlob::GEM_DIAMONDS:
        return create<DiamondsView>();
    case CurrencyBlob::GEM_CLUBS:
        return create<ClubsView>();
    case CurrencyBlob::GEM_HEARTS:
        return create<HeartsView>();
    case CurrencyBlob::GEM_SPADES:
        return create<SpadesView>();
    case CurrencyBlob::GEM_LIVES:
        return create<LifeView>();
    default:
        return nullptr;
    }
}
} // namespace

void BankAnimManager::initialize()
{
    instance();
}

BankAnimManager& BankAnimManager::instance()
{
    if (!slot()) {
        // The constructor is private, so std::make_unique could not reach it.
        slot().reset(new BankAnimManager());
    }
    return *slot();
}

void BankAnimManager::reset()
{
    CurrencyBlob::setOnChangeCB({}, {});
    slot().reset();
}

BankAnimManager::BankAnimManager()
{
    // The gem id itself is the array index, so the ids must run without a gap from GEM_DIAMONDS to
    // GEM_LIVES and stay below kGemSlots.
    for (int gemId = CurrencyBlob::GEM_DIAMONDS; gemId <= CurrencyBlob::GEM_LIVES; ++gemId) {
        const auto index = static_cast<std::size_t>(gemId);
        _gems[index] = makeGemView(gemId);
        // With a draw of 0.5 the delay is 0.25 + 0.5 * 0.5 = 0.5 seconds. It is kept for the
        // manager's whole life.
        _gemDelays[index] = kGems_MinTime + Random::uniform() * kGems_DeltaTime;
    }
    // The wallet outlives no manager of ours: both callbacks find the instance afresh.
    CurrencyBlob::setOnChangeCB(
        [](std::int32_t oldAmount, std::int32_t change) {
            if (auto* manager = existing()) {
                manager->onCoinsChanged(oldAmount, change);
            }
        },
        [](int gemId, std::int32_t oldAmount, std::int32_t change) {
            if (auto* manager = existing()) {
                manager->onGemChanged(gemId, oldAmount, change);
            }
        });
}

BankAnimManager::~BankAnimManager()
{
    // A parent container may still hold the counters, so dropping our pointers would not take them
    // off the screen.
    for (const auto& view : _gems) {
        if (view) {
            view->removeFromParent(true);
        }
    }
    if (_coins) {
        _coins->removeFromParent(true);
    }
}

bool BankAnimManager::validGem(int gemId)
{
    return gemId >= CurrencyBlob::GEM_DIAMONDS && gemId <= CurrencyBlob::GEM_LIVES;
}

CoinsView& BankAnimManager::coins()
{
    if (!_coins) {
        _coins = create<CoinsView>();
    }
    return *_coins;
}

std::shared_ptr<BankView> BankAnimManager::gemView(int gemId) const
{
    return validGem(gemId) ? _gems[static_cast<std::size_t>(gemId)] : nullptr;
}

double BankAnimManager::gemDelay(int gemId) const
{
    return validGem(gemId) ? _gemDelays[static_cast<std::size_t>(gemId)] : 0;
}

int BankAnimManager::gemsVisibleRefCount(int gemId) const
{
    return validGem(gemId) ? _gemsVisibleRefCount[static_cast<std::size_t>(gemId)] : 0;
}

void BankAnimManager::setGemValue(int gemId, std::int32_t amount)
{
    if (const auto view = gemView(gemId)) {
        view->setInitialValue(amount);
        // Adding 0 changes no amount but makes an idle counter look at its state again: it shows
        // itself if pinned and hidden, or hides if visible and not pinned.
        view->addValue(0);
    }
}

void BankAnimManager::setCoinsValue(std::int32_t amount)
{
    coins().setInitialValue(amount);
}

void BankAnimManager::setGemAlwaysVisible(int gemId, bool visible, int refcount)
{
    if (!validGem(gemId)) {
        return;
    }
    auto& count = _gemsVisibleRefCount[static_cast<std::size_t>(gemId)];
    // Two screens that pin a gem bring the count to 2; when one lets go it is 1 and the counter
    // stays. Each caller must therefore release with the refcount it pinned with.
    count += visible ? refcount : -refcount;
    gemView(gemId)->setAlwaysVisible(count > 0);
}

void BankAnimManager::setCoinsAlwaysVisible(bool visible, int refcount)
{
    _coinsVisibleRefCount += visible ? refcount : -refcount;
    if (_coins) {
        _coins->setAlwaysVisible(_coinsVisibleRefCount > 0);
    }
}

void BankAnimManager::showGem(int gemId)
{
    const auto view = gemView(gemId);
    if (!view) {
        return;
    }
    // The -1 brings the counter on screen and the later +1 evens it out, so the wallet itself is
    // not touched. The weak pointer keeps the delayed call from holding a dropped counter alive.
    view->addValue(-1);
    const std::weak_ptr<BankView> weak = view;
    core::DelayedCall::call(kShowGemSeconds, [weak] {
        if (const auto held = weak.lock()) {
            held->addValue(1);
        }
    });
}

void BankAnimManager::onCoinsChanged(std::int32_t oldAmount, std::int32_t change)
{
    auto& view = coins();
    // A negative old amount is not taken over; the counter then goes on from the number it already
    // shows.
    if (oldAmount >= 0) {
        view.setInitialValue(oldAmount);
    }
    view.addValue(change);
}

void BankAnimManager::onGemChanged(int gemId, std::int32_t oldAmount, std::int32_t change)
{
    const auto view = gemView(gemId);
    if (!view) {
        return;
    }
    const std::weak_ptr<BankView> weak = view;
    core::DelayedCall::call(gemDelay(gemId), [weak, oldAmount, change] {
        const auto held = weak.lock();
        // The counter can be released or disposed during the delay, for example by reset(), so
        // both are checked before it is used.
        if (!held || held->isDisposed()) {
            return;
        }
        if (oldAmount >= 0) {
            held->setInitialValue(oldAmount);
        }
        held->addValue(change);
    });
}

} // namespace quor::solitaire
