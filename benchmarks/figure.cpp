#include "benchmarks/figure.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

namespace vumo::bench {
namespace {

std::string duration_text(double seconds) {
    if (seconds >= 1) {
        return fmt::format("{:.2f} s", seconds);
    }
    return seconds >= 1e-3 ? fmt::format("{:.1f} ms", seconds * 1e3) : fmt::format("{:.1f} µs", seconds * 1e6);
}

std::string text_of(double value, Unit unit) {
    switch (unit) {
    case Unit::Seconds:
        return duration_text(value);
    case Unit::PerSecond:
        return fmt::format("{:.0f}/s", value);
    case Unit::Bytes:
        return fmt::format("{:.1f} MB", value / 1e6);
    case Unit::Percent:
        return fmt::format("{:.2f} %", value);
    case Unit::Count:
        break;
    }
    return fmt::format("{:g}", value);
}

/// Keeps the result instead of printing it.
struct QuietReporter : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        seconds_per_call = runs.back().real_accumulated_time / static_cast<double>(runs.back().iterations);
    }

    double seconds_per_call = 0;
};

} // namespace

void report(const Figure& figure) {
    const double ratio = figure.measured / figure.reference;
    const bool is_rate = figure.unit == Unit::PerSecond;
    const bool is_met = is_rate ? ratio >= figure.goal : ratio <= figure.goal;
    fmt::print("| {} | {} | {} | {} | {:.2f} | {} {:g}{} |\n", figure.name, text_of(figure.measured, figure.unit),
               figure.reference_name, text_of(figure.reference, figure.unit), ratio, is_rate ? "≥" : "≤", figure.goal,
               is_met ? "" : " **missed**");
    std::fflush(stdout);
}

double median_seconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times.at(times.size() / 2);
}

double seconds_per_call(const std::function<void()>& work) {
    benchmark::RegisterBenchmark("work", [&work](benchmark::State& state) {
        while (state.KeepRunning()) {
            work();
        }
    })->UseRealTime();
    QuietReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    return reporter.seconds_per_call;
}

double resident_bytes(int process_id) {
    double total_pages = 0;
    double resident_pages = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process_id)) >> total_pages >> resident_pages;
    return resident_pages * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double processor_seconds(int process_id) {
    clockid_t clock{};
    timespec used{};
    if (::clock_getcpuclockid(process_id, &clock) != 0 || ::clock_gettime(clock, &used) != 0) {
        throw std::runtime_error("The measured process has ended");
    }
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

} // namespace vumo::bench
