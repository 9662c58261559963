/*
 * Sets up a queued file, computes its share of progress and releases its transfer and listeners on
 * disposal; the queue, as a friend, writes the state and byte counts read here.
 */
#include "engine/io/LoadItem.h"

#include "engine/io/HttpClient.h"

#include <algorithm>

namespace quor::io {

// _address is declared before _kind, so it is already filled when kindForAddress reads it; the
// parameter has been moved from by then.
LoadItem::LoadItem(std::string address, std::string title, serial::Value info, LoadKind kind, LoadPriority priority)
    : _address(std::move(address)),
      _title(std::move(title)),
      _info(std::move(info)),
      _kind(kind == LoadKind::Unspecified ? kindForAddress(_address) : kind),
      _kindGiven(kind != LoadKind::Unspecified),
      _priority(priority)
{
}

double LoadItem::fraction() const
{
    if (finished()) {
        return 1;
    }
    // An unknown total gives 0, and a zero total must not be divided by. 50 of 200 bytes gives
    // 0.25; the cap covers a source that sends more than it declared.
    if (!_bytesTotal || *_bytesTotal == 0) {
        return 0;
    }
    return std::min(1.0, static_cast<double>(_bytesLoaded) / static_cast<double>(*_bytesTotal));
}

void LoadItem::onDispose()
{
    if (_call) {
        _call->dispose();
        _call.reset();
    }
    onStart.removeAll();
    onProgress.removeAll();
    onComplete.removeAll();
    onError.removeAll();
}

} // namespace quor::io
