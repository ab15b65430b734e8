#include "editor/model/tests/sample_project.hpp"

#include "editor/model/control/module_library.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor::test {
namespace {

template <class Module>
Module& AddModule(TDNode& owner, const QString& file) {
    TNodeAction action{ModuleActionPrefix + file + ".vuf"};
    owner.PerformAction(action);
    CheckAssumption(ObjectAs<Module>(action.Result), file);
    return static_cast<Module&>(*action.Result);
}

} // namespace

TSampleProject::TSampleProject() {
    CopyNewerModuleFiles();
    SetSystemRoot(NewNode<TSmokeControlProject>());
    CheckAssumption(static_cast<TSmokeControlProject&>(Root()).LoadNewProject(), "the definition files are there");
}

TFireCell& TSampleProject::AddFireCell() {
    auto& cell = CreateNode<TFireCell>(Unit());
    cell.AfterLoad();
    return cell;
}

TDamperModule& TSampleProject::AddDamperModule(TFireCell& cell, const QString& type) {
    return AddModule<TDamperModule>(cell, GetModulesFolder() + type);
}

TIOModule& TSampleProject::AddIOModule(const QString& type) {
    return AddModule<TIOModule>(Unit(), GetIOModulesFolder() + type);
}

void TSampleProject::Populate(int fireCells, int damperModules, int ioModules) {
    std::vector<TFireCell*> cells;
    for (int i = 0; i < fireCells; ++i) {
        cells.push_back(&AddFireCell());
    }
    for (int i = 0; i < damperModules; ++i) {
        AddDamperModule(*cells[i % fireCells]);
    }
    int served = 0;
    for (int i = 0; i < ioModules; ++i) {
        for (TVUMO_OutputBit* point : AddIOModule("N27").AllOfType<TVUMO_OutputBit>()) {
            point->Action->SetTargetID("Fire Alarm Output");
            CreateNode<TReference>(*point).SetTarget(cells[served++ % fireCells]);
        }
    }
}

bool TSampleProject::Open(const QByteArray& document) {
    Clear();
    SetSystemRoot(NewNode<TSmokeControlProject>());
    LoadingFile = true;
    const bool loaded = Root().LoadFromXmlStream(document);
    LoadingFile = false;
    return loaded;
}

} // namespace vumo::editor::test
