/*
 * Reads the command line, starts the game server and sleeps until SIGTERM or SIGINT asks it to
 * stop. The exit code is 2 for a malformed listen address, 1 when the server throws, and 0 after
 * an ordinary stop.
 */
#include "server/GameServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <pthread.h>

namespace {

// host:port, or [v6]:port; false when the text has neither form.
bool splitListen(const std::string& text, std::string& host, int& port)
{
    // Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8080" gives the
    // host ::1, without its brackets, and the port 8080.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        return false;
    host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    try {
        std::size_t used = 0;
        port = std::stoi(text.substr(colon + 1), &used);
        constexpr int MaxPort = 65535;
        // stoi stops quietly at the first character it cannot use, so "80x" would pass as 80
        // without the comparison of lengths. Port 0 is accepted. Text without a number, or one too
        // large for an int, throws and is caught below.
        return used == text.size() - colon - 1 && port >= 0 && port <= MaxPort && !host.empty();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"The game server of Quorvane Solitaire: accounts, player data and the assets host."};
    std::string listen = "127.0.0.1:8080";
    quor::server::GameServer::Options options;
    options.dataFolder = "server-data";
    app.add_option("--listen", listen, "HOST:PORT to listen on; beyond loopback only with a certificate");
    app.add_option("--data", options.dataFolder, "folder of the database and settings.json");
    app.add_option("--content", options.contentFolder, "folder of the content pack to serve under /assets/");
    auto* cert = app.add_option("--cert", options.certificate, "PEM certificate: serve HTTPS");
    auto* key = app.add_option("--key", options.key, "PEM private key of the certificate");
    // Each option requires the other, so giving only one is a command line error.
    cert->needs(key);
    key->needs(cert);
    CLI11_PARSE(app, argc, argv);
    if (!splitListen(listen, options.host, options.port)) {
        std::cerr << "solitaire-server: --listen wants HOST:PORT, not " << listen << "\n";
        return 2;
    }

    // The signals are taken by this thread alone, so they are blocked before any other starts.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    // Threads inherit this mask when they are created. One that left the signals unblocked could
    // take the default action, which ends the process without server.stop().
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    try {
        quor::server::GameServer server(options);
        server.start();
        int received = 0;
        // A signal that arrived during start() is still pending because it was blocked, so this
        // returns at once instead of missing it.
        sigwait(&stopping, &received);
        std::cerr << "solitaire-server: stopping\n";
        server.stop();
    } catch (const std::exception& error) {
        std::cerr << "solitaire-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
