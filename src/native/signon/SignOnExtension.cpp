#include "native/signon/SignOnExtension.h"

#include <array>

namespace quor::native {

namespace {
struct EventName {
    SignOnEventType type;
    std::string_view name;
};

constexpr std::array EventNames{
    EventName{SignOnEventType::SessionInvalidated, "sessionInvalidated"},
    EventName{SignOnEventType::DialogCanceled, "dialogCanceled"},
    EventName{SignOnEventType::DialogFailed, "dialogFailed"},
    EventName{SignOnEventType::DialogFinished, "dialogFinished"},
    EventName{SignOnEventType::LoggedIn, "loggedIn"},
    EventName{SignOnEventType::LoggedOut, "loggedOut"},
    EventName{SignOnEventType::LoginFailed, "loginFailed"},
    EventName{SignOnEventType::LoginCanceled, "loginCanceled"},
    EventName{SignOnEventType::RequestFailed, "requestFailed"},
    EventName{SignOnEventType::PublishPermissionFailed, "publishPermissionFailed"},
    EventName{SignOnEventType::PublishPermissionUpdated, "publishPermissionUpdated"},
    EventName{SignOnEventType::RawReply, "rawReply"},
    EventName{SignOnEventType::ReadPermissionFailed, "readPermissionFailed"},
    EventName{SignOnEventType::ReadPermissionUpdated, "readPermissionUpdated"},
};
} // namespace

std::string_view signOnEventName(SignOnEventType type)
{
    for (const auto& entry : EventNames)
        if (entry.type == type)
            return entry.name;
    return "unknown";
}

SignOnExtension::Maker& SignOnExtension::provider()
{
    static Maker maker;
    return maker;
}

std::shared_ptr<SignOnExtension> SignOnExtension::make()
{
    const auto& maker = provider();
    return maker ? maker() : nullptr;
}

} // namespace quor::native
