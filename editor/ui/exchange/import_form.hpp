#pragma once

#include <QDialog>

#include "editor/ui/exchange/list_import.hpp"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;

namespace vumo::editor {

class TDataFormatBox;
class TFileFormatBox;

/// The dialog "Import": a file's rows in a grid, where the user can correct them and drag each column under its title.
/// It is accepted when the rows have been imported.
class TImportForm : public QDialog {
public:
    TImportForm(QWidget* owner, TDNode& rootComp);

    QTableWidget* const StringGrid1;
    QPlainTextEdit* const Memo1;
    QComboBox* const FireCellComboBox;

    /// Fills the grid, as the chosen formats say. False, after a message, when the file cannot be read.
    bool LoadFile(const QString& fileName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpGrid();
    QLayout* CreatePanel();
    void ShowTitles();
    /// In the order in which the user sees the columns.
    TTableRows GridRows() const;
    void Import();

    TDNode& RootComp;
    QString FileName;
    TDataFormatBox* FDataFormat;
    TFileFormatBox* FFileFormat;
    QCheckBox* FHeader;
};

/// The command "Import...": asks for a file until one loads, and shows it in the dialog.
void ImportList(QWidget* owner, TDNode& root);

} // namespace vumo::editor
