#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

class LinkModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The address without its web scheme and the "www." that follows it.
    Q_INVOKABLE static QString caption(QString url);
    Q_INVOKABLE void open(const QString& url);
};

} // namespace vumo::field
