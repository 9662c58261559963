/*
 * Fetches sounds by id and keeps each asset item alive in a shared list until its answer comes. A
 * request is listed first and asked for its content second; whichever callback runs takes the item
 * off the list, disposes it and then tells the caller. The callbacks reach the list and the item
 * through weak pointers, so an item does not hold itself alive through its own callback.
 */
#include "solitaire/view/sound/SoundRequests.h"

#include "common/assets/AssetManager.h"
#include "common/assets/loader/AssetItems.h"
#include "core/logging/Log.h"
#include "core/platform/CacheContent.h"

#include <algorithm>

namespace quor::solitaire {

SoundRequests::~SoundRequests()
{
    // The list is emptied before any item is disposed, so a drop reached from dispose finds
    // nothing and cannot change the vector being walked.
    const auto items = std::move(*_items);
    _items->clear();
    for (const auto& item : items) {
        item->dispose();
    }
}

void SoundRequests::fetch(const std::string& id, Arrived arrived, Failed failed)
{
    auto item = common::AssetManager::getMp3(id);
    if (!item) {
        core::Log::warn("No sound ", id);
        if (failed) {
            failed();
        }
        return;
    }
    // Listed before getContent, because the answer may come inside that call and drop must find
    // the item.
    _items->push_back(item);
    const std::weak_ptr<common::AssetItemMp3> weak = item;
    const std::weak_ptr<Items> items = _items;
    // Both callbacks are bound to the item: dropping it cuts whichever has not run.
    // Dropping the item cuts the callback that runs, so each copies what it needs first.
    item->failed.addOnce(*item, [items, weak, failed](const std::string& error) {
        const auto lost = failed;
        core::Log::warn("A sound could not be loaded: ", error);
        drop(items, weak.lock());
        if (lost) {
            lost();
        }
    });
    item->getContent(item->bind([items, weak, arrived, failed](const core::CacheContent& content) {
        const auto done = arrived;
        const auto lost = failed;
        auto sound = content.sound();
        drop(items, weak.lock());
        if (sound) {
            done(std::move(sound));
        } else if (lost) {
            lost();
        }
    }));
}

void SoundRequests::drop(const std::weak_ptr<Items>& items, const std::shared_ptr<common::AssetItemMp3>& item)
{
    if (!item) {
        return;
    }
    if (const auto list = items.lock()) {
        const auto found = std::find(list->begin(), list->end(), item);
        if (found != list->end()) {
            list->erase(found);
        }
    }
    item->dispose();
}

} // namespace quor::solitaire
