#pragma once

#include <QWidget>

#include "editor/ui/log/error_log.hpp"

class QCheckBox;
class QListWidget;

namespace vumo::editor {

/// The message list with its filter boxes, for any window to embed. Selecting a message selects its node.
class TFrame1 : public QWidget, private TLogObserver {
public:
    explicit TFrame1(QWidget* parent = nullptr);

    QListWidget* const VT;

private:
    QCheckBox* AddFilterBox(TLogType type, const QString& caption);
    void LogChanged(bool reinit) override;
    const TLogItem* SelectedItem() const;
    void SelectComponent() const;
    void ShowMenu(const QPoint& position);

    std::vector<std::pair<TLogType, QCheckBox*>> FFilterBoxes;
};

} // namespace vumo::editor
