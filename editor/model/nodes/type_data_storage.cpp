#include "editor/model/nodes/type_data_storage.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/tree_index.hpp"

namespace vumo::editor {

VUMO_DESCRIBE_NODE_CLASS(TTypeDataStorage, .Property("ClassHighestNumbers", &TTypeDataStorage::GetClassHighestNumbers,
                                                     &TTypeDataStorage::SetClassHighestNumbers))

void TTypeDataStorage::Create() {
    Inherited::Create();
    SetVisible(false);
}

QStringList TTypeDataStorage::GetClassHighestNumbers() const {
    QMap<QString, int> numbers = FNumbersRead;
    numbers.insert(TreeIndex().HighestRunningNumbers);
    QStringList lines;
    for (auto entry = numbers.cbegin(); entry != numbers.cend(); ++entry) {
        if (entry.value() != 0) {
            lines += entry.key() + u'=' + QString::number(entry.value());
        }
    }
    return lines;
}

void TTypeDataStorage::SetClassHighestNumbers(const QStringList& lines) {
    FNumbersRead.clear();
    QMap<QString, int>& numbers = IsLoading() ? FNumbersRead : TreeIndex().HighestRunningNumbers;
    for (const QString& line : lines) {
        if (const TDNodeClass* type = FindNodeClass(TextBefore(line, "="))) {
            numbers[type->ClassName()] = StrToIntOrZero(TextAfter(line, "="));
        }
    }
}

bool TTypeDataStorage::ForceSaveDefaultValues(const QString& attribute) const {
    return attribute == u"ClassHighestNumbers";
}

} // namespace vumo::editor
