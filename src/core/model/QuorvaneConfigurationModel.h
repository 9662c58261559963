#pragma once

#include "core/model/ModelParser.h"
#include "core/model/QuorvaneCurrencyModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::core {

/// The server's answer to the version request: client versions that must or may update per
/// store, where assets and story pages live, the coin packs on sale, the configuration file
/// of each client version and the move scores. One record is kept for the run and every reply
/// fills it again, so keys a later reply lacks keep their values.
class QuorvaneConfigurationModel : public ModelParser {
public:
    /// Versions compare as numbers; a key that held no number reads as not-a-number.
    double minClientVersion = 0;
    double promptUpdateVersion = 0;
    double minClientVersion_g = 0;
    double promptUpdateVersion_g = 0;
    double minClientVersion_k = 0;
    double promptUpdateVersion_k = 0;
    double minClientVersion_w = 0;
    double minToolVersion = 0;
    std::string assetUrl;
    /// Store product ids, or null.
    std::shared_ptr<serial::Array> products;
    std::string achievementsUrl = defaultAchievementsUrl();
    /// Client version as text to configuration file name; replaced whole by each reply.
    serial::Value config = serial::Value::object();

    QUOR_FIELDS(QuorvaneConfigurationModel, (),
        (minClientVersion, promptUpdateVersion, minClientVersion_g, promptUpdateVersion_g, minClientVersion_k,
            promptUpdateVersion_k, minClientVersion_w, minToolVersion, assetUrl, products, achievementsUrl, config))
    static void describeFields(serial::FieldTableBuilder<QuorvaneConfigurationModel>& fields);

    /// A reply whose `products` is not a list, or `currency` not a record, throws
    /// serial::FieldError before any key is set.
    void parse(const serial::Value& data) override;

    /// The move scores; the record keeps one for its whole life.
    std::shared_ptr<QuorvaneCurrencyModel> currency() const { return _currency; }
    /// Fills the move scores key by key.
    void setCurrency(std::shared_ptr<QuorvaneCurrencyModel> scores);

    /// The file name for that client version (145 gives the key "145"), or none.
    std::optional<std::string> getConfig(double version) const;
    /// The product ids as texts, or none when the record holds no list.
    std::optional<std::vector<std::string>> productIds() const;

    /// The story pages' default base address is on the remote assets host, a deployment setting.
    static void setAssetsHost(std::string host);
    static std::string defaultAchievementsUrl();

private:
    std::shared_ptr<QuorvaneCurrencyModel> _currency = std::make_shared<QuorvaneCurrencyModel>();
};

} // namespace quor::core
