#pragma once

#include "editor/model/tree/node.hpp"

// The property grid is a small node tree of its own, so that the view that draws documents can draw it too.
namespace vumo::editor {

enum TGridColumn { gcName, gcValue, gcDescription };
enum TValueType { vtNone, vtString };

/// A heading. Its name is the category's.
class TCategoryNode : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    QString GetText(int column) const override;
    void ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool selectedColumn) const override;
};

/// One property of another node. It reads and writes the live value.
class TPropertyNode : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    TPropertyNode(TDNode& instance, const TrtProperty& property) : Instance(&instance), RttiProperty(property) {}

    const TWeak<TDNode> Instance;
    const TrtProperty& RttiProperty;

    TValueType GetValueType() const { return vtString; }
    /// Never empty: that is what makes a view open its property editor.
    QStringList GetEnumerations(int) const override { return {"a", "b", "c"}; }
    QString GetValue(int column) const override;
    int GetValueIndex(int) const override { return gcValue; }
    QString GetText(int column) const override;
    bool SetTextAllowed(const TDCtrl*, int column) const override { return column == gcValue; }
    /// A text that is no value is reported in a message box.
    void SetText(TDCtrl* ctrl, int column, const QString& value) override;
    void ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool selectedColumn) const override;
    bool UseColumnCheckMark(int column) const override;
    bool GetColumnCheckMark(int column) const override;
    void SetColumnCheckMark(int column, bool state) override;

protected:
    void Create() override;
};

/// A property's value as the user sees it, which is not always as documents hold it.
QString PropertyToDisplayText(const TDNode& node, const TrtProperty& property);
/// The reverse. A delegate or a link is cleared. Throws EConvertError and then leaves the value as it was.
void PropertyFromDisplayText(TDNode& node, const TrtProperty& property, const QString& text);

} // namespace vumo::editor
