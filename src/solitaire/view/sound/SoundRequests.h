#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor {
class Sound;
}
namespace quor::common {
class AssetItemMp3;
}

namespace quor::solitaire {

/// The sound loads still out. An asset item drops its callbacks when it goes, so each is kept
/// until its sound arrived or failed; dropping the requests cuts every callback still due.
class SoundRequests {
public:
    using Arrived = std::function<void(std::shared_ptr<Sound>)>;
    using Failed = std::function<void()>;

    SoundRequests() = default;
    SoundRequests(const SoundRequests&) = delete;
    SoundRequests& operator=(const SoundRequests&) = delete;
    ~SoundRequests();

    /// Asks the asset manager for the sound of id. arrived runs once with the decoded sound, maybe
    /// before this returns; failed (when given) once when the file cannot be had.
    void fetch(const std::string& id, Arrived arrived, Failed failed = {});
    std::size_t pending() const { return _items->size(); }

private:
    using Items = std::vector<std::shared_ptr<common::AssetItemMp3>>;
    static void drop(const std::weak_ptr<Items>& items, const std::shared_ptr<common::AssetItemMp3>& item);

    std::shared_ptr<Items> _items = std::make_shared<Items>();
};

} // namespace quor::solitaire
