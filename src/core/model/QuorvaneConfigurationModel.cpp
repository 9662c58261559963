/*
 * Checks the shape of a reply before handing it to the base parse, so that a wrongly typed list or
 * scores record changes nothing. The move scores are a property whose setter merges into the one
 * record owned here, and the default story address is built from a host name shared by all
 * records.
 */
#include "core/model/QuorvaneConfigurationModel.h"

#include "engine/serial/Errors.h"

namespace quor::core {

namespace {
std::string& assetsHost()
{
    // Built on first use, so a record constructed during static initialisation already finds a
    // host.
    static std::string host = "localhost";
    return host;
}
} // namespace

void QuorvaneConfigurationModel::describeFields(serial::FieldTableBuilder<QuorvaneConfigurationModel>& fields)
{
    fields.property("currency", &QuorvaneConfigurationModel::currency, &QuorvaneConfigurationModel::setCurrency);
}

void QuorvaneConfigurationModel::parse(const serial::Value& data)
{
    if (!data.isObject()) {
        return;
    }
    // Checked here because the base fills key by key: a throw from inside it would leave the
    // earlier keys already set.
    const auto list = data.get("products");
    if (!list.isNullish() && !list.isArray()) {
        throw serial::FieldError("QuorvaneConfigurationModel: products is not a list");
    }
    const auto scores = data.get("currency");
    if (!scores.isNullish() && !scores.isObject()) {
        throw serial::FieldError("QuorvaneConfigurationModel: currency is not a record");
    }
    ModelParser::parse(data);
}

void QuorvaneConfigurationModel::setCurrency(std::shared_ptr<QuorvaneCurrencyModel> scores)
{
    // The values are copied over, so the caller's record is not kept; null leaves the scores
    // alone.
    if (scores && scores != _currency) {
        _currency->parse(scores->toValue());
    }
}

std::optional<std::string> QuorvaneConfigurationModel::getConfig(double version) const
{
    const auto name = config.get(serial::numberToText(version));
    if (name.isNullish()) {
        return std::nullopt;
    }
    return name.toText();
}

std::optional<std::vector<std::string>> QuorvaneConfigurationModel::productIds() const
{
    if (!products) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& id : *products) {
        ids.push_back(id.toText());
    }
    return ids;
}

void QuorvaneConfigurationModel::setAssetsHost(std::string host)
{
    // Affects only addresses built from now on; existing records keep theirs.
    assetsHost() = std::move(host);
}

std::string QuorvaneConfigurationModel::defaultAchievementsUrl()
{
    return "http://" + assetsHost() + "/solitaire/achievements/";
}

} // namespace quor::core
