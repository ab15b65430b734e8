#pragma once

// A bus server under load and faults: agents and readers on both links of a full bus, while the building goes wrong
// at random. Its descriptors, and outside the sanitizers its memory, must stay flat, and it must serve again once the
// faults are mended. It runs for VUMO_SOAK_SECONDS (a few by default); VUMO_SOAK_SEED repeats the choices of a soak
// that printed it, though the threads' interleaving is the machine's.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "server/agent/data_point.hpp"
#include "server/tests/test_server.hpp"
#include "simulator/control/client.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::server::soak {

using namespace std::chrono_literals;

inline std::chrono::seconds soak_time() {
    const char* seconds = std::getenv("VUMO_SOAK_SECONDS");
    return std::chrono::seconds{seconds ? std::stoi(seconds) : 4};
}

/// The seed of the soak's random choices: the given one, else a new one.
inline unsigned soak_seed() {
    const char* seed = std::getenv("VUMO_SOAK_SEED");
    return seed ? static_cast<unsigned>(std::stoul(seed)) : std::random_device{}();
}

/// The sanitizers hold on to freed memory and keep shadows of it, so that only a plain build can judge its growth.
constexpr bool sanitized =
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif

struct Usage {
    long resident_kib = 0;
    long descriptors = 0;
};

/// Of this process, or of another one.
inline Usage usage_of(const std::string& process = "self") {
    Usage usage;
    std::ifstream status{"/proc/" + process + "/status"};
    for (std::string word; status >> word;) {
        if (word == "VmRSS:") {
            status >> usage.resident_kib;
        }
    }
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{"/proc/" + process + "/fd"}) {
        ++usage.descriptors;
    }
    return usage;
}

/// A JSON array of a few names, repeats among them.
inline std::string some_data_points(std::mt19937& random) {
    std::string names;
    for (auto count = random() % 4; count > 0; --count) {
        names +=
            fmt::format("{}\"{}\"", names.empty() ? "" : ",", data_point_names[random() % data_point_names.size()]);
    }
    return "[" + names + "]";
}

inline std::string unit_name(bus::VumoAddr address) {
    return fmt::format("{:02}:{:02}", address.group, address.station);
}

/// Everything that the soak counts, from every thread.
struct Counts {
    std::atomic<long> answers;
    std::atomic<long> failed_answers;
    std::atomic<long> agent_sessions;
    std::atomic<long> agent_frames;
    std::atomic<long> broken_sessions;
    std::atomic<long> faults;
    std::atomic<long> refused_faults;
};

/// The server that is soaked, and how its use is judged.
class Target {
public:
    virtual ~Target() = default;

    virtual ServerClient client() const = 0;
    /// Lets the server's clock pass the age of its cached answers, where the soak holds that clock.
    virtual void pass_time() = 0;
    virtual Usage usage() const = 0;
};

class Soak {
public:
    explicit Soak(Target& target)
        : target_{target}, server_{target.client()}, building_{sim::load_scenario("full-bus")} {
        for (const auto& module : building_.modules()) {
            units_.push_back(unit_name(module.address()));
        }
        connections_ = {"/net/" + building_.net_address(), serial_connection_path(building_.serial_link())};
        fmt::print("Soak seed {}\n", seed_);
    }

    /// Returns when the time is up: the threads are joined as the function leaves.
    void run(std::chrono::seconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        std::vector<std::jthread> threads;
        for (const auto& connection : connections_) {
            threads.emplace_back([this, connection, until] { read_until(connection, until); });
            threads.emplace_back([this, connection, until] { watch_until(connection, until); });
        }
        threads.emplace_back([this, until] { spoil_until(until); });
    }

    /// Ends every fault, and tells whether both links serve a read again.
    bool recovers() {
        command("mend");
        command("adapter plug");
        for (const auto& unit : units_) {
            command("plug " + unit);
        }
        return std::ranges::all_of(connections_, [this](const std::string& connection) {
            return test::eventually([&] {
                target_.pass_time(); // an error that the cache still holds is no answer to this
                try {
                    last_answer_ = connection + ": " + server_.ask("GET " + connection + "/units/00:01/ram/param/32");
                } catch (const std::exception& error) {
                    last_answer_ = connection + ": " + error.what();
                }
                return last_answer_.find(": 200 ") != std::string::npos;
            });
        });
    }

    /// What the last read of recovers() brought, for a failure's message.
    const std::string& last_answer() const { return last_answer_; }

