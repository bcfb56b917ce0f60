// velmora-roomd: the room server on its own.
#include "realtime/Server.h"

#include <CLI/CLI.hpp>
#include <asio.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    CLI::App app{"Velmora room server"};
    realtime::ServerOptions options;
    int idleMs = static_cast<int>(options.idleTimeout.count());
    bool quiet = false;
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on; 0 for any free port")->capture_default_str();
    app.add_option("--max-frame", options.maxFrameSize, "largest frame accepted, in bytes")->capture_default_str();
    app.add_option("--app", options.applications, "accepted application id (repeatable; none: any)");
    app.add_option("--public-address", options.publicAddress, "master address given to region look-ups");
    app.add_option("--idle-timeout-ms", idleMs, "close connections silent this long; 0 never")->capture_default_str();
    app.add_option("--auth-url", options.authUrl,
                   "base URL of the platform's room endpoints (http://IP:port/room): users are authenticated; "
                   "without it the server is open");
    app.add_flag("--quiet", quiet, "log warnings and errors only");
    CLI11_PARSE(app, argc, argv);
    options.idleTimeout = std::chrono::milliseconds(idleMs);
    if (quiet)
        options.log = [](realtime::LogLevel level, std::string_view text) {
            if (level >= realtime::LogLevel::Warning) realtime::LogToStderr(level, text);
        };

    // Installed before the server reports ready, so a signal sent on seeing the line is caught.
    asio::io_context signalsIo;
    asio::signal_set signals(signalsIo, SIGINT, SIGTERM);
    signals.async_wait([](const asio::error_code&, int) {});

    realtime::Server server(options);
    try {
        server.Start();
    } catch (const std::invalid_argument& e) {
        std::cerr << "velmora-roomd: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "velmora-roomd: cannot listen on " << options.host << ':' << options.port << ": " << e.what()
                  << '\n';
        return 1;
    }
    std::cout << "listening on " << server.Address()
              << (server.Authenticating() ? " (authenticating users at " + options.authUrl + ")"
                                          : std::string(" (open: users are not authenticated)"))
              << std::endl;
    signalsIo.run();
    server.Stop();
    return 0;
}
