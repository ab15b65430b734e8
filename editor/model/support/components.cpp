#include "editor/model/support/components.hpp"

#include <QObject>
#include <algorithm>

#include "editor/model/support/text/text.hpp"

namespace vumo::editor {
namespace {

QObject* FindMatch(QObject& object, const QMetaObject& type, int& toSkip) {
    if (object.metaObject() == &type && toSkip-- <= 0) {
        return &object;
    }
    for (QObject* child : object.children()) {
        if (QObject* found = FindMatch(*child, type, toSkip)) {
            return found;
        }
    }
    return nullptr;
}

bool IsTaken(const QObject& component, const QString& name) {
    return component.parent() && std::ranges::any_of(component.parent()->children(), [&](const QObject* sibling) {
               return sibling != &component && sibling->objectName().compare(name, Qt::CaseInsensitive) == 0;
           });
}

} // namespace

QObject* FindComponentByClass(QObject* root, const QMetaObject& type, int index) {
    return root ? FindMatch(*root, type, index) : nullptr;
}

QString MakeUniqueName(const QObject& component, QString base) {
    if (base.isEmpty()) {
        base = StripClassPrefix(TailAfterLastDelimiter(component.metaObject()->className(), TParseDelimiters(":")));
    } else if (!IsTaken(component, base)) {
        return base;
    }
    if (QLatin1String("./0123456789").contains(base.back())) {
        base.chop(1);
    }
    int number = 1;
    while (IsTaken(component, base + QString::number(number))) {
        ++number;
    }
    return base + QString::number(number);
}

} // namespace vumo::editor
