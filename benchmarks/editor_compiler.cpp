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
constexpr bus::VumoAddr central_unit{.group = 0, .station = 60};

bus::Async<bool> write_bare(bus::NetLink& link, const editor::TCfgDataList& image) {
    for (const auto& item : image.Items) {
        for (int word = 0; word < item->Size() / 2; ++word) {
            const auto param = static_cast<bus::ParamNumber>(item->Offset / 2 + word);
            const auto value = static_cast<bus::Word>(item->Word(word));
            if (!co_await bus::write_param_at(link, central_unit, bus::MemType::Eeprom, param, value)) {
                co_return false;
            }
        }
    }
    co_return true;
}

/// The host only counts the wait for the unit to stop, so it is in neither figure.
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
    double download = 0;
    double bare = 0;
    for (int run = 0; run < runs; ++run) {
        download += bench::median_seconds(1, [&] {
            editor::test::TRecordingTransferWindow window;
            CheckAssumption(unit.TransferToModule(script, window), "the download succeeds");
        });
        bare += bench::median_seconds(1, [&] { CheckAssumption(loop.run(write_bare(link, image)), "writes succeed"); });
    }
    bench::report({.name = "Editor: download of the largest project, without its wait",
                   .measured = download / runs,
                   .reference_name = "the same writes, bare",
                   .reference = bare / runs,
                   .goal = 1.1});
}

} // namespace

int main() {
    const test::PrivateHome home;
    const test::TempFolder folder;
    const editor::test::TRecordingHost host;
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
