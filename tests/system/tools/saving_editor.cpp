// Saves a large project through the editor's own save, two versions in turn, until it is killed. It prints
// "ready" once the file holds the old version and both lie beside it as "<file>.old" and "<file>.new", and "saved"
// after each save.

#include <cstdio>

#include "editor/model/tests/rig.hpp"
#include "editor/model/tests/sample_project.hpp"

int main(int argc, char** argv) {
    using namespace vumo::editor::test;
    if (argc != 2) {
        std::fputs("usage: vumo-saving-editor FILE\n", stderr);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const TRecordingHost host;
    TSampleProject old_project;
    old_project.PopulateLargest();
    TSampleProject new_project;
    new_project.PopulateLargest();
    new_project.AddFireCell();
    old_project.Root().SaveToXmlFile(file + ".old");
    new_project.Root().SaveToXmlFile(file + ".new");
    old_project.Root().SaveToXmlFile(file);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        for (const auto* project : {&new_project, &old_project}) {
            project->Root().SaveToXmlFile(file);
            std::puts("saved");
            std::fflush(stdout);
        }
    }
}
