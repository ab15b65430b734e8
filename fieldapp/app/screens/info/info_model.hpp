#pragma once

#include <QVariantList>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

class InfoModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString notice READ notice CONSTANT)
    /// Each has a `url` and a `caption`.
    Q_PROPERTY(QVariantList links READ links CONSTANT)

public:
    static QString version();
    static QString notice();
    static QVariantList links();

    Q_INVOKABLE void openLogsFolder();
};

} // namespace vumo::field
