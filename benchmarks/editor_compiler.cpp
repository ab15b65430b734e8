#include <algorithm>
#include <thread>
#include <vector>

#include "benchmarks/figure.hpp"
#include "bus/net/commands.hpp"
#include "bus/tests/support/event_loop.hpp"
#include "editor/model/image/cfg_data.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tests/recording_windows.hpp"
#include "editor/model/tests/rig.hpp"
#include "editor/model/tests/sample_project.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/private_home.hpp"

namespace {

using namespace vumo;
using editor::CheckAssumption;

constexpr int runs = 11;
constexpr double check_budget = 0.3;
/// A download may take this many times as long as its writes, and the seconds that it gives the unit to stop.
constexpr double writes_allowance = 1.1;
constexpr double stop_wait = 1;
constexpr bus::VumoAddr central_unit{.group = 0, .station = 60};

class WaitingHost : public editor::test::TRecordingHost {
    void Pause(std::chrono::milliseconds time) override { std::this_thread::sleep_for(time); }
};

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times.at(times.size() / 2);
}

/// Each word as the driver writes it over the network: written, and read back to see that the unit holds it.
bus::Async<bool> write_bare(bus::NetLink& link, const editor::TCfgDataList& image) {
    for (const auto& item : image.Items) {
        for (int word = 0; word < item->Size() / 2; ++word) {
            const auto param = static_cast<bus::ParamNumber>(item->Offset / 2 + word);
            const auto value = static_cast<bus::Word>(item->Word(word));
            if (!co_await bus::write_param_at(link, central_unit, bus::MemType::Eeprom, param, value) ||
                co_await bus::read_param_at(link, central_unit, bus::MemType::Eeprom, param) != value) {
                co_return false;
            }
        }
    }
    co_return true;
}

void measure_download(editor::TVR2& unit, const QString& script) {
    const sim::Simulator building;
    unit.IP = QString::fromStdString(building.net_host());
    unit.Port = building.net_port();
    editor::TCfgDataList image;
    QStringList ignored;
    unit.GenerateConfiguration(image, ignored, ignored);
    bus::EventLoop loop;
    bus::NetLink link(loop.executor(), {.address = building.net_host(), .port = building.net_port()});

    // In turns, since a round trip's time drifts with whatever else the computer does.
    std::vector<double> downloads;
    std::vector<double> bare;
    for (int run = 0; run < runs; ++run) {
        downloads.push_back(bench::median_seconds(1, [&] {
            editor::test::TRecordingTransferWindow window;
            CheckAssumption(unit.TransferToModule(script, window), "the download succeeds");
        }));
        bare.push_back(
            bench::median_seconds(1, [&] { CheckAssumption(loop.run(write_bare(link, image)), "writes succeed"); }));
    }
    bench::report({.name = "Editor: download of the largest project",
                   .measured = median(downloads),
                   .reference_name = "1.1 × the same writes and read-backs made bare, plus the wait of 1 s",
                   .reference = writes_allowance * median(bare) + stop_wait});
}

} // namespace

int main() {
    const test::PrivateHome home;
    const test::TempFolder folder;
    const WaitingHost host;
    editor::test::TSampleProject project;
    // A ninth I/O module with all its points in use would not fit into the unit.
    project.Populate(99, 200, 8);

    const editor::TProjectFile file{.FileName = (folder / "project.qxp").c_str()};
    const double check = bench::median_seconds(runs, [&] {
        editor::test::TRecordingCheckWindow window;
        CheckAssumption(project.Control().CheckAndCompile(file, window), "the project has no errors");
    });
    bench::report({.name = "Editor: check and compile, largest project", .measured = check, .reference = check_budget});

    measure_download(project.Unit(), (folder / "project.cfg").c_str());
}
