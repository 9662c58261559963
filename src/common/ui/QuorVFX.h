#pragma once

#include "common/ui/AbstractViewableAsset.h"
#include "common/ui/IQuorComponent.h"
#include "core/platform/CacheContent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::common {

class AbstractAssetItem;
class IVfxDisplay;
class VfxDef;

/// A particle effect of the configuration. When its file arrives (AMF3 bytes or a JSON object)
/// it builds the effect's display through the maker the effects room installs (IVfxDisplay) and
/// shows it as its child; callers may take that display and hang it elsewhere. Until the file
/// has arrived, and while no maker is installed, it shows nothing and the effect operations do
/// nothing. It measures 0 by 0 points unless a size is set.
class QuorVFX : public AbstractViewableAsset, public IQuorComponent {
public:
    using SourceCallback = std::function<void(const core::CacheContent& source)>;

    QuorVFX(std::shared_ptr<VfxDef> record, std::shared_ptr<AbstractAssetItem> item);

    std::string id() const override;

    void play();
    void stop();
    void restart();
    void pause(bool paused);
    void kill(bool softKill = true);
    /// Hands the effect's source (its file's content) to the callback: at once when the file is
    /// here, else when it arrives. Views use it to build further copies of the effect.
    void addOnJSON(SourceCallback callback);
    /// The effect's display, or null.
    const std::shared_ptr<IVfxDisplay>& vfxDisplay() const { return _vfxDisplay; }

protected:
    void onCreate() override;
    void onDispose() override;
    std::string getId() const override;

private:
    void fileArrived(const core::CacheContent& content);
    void makeDisplay();
    template <class Fn> void withDisplay(Fn fn);

    std::shared_ptr<VfxDef> _record;
    std::shared_ptr<AbstractAssetItem> _item;
    std::shared_ptr<IVfxDisplay> _vfxDisplay;
    std::optional<core::CacheContent> _source;
    std::vector<SourceCallback> _waiting;
};

} // namespace quor::common
