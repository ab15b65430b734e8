// The bus server's library in this process, under the soak. Its clock is the soak's, so that every read reaches the
// bus:
//
//     VUMO_SOAK_SECONDS=600 build/sanitize/test/system_server_soak_test

#include "tests/system/soak/soak.hpp"

namespace vumo::server::soak {
namespace {

class InProcess final : public Target {
public:
    ServerClient client() const override { return server_.client(); }
    void pass_time() override { server_.advance(1s); }
    Usage usage() const override { return usage_of(); }

private:
    TestServer server_;
};

TEST(ServerSoak, StaysFlatAndServesUnderFaults) {
    InProcess server;
    soak_and_judge(server);
}

} // namespace
} // namespace vumo::server::soak
