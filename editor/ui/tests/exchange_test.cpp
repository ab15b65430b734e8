#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include "editor/model/context/undo.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/exchange/import_form.hpp"
#include "editor/ui/log/error_log.hpp"
#include "editor/ui/log/log_forms.hpp"
#include "editor/ui/tests/window_fixture.hpp"

namespace vumo::editor::test {
namespace {

using Texts = std::vector<std::string>;

class EditorImport : public TWindowTest {
protected:
    bool Import(const QByteArray& commaSeparated, TExportFileFormats format, const QString& defaultCell = {}) {
        Errors.clear();
        const TImportList list{ReadTable(commaSeparated, CommaSeparator, false), format, defaultCell};
        const bool imported = DoImportStringGrid(Root(), list, [&](const QString& line) { Errors += line; });
        Settle();
        return imported;
    }

    QStringList NamesIn(const QString& cell) const { return RowsBelow(View(FireCellView), &Node(cell)); }

    QStringList Errors;
};

TEST_F(EditorImport, AComponentListIsOneStep) {
    const QByteArray before = Root().SaveToXmlStream();
    ASSERT_TRUE(Import("North,Above the door,Hall,1,M1,2\n"
                       "M1,In the shaft,Hall,3,8QX2:004,61.15\n"
                       ",a row without a name,Nowhere,9\n"
                       "Smoke,,Hall,2,M1\n"
                       "M2,,North,3,8QX2-1:004,7\n"
                       "Later,,North,1\n"
                       "IO,,North,4,no such type\n",
                       effComponents));

    EXPECT_EQ(RowsBelow(View(FireCellView)), (QStringList{"Hall", "North"})) << "a damper's name is no cell's";
    EXPECT_EQ(NamesIn("Hall"), (QStringList{"Damper", "North", "Smoke"}));
    const auto modules = Root().AllOfType<TDamperModule>();
    ASSERT_EQ(modules.size(), 2U);
    EXPECT_EQ(modules[0]->GetAddress(), (TModuleAddress{61, 15}));
    EXPECT_EQ(modules[0]->AllOfType<TDamper>().at(1)->GetDescription(), "Above the door");
    EXPECT_EQ(modules[1]->GetAddress(), (TModuleAddress{0, 7}));
    EXPECT_EQ(Node("Later").GetOwner(), modules[1]->GetOwner());
    EXPECT_TRUE(Form->IsDirty());

    Run("UndoAction");
    EXPECT_EQ(Root().SaveToXmlStream(), before);
}

TEST_F(EditorImport, ARowWithoutACellTakesTheDefaultOrElseThatOfTheRowBefore) {
    AddFireCell("Attic");
    ASSERT_TRUE(Import("A,,Hall\nB\n", effDampers, "Attic"));
    ASSERT_TRUE(Import("C,,Hall\nD\n", effDampers));
    EXPECT_EQ(NamesIn("Attic"), QStringList{"B"});
    EXPECT_EQ(NamesIn("Hall"), (QStringList{"A", "C", "D"}));
}

TEST_F(EditorImport, OneBadRowLeavesProjectAndHistoryAlone) {
    ASSERT_TRUE(Import("M1,,Hall,3,8QX2:004,1\n", effComponents));
    Form->SetIsDirty(false);
    const QByteArray before = Root().SaveToXmlStream();
    const QStringList history = Form->Context.GetUndoRedo().ViewChanges();

    const std::pair<const char*, const char*> cases[] = {
        {"D,,Hall,1,M1,3", "Invalid index in column 6 on row 4"},
        {"D,,Hall,2,M1,one", "Invalid index in column 6 on row 4"},
        {"D,,Hall,1,Hall", "Module Hall not found for column 5, row 4"},
        {"M2,,Hall,3,8QX2,2", "Module file not found for module 8QX2, line 4"},
        {"M2,,Hall,3,8QX2:004,1.x", "Invalid type code on line 4"},
        {"M2,,Hall,3,8QX2:004,0", "Invalid address in column 6 on row 4"},
        {"M2,,Hall,3,8QX2:004,60", "Invalid address in column 6 on row 4"},
        {"M2,,Hall,3,8QX2:004,64.1", "Invalid address in column 6 on row 4"},
        {"M2,,Hall,3,8QX2:004,-1.1", "Invalid address in column 6 on row 4"},
        {"D,,Hall,5", "Invalid type code on line 4"},
        {"D,,Hall", "Invalid type code on line 4"},
    };
    for (const bool undo : {true, false}) {
        ProgramOptions().Undo = undo;
        for (const auto& [row, error] : cases) {
            SCOPED_TRACE(row);
            EXPECT_FALSE(Import(QByteArray("Renamed,,Hall,1,M1\nNew,,New cell,1\n") + row, effComponents));
            EXPECT_EQ(Errors, QStringList{error});
            EXPECT_EQ(Boxes->take_texts(), Texts{"Import error"});
            EXPECT_EQ(Root().SaveToXmlStream(), before);
            EXPECT_EQ(Form->Context.GetUndoRedo().ViewChanges(), history);
            EXPECT_FALSE(Form->IsDirty());
        }
    }
    EXPECT_EQ(NamesIn("Hall"), (QStringList{"Damper", "Damper", "Detector"}));
}

TEST_F(EditorImport, DoubtfulRowsAreImportedAndPointedOut) {
    SaveFile(PathOf("list.txt"), QByteArray("M1,,Hall,3,8QX2:004,2.15\n"
                                            "M2,,Hall,3,8QX2:004,63.59\n"
                                            "Panel,,Hall,4,8LG1,59\n"
                                            "M3,,Hall,4,8QX2:004,3\n"
                                            "Astray,,Attic,1,M2,1\n"
                                            "Sound,,Hall,1,M2,2\n"
                                            "Anywhere,,,2,M2\n")
                                     .replace(',', '\t'));
    TImportForm form(Form.get(), Root());
    ASSERT_TRUE(form.LoadFile(PathOf("list.txt")));
    form.FireCellComboBox->setCurrentText("Attic");
    PressButton(form, "Import");

    EXPECT_EQ(ObjectAs<TDamperModule>(&Node("M1"))->GetAddress(), (TModuleAddress{2, 15}));
    QStringList warnings;
    for (const TLogItem& item : ErrorLog().Items()) {
        warnings += item.Msg;
    }
    ASSERT_EQ(warnings, (QStringList{
                            R"((W007) Import, row 2: the group address of "M1" is not 0, 61, 62 or 63)",
                            R"((W007) Import, row 4: "Panel" was not imported)",
                            R"((W007) Import, row 5: "M3" was added without its name and address)",
                            R"((W007) Import, row 6: "Astray" is in its module's fire cell, not in "Attic")",
                        }));
    EXPECT_EQ(ErrorLog().Items().back().ID, Node("Astray").GetID());
    EXPECT_TRUE(std::ranges::any_of(Form->findChildren<QDialog*>(), [](const QDialog* window) {
        return dynamic_cast<const TLogForm*>(window) && window->isVisible();
    }));
}

TEST_F(EditorImport, FailsWithoutACentralUnit) {
    Form->Context.Find<TQX_VR2>()->Free();
    EXPECT_FALSE(Import("A,,Hall\n", effDampers));
    EXPECT_EQ(Boxes->take_texts(), Texts{"Could not find Central Unit in project!"});
    ClearLog();
}

TEST_F(EditorImport, TheWindowImportsTheGridAsTheUserHasArrangedIt) {
    AddFireCell("Attic");
    SaveFile(PathOf("list.csv"), "Cell,Name\nHall,A\n\n,B\n");
    TImportForm form(Form.get(), Root());
    EXPECT_FALSE(form.LoadFile(PathOf("missing.csv")));
    ASSERT_TRUE(form.LoadFile(PathOf("list.csv")));
    EXPECT_EQ(form.StringGrid1->item(1, 0)->text(), "Hall,A");

    for (const char* choice : {"Comma Separated Text", "Damper List", "Header in first row"}) {
        PressButton(form, choice);
    }
    form.StringGrid1->horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(0)->text(), "Fire Cell");
    form.StringGrid1->item(1, 1)->setText("Corrected");
    PressButton(form, "Import");

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(NamesIn("Hall"), QStringList{"A"});
    EXPECT_EQ(NamesIn("Attic"), QStringList{"Corrected"});
}

using EditorExport = TWindowTest;

TEST_F(EditorExport, WritesWhatTheDialogSays) {
    AddModule(AddFireCell("East hall"), "MOX", "M1");
    InNextDialog([&](QDialog& dialog) {
        for (const char* choice : {"Component List", "Comma Separated Text", "Header in first row"}) {
            PressButton(dialog, choice);
        }
        ChooseInNextFileDialog(PathOf("list.csv"));
        PressButton(dialog, "Save");
    });
    Run("ExportAction");
    const QByteArray first = ReadFile(PathOf("list.csv")).split('\n').front();
    EXPECT_TRUE(first.startsWith("M1,") && first.endsWith(",\"East hall\",3,8QX2-1:004,1\r")) << first.data();
}

} // namespace
} // namespace vumo::editor::test
