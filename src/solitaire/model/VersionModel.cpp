/*
 * Keeps the server's configuration record and picks from it the client version limits for the
 * platform the game runs on. A reply enters through parse(), which fills the one blob and then
 * tells the listeners of onChange. The getters read the blob on each call, so they answer for the
 * latest reply.
 */
#include "solitaire/model/VersionModel.h"

#include "core/utils/DeviceUtil.h"

namespace quor::solitaire {

VersionModel::VersionModel(const serial::Value& data)
{
    if (!data.isNullish()) {
        parse(data);
    }
}

void VersionModel::parse(const serial::Value& data, bool dispatch)
{
    // Only a record fills it: a reply of any other kind leaves every value as it was.
    blob->parse(data);
    // Listeners run after the blob is filled and so read the new values, also when the data
    // changed nothing.
    if (dispatch) {
        onChange.dispatch(*this);
    }
}

double VersionModel::getMinClientVersion() const
{
    const auto& platform = core::DeviceUtil::getPlatform();
    if (platform == core::DeviceUtil::ANDROID) {
        return blob->minClientVersion_g;
    }
    if (platform == core::DeviceUtil::KINDLE) {
        return blob->minClientVersion_k;
    }
    if (platform == core::DeviceUtil::IOS) {
        return blob->minClientVersion;
    }
    return blob->minClientVersion_w;
}

double VersionModel::getPromptUpdateVersion() const
{
    const auto& platform = core::DeviceUtil::getPlatform();
    if (platform == core::DeviceUtil::ANDROID) {
        return blob->promptUpdateVersion_g;
    }
    if (platform == core::DeviceUtil::KINDLE) {
        return blob->promptUpdateVersion_k;
    }
    return blob->promptUpdateVersion;
}

} // namespace quor::solitaire
