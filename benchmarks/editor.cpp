#include <QApplication>

#include "benchmarks/figure.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tests/sample_project.hpp"
#include "editor/ui/app/main_form.hpp"
#include "editor/ui/exchange/list_import.hpp"
#include "editor/ui/print/print_preview.hpp"
#include "tests/support/private_home.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/widgets.hpp"

namespace {

using namespace vumo;
using namespace vumo::editor;

constexpr int Runs = 7;
constexpr double Instant = 0.05;
constexpr double Brief = 0.5;
constexpr double Patient = 2;

/// Handles events until the document's messages have run and what they changed is drawn.
void draw() {
    constexpr int rounds_of_follow_up_messages = 6;
    for (int round = 0; round < rounds_of_follow_up_messages; ++round) {
        QApplication::processEvents();
    }
}

void report(const std::string& what, double budget, const std::function<void()>& work) {
    bench::report({.name = "Editor window, largest project: " + what,
                   .measured = bench::median_seconds(Runs, work),
                   .reference = budget});
}

void write_largest_project(const QString& file) {
    const TMainForm host;
    editor::test::TSampleProject project;
    project.PopulateLargest();
    project.Root().SaveToXmlFile(file);
}

void start(TMainForm& form, const QString& file) {
    form.FileMenuHandler1.IniFileName = file + ".ini";
    form.Start(file);
    vumo::test::show_and_activate(form);
    draw();
}

void measure_editing(const QString& file) {
    TMainForm form;
    start(form, file);
    form.ToggleSplit(Qt::Vertical);
    const auto measure = [&](const std::string& what, double budget, const std::function<void()>& work) {
        report(what, budget, [&] {
            work();
            draw();
        });
    };
    TSmokeControlPageControl& pane = form.Pane(0);
    int turn = 0;
    const auto rename = [&] { form.Context.Find<TDamper>()->SetText(nullptr, colName, QString::number(++turn)); };

    measure("open", Brief, [&] { form.FileMenuHandler1.Reopen(file); });
    measure("save", Brief, [&] { form.FileMenuHandler1.Save(); });
    measure("rename, in a split window", Instant, rename);
    measure("switch to a tab that is out of date", Instant, [&] {
        pane.Views[pane.currentIndex() == 0 ? ConnectionView : ModuleView]->Refresh();
        pane.ShowView(pane.currentIndex() == 0 ? ConnectionView : ModuleView);
    });

    pane.ShowView(ModuleView);
    TSmokeControlTreeView& view = *pane.Views[ModuleView];
    view.GetRootController()->SetDetails(true);
    draw();
    measure("collapse and expand all, with details", Brief, [&] {
        constexpr int levels = 6;
        for (const auto step : {&TDNodeVirtualStringTree::Collapse, &TDNodeVirtualStringTree::Expand}) {
            for (int level = 0; level < levels; ++level) {
                (view.*step)();
            }
            draw();
        }
    });

    for (int run = 0; run <= Runs; ++run) {
        const auto step = form.Context.GetSystemRoot()->BeginModify(true, "Whole project");
        rename();
    }
    measure("undo a step that covers the project", Brief, [&] { form.Action("UndoAction").trigger(); });
}

void measure_preview(const QString& file) {
    TMainForm form;
    start(form, file);
    report("print preview", Patient, [&] {
        TFrmPrintPreview preview(form, *form.Pane(0).Views[ModuleView], file);
        vumo::test::show_and_activate(preview);
        draw();
    });
}

/// The project's own modules, dampers and detectors, as a list of 800 rows, go into an empty one.
void measure_import(const QString& file) {
    TMainForm form;
    start(form, file);
    TExchange exchange;
    exchange.Load(*form.Context.GetSystemRoot(), effComponents);
    report("import", Patient, [&] {
        form.Context.NewProject();
        CheckAssumption(DoImportStringGrid(*form.Context.GetSystemRoot(), {exchange.Rows, effComponents, "Fire Cell 1"},
                                           [](const QString& line) { throw EModelError(line); }));
        draw();
    });
}

} // namespace

int main() {
    const vumo::test::PrivateHome home;
    const vumo::test::TempFolder folder;
    vumo::test::start_qt();
    const QString file = QString::fromStdString(folder / "largest.qxp");
    write_largest_project(file);

    report("first window", Brief, [&] {
        TMainForm form;
        start(form, file);
    });
    measure_editing(file);
    measure_preview(file);
    measure_import(file);
}
