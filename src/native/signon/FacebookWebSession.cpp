#include "native/signon/FacebookWebSession.h"

namespace quor::native {

std::shared_ptr<FacebookWebSession>& FacebookWebSession::instance()
{
    static std::shared_ptr<FacebookWebSession> session;
    return session;
}

} // namespace quor::native
