#pragma once

#include "editor/model/context/context.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"

namespace vumo::editor::test {

/// A context with a new project, and the editing steps that tests build on. It needs the shipped definition files
/// (vumo_editor_data) and a host that has registered the model's classes.
class TSampleProject : public TDNodeContext {
public:
    TSampleProject();

    TDNode& Root() const { return *GetSystemRoot(); }
    TSmokeControl& Control() const { return *Root().FindChildComponentByType<TSmokeControl>(); }
    TQX_VR2& Unit() const { return *Root().FindChildComponentByType<TQX_VR2>(); }

    TFireCell& AddFireCell();
    /// "MOX" or "BIX".
    TDamperModule& AddDamperModule(TFireCell& cell, const QString& type = "BIX");
    /// "LG1", "N45", "N27" or "T03".
    TIOModule& AddIOModule(const QString& type);

    /// Adds cells, spreads VU:BIX over them, and adds 64-point I/O modules whose points each serve a cell.
    void Populate(int fireCells, int damperModules, int ioModules);
    /// As many of each as a project can have.
    void PopulateLargest() { Populate(99, 200, 9); }

    /// Replaces the project by the document.
    bool Open(const QByteArray& document);
};

} // namespace vumo::editor::test
