#include <unistd.h>

#include "benchmarks/figure.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tests/rig.hpp"
#include "editor/model/tests/sample_project.hpp"
#include "tests/support/private_home.hpp"

namespace {

using namespace vumo;
using editor::test::TSampleProject;

constexpr int runs = 7;
constexpr double time_budget = 0.3;
constexpr double memory_budget = 150e6;
/// Linear growth gives 1 and quadratic 10.
constexpr double growth_goal = 1.5;

struct Times {
    double load = 0;
    double save = 0;
    /// Saving without the disk, whose delays say nothing about growth.
    double write = 0;
    double undo = 0;
};

Times measure(TSampleProject& project) {
    const test::TempFolder folder;
    const QString file = (folder / "project.qxp").c_str();
    Times times;
    times.save = bench::median_seconds(runs, [&] { project.Root().SaveToXmlFile(file); });
    times.write = bench::median_seconds(runs, [&] { project.Root().SaveToXmlStream(); });
    times.load = bench::median_seconds(runs, [&] { project.Open(editor::ReadFile(file)); });
    for (int i = 0; i < 2 * runs; ++i) {
        const auto step = project.Root().BeginModify(true, "Add");
        project.AddFireCell();
    }
    times.undo = bench::median_seconds(runs, [&] { project.GetUndoRedo().Undo(); });
    return times;
}

/// The worst case for links by name: every point is named like the function that it carries.
double load_namesakes(int points) {
    const QByteArray point = R"(<Component Type="VUMO_InputBit" Name="Alarm" Action="Alarm"/>)";
    const QByteArray document =
        editor::test::Document(R"(<Component Type="Functions"><Component Type="GetBit" Name="Alarm"/>)" +
                               point.repeated(points) + "</Component>");
    TSampleProject project;
    return bench::median_seconds(runs, [&] { project.Open(document); });
}

void report_time(const std::string& name, double seconds) {
    bench::report({.name = "Editor: " + name + ", largest project", .measured = seconds, .reference = time_budget});
}

void report_growth(const std::string& name, double largest, double tenth) {
    bench::report({.name = "Editor: " + name + ", growth",
                   .measured = largest,
                   .reference_name = "10 x a tenth of it",
                   .reference = 10 * tenth,
                   .goal = growth_goal});
}

} // namespace

int main() {
    const test::PrivateHome home;
    const editor::test::TRecordingHost host;
    TSampleProject small;
    small.Populate(10, 20, 1);
    const Times tenth = measure(small);

    TSampleProject project;
    project.PopulateLargest();
    const Times largest = measure(project);

    report_time("load", largest.load);
    report_time("save", largest.save);
    report_time("undo at the root", largest.undo);
    report_growth("load", largest.load, tenth.load);
    report_growth("save to memory", largest.write, tenth.write);
    report_growth("undo at the root", largest.undo, tenth.undo);
    bench::report({.name = "Editor: memory with the largest project and 14 steps at its root",
                   .unit = bench::Unit::Bytes,
                   .measured = bench::resident_bytes(getpid()),
                   .reference = memory_budget});
    bench::report({.name = "Editor: load, 20,000 points named like their function",
                   .measured = load_namesakes(20'000),
                   .reference = time_budget});
}
