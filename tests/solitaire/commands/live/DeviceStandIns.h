#pragma once

#include "core/platform/CacheContent.h"
#include "core/platform/IAssetCache.h"
#include "core/service/Authentication.h"
#include "core/social/ISignInPanel.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace quor::solitaire::test {

/// The web sign-in as it ends when the session is good at once: every showing signs in with it.
class SignedInPanel : public core::ISignInPanel {
public:
    explicit SignedInPanel(std::shared_ptr<core::Authentication> session) : _session(std::move(session)) { }
    void setHandlers(Success onSuccess, Failure) override { _onSuccess = std::move(onSuccess); }
    void addTo(const std::shared_ptr<display::DisplayObjectContainer>&) override { _onSuccess(_session); }
    void reInit() override { _onSuccess(_session); }
    void clear() override { }
    void logout(std::function<void(bool)> onComplete) override { onComplete(true); }

private:
    std::shared_ptr<core::Authentication> _session;
    Success _onSuccess;
};

/// Local storage holding a guest's saved files, which reads them back at once. Saves are kept,
/// or dropped where a test arranges the files itself and a save must not stand in for them.
class SavedFiles : public core::IAssetCache {
public:
    enum class Saves { Kept, Dropped };

    explicit SavedFiles(Saves saves = Saves::Kept) : _saves(saves) { }

    std::unordered_map<std::string, core::CacheContent>& cache() override { return _cache; }
    void removeFromCache(const std::string&, const std::string&) override { }
    bool loadFromLocalStorage(const std::string& id, LoadComplete onLoadComplete) override
    {
        const auto found = files.find(id);
        if (found == files.end()) {
            return false;
        }
        const auto content = found->second;
        if (onLoadComplete) {
            onLoadComplete(id, content);
        }
        return true;
    }
    bool deleteFromLocalStorage(const std::string& id) override { return files.erase(id) > 0; }
    bool saveToLocalStorage(const std::string& id, const core::CacheContent& content) override
    {
        if (_saves == Saves::Kept) {
            files[id] = content;
        }
        return true;
    }
    bool isFileInApplicationDirectory(const std::string&) override { return false; }

    std::map<std::string, core::CacheContent> files;

private:
    Saves _saves;
    std::unordered_map<std::string, core::CacheContent> _cache;
};

} // namespace quor::solitaire::test
