#pragma once

namespace quor::testing {

class RelayHub;

/// Serves one client connection of the relay until the client closes, a fault ends it or the
/// relay stops: each request in turn is recorded, treated as the script says and forwarded to
/// the hub's target on a connection of its own. Takes ownership of clientFd.
void serveRelayConnection(RelayHub& hub, int clientFd, int connection);

} // namespace quor::testing
