#pragma once

#include "core/model/QuorvaneConfigurationModel.h"
#include "engine/runtime/Signal.h"

#include <memory>

namespace quor::solitaire {

/// The server's configuration record for this release branch, with the per-store answers about
/// client versions. One record is filled by every reply until a sign-out replaces the model.
class VersionModel {
public:
    std::shared_ptr<core::QuorvaneConfigurationModel> blob = std::make_shared<core::QuorvaneConfigurationModel>();
    Signal<VersionModel&> onChange;

    VersionModel() = default;
    explicit VersionModel(const serial::Value& data);

    /// Data that is not an object changes nothing; a record of wrong types throws (see
    /// QuorvaneConfigurationModel::parse).
    void parse(const serial::Value& data, bool dispatch = true);

    std::optional<std::string> getConfig(double version) const { return blob->getConfig(version); }
    /// By the store platform: Android, Kindle, iOS, and every other platform alike.
    double getMinClientVersion() const;
    /// Android and Kindle have their own; iOS and all other platforms share one.
    double getPromptUpdateVersion() const;
    double getMinToolVersion() const { return blob->minToolVersion; }
    std::shared_ptr<core::QuorvaneCurrencyModel> currency() const { return blob->currency(); }
};

} // namespace quor::solitaire
