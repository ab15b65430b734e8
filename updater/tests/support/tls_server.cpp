#include "updater/tests/support/tls_server.hpp"

#include <array>

#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "platform/text.hpp"

namespace vumo::test {
namespace {

/// Reads until the text holds `end`, or the client leaves.
std::string read_until(SSL* connection, std::string_view end) {
    std::string text;
    std::array<char, 1024> buffer;
    for (std::size_t count = 0;
         !text.contains(end) && SSL_read_ex(connection, buffer.data(), buffer.size(), &count) == 1;) {
        text.append(buffer.data(), count);
    }
    return text;
}

} // namespace

TlsServer::TlsServer(const Credentials& credentials)
    : context_(SSL_CTX_new(TLS_server_method()), SSL_CTX_free),
      listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* address = reinterpret_cast<sockaddr*>(&local);
    socklen_t size = sizeof local;
    const int on = 1;
    if (SSL_CTX_use_certificate_chain_file(context_.get(), credentials.certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_.get(), credentials.key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        ::setsockopt(listener_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        ::bind(listener_.get(), address, size) != 0 || ::listen(listener_.get(), SOMAXCONN) != 0 ||
        ::getsockname(listener_.get(), address, &size) != 0) {
        throw std::runtime_error("The TLS server cannot start");
    }
    port_ = ntohs(local.sin_port);

    thread_ = std::jthread([this] {
        while (const platform::Descriptor client{::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
            const std::unique_ptr<SSL, decltype(&SSL_free)> connection(SSL_new(context_.get()), SSL_free);
            if (SSL_set_fd(connection.get(), client.get()) == 1 && SSL_accept(connection.get()) == 1) {
                answer(connection.get());
            }
        }
    });
}

TlsServer::~TlsServer() {
    ::shutdown(listener_.get(), SHUT_RDWR);
}

std::string TlsServer::address() const {
    return fmt::format("https://127.0.0.1:{}", port_);
}

void TlsServer::serve(const std::string& path, WebPage page) {
    const std::scoped_lock lock(mutex_);
    pages_[path] = std::move(page);
}

std::vector<std::string> TlsServer::take_requests() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(requests_, {});
}

void TlsServer::answer(SSL* connection) {
    const auto request = read_until(connection, "\r\n\r\n");
    const auto words = platform::split(request, ' ');
    if (words.size() < 2) {
        return;
    }
    const auto page = page_for(std::string(words[1]));
    if (page.delivery == WebPage::Delivery::Never) {
        read_until(connection, "\r\n\r\n");
        return;
    }
    const auto sent = page.delivery == WebPage::Delivery::Whole ? page.body.size() : page.body.size() / 2;
    const auto reply = fmt::format("HTTP/1.1 {} Reply\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}",
                                   page.status, page.body.size(), page.headers, page.body.substr(0, sent));
    SSL_write(connection, reply.data(), static_cast<int>(reply.size()));
    SSL_shutdown(connection);
}

WebPage TlsServer::page_for(const std::string& path) {
    const std::scoped_lock lock(mutex_);
    requests_.push_back(path);
    const auto page = pages_.find(path);
    return page != pages_.end() ? page->second : WebPage{.body = "<html>Not found</html>", .status = 404};
}

} // namespace vumo::test
