#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/descriptor.hpp"
#include "updater/tests/support/authority.hpp"

struct ssl_ctx_st;
struct ssl_st;

namespace vumo::test {

struct WebPage {
    enum class Delivery { Whole, CutShort, Never };

    std::string body;
    int status = 200;
    /// Further header lines, each with its line end.
    std::string headers;
    Delivery delivery = Delivery::Whole;
};

/// An HTTPS server on loopback that answers one request at a time, and with a 404 page where it has no other.
class TlsServer {
public:
    explicit TlsServer(const Credentials& credentials);
    ~TlsServer();

    [[nodiscard]] std::string address() const;
    void serve(const std::string& path, WebPage page);

    /// The paths that were asked for since the last call.
    std::vector<std::string> take_requests();

private:
    void answer(ssl_st* connection);
    WebPage page_for(const std::string& path);

    std::shared_ptr<ssl_ctx_st> context_;
    platform::Descriptor listener_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, WebPage> pages_;
    std::vector<std::string> requests_;
    std::jthread thread_;
};

} // namespace vumo::test
