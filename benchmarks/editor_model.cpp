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

struct Times {
    double load = 0;
    double save = 0;
    double undo = 0;
};

Times measure(TSampleProject& project) {
    const test::TempFolder folder;
    const QString file = (folder / "project.qxp").c_str();
    Times times;
    times.save = bench::median_seconds(runs, [&] { project.Root().SaveToXmlFile(file); });
    times.load = bench::median_seconds(runs, [&] { project.Open(editor::ReadFile(file)); });
    for (int i = 0; i < 2 * runs; ++i) {
        const auto step = project.Root().BeginModify(true, "Add");
        project.AddFireCell();
    }
    times.undo = bench::median_seconds(runs, [&] { project.GetUndoRedo().Undo(); });
    return times;
}

void report(const std::string& name, double largest, double tenth) {
    bench::report({.name = "Editor: " + name + ", largest project", .measured = largest, .reference = time_budget});
    bench::report({.name = "Editor: " + name + ", growth",
                   .measured = largest,
                   .reference_name = "10 x a tenth of it",
                   .reference = 10 * tenth,
                   .goal = 1.5});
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

    report("load", largest.load, tenth.load);
    report("save", largest.save, tenth.save);
    report("undo at the root", largest.undo, tenth.undo);
    bench::report({.name = "Editor: memory with the largest project and 14 steps at its root",
                   .unit = bench::Unit::Bytes,
                   .measured = bench::resident_bytes(getpid()),
                   .reference = memory_budget});
}
