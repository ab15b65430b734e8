#pragma once

#include <gtest/gtest.h>

#include "server/tests/test_server.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::server {

/// A server and a building with one module, at 00:05. On the serial line the server waits for a reply for as long as
/// a test can last, so a busy machine cannot make it miss one, and a silent address keeps the line occupied.
class BuildingTest : public testing::Test {
protected:
    sim::Simulator building{sim::parse_scenario(R"({"central": {"type": "VR2", "firmware": "2.2"},
        "modules": [{"type": "QX2", "firmware": "3.86", "address": "00:05"}]})")};
    sim::UnitHandle module = building.module("00:05");
    std::string net = "/net/" + building.net_address();
    std::string serial = serial_connection_path(building.serial_path());
    TestServer server{{.shutdown_timeout = {}, .serial_reply_timeout = std::chrono::minutes(5)}};
};

} // namespace vumo::server