    Counts counts;

private:
    void read_until(const std::string& connection, std::chrono::steady_clock::time_point until) {
        std::mt19937 random{seed_ + 1};
        while (std::chrono::steady_clock::now() < until) {
            const auto& unit = units_[random() % units_.size()];
            target_.pass_time(); // so that no read comes from the cache
            try {
                const auto answer =
                    server_.send(server_.request("GET " + connection + "/units/" + unit + "/ram/param/32"))
                        .read_answer();
                ++(answer.status == 200 ? counts.answers : counts.failed_answers);
            } catch (const std::exception&) {
                ++counts.failed_answers;
            }
        }
    }

    /// Agents come, watch the scan for a while and go, some politely and some not.
    void watch_until(const std::string& connection, std::chrono::steady_clock::time_point until) {
        std::mt19937 random{seed_ + 2};
        while (std::chrono::steady_clock::now() < until) {
            try {
                auto agent = server_.upgrade(connection);
                if (agent.read_answer().status != 101) {
                    ++counts.broken_sessions;
                    continue;
                }
                agent.send({Frame::Text, R"({"type":"authenticate","token":")" + server_.token() + "\"}"});
                ++counts.agent_sessions;
                if (random() % 2 == 0) {
                    agent.send({Frame::Text, R"({"type":"setActiveDataPoints","activeDataPoints":)" +
                                                 some_data_points(random) + "}"});
                }
                for (auto frames = random() % 40; frames > 0 && std::chrono::steady_clock::now() < until; --frames) {
                    agent.read_frame();
                    ++counts.agent_frames;
                }
                if (random() % 2 == 0) {
                    agent.send({Frame::Close, {}});
                }
            } catch (const std::exception&) {
                ++counts.broken_sessions;
            }
        }
    }

    void spoil_until(std::chrono::steady_clock::time_point until) {
        std::mt19937 random{seed_};
        while (std::chrono::steady_clock::now() < until) {
            const auto& unit = units_[random() % units_.size()];
            const std::string faults[] = {
                "silent " + unit + " on",
                "late " + unit + " 300 3",
                "corrupt " + unit + " 3",
                "drop",
                "drop 3",
                "unplug " + unit,
                "plug " + unit,
                "short ground",
                "short off",
                "adapter unplug",
                "adapter plug",
                "mend",
            };
            ++(command(faults[random() % std::size(faults)]) ? counts.faults : counts.refused_faults);
            std::this_thread::sleep_for(std::chrono::milliseconds{50 + random() % 200});
        }
    }

    bool command(const std::string& line) { return sim::send_command(building_.control_address(), line).has_value(); }

    const unsigned seed_ = soak_seed();
    Target& target_;
    ServerClient server_;
    sim::Simulator building_;
    std::vector<std::string> units_;
    std::vector<std::string> connections_;
    std::string last_answer_;
};

/// Soaks twice: briefly, to reach the state that the long soak must return to, then for the soak's time.
inline void soak_and_judge(Target& target) {
    const auto time = soak_time();
    Soak soak{target};
    soak.run(std::max(1s, time / 10));
    ASSERT_TRUE(soak.recovers()) << soak.last_answer();
    const auto start = target.usage();

    soak.run(time);
    ASSERT_TRUE(soak.recovers()) << "The server serves no more once the faults are mended: " << soak.last_answer();
    // A link that is being opened again, or a connection that its peer has yet to close, counts for a moment; a leak
    // of one for each request, agent or fault would count for hundreds.
    constexpr long passing_descriptors = 4;
    Usage end;
    const bool flat = test::eventually([&] {
        end = target.usage();
        return end.descriptors <= start.descriptors + passing_descriptors;
    });

    fmt::print("Soaked {} s: RSS {} KiB to {} KiB, descriptors {} to {}; {} answers, {} failed; {} agent sessions with "
               "{} frames, {} broken; {} faults, {} refused\n",
               time.count(), start.resident_kib, end.resident_kib, start.descriptors, end.descriptors,
               soak.counts.answers.load(), soak.counts.failed_answers.load(), soak.counts.agent_sessions.load(),
               soak.counts.agent_frames.load(), soak.counts.broken_sessions.load(), soak.counts.faults.load(),
               soak.counts.refused_faults.load());
    EXPECT_TRUE(flat) << "Descriptors leak";
    EXPECT_GT(soak.counts.answers.load(), 0);
    EXPECT_GT(soak.counts.agent_frames.load(), 0);
    EXPECT_EQ(soak.counts.refused_faults.load(), 0);
    if (!sanitized) {
        EXPECT_LT(end.resident_kib, start.resident_kib + start.resident_kib / 10 + 8 * 1024) << "Memory grows";
    }
}

} // namespace vumo::server::soak
